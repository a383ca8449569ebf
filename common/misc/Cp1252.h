#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The code page of every stored text: Windows-1252, one byte a character. The five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of
// the same number, as Windows converts them, so that every byte is a character and back: any
// stored text goes out as Unicode and comes back as the same bytes.
namespace cp1252 {

// The Unicode character of a stored byte.
char32_t to_unicode(unsigned char byte);
// The byte of a character; -1 when the code page has none.
int to_byte(char32_t c);

// Stored bytes as UTF-8.
std::string to_utf8(std::string_view bytes);
// Appends them to `out` (at most three bytes a stored byte).
void append_utf8(std::string_view bytes, std::string& out);

// UTF-8 as stored bytes: a character the code page has no byte for becomes '?'. False, with
// `out` unspecified, for bytes that are not UTF-8.
bool from_utf8(std::string_view utf8, std::string& out);

}  // namespace cp1252
