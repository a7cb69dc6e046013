// Label layout: the per-character results the label draws with, its quads, its effects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Utf.h"
#include "engine/core/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "support/TestApp.h"

namespace {

using namespace Engine;

// Each test builds its own stage, so no label or setting carries over from one test to the next.
// The app comes first because the constructor body loads a scene from it, and the canvas is the
// parent of each label that Make creates.
struct LabelStage {
  Testing::TestApp app;
  GameObject* canvas;
  LabelStage() {
    Scene& scene = app.LoadEmptyScene();
    canvas = GameObject::CreateRoot(scene, "Canvas");
    canvas->AddComponent<Canvas>();
  }
  // Places a label of the given size under the canvas and sets only its font size and text.
  // Whatever else a test relies on, such as alignment or overflow, is the label's default unless
  // the test sets it afterwards. The default size of 40 is the same as in Adv, so the two can be
  // compared without naming a size.
  Label* Make(const std::string& text, Vector2 size, int fontSize = 40) {
    GameObject* o = canvas->CreateChild("label");
    auto& rt = RectTransform::Of(*o);
    rt.SetSizeDelta(size);
    auto* label = o->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetText(text);
    return label;
  }
};

// Asks the font library directly, bypassing the label, so that expected widths come from the font
// in use instead of being written into the tests as numbers.
float Adv(char32_t c, float size = 40, FontStyle style = FontStyle::Normal) {
  return FontLibrary::Instance().Advance(c, size, style);
}

TEST(LabelLayout, CursorAdvancesBySumsOfTheGlyphAdvancesTheQueryGives) {
  LabelStage stage;
  Label* label = stage.Make("Orinの日々 abc", {2000, 200});
  const auto& chars = label->cachedTextGenerator().characters();
  std::u32string text = Utf::ToUtf32("Orinの日々 abc");
  ASSERT_EQ(chars.size(), text.size());
  // Starting from the first character's own position leaves alignment and the rectangle out of the
  // check: only the steps between characters matter.
  float x = chars[0].cursorPos.x;
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_FLOAT_EQ(chars[i].cursorPos.x, x) << i;
    EXPECT_FLOAT_EQ(chars[i].charWidth, Adv(text[i])) << i;
    EXPECT_GT(chars[i].charWidth, 0) << "every character here has an advance, the space too";
    EXPECT_FLOAT_EQ(chars[i].cursorPos.y, chars[0].cursorPos.y);
    x += chars[i].charWidth;
  }
  // Whole pixels, so the line breaker's integer advances and the layout agree.
  EXPECT_FLOAT_EQ(Adv(U'日'), std::round(Adv(U'日')));
  // 日 fits in one UTF-16 unit, so asking with a char16_t must give the same advance as asking with
  // a char32_t.
  EXPECT_FLOAT_EQ(FontLibrary::Instance().Advance(u'日', 40, FontStyle::Normal), Adv(U'日'));
  // By now x stands just past the last character, so the difference is the sum of all the
  // advances. The box is 2000 wide, which keeps the text on one line.
  EXPECT_FLOAT_EQ(label->preferredWidth(), x - chars[0].cursorPos.x);
}

TEST(LabelLayout, WrapsAtSpacesForLatinAndAnywhereForJapanese) {
  LabelStage stage;
  float w = Adv(U'a');
  // Room for five letters: "aaa aaa" breaks after the space, the second word starts a line.
  Label* latin = stage.Make("aaa aaa", {w * 5 + 1, 400});
  // "aaa " fits in 5w + 1, but the second word would bring the line to six letters and a space.
  // The whole word therefore moves down, and index 4, its first letter, starts line two. The extra
  // 1 keeps an exact fit from depending on rounding.
  const auto& lc = latin->cachedTextGenerator().characters();
  ASSERT_EQ(lc.size(), 7u);
  EXPECT_EQ(latin->cachedTextGenerator().lineCount(), 2);
  EXPECT_FLOAT_EQ(lc[4].cursorPos.x, lc[0].cursorPos.x);
  // y grows upwards, so the second line has the smaller y and the line height is the first minus
  // the second.
  EXPECT_LT(lc[4].cursorPos.y, lc[0].cursorPos.y);
  float lineHeight = lc[0].cursorPos.y - lc[4].cursorPos.y;
  EXPECT_NEAR(lineHeight, FontLibrary::Instance().LineHeight(40, FontLanguage::Japanese), 1e-3);

  // Seven kana at three to a line give 3 + 3 + 1, hence three lines that start at indices 0, 3 and
  // 6. There is no space in the text, so each break falls between two letters.
  float k = Adv(U'あ');
  Label* japanese = stage.Make("あいうえおかき", {k * 3 + 1, 400});
  const auto& jc = japanese->cachedTextGenerator().characters();
  EXPECT_EQ(japanese->cachedTextGenerator().lineCount(), 3);
  EXPECT_FLOAT_EQ(jc[3].cursorPos.x, jc[0].cursorPos.x);
  EXPECT_FLOAT_EQ(jc[6].cursorPos.x, jc[0].cursorPos.x);

  // A line feed starts a line and has no advance of its own.
  Label* fed = stage.Make("ab\ncd", {2000, 400});
  // The line feed keeps its own entry at index 2, so c is at index 3 and indices into the results
  // still match those of the text.
  const auto& fc = fed->cachedTextGenerator().characters();
  EXPECT_EQ(fc[2].charWidth, 0);
  EXPECT_FLOAT_EQ(fc[3].cursorPos.x, fc[0].cursorPos.x);
  EXPECT_NEAR(fc[0].cursorPos.y - fc[3].cursorPos.y, lineHeight, 1e-3);
  EXPECT_NEAR(fed->preferredHeight(), 2 * lineHeight, 1e-3);

  // Overflow keeps one line whatever the width.
  japanese->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  // The generator is fetched again after the setter, and the new line count shows that the changed
  // overflow mode has been laid out by then.
  EXPECT_EQ(japanese->cachedTextGenerator().lineCount(), 1);
}

TEST(LabelLayout, AlignmentPlacesTheBlockInTheRectangle) {
  LabelStage stage;
  const Vector2 size{400, 300};
  Label* label = stage.Make("あい", size);  // pivot in the middle: the rect is -200..200, -150..150
  // The expected positions below use the block's size: two kana wide and one line high. With an
  // advance of 40, for instance, w would be 80 and the right-aligned block would start at 200 - 80
  // = 120.
  float w = 2 * Adv(U'あ');
  float h = FontLibrary::Instance().LineHeight(40, FontLanguage::Japanese);
  // x is where the first character starts and top is the upper edge of its line, both measured
  // from the pivot. A lower anchor therefore adds h to the bottom edge, -150.
  struct Case {
    TextAnchor anchor;
    float x, top;
  } cases[] = {
      {TextAnchor::UpperLeft, -200, 150},           {TextAnchor::UpperCenter, -w / 2, 150},
      {TextAnchor::UpperRight, 200 - w, 150},        {TextAnchor::MiddleLeft, -200, h / 2},
      {TextAnchor::MiddleCenter, -w / 2, h / 2},     {TextAnchor::MiddleRight, 200 - w, h / 2},
      {TextAnchor::LowerLeft, -200, -150 + h},       {TextAnchor::LowerCenter, -w / 2, -150 + h},
      {TextAnchor::LowerRight, 200 - w, -150 + h},
  };
  // One label goes through all nine anchors, so this also checks that a change of alignment
  // replaces the layout cached for the previous one.
  for (auto& c : cases) {
    label->SetAlignment(c.anchor);
    const auto& chars = label->cachedTextGenerator().characters();
    EXPECT_NEAR(chars[0].cursorPos.x, c.x, 1e-3) << static_cast<int>(c.anchor);
    EXPECT_NEAR(chars[0].cursorPos.y, c.top, 1e-3) << static_cast<int>(c.anchor);
  }
  // Positions are relative to the pivot: moving it moves the layout with it.
  label->SetAlignment(TextAnchor::UpperLeft);
  // With the pivot in the lower left corner the 400 by 300 rectangle runs from 0 to 400 and from 0
  // to 300, which puts its upper left corner at (0, 300).
  label->rectTransform().SetPivot({0, 0});
  EXPECT_NEAR(label->cachedTextGenerator().characters()[0].cursorPos.x, 0, 1e-3);
  EXPECT_NEAR(label->cachedTextGenerator().characters()[0].cursorPos.y, 300, 1e-3);
}

TEST(LabelLayout, RichTextTagsTakeNoSpaceAndStyleWhatTheyEnclose) {
  LabelStage stage;
  struct Case {
    const char* text;
    int drawn;  // glyphs with an advance
  } cases[] = {
      {"<b>A</b>", 1},
      {"<color=#FF0000>A</color>", 1},
      {"<color=#FF000080>A</color>", 1},
      {"<color=red>A</color>", 1},
      {"<size=20>A</size>", 1},
      {"<i>A</i>", 1},
      {"<u>A</u>", 8},          // unknown tags are text
      {"</b>A", 5},             // a closing tag with nothing open is text
      {"<color=nope>A</color>", 21},  // a bad colour is text, and so is the unmatched closing
  };
  // Two things are checked for each text: how many characters have an advance, and that there is
  // still one entry per character, tags included. The byte length serves as the expected count
  // only because these texts are plain ASCII. In "<u>A</u>" all 8 characters are drawn, while
  // "<b>A</b>" also has 8 entries but draws one.
  for (auto& c : cases) {
    Label* label = stage.Make(c.text, {2000, 200});
    int drawn = 0;
    for (auto& ch : label->cachedTextGenerator().characters()) drawn += ch.charWidth > 0 ? 1 : 0;
    EXPECT_EQ(drawn, c.drawn) << c.text;
    EXPECT_EQ(label->cachedTextGenerator().characterCount(), static_cast<int>(std::string(c.text).size())) << c.text;
  }
  Label* sized = stage.Make("<size=20>A</size>A", {2000, 200});
  const auto& chars = sized->cachedTextGenerator().characters();
  // The opening tag fills indices 0 to 8, so the small A is at 9. The closing tag fills 10 to 16,
  // and the A at 17 is back at the label's own size.
  EXPECT_FLOAT_EQ(chars[9].charWidth, Adv(U'A', 20));
  EXPECT_FLOAT_EQ(chars[17].charWidth, Adv(U'A', 40));
  Label* bold = stage.Make("<b>W</b>", {2000, 200});
  EXPECT_FLOAT_EQ(bold->cachedTextGenerator().characters()[3].charWidth, Adv(U'W', 40, FontStyle::Bold));
  Label* plain = stage.Make("<b>W</b>", {2000, 200});
  // Index 0 is now the "<" itself, which had no advance while the tag was being read as one.
  plain->SetRichText(false);
  EXPECT_GT(plain->cachedTextGenerator().characters()[0].charWidth, 0) << "without rich text a tag is text";

  Label* coloured = stage.Make("<color=#00FF00>A</color>B", {2000, 200});
  // The label is blue and the tag is green, so the two glyphs show which colour wins. A takes the
  // tag's colour, and B, after the closing tag, falls back to the label's.
  coloured->SetColor({0, 0, 1, 1});
  const auto& verts = coloured->mesh().vertices();
  // Two glyphs of four vertices each. The tags add none, so B's quad starts at vertex 4.
  ASSERT_EQ(verts.size(), 8u);
  EXPECT_EQ(verts[0].color, (Color32{0, 255, 0, 255}));
  EXPECT_EQ(verts[4].color, (Color32{0, 0, 255, 255}));
}

TEST(LabelLayout, OneQuadPerDrawnGlyphInTextOrder) {
  LabelStage stage;
  Label* label = stage.Make("あ い\n<b>う</b>𠮷", {2000, 400});
  const auto& layout = label->cachedTextGenerator();
  // あ, space, い, line feed, tags (7 units), う, and the two halves of 𠮷.
  ASSERT_EQ(layout.characterCount(), 14);
  // 𠮷 lies outside the basic plane and takes two UTF-16 units, at indices 12 and 13. The first
  // carries the whole advance, so the pair counts once in the sum below.
  EXPECT_GT(layout.characters()[12].charWidth, 0);
  EXPECT_EQ(layout.characters()[13].charWidth, 0) << "the low surrogate has no advance of its own";
  int withAdvance = 0;
  for (auto& c : layout.characters()) withAdvance += c.charWidth > 0 ? 1 : 0;
  const VertexHelper& mesh = label->mesh();
  EXPECT_EQ(withAdvance, 5);
  // The space has an advance and so gets a quad as well: あ, space, い, う and 𠮷 make 5 quads, 20
  // vertices and 30 indices.
  ASSERT_EQ(mesh.currentVertCount(), 4 * withAdvance);
  EXPECT_EQ(mesh.currentIndexCount(), 6 * withAdvance);
  // Quads follow the text: left to right on the first line, then down.
  auto minX = [&](int q) { return mesh.vertices()[static_cast<std::size_t>(4 * q)].position.x; };
  auto topY = [&](int q) { return mesh.vertices()[static_cast<std::size_t>(4 * q)].position.y; };
  // Quad 0 is あ, 1 the space, 2 い, 3 う and 4 𠮷. The space is passed over in these comparisons
  // because they need a glyph with an area.
  EXPECT_LT(minX(0), minX(2));
  EXPECT_GT(topY(0), topY(3));
  // Each quad: top left, top right, bottom right, bottom left.
  for (int q : {0, 2, 3, 4}) {
    const auto& v = mesh.vertices();
    std::size_t b = static_cast<std::size_t>(4 * q);
    EXPECT_LT(v[b].position.x, v[b + 1].position.x);
    EXPECT_EQ(v[b].position.y, v[b + 1].position.y);
    EXPECT_GT(v[b + 1].position.y, v[b + 2].position.y);
    EXPECT_EQ(v[b + 3].position.x, v[b].position.x);
  }
  // The glyph sits in its character's advance box.
  float left = layout.characters()[0].cursorPos.x;
  // Two units of slack on each side let the quad reach slightly past the advance without failing.
  EXPECT_GE(minX(0), left - 2);
  EXPECT_LE(mesh.vertices()[1].position.x, left + layout.characters()[0].charWidth + 2);
}

// Drawn at a window size other than the canvas's, a glyph keeps one of its pixels to one of the
// screen's: stretched by the few per cent between its whole-pixel size and the size it stands
// for, thin stems were dropped or doubled and the letters stood unevenly.
TEST(LabelLayout, GlyphsCoverWholeScreenPixelsAtAnyWindowScale) {
  // At font size 21 the last three scales give fractional sizes on screen, 0.75 for example 15.75
  // pixels, so an unrounded quad would show up there. At 1 the size is whole already.
  for (float scale : {1.0f, 0.8333f, 0.75f, 1.5f}) {
    SCOPED_TRACE(scale);
    LabelStage stage;
    Label* label = stage.Make("Illegal lollipop", {2000, 200}, 21);
    // The scale has to be given before mesh() is read, since the quads checked below are the ones
    // fitted to it.
    label->PrepareForDraw(scale);
    const VertexHelper& mesh = label->mesh();
    ASSERT_GT(mesh.currentVertCount(), 0);
    for (int q = 0; q < mesh.currentVertCount() / 4; ++q) {
      const auto& v = mesh.vertices();
      const std::size_t b = static_cast<std::size_t>(4 * q);
      // Positions are in canvas units, and multiplying by the scale turns them into screen pixels.
      // At 0.75 a quad 12 units wide covers 9 pixels and passes, while one 13 units wide would
      // cover 9.75 and fail.
      const float width = (v[b + 1].position.x - v[b].position.x) * scale;
      if (width == 0) continue;  // the space: nothing drawn
      const float height = (v[b].position.y - v[b + 3].position.y) * scale;
      EXPECT_NEAR(width, std::round(width), 1e-3) << "quad " << q;
      EXPECT_NEAR(height, std::round(height), 1e-3) << "quad " << q;
    }
  }
}

// Records the order effects run in and what each saw.
struct Journal {
  // The effects keep a plain pointer to the journal, so it has to exist for as long as a mesh may
  // be rebuilt.
  std::vector<std::string> calls;
};
class Tagger : public BaseMeshEffect {
 public:
  Tagger(Journal* j, std::string name, float dx) : journal(j), name(std::move(name)), dx(dx) {}
  // Notes where the first vertex stands before moving anything, so an entry shows what the earlier
  // effects had already done. The mesh must hold at least one vertex. A disabled effect returns
  // before it writes, leaving neither an entry nor a shift.
  void ModifyMesh(VertexHelper& vh) override {
    if (!IsActive()) return;
    journal->calls.push_back(name + "@" + std::to_string(static_cast<int>(vh.GetUIVertex(0).position.x)));
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      // The vertex is a copy, so the shift takes effect only once it is written back.
      UIVertex v = vh.GetUIVertex(i);
      v.position.x += dx;
      vh.SetUIVertex(v, i);
    }
  }
  Journal* journal;
  std::string name;
  float dx;
};

TEST(LabelLayout, EffectsRunInComponentOrderOnEachRebuild) {
  LabelStage stage;
  Label* label = stage.Make("A", {2000, 200});
  label->SetAlignment(TextAnchor::UpperLeft);
  Journal journal;
  label->gameObject().AddComponent<Tagger>(&journal, "first", 100);
  auto* second = label->gameObject().AddComponent<Tagger>(&journal, "second", 10);
  // This first read builds the mesh with both effects in place, so x0 includes both shifts, 100 +
  // 10. The first effect must have seen x0 - 110 and the second x0 - 10; the opposite order would
  // give other numbers.
  float x0 = label->mesh().vertices()[0].position.x;
  ASSERT_EQ(journal.calls.size(), 2u);
  EXPECT_EQ(journal.calls[0], "first@" + std::to_string(static_cast<int>(x0 - 110)));
  EXPECT_EQ(journal.calls[1], "second@" + std::to_string(static_cast<int>(x0 - 10)));
  (void)label->mesh();
  EXPECT_EQ(journal.calls.size(), 2u) << "no rebuild unless dirty";
  second->SetEnabled(false);  // asks for a rebuild
  (void)label->mesh();
  // Only the effect that is still enabled adds an entry, so the count goes from 2 to 3, and to 4
  // after the next forced rebuild.
  EXPECT_EQ(journal.calls.size(), 3u);
  label->SetVerticesDirty();
  (void)label->mesh();
  EXPECT_EQ(journal.calls.size(), 4u);
}

TEST(LabelLayout, ShadowCopiesEveryVertexAndKeepsTheOriginalsLast) {
  LabelStage stage;
  Label* label = stage.Make("AB", {2000, 200});
  label->SetColor({1, 1, 1, 0.5f});
  std::vector<UIVertex> before;
  // The stream is copied out before the shadow exists, because later calls to mesh() return the
  // changed vertices.
  label->mesh().GetUIVertexStream(before);
  auto* shadow = label->gameObject().AddComponent<Shadow>();
  shadow->SetEffectColor({1, 0, 0, 1});
  shadow->SetEffectDistance({3, -2});
  std::vector<UIVertex> after;
  label->mesh().GetUIVertexStream(after);
  ASSERT_EQ(after.size(), 2 * before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[before.size() + i], before[i]) << "the glyphs come last, on top";
    EXPECT_FLOAT_EQ(after[i].position.x, before[i].position.x + 3);
    EXPECT_FLOAT_EQ(after[i].position.y, before[i].position.y - 2);
    EXPECT_EQ(after[i].color.r, 255);
    // The shadow's alpha is multiplied by that of the glyph: an opaque shadow over a vertex alpha
    // of 128 gives 255 * 128 / 255 = 128. A half-transparent label so casts an equally faint
    // shadow.
    EXPECT_EQ(after[i].color.a, 255 * before[i].color.a / 255) << "use-graphic-alpha";
  }
}

TEST(LabelLayout, GeneratorAgreesWithTheLabelForTheSameSettings) {
  LabelStage stage;
  Label* label = stage.Make("日本語の文章を折り返して並べる", {300, 400});
  label->SetAlignment(TextAnchor::MiddleCenter);
  // A separate generator, given the label's text, settings and rectangle size, must reproduce its
  // wrapping and centring. The comparison is exact because equal input should leave no rounding
  // difference.
  TextGenerator generator(20);
  ASSERT_TRUE(generator.Populate(label->text(), label->GetGenerationSettings(label->rectTransform().size())));
  const auto& mine = generator.characters();
  const auto& its = label->cachedTextGenerator().characters();
  ASSERT_EQ(mine.size(), its.size());
  for (std::size_t i = 0; i < mine.size(); ++i) {
    EXPECT_EQ(mine[i].cursorPos, its[i].cursorPos);
    EXPECT_EQ(mine[i].charWidth, its[i].charWidth);
  }
}

TEST(LabelLayout, ColoursAndTagsParse) {
  Color c;
  EXPECT_TRUE(ParseColor(u"#FF8000", c));
  // Hex 80 is 128, which must survive the way through Color and back to bytes. Six digits give an
  // opaque colour; with eight, the last two are the alpha.
  EXPECT_EQ(Color32::From(c), (Color32{255, 128, 0, 255}));
  EXPECT_TRUE(ParseColor(u"#00000080", c));
  EXPECT_EQ(Color32::From(c).a, 128);
  EXPECT_TRUE(ParseColor(u"yellow", c));
  EXPECT_FALSE(ParseColor(u"#FF80", c));
  EXPECT_FALSE(ParseColor(u"#GG0000", c));
  // The runs are a, <b>, b, </b> and <x>, starting at 0, 1, 4, 5 and 9. The unknown <x> becomes a
  // text run of its own.
  auto runs = ParseRichText(u"a<b>b</b><x>");
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_FALSE(runs[0].tag);
  EXPECT_TRUE(runs[1].tag);
  EXPECT_EQ(runs[4].start, 9);
  EXPECT_FALSE(runs[4].tag);
}

}  // namespace
