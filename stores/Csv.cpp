/*
 * Writes CSV text: field quotes a value only when it holds a comma, quote, CR or LF, doubling each
 * quote inside, and row joins fields with commas and a closing CR LF.
 */
#include "stores/Csv.h"

namespace csv {

std::string field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string row(std::span<const std::string> fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += field(fields[i]);
  }
  line += "\r\n";
  return line;
}

}  // namespace csv
