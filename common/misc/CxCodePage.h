#pragma once

#include <string>
#include <string_view>

// The program's texts are single bytes in the Windows ANSI code page, Windows-1252, on file and
// in memory. These convert them to Unicode and back by its table: the windows do at their edge,
// and whatever leaves the program as text of its own (a CSV file) does here.

// The characters of bytes 0x80 to 0x9F; every other byte is the character of the same number.
// The five bytes the code page leaves undefined stand for the control characters of the same
// number, as Windows itself converts them.
inline constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character a byte stands for (inline: the lists convert every cell they show).
inline char16_t unicode_of_cp1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
}
// The byte of a character; '?' for one the code page has no byte for.
char cp1252_of_unicode(char32_t c);
// Windows-1252 bytes as UTF-8: every byte a character, so that they come back as they were.
std::string utf8_of_cp1252(std::string_view bytes);
// The same, appended to `out`.
void append_utf8_of_cp1252(std::string_view bytes, std::string& out);
// UTF-8 as Windows-1252 bytes, a character the code page has no byte for as '?'. False, with
// `out` unspecified, for bytes that are not UTF-8 (a cut sequence, an overlong form, a
// surrogate, beyond U+10FFFF).
bool cp1252_of_utf8(std::string_view utf8, std::string& out);
