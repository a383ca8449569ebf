#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/misc/CxDateTime.h"

// The texts the export formats write for the program's times, and read back.
//
// A date-time of the program (days since 1899-12-30, local time) is written as the ISO 8601
// local text "YYYY-MM-DDTHH:MM:SS", with no zone: the program keeps the local clock's reading,
// not a moment. Most values are exactly such a text (whatever the program stamps is a whole
// second), but a value worked out by arithmetic may lie a hair off its second, a damaged or
// foreign file may hold anything, and an export that restores must give back every bit: so
// the text counts only when it reads back as the very same value.
namespace time_text {

// "YYYY-MM-DDTHH:MM:SS" of a value, rounded to the second; none outside the years 100 to 9999.
std::optional<std::string> local_text(double value);
// The same text when it reads back as exactly `value`, bit for bit; none otherwise.
std::optional<std::string> exact_local_text(double value);
// The value of "YYYY-MM-DDTHH:MM:SS" (also with a blank for the "T"); none for anything else.
std::optional<double> read_local_text(std::string_view text);
// A calendar date "YYYY-MM-DD" of a value; none outside the years 100 to 9999.
std::optional<std::string> date_text(double value);
// The value of "YYYY-MM-DD" at `seconds` past its midnight; none for anything else.
std::optional<double> read_date_text(std::string_view text, int seconds = 0);

// The shortest decimal text that reads back as exactly `value` ("-0.0" for a negative zero, so
// that it reads as a real); none for infinities and NaN, which JSON cannot hold.
std::optional<std::string> number_text(double value);
// The raw bits of a value as "0x" and 16 hexadecimal digits, for what no number text holds.
std::string bits_text(double value);
std::optional<double> read_bits_text(std::string_view text);

// A moment of the time ledger as ISO 8601 with its offset, "YYYY-MM-DDTHH:MM:SS+HH:MM" (the
// local clock's reading and its offset east of UTC); none when the offset is not whole
// minutes or the year is outside 1 to 9999.
std::optional<std::string> zoned_text(CxZonedTime t);
std::optional<CxZonedTime> read_zoned_text(std::string_view text);

}  // namespace time_text
