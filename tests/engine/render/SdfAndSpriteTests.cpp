// The distance-field label's per-character information and mesh hand-back, and world sprites.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfLabel.h"
#include "support/Allocations.h"
#include "support/TestApp.h"

namespace {

using namespace Engine;

struct Rgba {
  int r, g, b, a;
};
// Reads four bytes as R, G, B, A and trusts the caller to stay inside the surface; row 0 is the
// top.
Rgba At(SDL_Surface* s, int x, int y) {
  auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// An app with one label whose rectangle starts at (100, 100) on the canvas. Glyph corners are
// relative to that point, so tests that look at pixels add 100 first and then flip y.
struct SdfStage {
  Testing::TestApp app;
  WindowModule* window;
  SdfLabel* label;
  SdfStage(const std::string& text, float size) {
    window = &WindowModule::Install(*app);
    Scene& scene = app.LoadEmptyScene();
    GameObject* canvas = GameObject::CreateRoot(scene, "Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* o = canvas->CreateChild("sdf");
    auto& rt = RectTransform::Of(*o);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({1600, 600});
    rt.SetAnchoredPosition({100, 100});
    label = o->AddComponent<SdfLabel>();
    label->SetFontSize(size);
    label->SetText(text);
  }
};

TEST(SdfLabel, TextInfoHasEveryCharacterWithItsSourceIndexAndVisibility) {
  SdfStage stage("A B<b>C</b>\nD", 40);
  // No frame has been stepped for this text; asking for the information is enough to get the
  // layout done.
  const SdfTextInfo& info = stage.label->textInfo();
  ASSERT_EQ(info.characterCount, 6);  // A, space, B, C, line feed, D: tags are not characters
  // `index` is the position in the source string, tags included: C is the fourth character but
  // sits at 6, behind the three characters of "<b>".
  struct Expect {
    char32_t c;
    int index;
    bool visible;
  } expected[] = {{U'A', 0, true}, {U' ', 1, false}, {U'B', 2, true}, {U'C', 6, true}, {U'\n', 11, false}, {U'D', 12, true}};
  for (int i = 0; i < 6; ++i) {
    const auto& ci = info.characterInfo[static_cast<std::size_t>(i)];
    EXPECT_EQ(ci.character, expected[i].c) << i;
    EXPECT_EQ(ci.index, expected[i].index) << i;
    EXPECT_EQ(ci.isVisible, expected[i].visible) << i;
  }
  const auto& a = info.characterInfo[0];
  const auto& b = info.characterInfo[2];
  const auto& d = info.characterInfo[5];
  EXPECT_LT(a.topLeft.x, a.topRight.x);
  EXPECT_GT(a.topLeft.y, a.bottomLeft.y);
  // One unit of slack, because the quads of neighbouring letters may overlap a little.
  EXPECT_LT(a.topRight.x, b.topLeft.x + 1) << "B follows A";
  EXPECT_LT(d.topLeft.y, a.bottomLeft.y + 1) << "D is on the next line";
  // One quad per visible character, in text order.
  SdfMesh& mesh = stage.label->currentMesh();
  // Four visible characters with four corners each. The space and the line feed have an entry in
  // the information but no quad.
  EXPECT_EQ(mesh.vertices.size(), 16u);
  EXPECT_EQ(mesh.colors.size(), 16u);
  // Corners in the plain label's order, so effects work on either.
  EXPECT_EQ(mesh.vertices[QuadCorner::TopLeft], a.topLeft);
  EXPECT_EQ(mesh.vertices[QuadCorner::BottomLeft], a.bottomLeft);
  // B is character 2 but the second visible one, so its quad starts at vertex 4 and not 8.
  EXPECT_EQ(mesh.vertices[4 + QuadCorner::TopRight], b.topRight);
  // Another text with the same settings.
  SdfTextInfo other = stage.label->GetTextInfo("xy");
  EXPECT_EQ(other.characterCount, 2);
  EXPECT_TRUE(other.characterInfo[1].isVisible);
}

// Surrogate halves: a pair is one character; a half without its partner is one replacement
// character, and the unit after it is read on its own (a high half never swallows it).
TEST(SdfLabel, ALoneSurrogateHalfIsOneReplacementCharacter) {
  SdfStage stage("", 40);
  struct Case {
    // UTF-16, because this is the form in which a surrogate half can stand alone.
    std::u16string text;
    std::vector<char32_t> characters;
    std::vector<int> indices;
  };
  // The literals are split before the B or A because a hex escape would otherwise take that letter
  // in as another digit. The last pair gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and uses two
  // units, so the A behind it has index 2.
  const Case cases[] = {
      {u"A\xD800" u"B", {U'A', 0xFFFD, U'B'}, {0, 1, 2}},
      {u"\xD800\xD800" u"B", {0xFFFD, 0xFFFD, U'B'}, {0, 1, 2}},
      {u"A\xD800", {U'A', 0xFFFD}, {0, 1}},
      {u"\xDC00" u"A", {0xFFFD, U'A'}, {0, 1}},
      {u"\xD83D\xDE00" u"A", {0x1F600, U'A'}, {0, 2}},
  };
  for (const auto& c : cases) {
    SdfTextInfo info = stage.label->GetTextInfo(c.text);
    ASSERT_EQ(info.characterCount, static_cast<int>(c.characters.size()));
    for (std::size_t k = 0; k < c.characters.size(); ++k) {
      EXPECT_EQ(info.characterInfo[k].character, c.characters[k]) << k;
      EXPECT_EQ(info.characterInfo[k].index, c.indices[k]) << k;
    }
  }
  SdfTextInfo lone = stage.label->GetTextInfo(std::u16string(u"A\xD800" u"B"));
  EXPECT_TRUE(lone.characterInfo[1].isVisible) << "the replacement character is drawn";
  EXPECT_TRUE(lone.characterInfo[2].isVisible);
  // The replacement character must take up room of its own, or B would be drawn on top of it.
  EXPECT_GT(lone.characterInfo[2].topLeft.x, lone.characterInfo[1].topLeft.x + 10) << "B follows it";
}

TEST(SdfLabel, ChangedMeshIsShownAndForceMeshUpdateRestoresIt) {
  SdfStage stage("█", 200);  // a full block: solid in the middle
  SDL_Surface* s = stage.window->ReadPixels();
  const auto& info = stage.label->textInfo();
  ASSERT_TRUE(info.characterInfo[0].isVisible);
  // Copied, not referenced, so the sampling point stays put when the mesh is changed and rebuilt
  // below.
  Vector3 tl = info.characterInfo[0].topLeft, br = info.characterInfo[0].bottomRight;
  int cx = static_cast<int>(100 + (tl.x + br.x) / 2), cy = 1080 - static_cast<int>(100 + (tl.y + br.y) / 2);
  Rgba before = At(s, cx, cy);
  SDL_FreeSurface(s);
  EXPECT_EQ(before.r, 255);
  // Green is what tells the default white from the red applied later, since red is 255 in both.
  EXPECT_EQ(before.g, 255);

  SdfMesh& mesh = stage.label->currentMesh();
  for (auto& c : mesh.colors) c = {1, 0, 0, 1};
  // Hands the edited mesh back for drawing. The pixels read next are expected to show it without a
  // step in between.
  stage.label->UpdateGeometry();
  s = stage.window->ReadPixels();
  Rgba red = At(s, cx, cy);
  SDL_FreeSurface(s);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);

  // Builds the mesh again from the label's text and colour, which throws the edits away.
  stage.label->ForceMeshUpdate();
  EXPECT_EQ(stage.label->currentMesh().colors[0], (Color{1, 1, 1, 1}));
}

TEST(SdfLabel, EdgesStaySharpWhenScaledUp) {
  // Drawn four times larger, the outline still goes from empty to full within a few pixels.
  SdfStage stage("█", 50);
  // The scale works from the bottom-left pivot, so the glyph has to sit there. At the top of the
  // 600-unit rectangle it would land near y = 100 + 4 × 600 = 2500, far off the 1080-pixel
  // surface.
  stage.label->SetAlignment(TextAnchor::LowerLeft);
  stage.label->transform().SetLocalScale({4, 4, 1});
  SDL_Surface* s = stage.window->ReadPixels();
  const auto& ci = stage.label->textInfo().characterInfo[0];
  // The middle of the glyph's left edge, scaled by four before the label's offset is added,
  // because the offset itself is not scaled.
  int row = 1080 - static_cast<int>(100 + 4 * (ci.topLeft.y + ci.bottomLeft.y) / 2);
  ASSERT_GT(row, 0);
  ASSERT_LT(row, 1080);
  // -1 means not found yet; the checks after the loop turn a glyph that never showed into a
  // failure.
  int firstSome = -1, firstFull = -1;
  for (int x = 100; x < 500; ++x) {
    int a = At(s, x, row).r;
    // Levels just inside 0 and 255 ignore faint noise. Each position is kept only the first time,
    // so the pair measures the left edge alone.
    if (firstSome < 0 && a > 10) firstSome = x;
    if (firstFull < 0 && a > 245) firstFull = x;
  }
  SDL_FreeSurface(s);
  ASSERT_GE(firstSome, 0);
  ASSERT_GE(firstFull, 0);
  // Four pixels are one unit of the unscaled label at this scale.
  EXPECT_LE(firstFull - firstSome, 4);
}

TEST(SpriteRenderer, DrawsThroughTheMainCameraWithItsColour) {
  Testing::TestApp app;
  auto& window = WindowModule::Install(*app);
  Scene& scene = app.LoadEmptyScene();
  GameObject* cam = GameObject::CreateRoot(scene, "Camera");
  cam->transform().SetPosition({960, 540, -10});
  // Half the visible height: 540 units fill 1080 pixels, which makes two pixels per unit.
  cam->AddComponent<Camera>()->orthographicSize = 270;  // zoomed in twice
  auto sprite = Sprite::Create(Texture2D::Create(8, 8), {0, 0, 8, 8}, {0.5f, 0.5f}, 0.1f);  // 80 × 80 units
  // All bits set is opaque white in any channel order, so the surface's format does not matter.
  SDL_FillRect(sprite->texture()->surface(), nullptr, 0xFFFFFFFF);
  // The fill went straight into the surface, so the texture has to be told before it is drawn.
  sprite->texture()->MarkDirty();
  GameObject* card = GameObject::CreateRoot(scene, "Card");
  card->transform().SetPosition({1000, 540, 0});
  auto* sr = card->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  // The texture is white, so the green seen below comes from this tint alone.
  sr->color = {0, 1, 0, 1};
  SDL_Surface* s = window.ReadPixels();
  // At twice the zoom the card's centre is at 960 + 2 × 40 = 1040 and it is 160 pixels wide.
  EXPECT_EQ(At(s, 1040, 540).g, 255);
  EXPECT_EQ(At(s, 1040, 540).r, 0);
  // The right edge is at 1040 + 80 = 1120, between this sample and the next.
  EXPECT_EQ(At(s, 1115, 540).g, 255);
  EXPECT_EQ(At(s, 1125, 540).g, 0);
  SDL_FreeSurface(s);
  // The way back: (1040 - 960) / 2 = 40 units right of the camera gives x = 1000. The third number
  // is the distance in front of the camera, so z is -10 + 10 = 0.
  Vector3 w = cam->GetComponent<Camera>()->ScreenToWorldPoint({1040, 540, 10});
  EXPECT_NEAR(w.x, 1000, 1e-3);
  EXPECT_NEAR(w.z, 0, 1e-3);
}

}  // namespace

namespace {

// The start of a PNG: the signature and a header chunk declaring the size (the rest need not
// be there: what is too large is refused from the header alone).
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h})
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  for (std::uint8_t x : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(x);  // depth, RGBA, ..., CRC
  b.resize(64, 0);
  return b;
}

TEST(Sprite, ImagesTooLargeAreRefusedFromTheirHeaderWithOneLine) {
  Testing::TestApp app;
  struct Case {
    std::uint32_t w, h;
  };
  for (Case c : {Case{30000, 30000}, Case{8193, 16}, Case{16, 8193}, Case{8192, 8192 + 1}, Case{0xffffffffu, 1}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    Engine::LogCapture log;
    Testing::LargestAllocation largest;
    EXPECT_EQ(Engine::Sprite::FromBytes(PngHeader(c.w, c.h), "backdrop"), nullptr);
    // Nothing near the claimed size is asked for: the refusal comes before any pixel buffer.
    if (Testing::LargestAllocation::Counted()) {
      EXPECT_LT(largest.bytes(), 1u << 16);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Texts()[0].rfind("backdrop is too large an image", 0), 0u) << log.Texts()[0];
  }
  // Found by fuzzing: bytes of another format went to SDL_image's own readers, whose XCF
  // reader believed a header asking for 11 GB. Only PNG and SVG are read.
  {
    Engine::LogCapture log;
    std::string xcf = "gimp xcf file";
    xcf.push_back('\0');
    for (std::uint32_t v : {0x7fffu, 0x7fffu, 0u})
      for (int i = 3; i >= 0; --i) xcf.push_back(static_cast<char>(v >> (8 * i)));
    xcf.resize(256, '\xff');
    Testing::LargestAllocation largest;
    EXPECT_EQ(Engine::Sprite::FromBytes(Engine::Bytes(xcf.begin(), xcf.end()), "backdrop"), nullptr);
    if (Testing::LargestAllocation::Counted()) {
      EXPECT_LT(largest.bytes(), 1u << 16);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Texts()[0].rfind("backdrop is not a readable image", 0), 0u) << log.Texts()[0];
  }
  Engine::LogCapture log;
  auto fine = Engine::Sprite::FromBytes(PngHeader(8192, 8192), "wide");  // 64 M pixels: the most
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->size().x, 8192);
  EXPECT_TRUE(log.Lines().empty());
}

// The browser's copies of the story pictures are WebP: each kind (lossy, lossless, with
// alpha) is sized from its header and decoded only when first drawn, as a PNG is.
TEST(Sprite, AWebpIsSizedFromItsHeaderAndDecodedWhenFirstDrawn) {
  Testing::TestApp app;
  for (const char* file : {"lossy.webp", "lossless.webp", "alpha.webp"}) {
    SCOPED_TRACE(file);
    const auto bytes = Engine::ReadFileBytes(Testing::SourceDir() / "tests/engine/render/fixtures" / file);
    auto sprite = Engine::Sprite::FromBytes(bytes, file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size().x, 24);
    EXPECT_EQ(sprite->size().y, 16);
    EXPECT_FALSE(sprite->decoded());
    auto texture = sprite->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 24);
    EXPECT_EQ(texture->height(), 16);
  }
}

}  // namespace
