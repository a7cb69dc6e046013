/*
 * Checks JSON text in both directions: how a Value is written, compact or indented, how text is
 * parsed back, and what either side refuses with a SerializationException. One sample dictionary
 * with a mix of value types serves both the compact writing test and the round trip. Member order
 * is kept both ways, numbers come back as doubles, and one nesting limit binds parser and writer.
 */
#include "orin/files/JsonText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orin/files/Dictionary.h"
#include "orin/files/FileExceptions.h"

namespace Orin::Files {
namespace {

Dictionary Progress() {
  // 0.1f has to stay a float: widened to double it is 0.10000000149011612, not the 0.1 expected in
  // the text. The string mixes characters that need escaping with a three-byte UTF-8 character
  // that is written unescaped.
  return Dictionary{{"2", true}, {"4", std::int32_t{3}}, {"f", 0.1f}, {"d", 0.25}, {"s", "a\"b\\\n\x01\xe3\x81\x82"},
                    {"n", nullptr}};
}

TEST(JsonText, WritesCompactJsonInInsertionOrder) {
  EXPECT_EQ(JsonText::Write(Progress(), false),
            "{\"2\":true,\"4\":3,\"f\":0.1,\"d\":0.25,\"s\":\"a\\\"b\\\\\\n\\u0001\xe3\x81\x82\",\"n\":null}");
  EXPECT_EQ(JsonText::Write(Dictionary{}, false), "{}");
  EXPECT_EQ(JsonText::Write(ValueList{1.5, ValueList{}, Dictionary{}}, false), "[1.5,[],{}]");
}

TEST(JsonText, WritesIndentedJsonOneMemberPerLine) {
  Dictionary d{{"music", 0.5f}, {"list", ValueList{std::int32_t{1}, std::int32_t{2}}}, {"empty", Dictionary{}}};
  EXPECT_EQ(JsonText::Write(d, true),
            "{\n"
            "    \"music\": 0.5,\n"
            "    \"list\": [\n"
            "        1,\n"
            "        2\n"
            "    ],\n"
            "    \"empty\": {}\n"
            "}");
}

TEST(JsonText, ReadsNumbersAsDoublesAndObjectsAsOrderedDictionaries) {
  // 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer, yet it has to come back as a
  // double like the rest. The keys are not in alphabetical order, so a sorting map would fail.
  Value v = JsonText::Parse(" {\"z\":1,\"a\":[true,null,\"x\"],\"m\":{\"k\":-2.5e3},\"big\":18446744073709551615} ");
  const Dictionary* d = v.TryGet<Dictionary>();
  ASSERT_NE(d, nullptr);
  std::vector<std::string> keys;
  for (const auto& [k, _] : *d) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "big"}));
  EXPECT_EQ(*d->Find("z"), Value(1.0));
  EXPECT_EQ(*d->Find("a"), Value(ValueList{true, nullptr, "x"}));
  EXPECT_EQ(*d->Find("m"), Value(Dictionary{{"k", -2500.0}}));
  EXPECT_EQ(d->Find("big")->kind(), Value::Kind::Double);
}

TEST(JsonText, ReadsBackWhatItWrites) {
  for (bool indented : {false, true}) {
    Value back = JsonText::Parse(JsonText::Write(Progress(), indented));
    const Dictionary& d = *back.TryGet<Dictionary>();
    EXPECT_EQ(*d.Find("4"), Value(3.0));
    // The text 0.1 parses to the double nearest 0.1, which differs from 0.1f widened; only after
    // narrowing are the two equal.
    EXPECT_EQ(static_cast<float>(*d.Find("f")->TryGet<double>()), 0.1f);
    EXPECT_EQ(*d.Find("s"), Progress().Find("s")->TryGet<std::string>()->c_str());
    EXPECT_TRUE(d.Find("n")->IsNull());
  }
}

TEST(JsonText, KeepsTheFirstPlaceAndLastValueOfARepeatedMember) {
  Value v = JsonText::Parse("{\"a\":1,\"b\":2,\"a\":3}");
  EXPECT_EQ(JsonText::Write(v, false), "{\"a\":3,\"b\":2}");
}

TEST(JsonText, RefusesTextThatIsNotOneJsonValue) {
  // Besides broken syntax, the list holds bytes that are not UTF-8, half a surrogate pair both as
  // raw bytes (ed a0 80) and as an escape, and numbers past the range of a double, which ends near
  // 1.8e308.
  const char* cases[] = {"",          "{",         "{\"a\":}",  "[1,]",        "1 2",       "{\"a\":1}x",
                         "tru",       "\"\xff\"",  "\"\xed\xa0\x80\"", "\"\\ud800\"", "1e400",     "-1e999",
                         "{'a':1}",   "[1,2",      "\"a\nb\"",  "NaN",         "/*c*/1"};
  for (const char* text : cases) EXPECT_THROW(JsonText::Parse(text), SerializationException) << text;
}

TEST(JsonText, RefusesNestingBeyondTheLimitWithoutRecursing) {
  auto nested = [](int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); };
  EXPECT_NO_THROW(JsonText::Parse(nested(JsonText::MaxDepth)));
  EXPECT_THROW(JsonText::Parse(nested(JsonText::MaxDepth + 1)), SerializationException);
  // Far deeper than any stack would survive if parsing recursed.
  EXPECT_THROW(JsonText::Parse(std::string(2'000'000, '[')), SerializationException);
  EXPECT_THROW(JsonText::Parse(std::string(1'000'000, '{').insert(1, "\"a\":")), SerializationException);

  // Wraps a value in MaxDepth + 1 lists, one more than the parser accepts, so the writer cannot
  // produce text that the parser would refuse for its depth.
  Value deep;
  for (int i = 0; i < JsonText::MaxDepth + 1; ++i) deep = Value(ValueList{deep});
  EXPECT_THROW(JsonText::Write(deep, false), SerializationException);
}

TEST(JsonText, RefusesToWriteWhatJsonCannotHold) {
  // c0 af is an overlong form of a slash, and e3 81 is a three-byte character cut short. The
  // latter stands in a key, since keys are checked as well as values.
  const Value cases[] = {Value(std::numeric_limits<double>::quiet_NaN()), Value(std::numeric_limits<float>::infinity()),
                         Value(std::string("\xff")), Value(std::string("\xc0\xaf")),
                         Value(Dictionary{{"\xe3\x81", 1.0}})};
  for (const auto& v : cases) EXPECT_THROW(JsonText::Write(v, false), SerializationException);
  // A replacement character that the text really holds is text like any other.
  EXPECT_EQ(JsonText::Write(Value(std::string("a\xef\xbf\xbd")), false), "\"a\xef\xbf\xbd\"");
}

}  // namespace
}  // namespace Orin::Files
