// Kinsoku with the game's real font (Noto Sans CJK) and a real label: the breaks the ruler
// picks are the lines the label then draws, and none of them starts or ends badly.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "orin/common/Utf.h"
#include "orin/text/LabelFontAdvance.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/Ruler.h"
#include "orin/text/TextTestSupport.h"
#include "support/TestApp.h"

namespace Orin {
namespace {

using HyphenationJpns::LabelFontAdvance;
using HyphenationJpns::Ruler;

class RealFont : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Engine::FontLibrary::Instance().available()) {
      GTEST_SKIP() << "the Noto Sans CJK fonts (fonts-noto-cjk) are not installed";
    }
    Engine::Scene& scene = app.LoadEmptyScene();
    Engine::GameObject* canvas = Engine::GameObject::CreateRoot(scene, "Canvas");
    Engine::RectTransform::Of(*canvas);
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* o = canvas->CreateChild("Label");
    Engine::RectTransform& rt = Engine::RectTransform::Of(*o);
    rt.SetSizeDelta({280, 600});
    label = o->AddComponent<Engine::Label>();
    label->SetFontSize(28);
  }

  // Wraps the text for the label and shows it there; gives the lines the label laid out.
  std::vector<std::u16string> Lines(std::u16string_view text) {
    const RichTextBuilder wrapped = RichTextBuilder::Parse(text).WrapWithHyphenation(*label, ruler, false);
    const StringWithRuby shown = wrapped.ToStringWithRuby();
    label->SetText(ToUtf8(shown.body()));
    const Engine::TextGenerator& layout = label->cachedTextGenerator();
    std::vector<std::u16string> lines;
    const std::u16string& body = shown.body();
    for (int i = 0; i < layout.lineCount(); ++i) {
      const auto start = static_cast<size_t>(layout.lines()[static_cast<size_t>(i)].startCharIdx);
      const size_t end = i + 1 < layout.lineCount()
                             ? static_cast<size_t>(layout.lines()[static_cast<size_t>(i) + 1].startCharIdx)
                             : body.size();
      std::u16string line = body.substr(start, end - start);
      if (!line.empty() && line.back() == u'\n') line.pop_back();
      lines.push_back(line);
    }
    // The label breaks exactly where the ruler put line feeds, and wraps nothing itself.
    EXPECT_EQ(static_cast<size_t>(layout.lineCount()), 1 + std::count(body.begin(), body.end(), u'\n'))
        << Show(body);
    EXPECT_LE(layout.contentWidth(), 280.5f) << Show(body);
    return lines;
  }

  Testing::TestApp app;
  Engine::Label* label = nullptr;
  Ruler ruler;
};

TEST_F(RealFont, AdvancesAreTheLabelsOwn) {
  LabelFontAdvance font(*label);
  EXPECT_EQ(font.GetAdvance(u'あ', 28, HyphenationJpns::FontStyle::Normal), 28);
  EXPECT_EQ(font.GetAdvance(u'。', 28, HyphenationJpns::FontStyle::Normal), 28);
  EXPECT_GT(font.GetAdvance(u'i', 28, HyphenationJpns::FontStyle::Normal), 0);
  EXPECT_LT(font.GetAdvance(u'i', 28, HyphenationJpns::FontStyle::Normal), 28);
  EXPECT_EQ(font.GetAdvance(u'\n', 28, HyphenationJpns::FontStyle::Normal), 0);
  const HyphenationJpns::LabelMetrics m = font.Metrics();
  EXPECT_EQ(m.rectWidth, 280);
  EXPECT_EQ(m.fontSize, 28);
  // Two adapters of one language share the ruler's cache; another language does not.
  const std::uint64_t japanese = font.FontId();
  EXPECT_EQ(LabelFontAdvance(*label).FontId(), japanese);
  label->SetLanguage(Engine::FontLanguage::SimplifiedChinese);
  EXPECT_NE(LabelFontAdvance(*label).FontId(), japanese);
}

TEST_F(RealFont, KinsokuCases) {
  // Ten full-width characters fit on a line of 280 at size 28.
  EXPECT_EQ(Lines(u"あいうえおかきくけこさしす"), (std::vector<std::u16string>{u"あいうえおかきくけこ", u"さしす"}));
  // "。" never begins a line: the character before it comes along.
  EXPECT_EQ(Lines(u"あいうえおかきくけこ。さしす"), (std::vector<std::u16string>{u"あいうえおかきくけ", u"こ。さしす"}));
  // Nor does a small kana.
  EXPECT_EQ(Lines(u"あいうえおかきくけこっと"), (std::vector<std::u16string>{u"あいうえおかきくけ", u"こっと"}));
  // "「" moves with the character after it.
  EXPECT_EQ(Lines(u"あいうえおかきくけ「こ」"), (std::vector<std::u16string>{u"あいうえおかきくけ", u"「こ」"}));
  // A run of Latin letters and digits stays whole.
  const auto latin = Lines(u"あいうえおかきSpeed123です");
  ASSERT_EQ(latin.size(), 2u);
  EXPECT_EQ(latin[1].find(u"Speed123"), 0u);
  // A ruby base stays on one line.
  EXPECT_EQ(Lines(u"あいうえおかきく{東京都:とうきょうと}へ"),
            (std::vector<std::u16string>{u"あいうえおかきく", u"東京都へ"}));
}

TEST_F(RealFont, NoLineOfAParagraphBeginsOrEndsBadly) {
  const std::u16string paragraph =
      u"<color=#ffcc00>{放課後:ほうかご}</color>の{教室:きょうしつ}には、もう誰も残っていなかった。"
      u"窓から差し込む夕日が、机の上に長い影を落としている。「ねえ、まだ帰らないの？」と声をかけて"
      u"きたのは、<b>幼なじみ</b>の{彼女:かのじょ}だった。トランプを取り出すと、彼女は「またスピード？」"
      u"と笑いながらも、向かいの席に座った。勝負はいつも一瞬で決まる。Round 3、スタート！";
  const auto lines = Lines(paragraph);
  ASSERT_GT(lines.size(), 5u);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(Show(lines[i]));
    ASSERT_FALSE(lines[i].empty());
    if (i > 0) {
      EXPECT_TRUE(ruler.CanBeginLine(lines[i].front()));
    }
    if (i + 1 < lines.size()) {
      EXPECT_TRUE(ruler.CanEndLine(lines[i].back()));
    }
  }
}

}  // namespace
}  // namespace Orin
