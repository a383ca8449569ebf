#pragma once

#include <span>
#include <string>
#include <string_view>

// Comma-separated values as RFC 4180 writes them, for whatever the program writes as a table
// for other programs: a field that holds a comma, a double quote, a carriage return or a line
// feed is put in double quotes, with each double quote inside doubled; every record ends with
// CR LF. The fields are taken as they come (UTF-8, say: a store's Windows-1252 text is converted
// first, with utf8_of_cp1252).
namespace csv {

// One field, quoted when it needs to be.
std::string field(std::string_view text);
// One record: the fields, each quoted when it needs to be, joined by commas, and CR LF.
std::string row(std::span<const std::string> fields);

}  // namespace csv
