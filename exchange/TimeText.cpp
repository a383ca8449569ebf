/*
 * Converts the program's day-count date-times, plain doubles and zoned moments to and from
 * fixed-width ISO 8601 texts. Writing goes through ole_to_system_time to calendar fields, which
 * fields_text lays into a template. Reading goes the other way: read_fields checks the fixed
 * layout and digits, and value_of hands the fields to system_time_to_ole. Zoned texts skip those
 * conversions and work on seconds of the civil calendar. Every reader answers none rather than a
 * partial value.
 */
#include "exchange/TimeText.h"

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>

#include "stores/TimeReport.h"

namespace {

using namespace std::chrono;

// Writes `value` as `width` digits at `at`.
void put_digits(char* at, int value, int width) {
  // Fills from the last digit back, so a shorter value is led by zeros: 7 at width 2 gives "07".
  for (int i = width - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// The number of `width` digits at `at`; -1 when they are not all digits.
int get_digits(std::string_view text, std::size_t at, int width) {
  int value = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[at + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// "YYYY-MM-DDTHH:MM:SS" of calendar fields.
std::string fields_text(int year, int month, int day, int hour, int minute, int second) {
  // The template already holds the separators, so only the digit places are overwritten.
  std::string text = "0000-00-00T00:00:00";
  put_digits(&text[0], year, 4);
  put_digits(&text[5], month, 2);
  put_digits(&text[8], day, 2);
  put_digits(&text[11], hour, 2);
  put_digits(&text[14], minute, 2);
  put_digits(&text[17], second, 2);
  return text;
}

// Hour, minute and second default to 0, so a date alone makes midnight.
struct Fields {
  int year, month, day, hour = 0, minute = 0, second = 0;
};

// The fields of "YYYY-MM-DD" and, with `with_time`, "THH:MM:SS" after it (or " HH:MM:SS").
std::optional<Fields> read_fields(std::string_view text, bool with_time) {
  // The length is checked first, so every fixed index below lies inside the text.
  if (text.size() != (with_time ? 19u : 10u) || text[4] != '-' || text[7] != '-') return {};
  Fields f{get_digits(text, 0, 4), get_digits(text, 5, 2), get_digits(text, 8, 2)};
  if (with_time) {
    if ((text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':') return {};
    f.hour = get_digits(text, 11, 2);
    f.minute = get_digits(text, 14, 2);
    f.second = get_digits(text, 17, 2);
  }
  // A -1 from any get_digits marks a character that is not a digit. Ranges such as a month of 13
  // are not checked here.
  if (f.year < 0 || f.month < 0 || f.day < 0 || f.hour < 0 || f.minute < 0 || f.second < 0)
    return {};
  return f;
}

std::optional<double> value_of(const Fields& f) {
  CxSystemTime st;
  st.wYear = static_cast<uint16_t>(f.year);
  st.wMonth = static_cast<uint16_t>(f.month);
  st.wDay = static_cast<uint16_t>(f.day);
  st.wHour = static_cast<uint16_t>(f.hour);
  st.wMinute = static_cast<uint16_t>(f.minute);
  st.wSecond = static_cast<uint16_t>(f.second);
  double value = 0;
  // system_time_to_ole decides whether the fields make a real date; when it fails there is no
  // value.
  if (!system_time_to_ole(st, value)) return {};
  return value;
}

}  // namespace

namespace time_text {

std::optional<std::string> local_text(double value) {
  CxSystemTime st;
  if (!ole_to_system_time(value, st)) return {};
  return fields_text(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

std::optional<std::string> exact_local_text(double value) {
  CxSystemTime st;
  double back = 0;
  // Comparing bits rather than using == also tells 0.0 from -0.0, so only a value that its text
  // gives back unchanged has a text.
  if (!ole_to_system_time(value, st) || !system_time_to_ole(st, back) ||
      std::bit_cast<uint64_t>(back) != std::bit_cast<uint64_t>(value))
    return {};
  return fields_text(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

std::optional<double> read_local_text(std::string_view text) {
  const std::optional<Fields> f = read_fields(text, true);
  return f ? value_of(*f) : std::nullopt;
}

std::optional<std::string> date_text(double value) {
  std::optional<std::string> text = local_text(value);
  // The local text starts with the 10 characters "YYYY-MM-DD", so cutting it there keeps the date.
  if (text) text->resize(10);
  return text;
}

std::optional<double> read_date_text(std::string_view text, int seconds) {
  std::optional<Fields> f = read_fields(text, false);
  if (!f) return {};
  // For example, kEndOfDay's 86340 seconds give hour 23, minute 59 and second 0.
  f->hour = seconds / 3600;
  f->minute = seconds % 3600 / 60;
  f->second = seconds % 60;
  return value_of(*f);
}

std::optional<std::string> number_text(double value) {
  if (!std::isfinite(value)) return {};
  // to_chars would give "-0", with no decimal point.
  if (value == 0 && std::signbit(value)) return "-0.0";
  char buf[32];
  // With no format given, to_chars writes the shortest text that reads back as the same double; 32
  // bytes hold the longest such text.
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string bits_text(double value) {
  char buf[16];
  const auto bits = std::bit_cast<uint64_t>(value);
  // Base-16 to_chars writes lowercase digits without leading zeros, and the padding brings them to
  // sixteen: 0.0 gives "0x0000000000000000".
  const auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
  std::string digits(buf, r.ptr);
  return "0x" + std::string(16 - digits.size(), '0') + digits;
}

std::optional<double> read_bits_text(std::string_view text) {
  // 18 characters are "0x" followed by 16 digits.
  if (text.size() != 18 || text.substr(0, 2) != "0x") return {};
  uint64_t bits = 0;
  const auto r = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
  // Digits that stop before the end are refused, so the whole rest of the text must be
  // hexadecimal.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return {};
  return std::bit_cast<double>(bits);
}

std::optional<std::string> zoned_text(CxZonedTime t) {
  // The text has whole minutes of offset and four digits of year; anything else, none.
  if (t.offset % 60 != 0 || t.offset <= -100 * 3600 || t.offset >= 100 * 3600) return {};
  const int year = civil_date(day_of_local_seconds(t.local())).year;
  if (year < 1 || year > 9999) return {};
  return iso_date_time(t);
}

std::optional<CxZonedTime> read_zoned_text(std::string_view text) {
  // 25 characters are the 19 of the local reading, a sign, two digits of hours, ':' and two digits
  // of minutes.
  if (text.size() != 25 || (text[19] != '+' && text[19] != '-') || text[22] != ':') return {};
  const std::optional<Fields> f = read_fields(text.substr(0, 19), true);
  const int oh = get_digits(text, 20, 2);
  const int om = get_digits(text, 23, 2);
  // The offset's hours are bounded only by their two digits, the same way zoned_text writes them.
  if (!f || oh < 0 || om < 0 || om > 59 || f->hour > 23 || f->minute > 59 || f->second > 59)
    return {};
  const CivilDate date{f->year, static_cast<unsigned>(f->month), static_cast<unsigned>(f->day)};
  // ok() refuses a day the month lacks, such as 2026-02-30.
  if (f->year < 1 || !year_month_day(year{date.year}, month{date.month}, day{date.day}).ok())
    return {};
  // These are the seconds of the local clock's reading, counted from day_of_civil's day 0.
  const int64_t local = day_of_civil(date) * int64_t{86400} + int64_t{f->hour} * 3600 +
                        int64_t{f->minute} * 60 + f->second;
  // Subtracting the offset gives UTC: in "…T10:00:00+02:00" the offset is 7200, so the moment is
  // 08:00 UTC.
  const int32_t offset = (text[19] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  return CxZonedTime{local - offset, offset};
}

}  // namespace time_text
