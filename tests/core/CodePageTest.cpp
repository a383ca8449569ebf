/*
 * Checks the CP1252 conversions: every non-zero byte survives a trip to UTF-8 and back, a code
 * point with no byte becomes a question mark, and malformed UTF-8 makes cp1252_of_utf8 return
 * false.
 */
#include "common/misc/CxCodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CodePageTest, EveryByteGoesOutAsUtf8AndComesBackAsItself) {
  std::string every;
  // Only bytes 1 to 255 go into the string, so a zero byte is never part of the round trip.
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  std::string back;
  ASSERT_TRUE(cp1252_of_utf8(utf8_of_cp1252(every), back));
  EXPECT_EQ(back, every);
  // The five bytes the code page leaves undefined are the control characters of their number.
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(unicode_of_cp1252(b), b);
    EXPECT_EQ(cp1252_of_unicode(b), static_cast<char>(b));
  }
}

TEST(CodePageTest, UnicodeWithoutAByteBecomesAQuestionMarkAndBrokenUtf8IsRefused) {
  std::string bytes;
  ASSERT_TRUE(cp1252_of_utf8("caf\u00e9 \u20ac \u2603 \U0001F600", bytes));
  EXPECT_EQ(bytes, "caf\xE9 \x80 ? ?");
  for (const char* broken : {"\xE9t\xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(cp1252_of_utf8(broken, bytes)) << broken;
}

}  // namespace
