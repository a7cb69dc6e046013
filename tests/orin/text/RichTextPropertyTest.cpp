// Properties over many generated texts: what the examples show for one text holds for all.
#include <gtest/gtest.h>

#include <map>

#include "orin/text/LabelMetrics.h"
#include "orin/text/RichTextBuilder.h"
#include "orin/text/RichTextGenerator.h"
#include "orin/text/Ruler.h"
#include "orin/text/TextTestSupport.h"

namespace Orin {
namespace {

// Texts drawn by each property. The generators have fixed seeds, so a failing text comes up again
// on the next run.
constexpr int TextCount = 400;

// Collects readings as text, so two builders can be compared even where their bases lie at
// different positions.
std::vector<std::u16string> Readings(const RichTextBuilder& b) {
  std::vector<std::u16string> out;
  for (int k = 0; k < b.rubies().Length(); ++k) {
    out.push_back(ReadingAt(b, k));
  }
  return out;
}

// Parsing straight into StringWithRuby leaves the tags in the body, so equality here means the
// builder put every tag back in its place and shifted the ruby ranges to match.
TEST(RichTextProperties, ParseThenToStringWithRubyGivesTheTextBack) {
  TextTesting::RichTextGenerator gen(1);
  for (int n = 0; n < TextCount; ++n) {
    const std::u16string text = gen.Next();
    SCOPED_TRACE(Show(text));
    ASSERT_EQ(RichTextBuilder::Parse(text).ToStringWithRuby(), StringWithRuby::Parse(text));
  }
}

TEST(RichTextProperties, ParseCutsTheTagsOutAsRemovingThemOneByOneWould) {
  TextTesting::RichTextGenerator gen(7);
  for (int n = 0; n < TextCount; ++n) {
    const std::u16string text = gen.Next();
    SCOPED_TRACE(Show(text));
    const StringWithRuby parsed = StringWithRuby::Parse(text);
    // This constructor gets the body with its tags still in it, as ordinary characters for Remove
    // to take out.
    RichTextBuilder oneByOne(parsed.body(), parsed.rubies(), parsed.joinedRubyText());
    int cut = 0;
    const std::u16string& body = parsed.body();
    // Positions come from the uncut body, so each is moved back by what has already gone. In
    // "<b>あ</b>" the first cut takes 3 characters at 0; the closing tag, found at 4, is then
    // removed at 1. The generator's plain characters include no angle brackets, so each one found
    // belongs to a tag.
    for (size_t open = body.find(u'<'), close; open != std::u16string::npos; open = body.find(u'<', close + 1)) {
      if ((close = body.find(u'>', open)) == std::u16string::npos) break;
      const int length = static_cast<int>(close - open + 1);
      oneByOne = oneByOne.Remove(static_cast<int>(open) - cut, length);
      cut += length;
    }
    const RichTextBuilder once = RichTextBuilder::Parse(text);
    ASSERT_EQ(once.body(), oneByOne.body());
    ASSERT_EQ(once.rubies(), oneByOne.rubies());
    ASSERT_EQ(once.joinedRubyText(), oneByOne.joinedRubyText());
  }
}

TEST(RichTextProperties, EveryPrefixKeepsItsWholeRubiesAndWellFormedTags) {
  TextTesting::RichTextGenerator gen(2);
  for (int n = 0; n < TextCount; ++n) {
    const std::u16string text = gen.Next();
    SCOPED_TRACE(Show(text));
    const RichTextBuilder b = RichTextBuilder::Parse(text);
    const int length = static_cast<int>(b.body().size());
    // Runs through the empty prefix and the full length as well, since both ends are valid cuts.
    for (int k = 0; k <= length; ++k) {
      SCOPED_TRACE(k);
      const RichTextBuilder cut = b.Substring(0, k);
      ASSERT_EQ(cut.body(), b.body().substr(0, static_cast<size_t>(k)));
      std::vector<Ruby> rubies;
      std::u16string reading;
      for (int r = 0; r < b.rubies().Length(); ++r) {
        // A ruby survives only if its whole base does: a base covering positions 2 and 3 is kept
        // at k = 4 and dropped at k = 3. Text positions are counted anew from the readings kept so
        // far.
        if (b.rubies()[r].bodyStringRange.End() <= k) {
          rubies.emplace_back(static_cast<int>(reading.size()), b.rubies()[r].textLength, b.rubies()[r].bodyStringRange);
          reading += ReadingAt(b, r);
        }
      }
      ASSERT_EQ(cut.rubies().ToVector(), rubies);
      ASSERT_EQ(cut.joinedRubyText(), reading);
      // What the label gets parses again into the same text: every closing tag has its opening.
      const StringWithRuby shown = cut.ToStringWithRuby();
      const RichTextBuilder again = RichTextBuilder::Parse(shown.body(), shown.rubies(), shown.joinedRubyText());
      ASSERT_EQ(again.body(), cut.body());
      ASSERT_EQ(again.rubies(), cut.rubies());
      ASSERT_EQ(again.joinedRubyText(), cut.joinedRubyText());
    }
    // Comparing whole builders also covers what the body and rubies alone don't show, such as the
    // tags.
    ASSERT_EQ(b.Substring(0, length), b);
  }
}

TEST(RichTextProperties, InsertingAtAnyPositionIsUndoneByRemove) {
  TextTesting::RichTextGenerator gen(3);
  const RichTextBuilder lineFeed(u"\n");
  for (int n = 0; n < TextCount; ++n) {
    const std::u16string text = gen.Next();
    SCOPED_TRACE(Show(text));
    const RichTextBuilder b = RichTextBuilder::Parse(text);
    // The last position is the end of the body, where inserting appends.
    for (int p = 0; p <= static_cast<int>(b.body().size()); ++p) {
      SCOPED_TRACE(p);
      const RichTextBuilder r = b.Insert(p, lineFeed);
      ASSERT_EQ(r.body()[static_cast<size_t>(p)], u'\n');
      ASSERT_EQ(Readings(r), Readings(b));
      for (int k = 0; k < b.rubies().Length(); ++k) {
        const RangeInt base = b.rubies()[k].bodyStringRange;
        std::u16string expected = BaseAt(b, k);
        // Only a feed strictly inside a base becomes part of it. For a base at 1 to 3, p = 2
        // splits it, while p = 1 and p = 3 leave its text as it was.
        if (p > base.start && p < base.End()) {
          expected.insert(expected.begin() + (p - base.start), u'\n');
        }
        ASSERT_EQ(BaseAt(r, k), expected);
      }
      ASSERT_EQ(r.Remove(p, 1), b);
    }
  }
}

TEST(RichTextProperties, WrappingBreaksOnlyWhereKinsokuAllowsAndKeepsRubiesWhole) {
  using namespace HyphenationJpns;
  TextTesting::RichTextGenerator gen(4);
  // Characters advance by 10 unless listed, so the width of 120 holds twelve of them; the narrower
  // space makes lines of uneven width.
  TextTesting::FixedAdvanceFont font(10);
  font.widths[u' '] = 5;
  font.widths[u'i'] = 4;
  Ruler ruler;
  const LabelMetrics label{120, &font, 10, FontStyle::Normal, false};
  int checked = 0;
  for (int n = 0; n < TextCount; ++n) {
    const std::u16string text = gen.Next();
    SCOPED_TRACE(Show(text));
    const RichTextBuilder b = RichTextBuilder::Parse(text);
    const std::u16string& body = b.body();
    std::vector<RangeInt> bases;
    for (const Ruby& r : b.rubies()) {
      bases.push_back(r.bodyStringRange);
    }
    float widestWord = 0;
    std::map<int, std::u16string> wordAt;  // by start position in the body
    int start = 0;
    // Words come in body order and together make up the body, so adding their lengths gives each
    // one's start. The ruby bases are passed along so that the ruler can keep them whole.
    for (const std::u16string& word : ruler.GetWordList(body, bases)) {
      widestWord = std::max(widestWord, ruler.GetLastLineWidth(font, 10, FontStyle::Normal, word));
      wordAt[start] = word;
      start += static_cast<int>(word.size());
    }

    const RichTextBuilder wrapped = b.WrapWithHyphenation(label, ruler, false);
    // Taking the new line feeds out again gives the text back.
    std::vector<int> breaks;
    RichTextBuilder unwrapped = wrapped;
    // Walks both bodies together; a character that doesn't match must be an added feed. The
    // generator writes no line feeds itself, so none is mistaken for the text's own. Each break is
    // stored as the body index of the character after it: "あい\nう" against "あいう" gives 2.
    for (int i = 0, j = 0; i < static_cast<int>(wrapped.body().size()); ++i) {
      if (j < static_cast<int>(body.size()) && wrapped.body()[static_cast<size_t>(i)] == body[static_cast<size_t>(j)]) {
        ++j;
        continue;
      }
      ASSERT_EQ(wrapped.body()[static_cast<size_t>(i)], u'\n');
      breaks.push_back(j);
    }
    // Feed i has i earlier feeds before it, so breaks at 12 and 24 put feeds at 12 and 25 in the
    // wrapped body. Removing from the last backwards keeps the earlier positions valid.
    for (size_t i = breaks.size(); i-- > 0;) {
      unwrapped = unwrapped.Remove(breaks[i] + static_cast<int>(i), 1);
    }
    ASSERT_EQ(unwrapped, b);
    ASSERT_EQ(Readings(wrapped), Readings(b));
    // The feeds go in all at once exactly where inserting them one by one puts them, rubies
    // and tags included.
    RichTextBuilder oneByOne = b;
    // Going forwards needs the same offset, because i feeds are already in when feed i is
    // inserted.
    for (size_t i = 0; i < breaks.size(); ++i) oneByOne = oneByOne.Insert(breaks[i] + static_cast<int>(i), RichTextBuilder(u"\n"));
    ASSERT_EQ(wrapped, oneByOne);
    // The checks so far hold for these texts too; those below assume that every word fits a line
    // by itself.
    if (widestWord > label.rectWidth) {
      continue;  // such a word is cut anywhere
    }
    ++checked;
    for (const int q : breaks) {
      SCOPED_TRACE(q);
      ASSERT_GT(q, 0);
      const char16_t before = body[static_cast<size_t>(q - 1)];
      const char16_t after = body[static_cast<size_t>(q)];
      EXPECT_TRUE(ruler.CanBeginLine(after) && ruler.CanEndLine(before) && ruler.CanBreakSequence(before, after));
      // A break at either edge of a base is allowed, only one between its characters is not.
      for (const RangeInt& base : bases) {
        EXPECT_FALSE(q > base.start && q < base.End());
      }
      // Breaks fall between words, and only where the next word would overflow the line.
      ASSERT_TRUE(wordAt.count(q));
      // The line starts after the body's last own line feed or at the nearest earlier break,
      // whichever comes later. With breaks at 12 and 23, the line ending at 23 starts at 12.
      const size_t lineStart = body.find_last_of(u'\n', static_cast<size_t>(q - 1));
      int from = lineStart == std::u16string::npos ? 0 : static_cast<int>(lineStart) + 1;
      for (const int other : breaks) {
        if (other < q) from = std::max(from, other);
      }
      const std::u16string_view lineSoFar = std::u16string_view(body).substr(static_cast<size_t>(from),
                                                                         static_cast<size_t>(q - from));
      // The comparison is strict because a full line still fits: 100 and a word of 20 make exactly
      // 120 and must not break, while 110 and 20 must.
      EXPECT_GT(ruler.GetLastLineWidth(font, 10, FontStyle::Normal, lineSoFar, false) +
                    ruler.GetLastLineWidth(font, 10, FontStyle::Normal, wordAt[q]),
                label.rectWidth);
    }
    // Every line fits, and a break is made only when the next word would not have fitted.
    std::u16string_view rest = wrapped.body();
    std::vector<std::u16string_view> lines;
    // The loop takes only lines that end in a feed, so what remains is added afterwards as the
    // last line.
    for (size_t lf; (lf = rest.find(u'\n')) != std::u16string_view::npos; rest.remove_prefix(lf + 1)) {
      lines.push_back(rest.substr(0, lf));
    }
    lines.push_back(rest);
    for (const std::u16string_view line : lines) {
      EXPECT_LE(ruler.GetLastLineWidth(font, 10, FontStyle::Normal, line, false), label.rectWidth) << Show(line);
    }
  }
  // Keeps the test from passing on skipped texts alone: at least 201 of the 400 must have gone
  // through the break checks.
  EXPECT_GT(checked, TextCount / 2);
}

}  // namespace
}  // namespace Orin
