/*
 * Checks how a time report is built from stretches of work: the days each range choice covers, day
 * numbers and their ISO text, and how a stretch's counted seconds are shared among the days it
 * touches. It also checks the totals for each grouping and the table and day chart made from them.
 * The fixture holds in-memory action, project and context stores and a vector of stretches.
 * sources() bundles them for build_report, and rows() reduces each report row to its label and
 * seconds. at() builds a moment from a local day, a clock time and a UTC offset, so the two ends
 * of a stretch can carry different offsets. GroupedReportTest adds one fixed week of work that
 * several tests share.
 */
#include "stores/TimeReport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "stores/ReportTable.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "stores/ZorvoProjectMgr.h"

namespace {

// Offsets east of UTC in seconds: one hour and two hours.
constexpr int32_t kCet = 3600;
constexpr int32_t kCest = 7200;

LocalDay date(int year, unsigned month, unsigned day) {
  // A LocalDay is a count of days, so tests step through a week with kMonday + 1 and the like.
  return day_of_civil({year, month, day});
}

// 2025-12-08 was a Monday.
const LocalDay kMonday = date(2025, 12, 8);

// A moment by the local clock of `day`, with the clock's offset east of UTC.
CxZonedTime at(LocalDay day, int hour, int minute, int32_t offset = kCet) {
  // Subtracting the offset turns the local clock into UTC: 22:05 at +01:00 on kMonday is 21:05
  // UTC, and iso_date_time gives back "2025-12-08T22:05:00+01:00".
  return {day * 86400 + hour * 3600 + minute * 60 - offset, offset};
}

// Each row of a report: its label and its seconds in the range.
using Rows = std::vector<std::pair<std::string, int64_t>>;

class TimeReportTest : public ::testing::Test {
 protected:
  template <class Store>
  int32_t add(Store& store, const char* name, void (*fill)(typename Store::Record&) = nullptr) {
    auto r = store.create();
    r->name = name;
    if (fill) fill(*r);
    const int32_t id = r->id;
    store.add_copy(r.get());
    return id;
  }
  template <class Store>
  void remove(Store& store, int32_t id) {
    typename Store::Record* gone = nullptr;
    for (auto* r : store.records())
      if (r->id == id) gone = r;
    store.remove(gone);
  }
  int32_t action(const char* name, int32_t project, int32_t context, int32_t estimate = 0) {
    auto a = actions.create();
    a->name = name;
    a->project_id = project;
    a->context_id = context;
    a->estimate_minutes = estimate;
    const int32_t id = a->id;
    actions.add_copy(a.get());
    return id;
  }
  // A stretch of `seconds` counted (all of its length, unless said).
  void stretch(int32_t action_id, CxZonedTime start, CxZonedTime end, int32_t seconds = -1) {
    Stretch s;
    s.id = static_cast<int32_t>(stretches.size()) + 1;
    s.action_id = action_id;
    s.start = start;
    s.end = end;
    // -1 counts the whole UTC length; a smaller count models time that was not counted, such as a
    // machine asleep.
    s.seconds = seconds >= 0 ? seconds : static_cast<int32_t>(end.utc - start.utc);
    stretches.push_back(s);
  }
  // Carried time has no start or end, only seconds and the kCarried flag, like time from before
  // stretches were kept.
  void carried(int32_t action_id, int32_t seconds) {
    Stretch s;
    s.id = static_cast<int32_t>(stretches.size()) + 1;
    s.action_id = action_id;
    s.seconds = seconds;
    s.flags = Stretch::kCarried;
    stretches.push_back(s);
  }
  ReportSources sources() const { return {stretches, actions, projects, contexts}; }
  TimeReport report(DayRange range, Grouping grouping) const {
    return build_report(sources(), range, grouping);
  }
  Rows rows(DayRange range, Grouping grouping) const {
    Rows found;
    for (const ReportRow& r : report(range, grouping).rows)
      found.emplace_back(row_label(r), r.seconds);
    return found;
  }

  ZorvoActionMgr actions;
  ZorvoProjectMgr projects;
  ZorvoCtxMgr contexts;
  std::vector<Stretch> stretches;
};

// Weeks run Monday to Sunday, last week is the seven days before, and a month runs from its first
// day to its last. For 2025-12-31, a Wednesday, the week runs from 29 December to 4 January across
// the year's end, while the month stays December.
TEST_F(TimeReportTest, RangesRunMondayToSundayAndOverYearAndMonthEnds) {
  const struct {
    LocalDay today;
    DayRange week, last_week, month;
  } cases[] = {
      // A Wednesday, a Monday and a Sunday of one week.
      {date(2025, 12, 10),
       {kMonday, date(2025, 12, 14)},
       {date(2025, 12, 1), date(2025, 12, 7)},
       {date(2025, 12, 1), date(2025, 12, 31)}},
      {kMonday,
       {kMonday, date(2025, 12, 14)},
       {date(2025, 12, 1), date(2025, 12, 7)},
       {date(2025, 12, 1), date(2025, 12, 31)}},
      {date(2025, 12, 14),
       {kMonday, date(2025, 12, 14)},
       {date(2025, 12, 1), date(2025, 12, 7)},
       {date(2025, 12, 1), date(2025, 12, 31)}},
      // The year's last day and the next one: one week across the two years.
      {date(2025, 12, 31),
       {date(2025, 12, 29), date(2026, 1, 4)},
       {date(2025, 12, 22), date(2025, 12, 28)},
       {date(2025, 12, 1), date(2025, 12, 31)}},
      {date(2026, 1, 1),
       {date(2025, 12, 29), date(2026, 1, 4)},
       {date(2025, 12, 22), date(2025, 12, 28)},
       {date(2026, 1, 1), date(2026, 1, 31)}},
      // A month's first day on a Saturday; a leap February.
      {date(2025, 3, 1),
       {date(2025, 2, 24), date(2025, 3, 2)},
       {date(2025, 2, 17), date(2025, 2, 23)},
       {date(2025, 3, 1), date(2025, 3, 31)}},
      {date(2028, 2, 29),
       {date(2028, 2, 28), date(2028, 3, 5)},
       {date(2028, 2, 21), date(2028, 2, 27)},
       {date(2028, 2, 1), date(2028, 2, 29)}},
  };
  for (const auto& c : cases) {
    // Names the failing case by its date.
    SCOPED_TRACE(iso_date(c.today));
    EXPECT_EQ(range_of(RangeChoice::Today, c.today), (DayRange{c.today, c.today}));
    EXPECT_EQ(range_of(RangeChoice::ThisWeek, c.today), c.week);
    EXPECT_EQ(range_of(RangeChoice::LastWeek, c.today), c.last_week);
    EXPECT_EQ(range_of(RangeChoice::ThisMonth, c.today), c.month);
  }
}

TEST_F(TimeReportTest, DaysAreThoseOfTheProgramsDatesAndTheirTexts) {
  // 46000 is 2025-12-09 as a date-time of the program, midnight to midnight.
  EXPECT_EQ(day_of(46000.0), date(2025, 12, 9));
  // The fraction is the time of day: 46000.99998 is still the 9th, and 45999.99998, just before
  // midnight, is the 8th.
  EXPECT_EQ(day_of(46000.99998), date(2025, 12, 9));
  EXPECT_EQ(day_of(45999.99998), date(2025, 12, 8));
  EXPECT_EQ(iso_date(date(2025, 12, 9)), "2025-12-09");
  // A date before 1970 still prints as itself.
  EXPECT_EQ(iso_date(date(1969, 12, 31)), "1969-12-31");
  EXPECT_EQ(civil_date(date(2028, 2, 29)).day, 29u);
  EXPECT_EQ(iso_date_time(at(kMonday, 22, 5, kCet)), "2025-12-08T22:05:00+01:00");
  EXPECT_EQ(iso_date_time(at(kMonday, 0, 0, -5 * 3600)), "2025-12-08T00:00:00-05:00");
  // 19800 seconds is five and a half hours, printed as +05:30.
  EXPECT_EQ(iso_date_time(at(kMonday, 23, 59, 19800)), "2025-12-08T23:59:00+05:30");
}

// Counted seconds are shared among the days a stretch touches in proportion to its real time on
// each, with an odd second going to the later day. For example, 3601 seconds over one hour on each
// side gives 1800 and 1801.
TEST_F(TimeReportTest, AStretchAcrossMidnightIsSharedByTheClock) {
  const int32_t a = action("Write the report", 0, 0);
  const LocalDay tue = kMonday + 1, wed = kMonday + 2;
  const struct {
    const char* what;
    CxZonedTime start, end;
    int32_t seconds;
    Rows by_day;
  } cases[] = {
      {"two hours each side",
       at(kMonday, 22, 0),
       at(tue, 2, 0),
       14400,
       {{"2025-12-08", 7200}, {"2025-12-09", 7200}}},
      // Seconds the machine slept are not counted: the counted ones are shared alike.
      {"asleep for part of it",
       at(kMonday, 22, 0),
       at(tue, 2, 0),
       10000,
       {{"2025-12-08", 5000}, {"2025-12-09", 5000}}},
      {"an odd second goes to the later day",
       at(kMonday, 23, 0),
       at(tue, 1, 0),
       3601,
       {{"2025-12-08", 1800}, {"2025-12-09", 1801}}},
      {"a whole day between",
       at(kMonday, 23, 0),
       at(wed, 1, 0),
       26 * 3600,
       {{"2025-12-08", 3600}, {"2025-12-09", 86400}, {"2025-12-10", 3600}}},
      {"ending at midnight", at(kMonday, 23, 0), at(tue, 0, 0), 3600, {{"2025-12-08", 3600}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stretches.clear();
    stretch(a, c.start, c.end, c.seconds);
    // The week holds every day each case touches, so these rows show the whole split.
    EXPECT_EQ(rows({kMonday, kMonday + 6}, Grouping::Day), c.by_day);
    int64_t total = 0;
    for (const auto& [day, seconds] : c.by_day) total += seconds;
    // The Action total equals the sum of the day rows, so sharing neither loses nor adds seconds.
    EXPECT_EQ(report({kMonday, kMonday + 6}, Grouping::Action).total_seconds, total);
  }
  // A range that holds only part of a stretch has only that part.
  stretches.clear();
  stretch(a, at(kMonday, 23, 0), at(wed, 1, 0));
  // Tuesday alone gets its 86400 of the 26-hour stretch. Wednesday onward gets the last hour,
  // under No Project because the action has project 0.
  EXPECT_EQ(rows({tue, tue}, Grouping::Action), (Rows{{"Write the report", 86400}}));
  EXPECT_EQ(rows({wed, wed + 3}, Grouping::Project), (Rows{{"No Project", 3600}}));
}

TEST_F(TimeReportTest, AcrossADaylightSavingChangeTheDatesComeFromTheKeptOffsets) {
  const int32_t a = action("Write the report", 0, 0);
  // The cases use December days with offsets chosen freely; only the offset kept with each end
  // decides the dates.
  const LocalDay sun = kMonday - 1;
  const struct {
    const char* what;
    CxZonedTime start, end;
    Rows by_day;
  } cases[] = {
      // 01:00 winter time to 04:00 summer time is two real hours, all on one day.
      {"clocks go forward inside a day",
       at(sun, 1, 0, kCet),
       at(sun, 4, 0, kCest),
       {{"2025-12-07", 7200}}},
      // 22:00 +01:00 to 02:00 +02:00 is three real hours; midnight by the start's clock comes
      // after two of them.
      {"clocks go forward across midnight",
       at(sun, 22, 0, kCet),
       at(kMonday, 2, 0, kCest),
       {{"2025-12-07", 7200}, {"2025-12-08", 3600}}},
      // 23:30 +02:00 to 00:30 +01:00 is two real hours; midnight by the start's clock comes
      // after half an hour.
      {"clocks go back across midnight",
       at(sun, 23, 30, kCest),
       at(kMonday, 0, 30, kCet),
       {{"2025-12-07", 1800}, {"2025-12-08", 5400}}},
      // Ten real minutes from 23:30 +00:00 to 01:40 +02:00: the clock skipped the midnight.
      {"the clock jumps over midnight",
       at(sun, 23, 30, 0),
       at(kMonday, 1, 40, kCest),
       {{"2025-12-07", 600}}},
      // A journey west across midnight: the end's date comes before the start's.
      {"the end's day before the start's",
       at(kMonday, 0, 30, kCest),
       at(sun, 23, 45, -3600),
       {{"2025-12-08", 8100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stretches.clear();
    // Without a count, the whole real length is shared. In the last case, 00:30 +02:00 is 22:30
    // UTC and 23:45 -01:00 is 00:45 UTC, giving 8100 seconds, all on the start's date.
    stretch(a, c.start, c.end);
    // Six days either side of Sunday covers every date these cases can land on.
    EXPECT_EQ(rows({sun - 6, sun + 6}, Grouping::Day), c.by_day);
  }
}

// A week of work over two projects, two contexts, an action with neither, a deleted action and
// time from before the ledger.
class GroupedReportTest : public TimeReportTest {
 protected:
  // In the week: tiles 3600 + 2700, sink 1800, flights 7200, fence 1200 and the deleted action
  // 900, which makes 17400 seconds. The last-week hour and the 600 carried seconds fall outside
  // the week's rows.
  void SetUp() override {
    kitchen = add(projects, "Kitchen");
    holiday = add(projects, "Holiday");
    calls = add(contexts, "@Calls");
    office = add(contexts, "@Office");
    tiles = action("Choose the tiles", kitchen, calls, 120);
    sink = action("Order the sink", kitchen, office);
    flights = action("Compare flights", holiday, 0, 30);
    fence = action("Reply about the fence", 0, calls);
    stretch(tiles, at(kMonday, 9, 0), at(kMonday, 10, 0));             // 1 h
    stretch(sink, at(kMonday, 10, 0), at(kMonday, 10, 30));            // 30 min
    stretch(tiles, at(kMonday + 2, 14, 0), at(kMonday + 2, 14, 45));   // 45 min
    stretch(flights, at(kMonday + 1, 20, 0), at(kMonday + 1, 22, 0));  // 2 h
    stretch(fence, at(kMonday + 4, 8, 0), at(kMonday + 4, 8, 20));     // 20 min
    stretch(9999, at(kMonday + 3, 16, 0), at(kMonday + 3, 16, 15));    // 15 min, deleted action
    stretch(flights, at(kMonday - 3, 12, 0), at(kMonday - 3, 13, 0));  // last week
    carried(tiles, 600);
  }

  int32_t kitchen = 0, holiday = 0, calls = 0, office = 0;
  int32_t tiles = 0, sink = 0, flights = 0, fence = 0;
  const DayRange week{kMonday, kMonday + 6};
};

TEST_F(GroupedReportTest, EachGroupingAddsUpTheWeek) {
  const struct {
    Grouping grouping;
    Rows rows;
  } cases[] = {
      {Grouping::Action,
       {{"Compare flights", 7200},
        {"Choose the tiles", 6300},
        {"Order the sink", 1800},
        {"Reply about the fence", 1200},
        {"(deleted action)", 900}}},
      {Grouping::Project,
       {{"Kitchen", 8100}, {"Holiday", 7200}, {"No Project", 1200}, {"(deleted action)", 900}}},
      {Grouping::Context,
       {{"@Calls", 7500}, {"Not Specified", 7200}, {"@Office", 1800}, {"(deleted action)", 900}}},
      {Grouping::Day,
       {{"2025-12-08", 5400},
        {"2025-12-09", 7200},
        {"2025-12-10", 2700},
        {"2025-12-11", 900},
        {"2025-12-12", 1200}}},
  };
  // Kitchen is tiles 6300 plus sink 1800, which is 8100, and @Calls is tiles 6300 plus fence 1200,
  // which is 7500. Day rows follow the date, and the other groupings here come largest first.
  for (const auto& c : cases) {
    SCOPED_TRACE(group_title(c.grouping));
    const TimeReport r = report(week, c.grouping);
    EXPECT_EQ(rows(week, c.grouping), c.rows);
    EXPECT_EQ(r.total_seconds, 17400);
    // Carried time has no day: it is in no row, and the report says how much there is.
    EXPECT_EQ(r.carried_seconds, 600);
    // 17400 seconds is 4 hours 50 minutes, and 17400 / 3600 = 4.833 prints as 4.83.
    EXPECT_EQ(total_line(r), "Total: 4:50 (4.83 hours)");
    EXPECT_EQ(carried_note(r),
              "Time spent before the program kept the stretches of work (0:10) has no day and is "
              "not in this report.");
  }
}

// With Holiday gone, flights' 7200 joins fence's 1200 under No Project, making 8400. With @Office
// gone, sink's 1800 joins flights' 7200 under Not Specified, making 9000.
TEST_F(GroupedReportTest, AProjectOrContextThatIsGoneCountsAsNone) {
  remove(projects, holiday);
  remove(contexts, office);
  EXPECT_EQ(rows(week, Grouping::Project),
            (Rows{{"No Project", 8400}, {"Kitchen", 8100}, {"(deleted action)", 900}}));
  EXPECT_EQ(rows(week, Grouping::Context),
            (Rows{{"Not Specified", 9000}, {"@Calls", 7500}, {"(deleted action)", 900}}));
}

TEST_F(GroupedReportTest, AnActionsEstimateAgainstItsTimeInTheRangeAndInAll) {
  const TimeReport r = report(week, Grouping::Action);
  const ReportTable table = report_table(r);
  const std::vector<std::string> header{"Action",   "Time",         "Hours",
                                        "Estimate", "Spent in All", "Of Estimate"};
  EXPECT_EQ(table.header, header);
  // Of Estimate divides all time, carried included, by the estimate, so 115 of 120 minutes is
  // 95.8%, shown as 96%. Actions without an estimate leave both estimate cells empty.
  const std::vector<std::vector<std::string>> expected{
      // 2 h in the range, 3 h in all against 30 minutes.
      {"Compare flights", "2:00", "2.00", "0:30", "3:00", "600%"},
      // 1:45 in the range; with the carried ten minutes 1:55 of two hours.
      {"Choose the tiles", "1:45", "1.75", "2:00", "1:55", "96%"},
      {"Order the sink", "0:30", "0.50", "", "0:30", ""},
      {"Reply about the fence", "0:20", "0.33", "", "0:20", ""},
      {"(deleted action)", "0:15", "0.25", "", "0:15", ""},
      {"Total", "4:50", "4.83", "", "", ""},
  };
  EXPECT_EQ(table.rows, expected);
  // The title names the range by its first and last ISO dates.
  EXPECT_EQ(table.title, "Where the time went, 2025-12-08 to 2025-12-14");
}

TEST_F(TimeReportTest, AnEmptyLedgerHasNoRows) {
  for (Grouping g : {Grouping::Action, Grouping::Project, Grouping::Context, Grouping::Day}) {
    const TimeReport r = report({kMonday, kMonday + 6}, g);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.total_seconds, 0);
  }
  EXPECT_TRUE(
      build_day_chart(sources(), {kMonday, kMonday + 6}, Grouping::Project, 8).series.empty());
}

TEST_F(GroupedReportTest, ARangeWithoutWorkHasNoRows) {
  const TimeReport r = report({kMonday + 30, kMonday + 36}, Grouping::Day);
  EXPECT_TRUE(r.rows.empty());
  EXPECT_EQ(r.total_seconds, 0);
  // With no work the table still has its Total row, here with three cells: label, time and hours.
  EXPECT_EQ(report_table(r).rows,
            (std::vector<std::vector<std::string>>{{"Total", "0:00", "0.00"}}));
}

TEST_F(GroupedReportTest, TheChartStacksEachDaysHoursByProject) {
  // 8 is how many groups are shown one by one, so all four projects fit. Each series holds one
  // value per day of the range, Monday first: Kitchen's Monday is 3600 + 1800 = 5400 and its
  // Wednesday 2700.
  const DayChart chart = build_day_chart(sources(), week, Grouping::Project, 8);
  ASSERT_EQ(chart.series.size(), 4u);
  const std::vector<int64_t> kitchen_days{5400, 0, 2700, 0, 0, 0, 0};
  const std::vector<int64_t> holiday_days{0, 7200, 0, 0, 0, 0, 0};
  EXPECT_EQ(row_label(chart.series[0].group), "Kitchen");
  EXPECT_EQ(chart.series[0].seconds, kitchen_days);
  EXPECT_EQ(chart.series[1].seconds, holiday_days);
  EXPECT_EQ(row_label(chart.series[2].group), "No Project");
  EXPECT_EQ(row_label(chart.series[3].group), "(deleted action)");

  // Beyond the groups it shows one by one, the others are one series.
  const DayChart two = build_day_chart(sources(), week, Grouping::Context, 2);
  // With only two shown, @Office's 1800 on Monday and the deleted action's 900 on Thursday make up
  // Others, 2700 in all.
  ASSERT_EQ(two.series.size(), 3u);
  EXPECT_EQ(row_label(two.series[0].group), "@Calls");
  EXPECT_EQ(row_label(two.series[1].group), "Not Specified");
  EXPECT_EQ(row_label(two.series[2].group), "Others");
  EXPECT_EQ(two.series[2].group.seconds, 2700);
  const std::vector<int64_t> others{1800, 0, 0, 900, 0, 0, 0};
  EXPECT_EQ(two.series[2].seconds, others);
}

}  // namespace
