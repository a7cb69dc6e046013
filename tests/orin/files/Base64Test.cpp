/*
 * Checks Base64 in both directions: encoding gives one unbroken line, and decoding ignores white
 * space but otherwise insists on the standard alphabet and exact padding.
 */
#include "orin/files/Base64.h"

#include <gtest/gtest.h>

#include "orin/files/FileExceptions.h"

namespace Orin::Files {
namespace {

TEST(Base64, MatchesTheRfcVectorsBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(ToBytes(plain)), encoded) << plain;
    EXPECT_EQ(ToText(Base64::Decode(encoded)), plain) << encoded;
  }
}

TEST(Base64, RoundTripsEveryByteWithoutLineBreaks) {
  Bytes all(3 * 256 + 1);
  // Since 7 is odd, i * 7 runs through all 256 byte values. The length, 769, leaves one byte after
  // the last group of three, so padding is exercised too.
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7);
  std::string text = Base64::Encode(all);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64, ReadsTextThatOtherToolsWrapped) {
  EXPECT_EQ(ToText(Base64::Decode("Zm9v\r\nYmFy\n")), "foobar");
  EXPECT_EQ(ToText(Base64::Decode(" Zg= =\n")), "f");
}

TEST(Base64, RefusesWhatIsNotBase64) {
  // Among these are missing padding (Zg), data after padding (Zg==Zg==) and the URL alphabet's -
  // and _.
  for (const char* bad : {"Zg", "Zg=", "Zm9vY", "Z===", "=Zg=", "Zm9v!", "Zg==Zg==", "Zm8=Zm8=", "Zm9v-_", "Zm8==="}) {
    EXPECT_THROW(Base64::Decode(bad), FormatException) << bad;
  }
}

}  // namespace
}  // namespace Orin::Files
