// A page of sample text with every effect, on both kinds of label, drawn by the real renderer:
// it checks that every reading glyph was drawn inside the screen, and writes the page as a PNG
// to $ORIN_TEXT_SAMPLE_PNG when that is set, for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/Window.h"
#include "engine/ui/Image.h"
#include "orin/common/Utf.h"
#include "orin/text/DescentQuadByQuad.h"
#include "orin/text/DirectionalGradation.h"
#include "orin/text/EffectStage.h"
#include "orin/text/FadeInQuadByQuad.h"
#include "orin/text/Gradation.h"
#include "orin/text/Outline8.h"
#include "orin/text/PopQuadByQuad.h"
#include "orin/text/RadialGradation.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/RubyText.h"
#include "orin/text/Ruler.h"
#include "orin/text/SdfModifier.h"
#include "orin/text/SdfPopQuadByQuad.h"
#include "orin/text/SdfRubyText.h"
#include "orin/text/TypingEffect.h"
#include "orin/text/Vibrate.h"

namespace Orin {
namespace {

using Engine::FontLanguage;
using Engine::Vector2;

// A screen filled from the top down. x and y are the cursor: each helper places its labels there
// and lowers y by the height it used, so the order of the calls is the order on the page. Labels
// with readings are also noted in rubyLabels, which the test goes through after drawing.
struct Page : TextTesting::EffectStage {
  Engine::WindowModule* window = nullptr;
  std::vector<std::pair<Engine::Graphic*, int>> rubyLabels;  // with their reading lengths
  // Two columns: the rubies on the left, the other effects on the right.
  float x = 40, y = 1050;

  Page() {
    window = &Engine::WindowModule::Install(*app);
    // The bounds check at the end of the test uses the same 1920 × 1080, so the two have to change
    // together.
    window->SetHeadlessSize(1920, 1080);
    auto* back = Place("Background", {1920, 1080}, {0, 1080})->AddComponent<Engine::Image>();
    back->SetColor({0.09f, 0.11f, 0.18f, 1});
  }

  void Column(float left) {
    x = left;
    y = 1050;
  }

  void Caption(const std::string& text) {
    Engine::Label* l = PlainLabel("Caption", 22, {880, 34}, {x, y});
    l->SetColor({0.65f, 0.7f, 0.85f, 1});
    l->SetLanguage(FontLanguage::English);
    l->SetText(text);
    // Moves down by the caption's own height, so the sample starts right below it.
    y -= 34;
  }

  // A plain line with its ruby, wrapped by the Japanese rules to the label's width.
  Engine::Label* RubyLine(const std::string& caption, std::u16string_view markup, FontLanguage language,
                          float width = 860) {
    Caption(caption);
    y -= 24;  // room for the readings above the first line
    Engine::Label* body = PlainLabel("Body", 40, {width, 200}, {x, y});
    // Spacing and language are set before the text is wrapped, because the wrapping works against
    // this label.
    body->SetLineSpacing(1.4f);
    body->SetLanguage(language);
    Engine::Label* ruby = PlainRubyLabel(*body, 19);
    ruby->SetLanguage(language);
    auto* effect = ruby->gameObject().AddComponent<RubyText>();
    effect->bodyText = body;
    HyphenationJpns::Ruler ruler;
    // The wrapping puts line breaks into the body and keeps the readings tied to their bases. Body
    // and ruby are then both set from this one result, so their positions agree.
    const StringWithRuby text = RichTextBuilder::Parse(markup).WrapWithHyphenation(*body, ruler, false).ToStringWithRuby();
    body->SetText(ToUtf8(text.body()));
    effect->Set(text);
    // The length counts UTF-16 units. It equals the number of glyphs to expect because the
    // readings are kana, one unit and one quad each.
    rubyLabels.emplace_back(ruby, static_cast<int>(text.joinedRubyText().size()));
    const auto lines = static_cast<float>(std::count(text.body().begin(), text.body().end(), u'\n') + 1);
    // Uses the number of lines that came out of the wrapping: two lines take 82 × 2 + 14 = 178.
    y -= 82 * lines + 14;
    return body;
  }

  Engine::Label* Line(const std::string& caption, const std::string& text) {
    Caption(caption);
    Engine::Label* l = PlainLabel("Line", 40, {860, 60}, {x, y});
    l->SetText(text);
    // With the caption an entry takes 34 + 84 = 118, so the eight in the right column end at 1050
    // − 944 = 106, still on the page.
    y -= 84;
    return l;
  }
};

TEST(TextSamplePage, EveryEffectOnBothLabelsDrawsOnScreen) {
  ORIN_REQUIRE_FONTS();
  Page page;

  page.RubyLine("RubyText: one- and many-character readings, wrapped",
                u"{放課後:ほうかご}の{教室:きょうしつ}で、{彼女:かのじょ}は{窓:まど}の{外:そと}を{眺:なが}めていた。"
                u"「{今日:きょう}こそ{勝:か}つ」と、{心:こころ}に{誓:ちか}う。",
                FontLanguage::Japanese, 760);
  // Ruby at a line end, by the closing punctuation that may not begin a line.
  page.RubyLine("RubyText at a line end, before kinsoku punctuation",
                u"トランプを{取:と}り{出:だ}すと、{彼女:かのじょ}は{笑:わら}った。", FontLanguage::Japanese, 420);
  page.RubyLine("RubyText, English interface", u"{漢字:かんじ}の{読:よ}み{方:かた}と{志:こころざし}", FontLanguage::English);
  page.RubyLine("RubyText, Chinese interface", u"{東京都庁:とうきょうとちょう}へ{行:い}く", FontLanguage::SimplifiedChinese);
  Engine::Label* typing = page.RubyLine("TypingEffect: 6 of 8 glyphs", u"{一文字:いちもじ}ずつ{現:あらわ}れる",
                                        FontLanguage::Japanese);
  // Added to the body only: れる is hidden, while the ruby label keeps all its readings and still
  // passes the count at the end.
  typing->gameObject().AddComponent<TypingEffect>()->SetVisibleQuadCount(6);

  // The distance-field pair: ruby and a hop on the body.
  page.Caption("SdfRubyText with SdfPopQuadByQuad (distance field)");
  page.y -= 10;
  // Both labels get the same size and place, as the readings are positioned from the body's
  // characters.
  Engine::SdfLabel* body = page.DistanceFieldLabel("SdfBody", 40, {860, 120}, {page.x, page.y - 24});
  body->gameObject().AddComponent<SdfModifier>();
  auto* sdfPop = body->gameObject().AddComponent<SdfPopQuadByQuad>();
  sdfPop->height = 10;
  // The hop is held at one moment: at 0.6 s the fourth to sixth glyphs are in the air and the
  // fifth is at the top.
  sdfPop->elapsedTime = 0.6f;
  Engine::SdfLabel* rubyLabel = page.DistanceFieldLabel("SdfRuby", 19, {860, 120}, {page.x, page.y - 24});
  rubyLabel->SetEnableWordWrapping(false);
  rubyLabel->gameObject().AddComponent<SdfModifier>();
  auto* sdfRuby = rubyLabel->gameObject().AddComponent<SdfRubyText>();
  sdfRuby->bodyText = body;
  const StringWithRuby sdfText = StringWithRuby::Parse(u"{距離場:きょりば}の{文字:もじ}にも{振:ふ}り{仮名:がな}");
  // Set after the modifier and the hop are in place, so the mesh built for this text already has
  // the effect.
  body->SetText(ToUtf8(sdfText.body()));
  sdfRuby->Set(sdfText);
  page.rubyLabels.emplace_back(rubyLabel, static_cast<int>(sdfText.joinedRubyText().size()));

  // The captions of the left column end at 40 + 880 = 920, and those starting here at 1880, inside
  // the screen.
  page.Column(1000);
  page.Line("Vibrate", "ぶるぶる震える文字")->gameObject().AddComponent<Vibrate>();
  auto* fade = page.Line("FadeInQuadByQuad at 0.6 s", "一文字ずつ浮かび上がる")->gameObject().AddComponent<FadeInQuadByQuad>();
  // The first three glyphs are fully drawn, the next three stand at 0.75, 0.5 and 0.25, and the
  // rest are hidden.
  fade->SetElapsedTime(0.6f);
  auto* pop = page.Line("PopQuadByQuad at 0.5 s", "ぴょんと跳ねる文字たち")->gameObject().AddComponent<PopQuadByQuad>();
  pop->height = 16;
  // Puts the fourth glyph at the top of its hop, with its neighbours on the way up and down.
  pop->SetElapsedTime(0.5f);
  auto* descent = page.Line("DescentQuadByQuad at 0.45 s", "上から降りてくる文字")->gameObject().AddComponent<DescentQuadByQuad>();
  descent->height = 20;
  descent->SetElapsedTime(0.45f);
  auto* gradation = page.Line("Gradation", "上は白、下は金色")->gameObject().AddComponent<Gradation>();
  gradation->color = {1.0f, 0.75f, 0.2f, 1};
  auto* directional = page.Line("DirectionalGradation", "左から右へ色が変わる")->gameObject().AddComponent<DirectionalGradation>();
  directional->color = {90, 160, 255, 255};
  auto* radial = page.Line("RadialGradation", "中心から外へ")->gameObject().AddComponent<RadialGradation>();
  radial->color = {255, 90, 120, 255};
  // Given in the label's mesh coordinates, as is the radius, not in screen pixels.
  radial->pivot = {120, -35, 0};
  radial->maxRadius = 220;
  auto* outline = page.Line("Outline8", "縁取りのある文字")->gameObject().AddComponent<Outline8>();
  outline->SetEffectColor({0.85f, 0.2f, 0.3f, 1});
  outline->SetEffectDistance({2, 2});

  // Runs the whole loop, drawing included, before the meshes are read.
  page.app->RunFrames(3, 1.0 / 60);
  for (const auto& [label, readingLength] : page.rubyLabels) {
    const Engine::VertexHelper& mesh = label->mesh();
    // Four vertices for each reading character, so a reading that was dropped or not drawn shows
    // up as a smaller count.
    EXPECT_EQ(mesh.currentVertCount(), readingLength * 4) << label->gameObject().name() << ": every reading drawn";
    const Engine::Rect r = label->rectTransform().worldRect();
    for (const Engine::UIVertex& v : mesh.vertices()) {
      // Vertices are relative to the label's pivot, so the pivot's place on the screen is added
      // first: with a pivot of 0.5, a rectangle at 40 that is 860 wide puts a vertex at x = 0 at
      // 470.
      const float x = r.x + r.width * label->rectTransform().pivot().x + v.position.x;
      const float y = r.y + r.height * label->rectTransform().pivot().y + v.position.y;
      EXPECT_TRUE(x >= 0 && x <= 1920 && y >= 0 && y <= 1080) << "on screen: " << x << ", " << y;
    }
  }
  // Without the variable no file is written and the test ends with the checks above.
  if (const char* out = std::getenv("ORIN_TEXT_SAMPLE_PNG")) {
    EXPECT_TRUE(page.window->Screenshot(out));
    // A smaller window: glyphs, readings included, are made again at the drawn size.
    page.window->SetHeadlessSize(1280, 720);
    // Gives the labels frames at the new size before the second picture is taken.
    page.app->RunFrames(2, 1.0 / 60);
    // The second picture goes beside the first: page.png gives page.720.png.
    EXPECT_TRUE(page.window->Screenshot(std::filesystem::path(out).replace_extension(".720.png")));
  }
}

}  // namespace
}  // namespace Orin
