// Headless drawing: what lands in the off-screen surface, and where.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "support/TestApp.h"

namespace {

using namespace Engine;

// SDL's drivers without a screen or a sound card, whatever the machine has: ctest's per-test
// environment does not reach this program (the test properties split the variable list).
const bool kScreenlessDrivers = [] {
  // The last argument keeps a driver that the environment already names. As part of a
  // namespace-scope initialiser this runs ahead of the tests, so before they start SDL.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

struct Pixel {
  int r, g, b, a;
};

// Expects four bytes per pixel in R, G, B, A order, with row 0 at the top. Rows are stepped by
// pitch because they may be padded. There is no bounds check, so callers keep x and y inside the
// surface.
Pixel At(SDL_Surface* s, int x, int y) {
  auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

// A headless app with the window module and one root canvas.
struct Stage {
  Testing::TestApp app;
  // Borrowed pointers: the module belongs to the app and the canvas object to the loaded scene, so
  // neither is freed here.
  WindowModule* window;
  GameObject* canvas;
  // The default size equals the canvas size, which makes one canvas unit one pixel, so tests can
  // use canvas numbers as pixel positions once y is flipped.
  Stage(int w = 1920, int h = 1080) {
    window = &WindowModule::Install(*app);
    window->SetHeadlessSize(w, h);
    Scene& scene = app.LoadEmptyScene();
    canvas = GameObject::CreateRoot(scene, "Canvas");
    canvas->AddComponent<Canvas>();
  }
  // Takes the rectangle as its bottom-left corner and size in the parent's space. With both
  // anchors and the pivot at (0, 0), the anchored position is that corner and the size delta is
  // the full size. Later calls under the same parent make later siblings, which matters for draw
  // order.
  Image* AddImage(GameObject* parent, const char* name, Rect r, Color c) {
    GameObject* o = parent->CreateChild(name);
    auto* image = o->AddComponent<Image>();
    auto& rt = RectTransform::Of(*o);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({r.width, r.height});
    rt.SetAnchoredPosition({r.x, r.y});
    image->SetColor(c);
    return image;
  }
  // Advances one frame and then reads the result. The caller frees the surface. Tests that must
  // not move time on call ReadPixels directly.
  SDL_Surface* Frame() {
    app->Step(1.0 / 60);
    return window->ReadPixels();
  }
};

TEST(Drawing, ImagesLandAtCanvasPositionsWithLaterSiblingsOnTop) {
  Stage stage;
  // Red covers 100 to 300 on both axes and blue 200 to 400, so the samples below hit red only at
  // 150, both at 250 and neither at 50.
  stage.AddImage(stage.canvas, "red", {100, 100, 200, 200}, {1, 0, 0, 1});
  stage.AddImage(stage.canvas, "blue", {200, 200, 200, 200}, {0, 0, 1, 1});
  SDL_Surface* s = stage.Frame();
  ASSERT_NE(s, nullptr);
  // Canvas y grows upwards; the surface's rows grow downwards.
  Pixel red = At(s, 150, 1080 - 150), both = At(s, 250, 1080 - 250), empty = At(s, 50, 1080 - 50);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.b, 0);
  EXPECT_EQ(both.b, 255) << "the later sibling is drawn on top";
  EXPECT_EQ(both.r, 0);
  EXPECT_EQ(empty.r + empty.g + empty.b, 0);
  SDL_FreeSurface(s);
}

TEST(Drawing, LetterboxKeepsTheCanvasUniformAndCentred) {
  // A 4:3 surface: the 16:9 canvas is 800 × 450 with bars of 75 above and below.
  Stage stage(800, 600);
  stage.AddImage(stage.canvas, "full", {0, 0, 1920, 1080}, {0, 1, 0, 1});
  SDL_Surface* s = stage.Frame();
  ASSERT_NE(s, nullptr);
  // The samples sit five pixels either side of the edges at rows 75 and 525, so a shift of a few
  // pixels in the letterbox shows up.
  EXPECT_EQ(At(s, 400, 70).g, 0) << "bar above";
  EXPECT_EQ(At(s, 400, 80).g, 255);
  EXPECT_EQ(At(s, 400, 520).g, 255);
  EXPECT_EQ(At(s, 400, 530).g, 0) << "bar below";
  SDL_FreeSurface(s);

  EXPECT_FLOAT_EQ(Screen::canvasScale(), 800.0f / 1920.0f);
  // The scale is 800 / 1920, about 0.4167. Row 300 is 225 below the top bar, so 225 above the
  // canvas bottom, and 225 / 0.4167 = 540; across, 400 / 0.4167 = 960.
  Vector2 c = Screen::WindowToCanvas({400, 300});
  EXPECT_NEAR(c.x, 960, 1e-3);
  EXPECT_NEAR(c.y, 540, 1e-3);
  Vector2 corner = Screen::WindowToCanvas({0, 525});  // bottom-left corner of the canvas
  EXPECT_NEAR(corner.x, 0, 1e-3);
  EXPECT_NEAR(corner.y, 0, 1e-3);
}

TEST(Drawing, LetterboxTable) {
  struct Case {
    Vector2 window;
    float scale;
    Rect viewport;
  } cases[] = {
      {{1920, 1080}, 1, {0, 0, 1920, 1080}},
      {{1280, 720}, 2.0f / 3, {0, 0, 1280, 720}},
      {{1000, 1000}, 1000.0f / 1920, {0, (1000 - 562.5f) / 2, 1000, 562.5f}},
      {{3000, 1080}, 1, {540, 0, 1920, 1080}},
  };
  for (auto& c : cases) {
    // The smaller of the two ratios wins and the rest is split evenly. For 1000 × 1000 that is
    // 1000 / 1920 against 1000 / 1080, so the width decides and 218.75 stays free above and below.
    // For 3000 × 1080 the height decides, with bars of 540 at the sides. Nothing is rounded to
    // whole pixels.
    Letterbox box = Letterbox::Fit({1920, 1080}, c.window);
    EXPECT_FLOAT_EQ(box.scale, c.scale) << c.window.x << "x" << c.window.y;
    EXPECT_NEAR(box.viewport.x, c.viewport.x, 1e-3);
    EXPECT_NEAR(box.viewport.y, c.viewport.y, 1e-3);
    EXPECT_NEAR(box.viewport.width, c.viewport.width, 1e-3);
    EXPECT_NEAR(box.viewport.height, c.viewport.height, 1e-3);
  }
}

TEST(Drawing, GroupAlphaAndCrossFadeMultiply) {
  Stage stage;
  GameObject* group = stage.canvas->CreateChild("group");
  RectTransform::Of(*group).StretchToParent();
  // Set on the parent only; the image below keeps its own full alpha and still has to come out at
  // half.
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* image = stage.AddImage(group, "white", {0, 0, 100, 100}, {1, 1, 1, 1});
  SDL_Surface* s = stage.Frame();
  EXPECT_NEAR(At(s, 50, 1030).r, 128, 2) << "half of white over black";
  SDL_FreeSurface(s);

  // A cross-fade to black over one second: halfway after half a second of game time.
  image->CrossFadeColor({0, 0, 0, 1}, 1.0f, false, true);
  // Thirty frames of 1/60 make half a second, so the fade stands at 0.5 and the group halves it
  // again: 255 × 0.5 × 0.5 is about 64. The pixels are then read without Frame(), which would add
  // a frame to the fade.
  stage.app->RunFrames(30, 1.0 / 60);
  s = stage.window->ReadPixels();
  // One frame moves the red value by about 2, so a tolerance of 3 allows the fade to be a frame
  // early or late.
  EXPECT_NEAR(At(s, 50, 1030).r, 64, 3);
  SDL_FreeSurface(s);
  // Seventy frames in all, past the one-second end: the fade has to stop on its target and not run
  // beyond it.
  stage.app->RunFrames(40, 1.0 / 60);
  EXPECT_EQ(image->rendererColor(), (Color{0, 0, 0, 1}));
}

TEST(Drawing, MaskClipsDrawingAndHits) {
  Stage stage;
  GameObject* viewport = stage.canvas->CreateChild("viewport");
  auto& vrt = RectTransform::Of(*viewport);
  vrt.SetAnchors({0, 0}, {0, 0});
  vrt.SetPivot({0, 0});
  vrt.SetSizeDelta({100, 100});
  vrt.SetAnchoredPosition({100, 100});
  viewport->AddComponent<RectMask2D>();
  // Placed relative to the viewport, so on the canvas it spans y 0 to 300 while the viewport shows
  // 100 to 200. It sticks out by 100 at both ends, and the three samples below all lie inside its
  // own rectangle.
  Image* content = stage.AddImage(viewport, "content", {0, -100, 100, 300}, {1, 1, 0, 1});
  // On the canvas this starts at y 300, a full 100 above the viewport's top edge.
  Image* outside = stage.AddImage(viewport, "outside", {0, 200, 100, 50}, {1, 1, 0, 1});
  SDL_Surface* s = stage.Frame();
  EXPECT_EQ(At(s, 150, 1080 - 150).r, 255);
  EXPECT_EQ(At(s, 150, 1080 - 50).r, 0) << "below the viewport";
  EXPECT_EQ(At(s, 150, 1080 - 250).r, 0) << "above the viewport";
  SDL_FreeSurface(s);
  EXPECT_TRUE(content->Raycast({150, 150}));
  // The point lies inside the image's own rectangle, so only the mask can reject it. Points are in
  // canvas units with y upwards, unlike the rows passed to At.
  EXPECT_FALSE(content->Raycast({150, 50}));
  // Wholly outside the clip: culled, so neither drawn nor listed for the raycaster.
  auto order = stage.canvas->GetComponent<Canvas>()->GraphicsInDrawOrder();
  EXPECT_EQ(std::count(order.begin(), order.end(), outside), 0);
  // Partly clipped graphics stay in the list, once.
  EXPECT_EQ(std::count(order.begin(), order.end(), content), 1);
}

TEST(Drawing, CanvasesDrawBySortOrderAndNestedOverridesJoinThem) {
  Stage stage;
  Scene& scene = *stage.canvas->scene();
  GameObject* top = GameObject::CreateRoot(scene, "top");
  top->AddComponent<Canvas>()->sortingOrder = 10;
  stage.AddImage(top, "green", {0, 0, 100, 100}, {0, 1, 0, 1});
  // Created after the green image on purpose: creation order must not beat the sort order of the
  // canvases.
  stage.AddImage(stage.canvas, "red", {0, 0, 100, 100}, {1, 0, 0, 1});
  GameObject* nested = stage.canvas->CreateChild("nested");
  RectTransform::Of(*nested).StretchToParent();
  auto* nestedCanvas = nested->AddComponent<Canvas>();
  // With the override on, the nested canvas is sorted among the root canvases by its own order,
  // 20, although the canvas that contains it stays at 0.
  nestedCanvas->overrideSorting = true;
  nestedCanvas->sortingOrder = 20;
  stage.AddImage(nested, "blue", {50, 50, 100, 100}, {0, 0, 1, 1});

  // Asked for before the test steps a frame, so the order has to come from the canvases as they
  // are now.
  auto canvases = Canvas::CanvasesInDrawOrder();
  ASSERT_EQ(canvases.size(), 3u);
  EXPECT_EQ(canvases[0], stage.canvas->GetComponent<Canvas>());
  EXPECT_EQ(canvases[1], top->GetComponent<Canvas>());
  EXPECT_EQ(canvases[2], nestedCanvas);
  SDL_Surface* s = stage.Frame();
  EXPECT_EQ(At(s, 25, 1080 - 25).g, 255) << "order 10 over order 0";
  // At 75 all three images overlap, so this one sample decides between orders 0, 10 and 20.
  EXPECT_EQ(At(s, 75, 1080 - 75).b, 255) << "the overriding nested canvas is on top";
  SDL_FreeSurface(s);
  // One flat list over all the canvases, bottom first, so the last entry is the topmost graphic.
  auto graphics = Canvas::AllGraphicsInDrawOrder();
  ASSERT_EQ(graphics.size(), 3u);
  EXPECT_EQ(graphics.back()->gameObject().name(), "blue");
}

TEST(Drawing, SpritesFromPngAndSvgAreDrawnAndScreenshotsAreWritten) {
  Stage stage;
  // A 16 × 8 PNG: left half red, right half blue.
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      // RGBA32 means this byte order in memory on any machine, so the channels can be written by
      // index.
      auto* p = static_cast<Uint8*>(src->pixels) + y * src->pitch + x * 4;
      p[0] = x < 8 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 8 ? 0 : 255;
      p[3] = 255;
    }
  Testing::TempDir dir;
  auto pngPath = dir.path() / "two.png";
  ASSERT_EQ(IMG_SavePNG(src, pngPath.string().c_str()), 0);
  SDL_FreeSurface(src);
  // PNG and SVG both go through this call with only a name beside the bytes, so the format has to
  // be told from the content.
  auto png = Sprite::FromBytes(ReadFileBytes(pngPath), "two");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->size(), (Vector2{16, 8}));

  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#00ff00"/></svg>)";
  auto vector = Sprite::FromBytes(Bytes(svg.begin(), svg.end()), "green");
  ASSERT_TRUE(vector);
  EXPECT_TRUE(vector->isVector());

  Image* a = stage.AddImage(stage.canvas, "png", {0, 0, 200, 100}, {1, 1, 1, 1});
  a->SetSprite(png);
  // Replaces the 200 × 100 given above with the sprite's own size.
  a->SetNativeSize();
  EXPECT_EQ(a->rectTransform().sizeDelta(), (Vector2{16, 8}));
  // Stretched 12.5 times across, the colour change falls at x = 100. The samples at 20 and 180
  // stay far from it, where scaling may blend the halves.
  a->rectTransform().SetSizeDelta({200, 100});
  Image* b = stage.AddImage(stage.canvas, "svg", {400, 0, 300, 300}, {1, 1, 1, 1});
  b->SetSprite(vector);
  // No Step comes before this, so the screenshot has to draw the scene itself.
  stage.window->Screenshot(dir.path() / "shot.png");
  SDL_Surface* s = IMG_Load((dir.path() / "shot.png").string().c_str());
  ASSERT_NE(s, nullptr);
  // The image loader picks the surface format, and At reads only R, G, B, A bytes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  Pixel left = At(rgba, 20, 1080 - 50), right = At(rgba, 180, 1080 - 50), green = At(rgba, 550, 1080 - 150);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.b, 60);
  EXPECT_GT(right.b, 200);
  EXPECT_LT(right.r, 60);
  EXPECT_EQ(green.g, 255);
  SDL_FreeSurface(rgba);
  // The SVG was read for its size only and rasterised once, at the 300-pixel size it is drawn at.
  EXPECT_EQ(vector->rasterCount(), 1);
  // Comes after the count check, since asking for a texture may itself rasterise.
  EXPECT_EQ(vector->TextureFor({300, 300})->width(), 300);
}

TEST(Drawing, FilledImagesCoverTheirFraction) {
  Stage stage;
  Image* h = stage.AddImage(stage.canvas, "h", {0, 0, 200, 100}, {1, 1, 1, 1});
  h->SetType(Image::Type::Filled);
  h->SetFillMethod(Image::FillMethod::Horizontal);
  // A quarter of 200 is 50, so the fill ends between the samples at x = 25 and x = 75.
  h->SetFillAmount(0.25f);
  Image* r = stage.AddImage(stage.canvas, "r", {400, 0, 200, 200}, {1, 1, 1, 1});
  r->SetType(Image::Type::Filled);
  r->SetFillMethod(Image::FillMethod::Radial360);
  r->SetFillAmount(0.5f);  // from the bottom, clockwise: the left half
  SDL_Surface* s = stage.Frame();
  EXPECT_EQ(At(s, 25, 1080 - 50).r, 255);
  EXPECT_EQ(At(s, 75, 1080 - 50).r, 0);
  EXPECT_EQ(At(s, 450, 1080 - 100).r, 255);
  EXPECT_EQ(At(s, 550, 1080 - 100).r, 0);
  SDL_FreeSurface(s);
  // Amounts above 1 are clamped when stored, not only when drawn.
  h->SetFillAmount(2);
  EXPECT_EQ(h->fillAmount(), 1);
}

}  // namespace

namespace {

TEST(Drawing, AWindowedAppDrawsAndScreenshotsTheSameWay) {
  // With SDL's dummy video driver (as the tests run) a real window and renderer exist; where
  // no window can be opened at all, the app falls back to off-screen drawing with a log line.
  Testing::TempDir dir;
  Engine::AppOptions options;
  // The app is built by hand here because this test needs a real window in place of the headless
  // setup.
  options.headless = false;
  options.manualClock = true;
  options.dataDirectory = dir.path();
  options.logToFile = false;
  Engine::App app(options);
  auto& window = Engine::WindowModule::Install(app);
  // Asked after Install, since that is where a failed window turns into off-screen drawing.
  if (window.headless()) GTEST_SKIP() << "no video driver can open a window here";
  // The scene is registered as a builder function under a name, which LoadScene then uses to find
  // it.
  app.scenes().Register("W", [](Engine::Scene& scene) {
    auto* canvas = Engine::GameObject::CreateRoot(scene, "Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* o = canvas->CreateChild("full");
    Engine::RectTransform::Of(*o).StretchToParent();
    o->AddComponent<Engine::Image>()->SetColor({1, 0, 1, 1});
  });
  app.scenes().LoadScene("W");
  app.Step(1.0 / 60);
  ASSERT_TRUE(window.Screenshot(dir.path() / "w.png"));
  SDL_Surface* s = IMG_Load((dir.path() / "w.png").string().c_str());
  ASSERT_NE(s, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  // The size in pixels and not in window points: the two differ on a high-density display, and the
  // screenshot holds pixels.
  Engine::Vector2Int px = Engine::Screen::pixelSize();
  EXPECT_EQ(rgba->w, px.x);
  // Multiplied crosswise to stay in whole numbers: 1280 × 9 and 720 × 16 are both 11520.
  EXPECT_EQ(rgba->w * 9, rgba->h * 16) << "the window opens at 16:9";
  Pixel centre = At(rgba, rgba->w / 2, rgba->h / 2);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 255);
  SDL_FreeSurface(rgba);
}

TEST(Drawing, HighDensityDisplaysDrawAtTheirPixelSize) {
  // A window of 960 × 540 points drawn into 1920 × 1080 pixels: pointer positions are in
  // points, drawing in pixels, and both meet the same canvas.
  Engine::Screen::SetSize({960, 540}, {1920, 1080});
  EXPECT_FLOAT_EQ(Engine::Screen::pixelDensity(), 2);
  // In points the scale is 960 / 1920 = 0.5, so x is 480 / 0.5 = 960 and y is (540 - 135) / 0.5 =
  // 810, counted from the bottom.
  Engine::Vector2 c = Engine::Screen::WindowToCanvas({480, 135});
  EXPECT_NEAR(c.x, 960, 1e-3);
  EXPECT_NEAR(c.y, 810, 1e-3);
  // The same canvas point in pixels: the scale is now 1, and y flips to 1080 - 810 = 270. That is
  // twice the 135 points it came from.
  Engine::Vector2 p = Engine::Screen::CanvasToPixel({960, 810});
  EXPECT_NEAR(p.x, 960, 1e-3);
  EXPECT_NEAR(p.y, 270, 1e-3);
  // Screen's size is static and outlives this test, so it is put back for tests that follow in the
  // same process.
  Engine::Screen::SetSize({1920, 1080}, {1920, 1080});
}

}  // namespace

namespace {

TEST(Drawing, BrokenImagesAreALogLineAndNoSprite) {
  Testing::TestApp app;
  Engine::WindowModule::Install(*app);
  Engine::LogCapture log;
  const std::string junk = "not an image at all";
  EXPECT_EQ(Engine::Sprite::FromBytes(Engine::Bytes(junk.begin(), junk.end()), "junk"), nullptr);
  EXPECT_EQ(Engine::Sprite::FromBytes({}, "empty"), nullptr);
  auto texts = log.Texts();
  // One line for each failed image, the empty one included.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("junk is not a readable image"), std::string::npos);
  // A file that does not exist is no sprite, silently, as for every resource.
  EXPECT_EQ(Engine::Resources::Load<Engine::Sprite>("no/such/picture"), nullptr);
}

}  // namespace

// An SVG is read for the size it declares, without a raster, in pixels or absolute units; one
// whose size cannot be told from its root element, or is no usable size, is refused with one
// line (a picture of no size draws nothing).
TEST(Drawing, SvgSizesAreReadWithoutRasterising) {
  struct Case {
    const char* root;
    Vector2 size;  // {0, 0}: refused
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="250" height="350">)", {250, 350}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width='40px' height='20px'>)", {40, 20}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32">)", {64, 32}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" viewBox="0,0,64,32">)", {128, 64}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="3" width="30" height="10">)", {30, 10}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="24pt" height="1in">)", {32, 96}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%" viewBox="0 0 20 10">)", {20, 10}},
      // No size to be told, or none that can be drawn.
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%">)", {}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg">)", {}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 .250 530">)", {}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="0" height="0">)", {}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e30" height="5">)", {}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" viewBox="0 0 1e-30 1e30">)", {}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="nan" height="inf">)", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    std::string svg = std::string(c.root) + R"(<rect width="10" height="10" fill="#00ff00"/></svg>)";
    Engine::LogCapture log;
    auto sprite = Sprite::FromBytes(Bytes(svg.begin(), svg.end()), "case");
    if (c.size.x == 0) {
      EXPECT_EQ(sprite, nullptr);
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_EQ(log.Texts()[0].rfind("case is an SVG ", 0), 0u) << log.Texts()[0];
      continue;
    }
    ASSERT_TRUE(sprite);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(sprite->isVector());
    EXPECT_EQ(sprite->size(), c.size);
    EXPECT_EQ(sprite->rasterCount(), 0);
    // Asked for a texture before any drawing: one raster at the declared size.
    auto texture = sprite->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), static_cast<int>(sprite->size().x));
    EXPECT_EQ(sprite->rasterCount(), 1);
  }
}

// A PNG is decoded when first drawn; one whose header is fine and body broken says so then
// and draws nothing.
TEST(Drawing, PngsDecodeOnFirstUseAndABrokenBodyDrawsNothing) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(src, nullptr, SDL_MapRGBA(src->format, 255, 0, 0, 255));
  Testing::TempDir dir;
  auto path = dir.path() / "red.png";
  ASSERT_EQ(IMG_SavePNG(src, path.string().c_str()), 0);
  SDL_FreeSurface(src);
  Bytes bytes = ReadFileBytes(path);
  auto sprite = Sprite::FromBytes(bytes, "red");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->size(), (Vector2{6, 4}));
  // Asking for the texture forces the decode; the size above was known without it.
  ASSERT_TRUE(sprite->texture());
  EXPECT_EQ(sprite->texture()->width(), 6);

  // The PNG signature and header chunk take 8 + 25 = 33 bytes. Forty bytes therefore keep the size
  // readable and break off inside the next chunk.
  Bytes broken(bytes.begin(), bytes.begin() + 40);
  auto bad = Sprite::FromBytes(broken, "broken");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->size(), (Vector2{6, 4}));
  // Started after the sprite was created, so a message counted below comes from the decode and not
  // from loading.
  LogCapture log;
  EXPECT_EQ(bad->texture(), nullptr);
  // Asked twice on purpose: the failure has to be remembered, or the count below would be 2.
  EXPECT_EQ(bad->texture(), nullptr);
  int lines = 0;
  for (const auto& t : log.Texts()) lines += t.find("broken is not a readable image") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A picture drawn in software keeps only the renderer's copy of its pixels; asking for them
// brings them back, and what is written then is drawn.
TEST(Drawing, APictureThatLetItsPixelsGoGetsThemBackWhenWrittenTo) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(src, nullptr, SDL_MapRGBA(src->format, 255, 0, 0, 255));
  Testing::TempDir dir;
  auto path = dir.path() / "red.png";
  ASSERT_EQ(IMG_SavePNG(src, path.string().c_str()), 0);
  SDL_FreeSurface(src);
  auto sprite = Sprite::FromBytes(ReadFileBytes(path), "red");
  Stage stage;
  Image* image = stage.AddImage(stage.canvas, "red", {0, 0, 100, 100}, {1, 1, 1, 1});
  image->SetSprite(sprite);
  SDL_Surface* s = stage.Frame();
  EXPECT_EQ(At(s, 50, 1080 - 50).r, 255);
  SDL_FreeSurface(s);
  // After the first frame the software copy may be gone, so this call has to fetch the pixels back
  // before they can be read or changed.
  SDL_Surface* pixels = sprite->texture()->surface();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(static_cast<const Uint8*>(pixels->pixels)[0], 255);  // red came back
  SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 255, 255));
  // The fill changed only the surface in memory. This marks it as changed, so that the next frame
  // draws from it and not from the renderer's older red copy.
  sprite->texture()->MarkDirty();
  s = stage.Frame();
  EXPECT_EQ(At(s, 50, 1080 - 50).r, 0);
  EXPECT_EQ(At(s, 50, 1080 - 50).b, 255);
  SDL_FreeSurface(s);
}

namespace {

// A picture read from a file keeps no bytes until it is drawn; once prepared at the window's
// size it lets its full-size pixels go, and reads its file again when the window changes size.
TEST(Drawing, APictureReadFromAFileIsDecodedAgainForANewWindowSize) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, 200, 200}, right{200, 0, 200, 200};
  SDL_FillRect(src, &left, SDL_MapRGBA(src->format, 255, 0, 0, 255));
  SDL_FillRect(src, &right, SDL_MapRGBA(src->format, 0, 0, 255, 255));
  Testing::TempDir dir;
  auto path = dir.path() / "halves.png";
  ASSERT_EQ(IMG_SavePNG(src, path.string().c_str()), 0);
  SDL_FreeSurface(src);
  auto sprite = Sprite::FromBytes(ReadFileBytes(path), "halves", path);
  ASSERT_TRUE(sprite);
  EXPECT_FALSE(sprite->decoded());
  Stage stage;
  Image* image = stage.AddImage(stage.canvas, "halves", {0, 0, 1920, 1080}, {1, 1, 1, 1});
  image->SetSprite(sprite);
  // A mark that comes and goes has every frame drawn whole.
  GameObject* mark = &stage.AddImage(stage.canvas, "mark", {0, 0, 4, 4}, {0, 1, 0, 1})->gameObject();
  auto halvesAreDrawn = [&](int w, int h) {
    mark->SetActive(!mark->activeSelf());
    SDL_Surface* s = stage.Frame();
    ASSERT_EQ(s->w, w);
    Pixel l = At(s, w / 4, h / 2), r = At(s, w * 3 / 4, h / 2);
    EXPECT_EQ(l.r, 255);
    EXPECT_EQ(l.b, 0);
    EXPECT_EQ(r.r, 0);
    EXPECT_EQ(r.b, 255);
    SDL_FreeSurface(s);
  };
  for (int i = 0; i < 4; ++i) halvesAreDrawn(1920, 1080);
  ASSERT_TRUE(sprite->texture());
  EXPECT_TRUE(sprite->texture()->released()) << "the full-size pixels went once the window-size copy was made";
  stage.window->SetHeadlessSize(1600, 900);
  for (int i = 0; i < 4; ++i) halvesAreDrawn(1600, 900);
  EXPECT_TRUE(sprite->texture()->released());
  {
    // The file went and the drawing was made anew: one log line, and the picture draws blank.
    Testing::TempDir elsewhere;
    std::filesystem::rename(path, elsewhere.path() / "halves.png");
    LogCapture log;
    stage.window->SetHeadlessSize(1280, 720);
    for (int i = 0; i < 4; ++i) {
      mark->SetActive(!mark->activeSelf());
      SDL_Surface* s = stage.Frame();
      EXPECT_EQ(At(s, 320, 360).r, 0);
      SDL_FreeSurface(s);
    }
    int lines = 0;
    for (const auto& t : log.Texts()) lines += t.find("could not be decoded again") != std::string::npos;
    EXPECT_EQ(lines, 1);
    std::filesystem::rename(elsewhere.path() / "halves.png", path);
  }
  sprite = Sprite::FromBytes(ReadFileBytes(path), "halves", path);
  image->SetSprite(sprite);
  for (int i = 0; i < 4; ++i) halvesAreDrawn(1280, 720);
  // Read or written again: the full pixels come back from the file.
  SDL_Surface* pixels = sprite->texture()->surface();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->w, 400);
  EXPECT_EQ(static_cast<const Uint8*>(pixels->pixels)[0], 255);
  EXPECT_FALSE(sprite->texture()->released());
  halvesAreDrawn(1280, 720);
}

}  // namespace

namespace {

// A layer whose opacity steps each frame over a still picture: what lies under it is kept as
// pixels and put back, and drawn again as soon as something under it changes.
TEST(Drawing, AFadeOverAStillPictureShowsWhatIsUnderItAsItIsNow) {
  Stage stage;
  Image* under = stage.AddImage(stage.canvas, "under", {0, 0, 1920, 1080}, {1, 0, 0, 1});
  Image* spot = stage.AddImage(stage.canvas, "spot", {100, 100, 50, 50}, {0, 1, 0, 1});
  Image* fade = stage.AddImage(stage.canvas, "fade", {0, 0, 1920, 1080}, {0, 0, 0, 0.1f});
  for (int step = 0; step < 8; ++step) {
    SCOPED_TRACE(step);
    const float a = 0.1f + 0.1f * static_cast<float>(step);
    fade->SetColor({0, 0, 0, a});
    if (step == 4) under->SetColor({0, 0, 1, 1});    // the picture under it changes
    if (step == 6) spot->SetColor({1, 1, 1, 1});
    SDL_Surface* s = stage.Frame();
    const Pixel p = At(s, 960, 540), q = At(s, 125, 1080 - 125);
    const double keep = 255.0 * (1 - a);
    EXPECT_NEAR(p.r, step >= 4 ? 0 : keep, 2);
    EXPECT_NEAR(p.b, step >= 4 ? keep : 0, 2);
    EXPECT_NEAR(q.g, keep, 2);
    EXPECT_NEAR(q.r, step >= 6 ? keep : 0, 2);
    SDL_FreeSurface(s);
  }
}

}  // namespace

namespace {

// A picture with see-through edges and an opaque middle (a card): at window size the middle is
// copied and the edges blended, and both land where the whole picture would.
TEST(Drawing, APictureWithSeeThroughEdgesIsDrawnWholeAtWindowSize) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(src, nullptr, SDL_MapRGBA(src->format, 0, 255, 0, 128));
  SDL_Rect middle{20, 20, 160, 160};
  SDL_FillRect(src, &middle, SDL_MapRGBA(src->format, 255, 0, 0, 255));
  Testing::TempDir dir;
  auto path = dir.path() / "card.png";
  ASSERT_EQ(IMG_SavePNG(src, path.string().c_str()), 0);
  SDL_FreeSurface(src);
  Stage stage(1600, 900);
  stage.AddImage(stage.canvas, "table", {0, 0, 1920, 1080}, {0, 0, 1, 1});
  Image* card = stage.AddImage(stage.canvas, "card", {0, 0, 400, 400}, {1, 1, 1, 1});
  card->SetSprite(Sprite::FromBytes(ReadFileBytes(path), "card", path));
  GameObject* mark = &stage.AddImage(stage.canvas, "mark", {1000, 1000, 4, 4}, {1, 1, 1, 1})->gameObject();
  for (int i = 0; i < 4; ++i) {
    mark->SetActive(!mark->activeSelf());
    SDL_Surface* s = stage.Frame();
    // 400 canvas units are 333 pixels: the edge is 33 pixels wide, from the bottom left.
    const Pixel centre = At(s, 166, 900 - 166), edge = At(s, 10, 900 - 166), corner = At(s, 5, 900 - 5);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.b, 0);
    EXPECT_NEAR(edge.g, 128, 3);
    EXPECT_NEAR(edge.b, 127, 3);
    EXPECT_NEAR(corner.g, 128, 3);
    EXPECT_EQ(At(s, 400, 900 - 166).b, 255);  // beside it, the table
    SDL_FreeSurface(s);
  }
}

}  // namespace
