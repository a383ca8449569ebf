#pragma once

#include <libical/ical.h>

#include <optional>

#include "common/misc/CxDateTime.h"

// The program's times in iCalendar. A date-time of the program is the local clock's reading
// with no zone, which is what iCalendar calls a floating time (DUE, DTSTART). Times that
// iCalendar wants in UTC (COMPLETED, CREATED, LAST-MODIFIED, DTSTAMP) are the moment the local
// clock showed then, by this machine's time zone rules; the ledger's moments know theirs.
namespace ical_times {

// None outside the years 100 to 9999.
std::optional<icaltimetype> floating(double value);
std::optional<icaltimetype> utc_of_local(double value);
icaltimetype utc(CxZonedTime moment);

// A date-time of the program from any iCalendar time: a floating one as it reads, one in UTC
// or in a zone as this machine's clock read at that moment, a date alone at `date_seconds`
// past its midnight. None for what names no time.
std::optional<double> local_value(icaltimetype t, int date_seconds = 0);

}  // namespace ical_times
