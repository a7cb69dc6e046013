#include "orin/common/Utf.h"

#include <gtest/gtest.h>

namespace Orin {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const std::string texts[] = {"", "abc", "漢字かな", "«café»", "𠮷野家 🍣", std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
  }
  EXPECT_EQ(ToUtf16("𠮷"), std::u16string(u"\xD842\xDFB7"));
  EXPECT_EQ(ToUtf16("漢"), u"漢");
}

TEST(Utf, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"a\x80z", u"a\uFFFDz"},               // stray continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong "/"
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong, three bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE6\xBC", u"\uFFFD\uFFFD"},          // cut short at the end
      {"\xE6\xBCx", u"\uFFFD\uFFFDx"},        // cut short before an ASCII byte
      {"\xFF", u"\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16);
  }
  EXPECT_EQ(ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Orin
