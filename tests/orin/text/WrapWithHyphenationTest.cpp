/*
 * Checks where line feeds land when rich text is wrapped to a pixel width. The font makes each
 * character 10 pixels wide at size 10, so a width of 50 holds five. Cases parse marked-up text and
 * wrap it, then compare the plain body with its ruby ranges, or the text written back with its
 * markup.
 */
#include <gtest/gtest.h>

#include "orin/text/LabelMetrics.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/Ruler.h"
#include "orin/text/TextTestSupport.h"

namespace Orin {
namespace {

using HyphenationJpns::FontStyle;
using HyphenationJpns::LabelMetrics;
using HyphenationJpns::Ruler;

struct Wrap : ::testing::Test {
  TextTesting::FixedAdvanceFont font{10};
  Ruler ruler;
  LabelMetrics Label(float width) { return LabelMetrics{width, &font, 10, FontStyle::Normal, false}; }
  std::u16string Shown(std::u16string_view text, float width, bool allowSplitRuby = false) {
    return RichTextBuilder::Parse(text).WrapWithHyphenation(Label(width), ruler, allowSplitRuby).ToStringWithRuby().body();
  }
};

// Three kana take 30 pixels and the base 30 more, past 50, so the whole base moves down and its
// start shifts from 3 to 4. When splitting is allowed the feed lands inside it: the start stays 3
// and the length grows from 3 to 4.
TEST_F(Wrap, RubyBaseNearTheLineEndMovesWhole) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"あいう{東京都:とうきょうと}です");
  const RichTextBuilder kept = b.WrapWithHyphenation(Label(50), ruler, false);
  EXPECT_EQ(kept.body(), u"あいう\n東京都です");
  EXPECT_EQ(kept.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 6, {4, 3})}));
  const RichTextBuilder split = b.WrapWithHyphenation(Label(50), ruler, true);
  EXPECT_EQ(split.body(), u"あいう東京\n都です");
  // The base takes the line feed in and keeps its reading.
  EXPECT_EQ(split.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 6, {3, 4})}));
}

TEST_F(Wrap, AGroupWithoutAReadingHoldsAWordOnOneLine) {
  EXPECT_EQ(Shown(u"名前はノエラ。", 50), u"名前はノエ\nラ。");
  // The empty reading still makes a ruby, of text length 0, and that keeps the three characters
  // together.
  const RichTextBuilder held = RichTextBuilder::Parse(u"名前は{ノエラ:}。").WrapWithHyphenation(Label(50), ruler, false);
  EXPECT_EQ(held.body(), u"名前は\nノエラ。");
  EXPECT_EQ(held.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 0, {4, 3})}));
}

TEST_F(Wrap, TagsStayOnTheirCharacters) {
  EXPECT_EQ(Shown(u"<b>あいうえおかき</b>く", 50), u"<b>あいうえお\nかき</b>く");
  // The full stop may not start a line, so the character before it goes down too, and the feed
  // lands before its opening tag, not inside it.
  EXPECT_EQ(Shown(u"あいうえ<color=red>お</color>。", 50), u"あいうえ\n<color=red>お</color>。");
}

TEST_F(Wrap, KinsokuAndBracketsCarryOver) {
  EXPECT_EQ(Shown(u"あいうえお。", 50), u"あいうえ\nお。");
  EXPECT_EQ(Shown(u"あいうえ「お」", 50), u"あいうえ\n「お」");
  EXPECT_EQ(Shown(u"あいうえおかきくけこ", 50), u"あいうえお\nかきくけこ");
  EXPECT_EQ(Shown(u"あい\nうえおかき", 50), u"あい\nうえおかき");
}

TEST_F(Wrap, TextThatFitsIsLeftAlone) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"<i>{短:みじか}い</i>");
  EXPECT_EQ(b.WrapWithHyphenation(Label(100), ruler, false), b);
  EXPECT_EQ(RichTextBuilder().WrapWithHyphenation(Label(100), ruler, false), RichTextBuilder());
}

TEST_F(Wrap, LabelWithoutFontIsAnError) {
  EXPECT_THROW(RichTextBuilder(u"あ").WrapWithHyphenation(LabelMetrics{}, ruler, false), std::invalid_argument);
}

}  // namespace
}  // namespace Orin
