/*
 * Checks how Parse splits text with {base:reading} groups into three parts that refer to one
 * another: the body without markup, the readings joined into one string, and a list of Ruby
 * entries that tie a range of the one to a range of the other. Tables of cases are run through
 * Parse and compared part by part, with the input text in the trace of a failure. Malformed groups
 * must throw std::invalid_argument.
 */
#include "orin/text/StringWithRuby.h"

#include <gtest/gtest.h>

#include "orin/text/TextTestSupport.h"

namespace Orin {
namespace {

TEST(StringWithRubyParse, ResolvesRubyGroups) {
  struct Case {
    std::u16string text;
    std::u16string body;
    std::u16string reading;
    std::vector<Ruby> rubies;
  };
  // A Ruby holds the start and length of its reading in the joined readings, then the start and
  // length of its base in the body. In the second case あした follows は, so it starts at 1 with
  // length 3, and 明日 is at 6 with length 2 in the body.
  const Case cases[] = {
      {u"{漢字:かんじ}を読む", u"漢字を読む", u"かんじ", {Ruby(0, 3, {0, 2})}},
      {u"今日は{晴:は}れ、{明日:あした}は{雨:あめ}", u"今日は晴れ、明日は雨", u"はあしたあめ",
       {Ruby(0, 1, {3, 1}), Ruby(1, 3, {6, 2}), Ruby(4, 2, {9, 1})}},
      // A base or a reading may be empty; parts after a second ":" are dropped.
      {u"a{:x}b{y:}c", u"abyc", u"x", {Ruby(0, 1, {1, 0}), Ruby(1, 0, {2, 1})}},
      {u"{base:read:extra}!", u"base!", u"read", {Ruby(0, 4, {0, 4})}},
      // Ruby groups do not nest: the first "}" ends the group.
      {u"{a{b:c}d}", u"a{bd}", u"c", {Ruby(0, 1, {0, 3})}},
      // Outside a group "}" and ":" are plain text.
      {u"a}b:c{d:e}", u"a}b:cd", u"e", {Ruby(0, 1, {5, 1})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text));
    const StringWithRuby s = StringWithRuby::Parse(c.text);
    EXPECT_EQ(s.body(), c.body);
    EXPECT_EQ(s.joinedRubyText(), c.reading);
    EXPECT_EQ(s.rubies().ToVector(), c.rubies);
  }
}

TEST(StringWithRubyParse, TextWithoutBraceIsTheBody) {
  const std::u16string text = u"ルビのない文: a}b:c";
  const StringWithRuby s = StringWithRuby::Parse(text);
  EXPECT_EQ(s.body(), text);
  EXPECT_TRUE(s.rubies().Empty());
  EXPECT_TRUE(s.joinedRubyText().empty());
}

// The position is that of the group's opening brace in the input, with earlier markup counted: in
// the second case the unclosed group starts at 9, though only five body characters come before it.
// A group without ":" fails in the same way as one without "}".
TEST(StringWithRubyParse, MalformedGroupsFailNamingThePosition) {
  struct Case {
    std::u16string text;
    std::string message;
  };
  const Case cases[] = {
      {u"{abc", "position 0"},
      {u"ab{c:d}ef{gh", "position 9"},
      {u"}{", "position 1"},
      {u"x{ab}", "position 1"},
      {u"{漢字}", "position 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.text));
    try {
      StringWithRuby::Parse(c.text);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(StringWithRubyConstructor, AbsentPartsAreEmpty) {
  const StringWithRuby s;
  EXPECT_TRUE(s.body().empty());
  EXPECT_TRUE(s.joinedRubyText().empty());
  EXPECT_EQ(s.rubies().Length(), 0);
  EXPECT_EQ(StringWithRuby(u"", {}, u""), s);
}

}  // namespace
}  // namespace Orin
