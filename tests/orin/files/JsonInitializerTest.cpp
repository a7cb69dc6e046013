/*
 * Checks how C++ types turn into JSON values and back through JsonInitializer, with JsonText
 * supplying the text on either side. A class takes part by listing its members in JsonFields,
 * which fixes both the names and the order written. Reading starts from a default object and
 * overwrites what the JSON contains, while a value of the wrong type or range throws
 * SerializationException.
 */
#include "orin/files/JsonInitializer.h"

#include <gtest/gtest.h>

#include "orin/files/JsonText.h"

namespace Orin::Files {
namespace {

// Stored as its number, so Japanese is written as 22; renaming a constant leaves saved data
// readable, renumbering it does not.
enum class Language : std::int32_t { None = 0, English = 10, Japanese = 22 };

class Settings {
 public:
  float music = 1;
  float sound = 1;
  Language language = Language::None;
  std::vector<std::string> names;
  std::optional<int> best;

  static auto JsonFields() {
    return std::tuple{JsonField("music", &Settings::music), JsonField("sound", &Settings::sound),
                      JsonField("language", &Settings::language), JsonField("names", &Settings::names),
                      JsonField("best", &Settings::best)};
  }
};

// Parses first and converts second; both steps report failure as SerializationException.
template <class T>
T Read(const char* json) {
  return JsonInitializer::FromValue<T>(JsonText::Parse(json));
}

TEST(JsonInitializer, WritesDeclaredFieldsInDeclarationOrder) {
  Settings s;
  s.music = 0.5f;
  s.language = Language::Japanese;
  s.names = {"a"};
  // An empty optional is written as null, not left out.
  EXPECT_EQ(JsonText::Write(JsonInitializer::ToValue(s), false),
            "{\"music\":0.5,\"sound\":1,\"language\":22,\"names\":[\"a\"],\"best\":null}");
}

TEST(JsonInitializer, ReadsDeclaredFieldsKeepingDefaultsForMissingOnes) {
  // The members come in another order than declared and extra is unknown: neither matters, and
  // sound keeps its default of 1.
  Settings s = Read<Settings>("{\"language\":10,\"extra\":[1],\"music\":0.25,\"best\":7}");
  EXPECT_EQ(s.music, 0.25f);
  EXPECT_EQ(s.sound, 1.0f);
  EXPECT_EQ(s.language, Language::English);
  EXPECT_EQ(s.best, 7);
  EXPECT_TRUE(s.names.empty());
}

TEST(JsonInitializer, RefusesJsonOfTheWrongShape) {
  // 22.5 is no whole number for the enum, 1e300 fits a double but not a float, and true is not
  // accepted as a number.
  const char* settings[] = {"[]", "1", "{\"music\":\"loud\"}", "{\"language\":22.5}", "{\"names\":[1]}",
                            "{\"music\":1e300}", "{\"best\":true}"};
  for (const char* text : settings) EXPECT_THROW(Read<Settings>(text), SerializationException) << text;
  try {
    Read<Settings>("{\"music\":\"loud\"}");
  } catch (const SerializationException& e) {
    // The loop above already requires this input to throw; here the message must also name the
    // member at fault.
    EXPECT_NE(std::string(e.what()).find("\"music\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(Read<Dictionary>("[1]"), SerializationException);
  // 2147483648 is 2^31, one more than the largest int32.
  EXPECT_THROW(Read<std::int32_t>("2147483648"), SerializationException);
  EXPECT_THROW(Read<std::uint8_t>("-1"), SerializationException);
  EXPECT_THROW(Read<bool>("0"), SerializationException);
}

TEST(JsonInitializer, ReadsPrimitivesAndCollections) {
  EXPECT_EQ(Read<int>("3.0"), 3);
  // This is -2^53; up to that size a double holds each integer exactly, so nothing is lost on the
  // way through JSON.
  EXPECT_EQ(Read<std::int64_t>("-9007199254740992"), -9007199254740992LL);
  EXPECT_EQ(Read<double>("2"), 2.0);
  EXPECT_EQ(Read<std::string>("\"\\u3042\""), "\xe3\x81\x82");
  EXPECT_EQ((Read<std::map<std::string, int>>("{\"b\":1,\"a\":2}")), (std::map<std::string, int>{{"a", 2}, {"b", 1}}));
  EXPECT_EQ(Read<std::optional<int>>("null"), std::nullopt);
  // The universal type takes the JSON as it is: numbers as doubles.
  EXPECT_EQ(Read<Value>("[1]"), Value(ValueList{1.0}));
  // 2^40 is too big for an int32 but exact as a double.
  EXPECT_EQ(JsonInitializer::ToValue(std::int64_t{1} << 40), Value(1099511627776.0));
}

}  // namespace
}  // namespace Orin::Files
