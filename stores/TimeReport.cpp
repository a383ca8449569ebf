/*
 * Builds time reports and day charts from the ledger's stretches. It turns local seconds and civil
 * dates into day numbers using floor division and the std::chrono calendar, and spreads each
 * stretch's counted seconds over the days it spans in proportion to its UTC length. build_report
 * either sums those shares per day into a vector covering only the days that have stretches, or
 * adds them into ReportGroups by action, project or context. build_day_chart fills a per-day
 * vector for each group and folds the groups after `most` into one Others series. Carried
 * stretches are never spread over days.
 */
#include "stores/TimeReport.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>

#include "stores/ReportGroups.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "stores/ZorvoProjectMgr.h"

namespace {

constexpr int64_t kDaySeconds = 86400;

int64_t floor_div(int64_t a, int64_t b) {
  // C++ division truncates toward zero, so one is taken off when there is a remainder and the
  // signs differ: floor_div(-1, 86400) is 0 - 1 = -1, which puts the second before local midnight
  // of 1970-01-01 on day -1.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// seconds * part / whole, rounded down, where the product would overflow too; part lies in
// [0, whole] and whole is above 0.
int64_t scaled(int64_t seconds, int64_t part, int64_t whole) {
  // The product fits in int64_t only when part is at most INT64_MAX / seconds; otherwise the long
  // double path gives the quotient without overflowing.
  if (seconds == 0 || part <= INT64_MAX / seconds) return seconds * part / whole;
  return static_cast<int64_t>(static_cast<long double>(seconds) * static_cast<long double>(part) /
                              static_cast<long double>(whole));
}

LocalDay start_day(const Stretch& s) {
  return day_of_local_seconds(s.start.local());
}

LocalDay end_day(const Stretch& s) {
  return day_of_local_seconds(s.end.local());
}

// Calls share(day, seconds) for each day of `range` that the stretch's counted seconds fall on,
// by the rule at the top of the header. The shares are differences of the running proportion,
// so that the days of a stretch add up to its seconds exactly.
template <class F>
void spread(const Stretch& s, const DayRange& range, F&& share) {
  const LocalDay first = start_day(s);
  const LocalDay last = end_day(s);
  const int64_t length = s.end.utc - s.start.utc;
  // A zero or negative length, or an end day not after the start day (the clock put back across
  // midnight), gives every counted second to the start day, and only when the range holds that
  // day.
  if (last <= first || length <= 0) {
    if (range.holds(first)) share(first, s.seconds);
    return;
  }
  // A midnight as seconds after the start, placed by the start's offset.
  auto midnight = [&](LocalDay day) {
    // Local midnight of `day` is day * 86400; subtracting the start's offset gives UTC, and
    // subtracting the start gives seconds into the stretch. With offset 3600 and a start at local
    // 23:00, midnight(day + 1) is 3600. The clamp makes a midnight skipped by the clock give an
    // empty share.
    return std::clamp(day * kDaySeconds - s.start.offset - s.start.utc, int64_t{0}, length);
  };
  const LocalDay from = std::max(first, range.first);
  const LocalDay to = std::min(last, range.last);
  for (LocalDay day = from; day <= to; ++day) {
    const int64_t begin = day == first ? 0 : midnight(day);
    const int64_t end = day == last ? length : midnight(day + 1);
    // The running proportion keeps the sum exact. With 101 seconds, length 3 and midnight at 1,
    // the first day gets 33 and the second gets 101 - 33 = 68.
    share(day, scaled(s.seconds, end, length) - scaled(s.seconds, begin, length));
  }
}

// The days of `range` any stretch falls on lie within this; so much need counting by day.
DayRange days_with_stretches(std::span<const Stretch> stretches, const DayRange& range) {
  // These sentinels let the first uncarried stretch set both bounds; if none remain, lo stays
  // above hi.
  LocalDay lo = INT64_MAX;
  LocalDay hi = INT64_MIN;
  for (const Stretch& s : stretches) {
    if (s.carried()) continue;
    const LocalDay first = start_day(s);
    lo = std::min(lo, first);
    // The end day is compared with hi separately from the start, because it can come before the
    // start day.
    hi = std::max({hi, first, end_day(s)});
  }
  // An empty range has last = first - 1, so days() is 0.
  if (lo > hi) return {range.first, range.first - 1};  // none: no day
  return {std::max(lo, range.first), std::min(hi, range.last)};
}

void report_by_day(const ReportSources& sources, TimeReport& report) {
  const DayRange days = days_with_stretches(sources.stretches, report.range);
  // The vector covers only the days with stretches, not the whole report range. The std::max keeps
  // its size at 0 when the range and the stretches do not overlap.
  std::vector<int64_t> seconds(static_cast<std::size_t>(std::max<int64_t>(0, days.days())));
  for (const Stretch& s : sources.stretches) {
    if (s.carried()) {
      report.carried_seconds += s.seconds;
      continue;
    }
    spread(s, days, [&](LocalDay day, int64_t share) {
      seconds[static_cast<std::size_t>(day - days.first)] += share;
    });
  }
  // Days whose total is not above zero get no row; the other rows come out in day order.
  for (std::size_t i = 0; i < seconds.size(); ++i)
    if (seconds[i] > 0)
      report.rows.push_back(
          {RowKind::Day, days.first + static_cast<int64_t>(i), {}, seconds[i], 0, 0});
}

}  // namespace

LocalDay day_of_local_seconds(int64_t local_seconds) {
  return floor_div(local_seconds, kDaySeconds);
}

LocalDay day_of(double when) {
  return day_of_local_seconds(local_seconds_of_ole(when));
}

LocalDay monday_of(LocalDay day) {
  // 1970-01-01 was a Thursday, the fourth day of its week.
  return day - (day + 3 - floor_div(day + 3, 7) * 7);
}

CivilDate civil_date(LocalDay day) {
  using namespace std::chrono;
  const year_month_day ymd{sys_days{days{day}}};
  return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
          static_cast<unsigned>(ymd.day())};
}

LocalDay day_of_civil(const CivilDate& date) {
  using namespace std::chrono;
  // std::chrono handles month lengths and leap years, so Feb 29 is a day only in leap years.
  return sys_days{year{date.year} / month{date.month} / day{date.day}}.time_since_epoch().count();
}

std::string iso_date(LocalDay day) {
  const CivilDate d = civil_date(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", d.year, d.month, d.day);
  return text;
}

std::string iso_date_time(CxZonedTime t) {
  const int64_t local = t.local();
  const LocalDay day = day_of_local_seconds(local);
  // Because the day is floored, the second of the day lies in [0, 86400) even before 1970.
  const int64_t second = local - day * kDaySeconds;
  // The offset is made absolute and its sign printed on its own, so -5400 seconds prints as
  // "-01:30".
  const int32_t offset_minutes = (t.offset < 0 ? -t.offset : t.offset) / 60;
  char time[48];
  std::snprintf(time, sizeof time, "T%02d:%02d:%02d%c%02d:%02d", static_cast<int>(second / 3600),
                static_cast<int>(second % 3600 / 60), static_cast<int>(second % 60),
                t.offset < 0 ? '-' : '+', offset_minutes / 60, offset_minutes % 60);
  return iso_date(day) + time;
}

DayRange range_of(RangeChoice choice, LocalDay today) {
  const LocalDay monday = monday_of(today);
  switch (choice) {
    case RangeChoice::Today:
      break;
    case RangeChoice::ThisWeek:
      return {monday, monday + 6};
    case RangeChoice::LastWeek:
      return {monday - 7, monday - 1};
    case RangeChoice::ThisMonth: {
      const CivilDate d = civil_date(today);
      const CivilDate next =
          d.month == 12 ? CivilDate{d.year + 1, 1, 1} : CivilDate{d.year, d.month + 1, 1};
      return {day_of_civil({d.year, d.month, 1}), day_of_civil(next) - 1};
    }
  }
  return {today, today};
}

TimeReport build_report(const ReportSources& sources, DayRange range, Grouping grouping) {
  TimeReport report;
  report.grouping = grouping;
  report.range = range;
  if (grouping == Grouping::Day) {
    report_by_day(sources, report);
  } else {
    ReportGroups groups(sources, grouping);
    for (const Stretch& s : sources.stretches) {
      ReportGroup& g = groups.of_action(s.action_id);
      // all_seconds takes every second of the stretch, carried time and time outside the range
      // included; g.seconds takes only the shares inside the range.
      g.all_seconds += s.seconds;
      if (s.carried())
        report.carried_seconds += s.seconds;
      else
        spread(s, range, [&g](LocalDay, int64_t share) { g.seconds += share; });
    }
    for (const ReportGroup* g : groups.with_time()) report.rows.push_back(g->row());
  }
  // The total sums the rows, so carried time stays out of it.
  for (const ReportRow& row : report.rows) report.total_seconds += row.seconds;
  return report;
}

DayChart build_day_chart(const ReportSources& sources, DayRange range, Grouping stack_by,
                         std::size_t most) {
  DayChart chart;
  chart.range = range;
  const auto days = static_cast<std::size_t>(std::max<int64_t>(0, range.days()));
  ReportGroups groups(sources, stack_by);
  for (const Stretch& s : sources.stretches) {
    if (s.carried()) continue;
    ReportGroup& g = groups.of_action(s.action_id);
    spread(s, range, [&](LocalDay day, int64_t share) {
      // A group's day vector is allocated at its first share, so it exists for every group that
      // got time in the range.
      if (g.days.empty()) g.days.assign(days, 0);
      g.days[static_cast<std::size_t>(day - range.first)] += share;
      g.seconds += share;
    });
  }
  for (const ReportGroup* g : groups.with_time()) {
    // Once `most` series exist, the next group creates Others and then falls through to the check
    // below, which adds it there, as it does for every later group. With most = 0, every group
    // goes into Others.
    if (chart.series.size() == most) {
      DayChart::Series& others = chart.series.emplace_back();
      others.group.kind = RowKind::Others;
      others.seconds.assign(days, 0);
    }
    if (chart.series.size() > most) {
      DayChart::Series& others = chart.series.back();
      others.group.seconds += g->seconds;
      for (std::size_t i = 0; i < days; ++i) others.seconds[i] += g->days[i];
      continue;
    }
    chart.series.push_back({g->row(), g->days});
  }
  return chart;
}
