/*
 * Checks Japanese line breaking from the bottom up: which characters may begin or end a line, the
 * words that follow from this, their widths, and finally the break positions and the text with
 * line feeds put in. Expected positions can be worked out by hand because the test font gives
 * characters a fixed advance, scaled by font size, and counts the queries and requests it
 * receives. Ruler keeps measured widths between calls, so the order of calls matters in the tests
 * that count queries or change the font size.
 */
#include "orin/text/Ruler.h"

#include <gtest/gtest.h>

#include "orin/text/TextTestSupport.h"

namespace Orin::HyphenationJpns {
namespace {

using Orin::TextTesting::FixedAdvanceFont;

// Copies each word, because the list reuses one buffer and a kept reference would show a later
// word. Without ranges, only the character rules hold characters together.
std::vector<std::u16string> Words(const Ruler& ruler, std::u16string_view text, std::span<const RangeInt> ranges = {}) {
  std::vector<std::u16string> words;
  for (const std::u16string& w : ruler.GetWordList(text, ranges)) {
    words.push_back(w);
  }
  return words;
}

// Brackets make the word boundaries part of the compared string; no words at all give an empty
// string.
std::string Joined(const std::vector<std::u16string>& words) {
  std::string out;
  for (const auto& w : words) {
    out += "[" + Show(w) + "]";
  }
  return out;
}

TEST(RulerCharacterSets, DefaultsHoldExactlyTheListedCharacters) {
  // The list is compared with the default as a string, so order and repeats count: 0x3002 and
  // 0x3063 each stand in it twice.
  const std::vector<char16_t> beginLine = {
      0x002C, 0x0029, 0x005D, 0xFF5D, 0x3001, 0x3002, 0xFF09, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011,
      0x3019, 0x3017, 0x301F, 0x2019, 0x201D, 0xFF60, 0x00BB, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
      0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x3063, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063,
      0x3083, 0x3085, 0x3087, 0x308E, 0x2010, 0x30A0, 0x2013, 0x301C, 0x30FC, 0x003F, 0x0021, 0xFF01, 0xFF1F,
      0x203C, 0x2047, 0x2048, 0x2049, 0x30FB, 0x003A, 0x003B, 0x3002, 0x002E};
  const std::vector<char16_t> endLine = {0x0028, 0xFF08, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0x300C, 0x300E,
                                         0x3010, 0x3018, 0x3016, 0x301D, 0x2018, 0x201C, 0xFF5F, 0x00AB};
  EXPECT_EQ(Ruler::DefaultHyphenation::CharactersThatCanNotBeginLine,
            std::u16string(beginLine.begin(), beginLine.end()));
  EXPECT_EQ(Ruler::DefaultHyphenation::CharactersThatCanNotEndLine, std::u16string(endLine.begin(), endLine.end()));
  EXPECT_EQ(Ruler::DefaultHyphenation::UnbreakabkeSequenceCharacters.size(), 71u);

  const Ruler ruler;
  EXPECT_EQ(ruler.CharactersThatCanNotBeginLine(), Ruler::DefaultHyphenation::CharactersThatCanNotBeginLine);
  // Every character: in its set or not, checked against a plain search of the set's text.
  for (char32_t c = 0; c < 0x10000; ++c) {
    // The loop counter is wider than char16_t because a 16-bit one would wrap from 0xFFFF to 0 and
    // never reach the limit.
    const auto u = static_cast<char16_t>(c);
    ASSERT_EQ(ruler.CanBeginLine(u), beginLine.end() == std::find(beginLine.begin(), beginLine.end(), u)) << int(c);
    ASSERT_EQ(ruler.CanEndLine(u), endLine.end() == std::find(endLine.begin(), endLine.end(), u)) << int(c);
    const bool unbreakable = Ruler::DefaultHyphenation::UnbreakabkeSequenceCharacters.find(u) != std::u16string::npos;
    // A pair is unbreakable only when both characters are in the set. The letter a is in it, so u
    // alone decides here; あ is not, so the next check must allow a break after every u.
    ASSERT_EQ(ruler.CanBreakSequence(u, u'a'), !unbreakable) << int(c);
    ASSERT_TRUE(ruler.CanBreakSequence(u, u'あ')) << int(c);
  }
}

TEST(RulerCharacterSets, AreReplaceable) {
  Ruler ruler;
  ruler.SetCharactersThatCanNotBeginLine(u"x");
  ruler.SetCharactersThatCanNotEndLine(u"y");
  ruler.SetUnbreakabkeSequenceCharacters(u"ab");
  EXPECT_FALSE(ruler.CanBeginLine(u'x'));
  // Setting a list replaces the default instead of adding to it, so the full stop may now begin a
  // line.
  EXPECT_TRUE(ruler.CanBeginLine(u'。'));
  EXPECT_FALSE(ruler.CanEndLine(u'y'));
  EXPECT_TRUE(ruler.CanEndLine(u'「'));
  EXPECT_FALSE(ruler.CanBreakSequence(u'a', u'b'));
  EXPECT_TRUE(ruler.CanBreakSequence(u'a', u'c'));
  EXPECT_EQ(ruler.UnbreakabkeSequenceCharacters(), u"ab");
}

TEST(RulerWordList, SplitsWhereALineMayBreak) {
  struct Case {
    std::u16string text;
    std::string words;
  };
  // In the first case 「 may not end a line and takes 晴 with it, 」 may not begin one and stays with
  // れ, and the full stop stays with す for the same reason.
  const Case cases[] = {
      {u"今日は「晴れ」です。", "[今][日][は][「晴][れ」][で][す。]"},
      {u"abc123 x.y", "[abc123][ ][x.y]"},
      {u"あっ!?", "[あっ!?]"},
      {u"<b>太字</b>", "[<b>][太][字][</b>]"},
      // A line feed is a word alone, unless what comes before it may not end a line.
      {u"あ\nい", "[あ][\n][い]"},
      {u"\n\nあ", "[\n][\n][あ]"},
      {u"「\nあ", "[「\n][あ]"},
      {u"あ\n。", "[あ][\n][。]"},
      // A character outside the Basic Multilingual Plane is one character, not two halves.
      {u"𠮷野家", "[𠮷][野][家]"},
      {u"", ""},
  };
  const Ruler ruler;
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text));
    EXPECT_EQ(Joined(Words(ruler, c.text)), c.words);
  }
}

TEST(RulerWordList, NeverSplitsAnUnsplittableRange) {
  const Ruler ruler;
  // The empty range has no effect, {1, 3} holds いうえ together, and {5, 9}, which runs past the
  // seven characters, still joins the last two.
  const RangeInt ranges[] = {{1, 0}, {1, 3}, {5, 9}};
  EXPECT_EQ(Joined(Words(ruler, u"あいうえおかき", ranges)), "[あ][いうえ][お][かき]");
  // A range's last character still obeys the rules against what follows it.
  const RangeInt base[] = {{0, 2}};
  EXPECT_EQ(Joined(Words(ruler, u"漢字。だ", base)), "[漢字。][だ]");
  // Broken ranges are ignored rather than read past.
  const RangeInt broken[] = {{2, -5}, {-1, 3}};
  EXPECT_EQ(Joined(Words(ruler, u"あいう", broken)), "[あ][い][う]");
}

TEST(RulerWordList, HandsOutOneReusedBufferLazily) {
  const Ruler ruler;
  auto words = ruler.GetWordList(u"あい「う」");
  ASSERT_TRUE(words.MoveNext());
  // The address stays the same while the content changes, so a caller that wants to keep a word
  // must copy it before the next MoveNext.
  const std::u16string* buffer = &words.Current();
  EXPECT_EQ(*buffer, u"あ");
  ASSERT_TRUE(words.MoveNext());
  EXPECT_EQ(&words.Current(), buffer);
  EXPECT_EQ(*buffer, u"い");
  ASSERT_TRUE(words.MoveNext());
  EXPECT_EQ(*buffer, u"「う」");
  EXPECT_FALSE(words.MoveNext());
  // Asking again after the end must go on returning false.
  EXPECT_FALSE(words.MoveNext());
}

TEST(RulerWidths, CacheBelongsToOneFontSizeAndStyle) {
  FixedAdvanceFont font(10);
  FixedAdvanceFont other(20);
  Ruler ruler;
  EXPECT_EQ(ruler.GetCharacterWidth(font, 10, FontStyle::Normal, u'あ'), 10.f);
  EXPECT_EQ(ruler.GetCharacterWidth(font, 10, FontStyle::Normal, u'あ'), 10.f);
  // The second call is answered from the cache, so the font was asked once.
  EXPECT_EQ(font.advanceQueries, 1);
  // Another size, style or font measures again.
  EXPECT_EQ(ruler.GetCharacterWidth(font, 20, FontStyle::Normal, u'あ'), 20.f);
  // Bold adds one pixel in the test font: 20 + 1 here, and 40 + 1 for the font with twice the
  // advance.
  EXPECT_EQ(ruler.GetCharacterWidth(font, 20, FontStyle::Bold, u'あ'), 21.f);
  EXPECT_EQ(ruler.GetCharacterWidth(other, 20, FontStyle::Bold, u'あ'), 41.f);
  EXPECT_EQ(font.advanceQueries, 3);
  // Switching back finds the cache cleared.
  EXPECT_EQ(ruler.GetCharacterWidth(font, 10, FontStyle::Normal, u'あ'), 10.f);
  // Widths are held for one combination of font, size and style at a time, so returning to the
  // first one costs a fourth query.
  EXPECT_EQ(font.advanceQueries, 4);
}

TEST(RulerWidths, MeasuresLinesWithOrWithoutTags) {
  FixedAdvanceFont font(10);
  font.widths[u'<'] = 1;
  Ruler ruler;
  // The widest line counts, here abcd with 40 px. The last argument decides whether the font is
  // asked to prepare the characters; with false it receives no request.
  EXPECT_EQ(ruler.GetTextWidth(u"ab\nabcd\nc", font, 10, FontStyle::Normal, false, false), 40.f);
  EXPECT_EQ(font.requests, 0);
  EXPECT_EQ(ruler.GetTextWidth(u"<color=red>abc</color>\nab", font, 10, FontStyle::Normal, true, true), 30.f);
  EXPECT_EQ(font.requests, 1);
  // Tags are taken out before the request, so the font prepares only characters that will be
  // measured.
  EXPECT_EQ(font.lastRequest, u"abc\nab");
  EXPECT_EQ(ruler.GetLastLineWidth(font, 10, FontStyle::Normal, u"abcd\n<b>ab</b>", true), 20.f);
  // With tags counted, the last line has nine characters: two < of 1 px and seven others of 10 px,
  // 72 in all.
  EXPECT_EQ(ruler.GetLastLineWidth(font, 10, FontStyle::Normal, u"abcd\n<b>ab</b>", false), 7 * 10.f + 2);
  EXPECT_EQ(ruler.GetLastLineWidth(font, 10, FontStyle::Normal, std::u16string(u"ab\n")), 0.f);
  EXPECT_EQ(ruler.GetTextWidth(u"", font, 10, FontStyle::Normal, true, false), 0.f);
}

TEST(RulerTagPattern, StripsTheLabelsTags) {
  struct Case {
    std::u16string in;
    std::u16string out;
  };
  // A tag ends at its first >, so a second one stays in the text. Underline and upper-case tags
  // are kept, as are a tag with a line feed in its value and one that is not closed. Taking <b>
  // out of <<b>> leaves <>.
  const Case cases[] = {
      {u"<color=#ff0000>赤</color>と<size=40>大</size>", u"赤と大"},
      {u"<b>太</b><i>斜</i>", u"太斜"},
      {u"<color=a>>", u">"},
      {u"<u>下線</u><B>x</B>", u"<u>下線</u><B>x</B>"},
      {u"<color=\n>x", u"<color=\n>x"},
      {u"<size=1", u"<size=1"},
      {u"<<b>>", u"<>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.in));
    EXPECT_EQ(Ruler::RITCH_TEXT_REPLACE.Replace(c.in), c.out);
  }
}

// ---- break positions: every character 10 px wide ----

struct BreakCase {
  const char* name;
  float width;
  std::u16string message;
  bool richText;
  // Indices into the message before which a line feed belongs, counted without the feeds
  // themselves.
  std::vector<int> positions;
};

TEST(RulerNewLinePositions, FollowsKinsoku) {
  // At 50 px five characters fit. In あいうえお。 the full stop overflows but holds on to お, so the
  // break moves back to 4. A plain word wider than the line starts on the current one: after あ and
  // a space, three letters still fit, which gives 5 and then 10. A surrogate pair measures as two
  // characters, so あい𠮷う at 30 px breaks at 2; in the last case a break at 2 would halve the pair.
  const BreakCase cases[] = {
      {"empty", 50, u"", false, {}},
      {"fits exactly", 50, u"あいうえお", false, {}},
      {"one too many", 50, u"あいうえおか", false, {5}},
      {"period may not begin a line", 50, u"あいうえお。", false, {4}},
      {"small kana and marks stick", 50, u"あいうえっ!?", false, {3}},
      {"opening bracket moves with its follower", 50, u"あいうえ「お」", false, {4}},
      {"two lines", 30, u"あいうえおかき", false, {3, 6}},
      {"latin word stays whole", 50, u"あいう abcd", false, {4}},
      {"word wider than a line is cut (plain)", 50, u"abcdefghijkl", false, {5, 10}},
      {"word wider than a line stays (rich text)", 50, u"abcdefghijkl", true, {}},
      {"word wider than a line after text", 50, u"あ abcdefghij", false, {5, 10}},
      {"line feed resets the width", 50, u"あいうえ\nかきくけこ", false, {}},
      {"line feed word after a bracket", 50, u"あいうえ「\nかきくけこ", false, {}},
      {"tags do not count with rich text", 50, u"<b>あいう</b>えお", true, {}},
      {"tags count without rich text", 50, u"<b>あいう</b>えお", false, {5, 10}},
      {"a surrogate pair breaks as one character", 30, u"あい𠮷う", false, {2}},
      {"nor is it cut inside a long word", 20, u"あ𠮷。", false, {3}},
  };
  for (const BreakCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedAdvanceFont font(10);
    Ruler ruler;
    EXPECT_EQ(ruler.GetNewLinePositions(c.width, font, 10, FontStyle::Normal, c.message, c.richText), c.positions);
    // An empty message returns without touching the font; otherwise one request covers the whole
    // message.
    EXPECT_EQ(font.requests, c.message.empty() ? 0 : 1);
  }
}

TEST(RulerNewLinePositions, MeasuresAgainAfterAFontSizeChange) {
  FixedAdvanceFont font(10);
  Ruler ruler;
  EXPECT_EQ(ruler.GetNewLinePositions(50, font, 10, FontStyle::Normal, u"あいうえお", false), std::vector<int>{});
  // At size 20 a character takes 20 px and two fit a line. Widths left over from size 10 would
  // give no break at all.
  EXPECT_EQ(ruler.GetNewLinePositions(50, font, 20, FontStyle::Normal, u"あいうえお", false), (std::vector<int>{2, 4}));
  EXPECT_EQ(ruler.GetNewLinePositions(50, font, 10, FontStyle::Normal, u"あいうえお", false), std::vector<int>{});
}

TEST(RulerFormattedText, InsertsLineFeeds) {
  FixedAdvanceFont font(10);
  Ruler ruler;
  const std::u16string empty;
  EXPECT_EQ(ruler.GetFormattedText(50, font, 10, FontStyle::Normal, empty, false), empty);
  // か and the full stop form one 20 px word that does not fit after えお, so the second line ends at
  // 20 px.
  EXPECT_EQ(ruler.GetFormattedText(30, font, 10, FontStyle::Normal, u"あいうえおか。", false),
            u"あいう\nえお\nか。");
  const LabelMetrics label{30, &font, 10, FontStyle::Normal, false};
  EXPECT_EQ(ruler.GetFormattedText(label, u"「あ」いうえ"), u"「あ」\nいうえ");
  // A label without a font cannot be measured, and this is reported as an exception rather than by
  // returning the text unwrapped.
  EXPECT_THROW(ruler.GetFormattedText(LabelMetrics{30, nullptr, 10, FontStyle::Normal, false}, u"あ"),
               std::invalid_argument);
}

}  // namespace
}  // namespace Orin::HyphenationJpns
