/*
 * Converts Windows-1252 bytes to UTF-8 and back using the header's kCp1252High table. Encoding
 * maps each byte to at most three UTF-8 bytes. Decoding checks each sequence with decode_utf8 and
 * then maps the character through cp1252_of_unicode.
 */
#include "common/misc/CxCodePage.h"

char cp1252_of_unicode(char32_t c) {
  // Only 0x80 to 0x9F differ from their Unicode numbers; for example U+00E9 stays 0xE9.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // This is a linear search of the 32 table entries; U+20AC, at index 0, gives byte 0x80.
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return static_cast<char>(0x80 + i);
  return '?';
}

namespace {

// The character that starts at `at` and how many bytes it takes; 0 bytes for what is not UTF-8.
std::size_t decode_utf8(std::string_view s, std::size_t at, char32_t& c) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is rejected rather than read past.
  if (s.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3Fu);
  }
  // This rejects overlong forms (C0 80 decodes to 0, below least 0x80), surrogates and values
  // beyond U+10FFFF.
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string utf8_of_cp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  append_utf8_of_cp1252(bytes, out);
  return out;
}

void append_utf8_of_cp1252(std::string_view bytes, std::string& out) {
  for (const char b : bytes) {
    const char16_t c = unicode_of_cp1252(static_cast<unsigned char>(b));
    // Table characters stay below 0x10000, so three bytes suffice: 0x80 becomes U+20AC, which
    // becomes E2 82 AC.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

bool cp1252_of_utf8(std::string_view utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    const std::size_t length = decode_utf8(utf8, at, c);
    // Conversion stops at the first bad sequence, leaving out partly filled.
    if (length == 0) return false;
    out += cp1252_of_unicode(c);
    at += length;
  }
  return true;
}
