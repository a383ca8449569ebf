/*
 * Converts between the program's date-time doubles and libical times, each way going through the
 * fields of a CxSystemTime. A floating time copies the fields as they are, a UTC time goes through
 * mktime and so through this machine's zone rules, and local_value goes the other way, reading a
 * time by whether it is a date alone, a time in UTC or a zone, or a floating one.
 */
#include "ical/IcalTimes.h"

#include <ctime>

namespace {

std::optional<CxSystemTime> fields_of(double value) {
  CxSystemTime st;
  if (!ole_to_system_time(value, st)) return {};
  return st;
}

}  // namespace

namespace ical_times {

std::optional<icaltimetype> floating(double value) {
  const std::optional<CxSystemTime> st = fields_of(value);
  if (!st) return {};
  icaltimetype t = icaltime_null_time();
  t.year = st->wYear;
  t.month = st->wMonth;
  t.day = st->wDay;
  t.hour = st->wHour;
  t.minute = st->wMinute;
  t.second = st->wSecond;
  return t;
}

std::optional<icaltimetype> utc_of_local(double value) {
  const std::optional<CxSystemTime> st = fields_of(value);
  if (!st) return {};
  std::tm tm{};
  tm.tm_year = st->wYear - 1900;
  tm.tm_mon = st->wMonth - 1;
  tm.tm_mday = st->wDay;
  tm.tm_hour = st->wHour;
  tm.tm_min = st->wMinute;
  tm.tm_sec = st->wSecond;
  tm.tm_isdst = -1;  // whatever the zone's rules say for that day
  const std::time_t moment = std::mktime(&tm);
  if (moment == static_cast<std::time_t>(-1)) return {};
  return icaltime_from_timet_with_zone(moment, 0, icaltimezone_get_utc_timezone());
}

// The ledger moment's utc field is taken as seconds since the epoch.
icaltimetype utc(CxZonedTime moment) {
  return icaltime_from_timet_with_zone(static_cast<std::time_t>(moment.utc), 0,
                                       icaltimezone_get_utc_timezone());
}

std::optional<double> local_value(icaltimetype t, int date_seconds) {
  if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return {};
  CxSystemTime st;
  if (t.is_date) {
    st.wYear = static_cast<uint16_t>(t.year);
    st.wMonth = static_cast<uint16_t>(t.month);
    st.wDay = static_cast<uint16_t>(t.day);
    // A date alone takes date_seconds as its clock: 23 * 3600 + 59 * 60 = 86340 seconds gives
    // 23:59:00.
    st.wHour = static_cast<uint16_t>(date_seconds / 3600);
    st.wMinute = static_cast<uint16_t>(date_seconds % 3600 / 60);
    st.wSecond = static_cast<uint16_t>(date_seconds % 60);
  } else if (icaltime_is_utc(t) || t.zone) {
    const std::time_t moment = icaltime_as_timet_with_zone(t, t.zone);
    std::tm tm{};
    if (!localtime_r(&moment, &tm)) return {};
    st.wYear = static_cast<uint16_t>(tm.tm_year + 1900);
    st.wMonth = static_cast<uint16_t>(tm.tm_mon + 1);
    st.wDay = static_cast<uint16_t>(tm.tm_mday);
    st.wHour = static_cast<uint16_t>(tm.tm_hour);
    st.wMinute = static_cast<uint16_t>(tm.tm_min);
    st.wSecond = static_cast<uint16_t>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  } else {
    st.wYear = static_cast<uint16_t>(t.year);
    st.wMonth = static_cast<uint16_t>(t.month);
    st.wDay = static_cast<uint16_t>(t.day);
    st.wHour = static_cast<uint16_t>(t.hour);
    st.wMinute = static_cast<uint16_t>(t.minute);
    st.wSecond = static_cast<uint16_t>(t.second > 59 ? 59 : t.second);
  }
  double value = 0;
  // A negative year would wrap in the unsigned fields, so it gives no value.
  if (t.year < 0 || !system_time_to_ole(st, value)) return {};
  return value;
}

}  // namespace ical_times
