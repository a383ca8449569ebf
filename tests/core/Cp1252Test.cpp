/*
 * Checks the cp1252 namespace byte by byte and over whole strings. to_unicode and to_byte must
 * undo each other, a string must come back unchanged through UTF-8, and to_byte answers -1 for a
 * character with no byte, which from_utf8 writes as a question mark.
 */
#include "common/misc/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252Test, EveryByteIsACharacterAndComesBackAsItself) {
  const struct {
    unsigned char byte;
    char32_t character;
  } cases[] = {
      {0x41, U'A'},      {0x80, U'\u20AC'}, {0x81, U'\u0081'}, {0x8D, U'\u008D'},
      {0x8F, U'\u008F'}, {0x90, U'\u0090'}, {0x9D, U'\u009D'}, {0x9C, U'\u0153'},
      {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'}, {0xFF, U'\u00FF'},
  };
  // Each pair is checked in both directions, so if two bytes shared one character, the way back
  // would fail.
  for (const auto& c : cases) {
    EXPECT_EQ(cp1252::to_unicode(c.byte), c.character) << int(c.byte);
    EXPECT_EQ(cp1252::to_byte(c.character), c.byte) << int(c.byte);
  }
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  std::string back;
  ASSERT_TRUE(cp1252::from_utf8(cp1252::to_utf8(every), back));
  EXPECT_EQ(back, every);
}

TEST(Cp1252Test, UnicodeWithoutAByteBecomesAQuestionMarkAndBrokenUtf8IsRefused) {
  std::string bytes;
  ASSERT_TRUE(cp1252::from_utf8("caf\u00e9 \u2603 \U0001F600", bytes));
  EXPECT_EQ(bytes, "caf\xE9 ? ?");
  EXPECT_EQ(cp1252::to_byte(U'\u2603'), -1);
  for (const char* broken : {"\xE9t\xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
    EXPECT_FALSE(cp1252::from_utf8(broken, bytes)) << broken;
}

}  // namespace
