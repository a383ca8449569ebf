#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/misc/CxDateTime.h"

struct Stretch;
class ZorvoActionMgr;
class ZorvoCtxMgr;
class ZorvoProjectMgr;

// Where the time went: the stretches of the time ledger added up over a range of days, by
// action, by project, by context or by day.
//
// A stretch falls on the days of the user's clock as it ran: its start's day is that of its
// start's local time (UTC with the offset kept with the start), its end's day that of its end's
// local time. A stretch that runs across midnight shares its counted seconds between the days in
// proportion to the part of its real (UTC) length on each side. The ledger knows the clock's
// offset only at a stretch's two ends, so a midnight inside it is placed by the offset it
// started with: a change of the clock (daylight saving, a journey) inside a stretch is taken to
// come at its end. A day whose midnight the changed clock skipped gets what lies on its side of
// it, which may be nothing; a stretch whose end's day comes before its start's (the clock was
// put back across midnight) falls wholly on its start's day.
//
// Time carried from before the ledger kept stretches has no day: it is in no report of days,
// and the report says how much there is. A stretch whose action was deleted still counts, in a
// group of its own. Every stretch counts, also those before a reset of the action's time
// (Stopped): they still say where the time went.

// The context the core marks the report's texts in, for the windows to translate them in.
inline constexpr const char* kReportTextContext = "TimeReport";

// A calendar day on the user's clock: days since 1970-01-01.
using LocalDay = int64_t;

LocalDay day_of_local_seconds(int64_t local_seconds);
// The day of a date-time of the program.
LocalDay day_of(double when);
// The Monday of the day's week: weeks run from Monday to Sunday, as everywhere in the program.
LocalDay monday_of(LocalDay day);

struct CivilDate {
  int year = 1970;
  unsigned month = 1;  // 1 to 12
  unsigned day = 1;    // 1 to 31
};
CivilDate civil_date(LocalDay day);
// The day of a date; the date must be a real one.
LocalDay day_of_civil(const CivilDate& date);
// "YYYY-MM-DD".
std::string iso_date(LocalDay day);
// The local time with its offset, "YYYY-MM-DDThh:mm:ss+hh:mm" (ISO 8601).
std::string iso_date_time(CxZonedTime t);

// The days of a report, both included.
struct DayRange {
  LocalDay first = 0;
  LocalDay last = 0;

  bool holds(LocalDay day) const { return day >= first && day <= last; }
  int64_t days() const { return last - first + 1; }
  bool operator==(const DayRange&) const = default;
};

// The ranges the user picks by name, around today.
enum class RangeChoice { Today, ThisWeek, LastWeek, ThisMonth };
DayRange range_of(RangeChoice choice, LocalDay today);

enum class Grouping { Action, Project, Context, Day };

// What a row of a report (or a series of its chart) stands for.
enum class RowKind {
  Record,         // an action, a project or a context, by its name
  NoProject,      // the actions of no project
  NoContext,      // the actions of no context
  DeletedAction,  // the stretches of actions that were deleted
  Day,            // a day, by its date
  Others,         // a chart's groups beyond those it shows one by one
};

struct ReportRow {
  RowKind kind = RowKind::Record;
  int64_t key = 0;      // the record's identifier, or the day
  std::string name;     // a record's name, as its store holds it (Windows-1252)
  int64_t seconds = 0;  // in the range
  // By action: its estimate, and every second of its stretches, in the range or not, carried
  // time included.
  int32_t estimate_minutes = 0;
  int64_t all_seconds = 0;

  bool same_group(const ReportRow& other) const { return kind == other.kind && key == other.key; }
};

// What a report reads: the ledger's stretches and the records they belong to.
struct ReportSources {
  std::span<const Stretch> stretches;
  const ZorvoActionMgr& actions;
  const ZorvoProjectMgr& projects;
  const ZorvoCtxMgr& contexts;
};

struct TimeReport {
  Grouping grouping = Grouping::Project;
  DayRange range;
  // A row for each group with time in the range: days in their order, the other groups with
  // the most time first.
  std::vector<ReportRow> rows;
  int64_t total_seconds = 0;
  // Time from before the ledger: it has no day, and is in no row and not in the total.
  int64_t carried_seconds = 0;
};

TimeReport build_report(const ReportSources& sources, DayRange range, Grouping grouping);

// Hours per day of a range, stacked by project or by context: a series for each group with time
// in the range, the most time first, at most `most` of them; the groups beyond are one more
// series (Others).
struct DayChart {
  struct Series {
    ReportRow group;               // its seconds: in the whole range
    std::vector<int64_t> seconds;  // each day's, from the range's first day on
  };
  DayRange range;
  std::vector<Series> series;
};

DayChart build_day_chart(const ReportSources& sources, DayRange range, Grouping stack_by,
                         std::size_t most);
