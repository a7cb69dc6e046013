/*
 * Pins down how rich text is parsed, cut, edited, joined and written back. The body holds plain
 * characters only: tags point into it by index, and rubies pair a range of the body with a range
 * of one joined reading text. Parse takes the markup out, the editing methods return new values
 * with those indices moved, and ToStringWithRuby puts the tag texts back in at their places. The
 * tests therefore compare body, tags, rubies and reading separately, since a wrong index in one
 * need not show in the others.
 */
#include "orin/text/RichTextBuilder.h"

#include <gtest/gtest.h>

#include "orin/text/TextTestSupport.h"

namespace Orin {
namespace {

using Tag = RichTextBuilder::Tag;

// Gives the text with its tags written back in. Ruby ranges do not show in it, so tests that care
// about them compare the rubies as well.
std::u16string Output(const RichTextBuilder& b) { return b.ToStringWithRuby().body(); }

// ---- tags ----

TEST(RichTextBuilderParse, TakesTagsOutOfTheBody) {
  struct Case {
    std::u16string text;
    std::u16string body;
    std::vector<Tag> tags;
  };
  // A tag is given as start, opening text, end and closing text, with the end exclusive: in the
  // first case bold covers characters 2 to 5 and ends at 6.
  const Case cases[] = {
      {u"a <b>bold</b> word", u"a bold word", {Tag(2, u"<b>", 6, u"</b>")}},
      {u"<color=#ff0000>赤</color>", u"赤", {Tag(0, u"<color=#ff0000>", 1, u"</color>")}},
      // Never closed: kept with no closing text, both indices at its place.
      {u"ab<size=40>cd", u"abcd", {Tag(2, u"<size=40>", 2, std::nullopt)}},
      // Names are matched alone, with no nesting check.
      {u"<b>a<i>b</b>c</i>", u"abc", {Tag(0, u"<b>", 2, u"</b>"), Tag(1, u"<i>", 3, u"</i>")}},
      // Spaces and ">" around the name do not count; "=" ends the name.
      {u"<b >x</ b>", u"x", {Tag(0, u"<b >", 1, u"</ b>")}},
      {u"<color = red>x</color>", u"x", {Tag(0, u"<color = red>", 1, u"</color>")}},
      // Closed tags in the order they close, then the open ones stack by stack (names in the
      // order first seen), latest first.
      {u"<x>a<y>b<x>c</y>d<z>",
       u"abcd",
       {Tag(1, u"<y>", 3, u"</y>"), Tag(2, u"<x>", 2, std::nullopt), Tag(0, u"<x>", 0, std::nullopt),
        Tag(4, u"<z>", 4, std::nullopt)}},
      // Any "<" with a later ">" is a tag, whatever lies between.
      {u"1 <2 and 3> 4", u"1  4", {Tag(2, u"<2 and 3>", 2, std::nullopt)}},
      // A "<" with no later ">" is text.
      {u"a < b", u"a < b", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text));
    const RichTextBuilder b = RichTextBuilder::Parse(c.text);
    EXPECT_EQ(b.body(), c.body);
    // Vectors compare element by element, so the order of the tags counts too. The output depends
    // on that order when several tags meet at one position.
    EXPECT_EQ(b.tags().ToVector(), c.tags);
  }
}

// Positions count in the source text, not in the body: in the second case the stray closing tag is
// at 8, although the body so far is the single character x.
TEST(RichTextBuilderParse, MalformedTagsFailNamingThePosition) {
  struct Case {
    std::u16string text;
    std::string message;
  };
  const Case cases[] = {
      {u"ab</b>", "position 2"},
      {u"<b>x</b></b>", "position 8"},
      {u"a<>b", "position 1"},
      {u"a< >b", "position 1"},
      {u"<=red>", "position 0"},
      {u"x</ >", "position 1"},
      {u"{漢字", "position 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text));
    try {
      RichTextBuilder::Parse(c.text);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      // Only the position is looked for in the message, so the rest of its wording is free to
      // change.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(RichTextBuilderParse, RubiesStayOnTheirCharactersWhenTagsAreCut) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"<b>今日</b>は{漢<i>字</i>字:かんじ}を<color=red>{読:よ}</color>む");
  EXPECT_EQ(b.body(), u"今日は漢字字を読む");
  EXPECT_EQ(b.joinedRubyText(), u"かんじよ");
  // A ruby is given as start and length in the reading text, then its base's range in the body.
  // The tags cut out of the first base leave three characters from 3 on. The second base is at 7,
  // after を, and its reading starts at 3, behind the three characters of the first reading.
  EXPECT_EQ(b.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 3, {3, 3}), Ruby(3, 1, {7, 1})}));
  EXPECT_EQ(BaseAt(b, 0), u"漢字字");
  EXPECT_EQ(BaseAt(b, 1), u"読");
}

TEST(RichTextBuilderToStringWithRuby, GivesBackTheText) {
  const std::u16string texts[] = {
      u"a <b>bold</b> word",
      u"<b><i>both</i></b> and <size=30>big <color=#00ff00>green</color></size>!",
      u"ab<size=40>cd",
      u"<b>{漢字:かんじ}</b>を<i>読む</i>",
      u"{明日:あした}は<color=blue>{雨:あめ}</color>かな",
  };
  // None of these texts closes a tag right where another opens. Such a text would not come back
  // unchanged, as the next test shows.
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(Show(text));
    EXPECT_EQ(RichTextBuilder::Parse(text).ToStringWithRuby(), StringWithRuby::Parse(text));
  }
}

// The expected texts fit a rank of minus the tag's list index for an opening text and plus the
// index for a closing one, lowest first. This keeps nesting right for tags in the order Parse
// lists them: in <b><i>both</i></b> italic closes first and is tag 0, bold is tag 1, so bold opens
// first and closes last.
TEST(RichTextBuilderToStringWithRuby, OrdersTextsAtOnePositionByRank) {
  // Bold closes where italic opens: the italic opening (rank -1) comes before the bold
  // closing (rank 0).
  EXPECT_EQ(Output(RichTextBuilder::Parse(u"<b>ab</b><i>cd</i>")), u"<b>ab<i></b>cd</i>");
  // An empty tag 0 writes its closing text before its opening text.
  EXPECT_EQ(Output(RichTextBuilder(u"abcd").InsertTag(2, u"<x>", 2, u"</x>")), u"ab</x><x>cd");
  // Open tags without closing text.
  EXPECT_EQ(Output(RichTextBuilder(u"abcd").InsertTag(1, u"<p>", 1, std::nullopt).InsertTag(1, u"<q>", 3, u"</q>")),
            u"a<q><p>bc</q>d");
}

TEST(RichTextBuilderToStringWithRuby, TagsInsideABaseWidenItAndTagsAtItsEdgesStayOutside) {
  const RichTextBuilder b = RichTextBuilder(u"ab漢字cd", SharedArray<Ruby>{Ruby(0, 3, {2, 2})}, u"かんじ")
                                .InsertTag(2, u"<b>", 3, u"</b>")
                                .InsertTag(3, u"<i>", 4, u"</i>");
  const StringWithRuby s = b.ToStringWithRuby();
  // Bold closes where italic opens, so italic's opening text comes first there.
  EXPECT_EQ(s.body(), u"ab<b>漢<i></b>字</i>cd");
  ASSERT_EQ(s.rubies().Length(), 1);
  // The base grows from (2, 2) to (5, 9). It starts after "ab<b>", which is five characters, and
  // takes in 漢, the three of <i>, the four of </b> and 字.
  const RangeInt base = s.rubies()[0].bodyStringRange;
  EXPECT_EQ(s.body().substr(static_cast<size_t>(base.start), static_cast<size_t>(base.length)), u"漢<i></b>字");
  EXPECT_EQ(s.joinedRubyText(), u"かんじ");
}

// Indices may run from 0 up to the body's length, here 2, so 3 and -1 fall just outside on either
// side.
TEST(RichTextBuilderToStringWithRuby, TagOutsideTheBodyIsAnError) {
  EXPECT_THROW(RichTextBuilder(u"ab").InsertTag(0, u"<b>", 3, u"</b>").ToStringWithRuby(), std::out_of_range);
  EXPECT_THROW(RichTextBuilder(u"ab").InsertTag(-1, u"<b>", 1, u"</b>").ToStringWithRuby(), std::out_of_range);
}

// ---- Substring ----

TEST(RichTextBuilderSubstring, PrefixesKeepWholeRubiesAndClampTags) {
  // Ruby over characters 2..3, a tag over 0..5.
  const RichTextBuilder b = RichTextBuilder::Parse(u"<b>ab{cd:しー}ef</b>gh");
  ASSERT_EQ(b.tags().ToVector(), (std::vector<Tag>{Tag(0, u"<b>", 6, u"</b>")}));
  const std::u16string expected[] = {
      u"",
      u"<b>a</b>",
      u"<b>ab</b>",
      u"<b>abc</b>",
      u"<b>abcd</b>",
      u"<b>abcde</b>",
      u"<b>abcdef</b>",
      u"<b>abcdef</b>g",
      u"<b>abcdef</b>gh",
  };
  // Each k is the length of a prefix, as when text is typed out, and 8 is the whole body.
  for (int k = 0; k <= 8; ++k) {
    SCOPED_TRACE(k);
    const RichTextBuilder cut = b.Substring(0, k);
    EXPECT_EQ(cut.body(), b.body().substr(0, static_cast<size_t>(k)));
    // The base covers characters 2 and 3, so it is whole only from k = 4 on. At k = 3 the
    // character c is there, but the ruby and its reading are not.
    if (k < 4) {
      EXPECT_TRUE(cut.rubies().Empty());
      EXPECT_EQ(cut.joinedRubyText(), u"");
    } else {
      EXPECT_EQ(cut.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 2, {2, 2})}));
      EXPECT_EQ(cut.joinedRubyText(), u"しー");
    }
    // A closed tag with nothing of its span left is dropped. One that was never closed would stay,
    // as a later test checks.
    if (k == 0) {
      EXPECT_TRUE(cut.tags().Empty());
    } else {
      EXPECT_EQ(cut.tags().ToVector(), (std::vector<Tag>{Tag(0, u"<b>", std::min(6, k), u"</b>")}));
    }
    EXPECT_EQ(Output(cut), expected[k]);
  }
}

TEST(RichTextBuilderSubstring, InnerCutsShiftRubiesAndTags) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"{一:いち}{二:に}<i>三{四五:しご}</i>{六:ろく}");
  // body 一二三四五六, rubies 一 二 四五 六
  const RichTextBuilder cut = b.Substring(1, 4);
  EXPECT_EQ(cut.body(), u"二三四五");
  // Body and reading move by different amounts: the cut drops one character of body, 一, but two of
  // reading, いち. So the base 四五 goes from 3 to 2 while its reading goes from 3 to 1.
  EXPECT_EQ(cut.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 1, {0, 1}), Ruby(1, 2, {2, 2})}));
  EXPECT_EQ(cut.joinedRubyText(), u"にしご");
  EXPECT_EQ(cut.tags().ToVector(), (std::vector<Tag>{Tag(1, u"<i>", 4, u"</i>")}));
  // A ruby only partly inside is dropped with its reading.
  const RichTextBuilder half = b.Substring(1, 3);
  EXPECT_EQ(half.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 1, {0, 1})}));
  EXPECT_EQ(half.joinedRubyText(), u"に");
  // A tag that ends where the cut starts does not reach into it.
  EXPECT_TRUE(b.Substring(5, 1).tags().Empty());
}

TEST(RichTextBuilderSubstring, TagNeverClosedAppliesToEveryPrefix) {
  // Typing out a text that starts with an unclosed colour keeps the colour on every step.
  const RichTextBuilder b = RichTextBuilder::Parse(u"<color=red>赤い<size=20>字");
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const std::u16string out = Output(b.Substring(0, k));
    EXPECT_EQ(out.rfind(u"<color=red>", 0), 0u) << Show(out);
  }
  EXPECT_EQ(Output(b.Substring(0, 1)), u"<color=red>赤");
  EXPECT_EQ(Output(b.Substring(0, 3)), u"<color=red>赤い<size=20>字");
  // At the end of the cut it stays, so the whole text cut out is the text itself.
  EXPECT_EQ(Output(b.Substring(0, 2)), u"<color=red>赤い<size=20>");
  const RichTextBuilder trailing = RichTextBuilder::Parse(u"abc<br>");
  EXPECT_EQ(trailing.Substring(0, 3), trailing);
  // The colour opened before the cut, so it is moved up to the cut's start, where the size tag
  // lands too. The size tag is later in the list and therefore opens first.
  EXPECT_EQ(Output(b.Substring(2, 1)), u"<size=20><color=red>字");
}

TEST(RichTextBuilderSubstring, RangeOutsideTheBodyIsAnError) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"abc");
  // (4, 0) is refused although it is empty, because it starts past the end, while (3, 0) below is
  // allowed. With (1, INT32_MAX) start plus length does not fit in an int, so a bounds check that
  // simply adds them would go wrong.
  const std::pair<int, int> bad[] = {{-1, 1}, {0, -1}, {0, 4}, {3, 1}, {4, 0}, {2, 2}, {1, INT32_MAX}};
  for (const auto& [start, length] : bad) {
    SCOPED_TRACE(std::to_string(start) + "," + std::to_string(length));
    EXPECT_THROW(b.Substring(start, length), std::out_of_range);
  }
  try {
    (void)b.Substring(0, 4);
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "") << "the range error carries no message";
  }
  EXPECT_EQ(b.Substring(3, 0).body(), u"");
  EXPECT_EQ(b.Substring(0, 3), b);
}

// ---- Remove ----

TEST(RichTextBuilderRemove, TrimsRubyBasesAgainstTheRemovedRun) {
  // A ruby over characters 2..5 of "abcdefgh" against each kind of removed run.
  const RichTextBuilder b(u"abcdefgh", SharedArray<Ruby>{Ruby(0, 2, {2, 4})}, u"よみ");
  // The base is the range expected after the removal, and no value means that the ruby goes
  // altogether.
  struct Case {
    int start;
    int count;
    std::optional<RangeInt> base;
  };
  // Removing (4, 3) takes e, f and g, so c and d remain as (2, 2). Removing (1, 3) takes b, c and
  // d, so e and f remain and move up to (1, 2).
  const Case cases[] = {
      {6, 2, RangeInt(2, 4)},  // after the base
      {4, 3, RangeInt(2, 2)},  // over its tail
      {3, 2, RangeInt(2, 2)},  // inside it
      {2, 4, std::nullopt},    // exactly the base
      {1, 6, std::nullopt},    // around it
      {1, 3, RangeInt(1, 2)},  // over its head
      {0, 2, RangeInt(0, 4)},  // just before it
      {0, 1, RangeInt(1, 4)},  // before it
      {3, 0, RangeInt(2, 4)},  // nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.count));
    const RichTextBuilder r = b.Remove(c.start, c.count);
    EXPECT_EQ(r.body().size(), 8u - static_cast<size_t>(c.count));
    if (c.base) {
      // The reading stays whole as long as one character of the base is left; it is not shortened
      // along with the base.
      EXPECT_EQ(r.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 2, *c.base)}));
      EXPECT_EQ(r.joinedRubyText(), u"よみ");
    } else {
      EXPECT_TRUE(r.rubies().Empty());
      EXPECT_EQ(r.joinedRubyText(), u"");
    }
  }
}

TEST(RichTextBuilderRemove, DroppedRubiesTakeTheirReadingAndTheRestAreRenumbered) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"{一:いち}{二:に}{三:さん}{四:よん}");
  const RichTextBuilder r = b.Remove(1, 2);
  EXPECT_EQ(r.body(), u"一四");
  EXPECT_EQ(r.joinedRubyText(), u"いちよん");
  // よん started at 5 in the reading, after two, one and two characters. With に and さん gone it
  // starts at 2, and its base moves from 3 to 1.
  EXPECT_EQ(r.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 2, {0, 1}), Ruby(2, 2, {1, 1})}));
}

TEST(RichTextBuilderRemove, ClosedTagsGoWithTheirSpanAndOpenTagsStay) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"ab<b>cd</b>ef<i>g</i><size=2>h");
  const RichTextBuilder r = b.Remove(2, 2);
  EXPECT_EQ(r.body(), u"abefgh");
  // Bold covered exactly the removed characters 2 and 3 and disappears. Italic moves from (6, 7)
  // to (4, 5), and the open size tag from 7 to 5.
  EXPECT_EQ(r.tags().ToVector(),
            (std::vector<Tag>{Tag(4, u"<i>", 5, u"</i>"), Tag(5, u"<size=2>", 5, std::nullopt)}));
  // Here the open tag lies inside the removed run and falls back to its start, 5, while italic
  // goes with its character.
  EXPECT_EQ(Output(b.Remove(5, 3)), u"ab<b>cd</b>e<size=2>");
}

TEST(RichTextBuilderRemove, RangeOutsideTheBodyIsAnError) {
  const RichTextBuilder b(u"abc");
  for (const auto& [start, count] : {std::pair{-1, 1}, {0, -1}, {2, 2}, {4, 0}, {1, INT32_MAX}}) {
    EXPECT_THROW(b.Remove(start, count), std::out_of_range);
  }
}

// ---- Insert ----

TEST(RichTextBuilderInsert, LineFeedAtEachPositionOfARubyBase) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"<b>ab{漢字:かんじ}</b>cd");
  // body ab漢字cd, ruby (2, 2), tag (0, 4)
  const RichTextBuilder lineFeed(u"\n");
  // Indexed by the insertion position p. At or before the base's start the whole base moves on,
  // inside it the base grows by one, and at its end or later nothing changes.
  const RangeInt bases[] = {{3, 2}, {3, 2}, {3, 2}, {2, 3}, {2, 2}, {2, 2}, {2, 2}};
  // The closed tag over (0, 4) follows the same rule: p = 0 pushes it, 1 to 3 stretch it, and from
  // 4 on the line feed stays outside.
  const RangeInt spans[] = {{1, 4}, {0, 5}, {0, 5}, {0, 5}, {0, 4}, {0, 4}, {0, 4}};
  for (int p = 0; p <= 6; ++p) {
    SCOPED_TRACE(p);
    const RichTextBuilder r = b.Insert(p, lineFeed);
    std::u16string body = b.body();
    body.insert(body.begin() + p, u'\n');
    EXPECT_EQ(r.body(), body);
    EXPECT_EQ(r.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 3, bases[p])}));
    EXPECT_EQ(r.joinedRubyText(), u"かんじ");
    EXPECT_EQ(r.tags().ToVector(), (std::vector<Tag>{Tag(spans[p].start, u"<b>", spans[p].End(), u"</b>")}));
    // Taking the line feed out again gives the text back.
    EXPECT_EQ(r.Remove(p, 1), b);
  }
  // The line feed in front of the base's first character moves the whole ruby to the new line.
  EXPECT_EQ(Output(b.Insert(2, lineFeed)), u"<b>ab\n漢字</b>cd");
}

TEST(RichTextBuilderInsert, MergesRubiesInBaseOrderAndRebuildsTheReading) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"{一:いち}<i>二</i>{四:よん}");
  const RichTextBuilder value = RichTextBuilder::Parse(u"<b>{三:さん}</b>");
  const RichTextBuilder r = b.Insert(2, value);
  EXPECT_EQ(r.body(), u"一二三四");
  EXPECT_EQ(r.joinedRubyText(), u"いちさんよん");
  // The inserted ruby goes between the two old ones, so よん moves from 2 to 4 in the reading and
  // its base from 2 to 3 in the body.
  EXPECT_EQ(r.rubies().ToVector(),
            (std::vector<Ruby>{Ruby(0, 2, {0, 1}), Ruby(2, 2, {2, 1}), Ruby(4, 2, {3, 1})}));
  // This builder's tags first (moved by the insertion's rules), then value's.
  EXPECT_EQ(r.tags().ToVector(), (std::vector<Tag>{Tag(1, u"<i>", 2, u"</i>"), Tag(2, u"<b>", 3, u"</b>")}));
  // Bold is tag 1 in the merged list, so it opens before italic, tag 0, closes at the same place.
  EXPECT_EQ(Output(r), u"一<i>二<b></i>三</b>四");
}

TEST(RichTextBuilderInsert, AtEqualStartsThisBuildersRubiesComeFirst) {
  // Only an empty base can tie here: one with characters at 1 would be pushed to 2 by the
  // insertion and sort after the new ruby.
  const RichTextBuilder b(u"ab", SharedArray<Ruby>{Ruby(0, 1, {1, 0})}, u"x");
  const RichTextBuilder value(u"c", SharedArray<Ruby>{Ruby(0, 1, {0, 1})}, u"y");
  const RichTextBuilder r = b.Insert(1, value);
  EXPECT_EQ(r.joinedRubyText(), u"xy");
  EXPECT_EQ(r.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 1, {1, 0}), Ruby(1, 1, {1, 1})}));
}

TEST(RichTextBuilderInsert, MovesTagsByWhereTheInsertionFalls) {
  const RichTextBuilder b = RichTextBuilder(u"abcdef")
                                .InsertTag(1, u"<x>", 3, u"</x>")
                                .InsertTag(3, u"<y>", 3, std::nullopt)
                                .InsertTag(4, u"<z>", 5, u"</z>");
  // <x> ends at the insertion point and does not stretch. The unclosed <y> sits there and stays,
  // so it opens ahead of the new text, whereas a closed tag starting there would move. <z> lies
  // behind and moves by 2.
  const RichTextBuilder r = b.Insert(3, RichTextBuilder(u"--"));
  EXPECT_EQ(r.tags().ToVector(), (std::vector<Tag>{Tag(1, u"<x>", 3, u"</x>"), Tag(3, u"<y>", 3, std::nullopt),
                                                   Tag(6, u"<z>", 7, u"</z>")}));
  // Here the insertion falls inside the span, so the end moves from 3 to 4 and the new character
  // is covered.
  EXPECT_EQ(b.Insert(2, RichTextBuilder(u"-")).tags()[0], Tag(1, u"<x>", 4, u"</x>"));
  EXPECT_THROW(b.Insert(7, RichTextBuilder(u"-")), std::out_of_range);
  EXPECT_THROW(b.Insert(-1, RichTextBuilder(u"-")), std::out_of_range);
}

// ---- the others ----

TEST(RichTextBuilderCombine, AppendsWithShiftedRubiesAndTags) {
  const RichTextBuilder left = RichTextBuilder::Parse(u"<b>{今:いま}</b>は");
  const RichTextBuilder right = RichTextBuilder::Parse(u"{昼:ひる}<i>だ</i>");
  const RichTextBuilder c = RichTextBuilder::Combine(left, right);
  EXPECT_EQ(c.body(), u"今は昼だ");
  EXPECT_EQ(c.joinedRubyText(), u"いまひる");
  // The right side's bases move by the left body's length and its readings by the left reading's
  // length; both happen to be 2 here.
  EXPECT_EQ(c.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 2, {0, 1}), Ruby(2, 2, {2, 1})}));
  EXPECT_EQ(c.tags().ToVector(), (std::vector<Tag>{Tag(0, u"<b>", 1, u"</b>"), Tag(3, u"<i>", 4, u"</i>")}));
  // Joining two parsed values gives the same result as parsing the joined source text.
  EXPECT_EQ(c.ToStringWithRuby(), StringWithRuby::Parse(u"<b>{今:いま}</b>は{昼:ひる}<i>だ</i>"));
}

TEST(RichTextBuilderRemoveRubyAt, DropsOneReadingAndKeepsTheRest) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"<b>{一:いち}{二:に}{三:さん}</b>");
  const RichTextBuilder r = b.RemoveRubyAt(1);
  EXPECT_EQ(r.body(), b.body());
  EXPECT_EQ(r.tags(), b.tags());
  // Tags do not depend on rubies, so the new value keeps the same tag storage instead of a copy.
  EXPECT_TRUE(r.tags().SharesStorageWith(b.tags()));
  EXPECT_EQ(r.joinedRubyText(), u"いちさん");
  // Only the reading closes up: さん moves from 3 to 2 while its base stays at 2, since the body
  // keeps its characters.
  EXPECT_EQ(r.rubies().ToVector(), (std::vector<Ruby>{Ruby(0, 2, {0, 1}), Ruby(2, 2, {2, 1})}));
  EXPECT_THROW(b.RemoveRubyAt(3), std::out_of_range);
  EXPECT_THROW(b.RemoveRubyAt(-1), std::out_of_range);
}

TEST(RichTextBuilderInsertTags, AppendsAsGiven) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"<b>ab</b>c");
  // Tags are neither sorted nor checked on the way in: the first ends before it starts, and the
  // second lies at 9 in a body of three characters.
  const Tag more[] = {Tag(2, u"<i>", 1, u"</i>"), Tag(9, u"<p>", 9, std::nullopt)};
  const RichTextBuilder r = b.InsertTags(more);
  EXPECT_EQ(r.tags().ToVector(), (std::vector<Tag>{Tag(0, u"<b>", 2, u"</b>"), more[0], more[1]}));
  EXPECT_TRUE(r.rubies().SharesStorageWith(b.rubies()));
  // Another builder's tag list goes in as it is.
  EXPECT_EQ(RichTextBuilder(u"xyz").InsertTags(b.tags()).tags(), b.tags());
}

TEST(RichTextBuilder, OperationsNeverChangeTheirInput) {
  const RichTextBuilder b = RichTextBuilder::Parse(u"<b>{今日:きょう}は</b>{晴:は}れ<i>る</i>");
  const RichTextBuilder copy = b;
  (void)b.Substring(1, 3);
  (void)b.Remove(0, 2);
  (void)b.Insert(1, b);
  (void)b.RemoveRubyAt(0);
  (void)b.InsertTag(0, u"<x>", 1, u"</x>");
  (void)RichTextBuilder::Combine(b, b);
  (void)b.ToStringWithRuby();
  EXPECT_EQ(b, copy);
  // The literal checks matter beside the comparison with the copy: if both shared storage, a
  // change made in place would alter both and they would still be equal.
  EXPECT_EQ(b.body(), u"今日は晴れる");
  EXPECT_EQ(b.joinedRubyText(), u"きょうは");
}

TEST(RichTextBuilder, ReadingsOutsideTheReadingTextAreRefused) {
  // A hand-made value whose ruby points past its reading text.
  const RichTextBuilder b(u"abc", SharedArray<Ruby>{Ruby(1, 5, {0, 1})}, u"xy");
  // The ranges asked for are valid; what fails is the ruby's reading, five characters from 1 in a
  // text of two. Even Remove(2, 1), which takes a character outside the base, must throw.
  EXPECT_THROW(b.Substring(0, 2), std::out_of_range);
  EXPECT_THROW(b.Remove(2, 1), std::out_of_range);
  EXPECT_THROW(b.Insert(0, RichTextBuilder(u"-")), std::out_of_range);
  EXPECT_THROW(b.RemoveRubyAt(0), std::out_of_range);
  EXPECT_THROW(b.InsertTag(0, u"<b>", 1, u"</b>").ToStringWithRuby(), std::out_of_range);
}

}  // namespace
}  // namespace Orin
