/*
 * Checks the CSV helpers and the report texts built on them. csv::field quotes only text with a
 * comma, a quote, CR or LF, and doubles inner quotes; csv::row joins fields with commas and ends
 * with CRLF. Store texts in CP1252 become UTF-8, and durations print as rounded hours and minutes
 * and as hundredths of an hour. The ReportCsvTest fixture builds one week of stretches. Its report
 * is checked as CSV, as aligned text, as tabs and through a translation function.
 */
#include "stores/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/misc/CxCodePage.h"
#include "stores/ReportTable.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "stores/ZorvoProjectMgr.h"

namespace {

TEST(CsvTest, AFieldIsQuotedOnlyWhenItMustBe) {
  const struct {
    std::string text, field;
  } cases[] = {
      {"Kitchen", "Kitchen"},
      {"", ""},
      {" spaces stay ", " spaces stay "},
      {"Tiles, grout", "\"Tiles, grout\""},
      {"The \"big\" one", "\"The \"\"big\"\" one\""},
      {"\"", "\"\"\"\""},
      {"first\nsecond", "\"first\nsecond\""},
      {"first\r\nsecond", "\"first\r\nsecond\""},
      {"a\rb", "\"a\rb\""},
      {"semi;colon\ttab", "semi;colon\ttab"},
  };
  for (const auto& c : cases) EXPECT_EQ(csv::field(c.text), c.field) << c.text;
  const std::vector<std::string> row{"a", "b,c", "", "d\"e"};
  EXPECT_EQ(csv::row(row), "a,\"b,c\",,\"d\"\"e\"\r\n");
  EXPECT_EQ(csv::row(std::vector<std::string>{}), "\r\n");
}

TEST(CsvTest, StoreTextsBecomeUtf8) {
  const struct {
    const char* cp1252;
    const char* utf8;
  } cases[] = {
      {"plain", "plain"},
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\x80 5", "\xE2\x82\xAC 5"},                          // the euro sign
      {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},  // curly quotes
      {"\x8A\x9F\xFF", "\xC5\xA0\xC5\xB8\xC3\xBF"},          // Š Ÿ ÿ
      {"\x81", "\xC2\x81"},  // left undefined by the code page: the control character
  };
  for (const auto& c : cases) EXPECT_EQ(utf8_of_cp1252(c.cp1252), c.utf8) << c.cp1252;
  // And back, as the windows convert what is typed.
  EXPECT_EQ(cp1252_of_unicode(0x20AC), '\x80');
  EXPECT_EQ(cp1252_of_unicode(0xE9), '\xE9');
  EXPECT_EQ(cp1252_of_unicode(0x4E2D), '?');
}

TEST(CsvTest, LengthsOfTimeAsHoursAndMinutesAndDecimalHours) {
  const struct {
    int64_t seconds;
    const char* hours_minutes;
    const char* decimal;
  } cases[] = {
      {0, "0:00", "0.00"},          {29, "0:00", "0.01"},   {30, "0:01", "0.01"},
      {3599, "1:00", "1.00"},       {5400, "1:30", "1.50"}, {1200, "0:20", "0.33"},
      {362340, "100:39", "100.65"},
  };
  // Each column rounds on its own. 29 seconds is under half a minute, so 0:00, yet 29/3600 ≈ 0.008
  // rounds to 0.01. 3599 seconds is 59.98 minutes, so 1:00. 362340 seconds is 100 h 39 min, or
  // 100.65 hours.
  for (const auto& c : cases) {
    EXPECT_EQ(hours_minutes(c.seconds), c.hours_minutes) << c.seconds;
    EXPECT_EQ(decimal_hours(c.seconds), c.decimal) << c.seconds;
  }
}

// The report and the stretches as files for other programs: names with commas, quotes, line
// breaks and letters beyond ASCII.
class ReportCsvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = projects.create();
    p->name = "Kitchen, \"big\" one";
    projects.add_copy(p.get());
    auto c = contexts.create();
    c->name = "@Caf\xE9";
    contexts.add_copy(c.get());
    auto a = actions.create();
    a->name = "Call Sam\r\nabout the tiles";
    a->project_id = p->id;
    a->context_id = c->id;
    a->estimate_minutes = 90;
    actions.add_copy(a.get());
    const LocalDay monday = day_of_civil({2025, 12, 8});
    // One hour of the action from 09:00 to 10:00 local on the Monday. It is stored as UTC with a
    // +1 h offset, so local minus 3600.
    add({1,
         a->id,
         {monday * 86400 + 9 * 3600 - 3600, 3600},
         {monday * 86400 + 10 * 3600 - 3600, 3600},
         3600,
         0});
    // Action 77 is not in the store, so its 1:30 shows as (deleted action) in every column. It
    // runs from 23:00 to 00:30 local at UTC-5, stored as local plus five hours.
    add({2,
         77,
         {monday * 86400 + 23 * 3600 + 5 * 3600, -5 * 3600},
         {monday * 86400 + 24 * 3600 + 5 * 3600 + 1800, -5 * 3600},
         5400,
         0});
    // A carried stretch has no start or end. Its 1200 seconds stay out of the week's rows and show
    // up only in the note as 0:20.
    add({3, a->id, {}, {}, 1200, Stretch::kCarried});
    week = {monday, monday + 6};
  }
  void add(const Stretch& s) { stretches.push_back(s); }
  ReportSources sources() const { return {stretches, actions, projects, contexts}; }

  ZorvoActionMgr actions;
  ZorvoProjectMgr projects;
  ZorvoCtxMgr contexts;
  std::vector<Stretch> stretches;
  DayRange week;
};

TEST_F(ReportCsvTest, TheShownReportAsCsv) {
  const ReportTable table = report_table(build_report(sources(), week, Grouping::Project));
  EXPECT_EQ(csv_of(table),
            "Project,Time,Hours\r\n"
            "(deleted action),1:30,1.50\r\n"
            "\"Kitchen, \"\"big\"\" one\",1:00,1.00\r\n"
            "Total,2:30,2.50\r\n");
  const ReportTable by_action = report_table(build_report(sources(), week, Grouping::Action));
  // Spent in All adds the carried 1200 seconds to the week's 3600, giving 1:20; against the
  // 90-minute estimate, 80/90 rounds to 89%.
  EXPECT_EQ(csv_of(by_action),
            "Action,Time,Hours,Estimate,Spent in All,Of Estimate\r\n"
            "(deleted action),1:30,1.50,,1:30,\r\n"
            "\"Call Sam\r\nabout the tiles\",1:00,1.00,1:30,1:20,89%\r\n"
            "Total,2:30,2.50,,,\r\n");
  const ReportTable by_context = report_table(build_report(sources(), week, Grouping::Context));
  EXPECT_EQ(by_context.rows[1][0], "@Caf\xC3\xA9");
}

TEST_F(ReportCsvTest, EveryStretchAsCsvWithItsOffsets) {
  // The carried stretch comes first, with empty Start and End. The others show local times with
  // their own offsets, and the CRLF in the name stays inside a quoted field.
  EXPECT_EQ(
      stretches_csv(sources()),
      "Action,Project,Context,Start,End,Seconds,Carried\r\n"
      "\"Call Sam\r\nabout the tiles\",\"Kitchen, \"\"big\"\" one\",@Caf\xC3\xA9,,,1200,yes\r\n"
      "\"Call Sam\r\nabout the tiles\",\"Kitchen, \"\"big\"\" one\",@Caf\xC3\xA9,"
      "2025-12-08T09:00:00+01:00,2025-12-08T10:00:00+01:00,3600,no\r\n"
      "(deleted action),(deleted action),(deleted action),"
      "2025-12-08T23:00:00-05:00,2025-12-09T00:30:00-05:00,5400,no\r\n");
}

TEST_F(ReportCsvTest, TheTranslationGivesTheTextsTheUserReads) {
  // The function wraps each text in angle brackets, so the checks can tell which strings went
  // through it.
  const ReportTranslate upper = [](const char* text) { return "<" + std::string(text) + ">"; };
  const TimeReport r = build_report(sources(), week, Grouping::Project);
  const ReportTable table = report_table(r, upper);
  EXPECT_EQ(table.header[0], "<Project>");
  EXPECT_EQ(table.rows[0][0], "<(deleted action)>");
  EXPECT_EQ(table.rows.back()[0], "<Total>");
  EXPECT_EQ(table.title, "<Where the time went, 2025-12-08 to 2025-12-14>");
  EXPECT_EQ(total_line(r, upper), "<Total: 2:30 (2.50 hours)>");
  EXPECT_EQ(table.note,
            "<Time spent before the program kept the stretches of work (0:20) has no "
            "day and is not in this report.>");
}

TEST_F(ReportCsvTest, PrintedAlignedAndAsTabsForTheClipboard) {
  // The first column is padded to its longest entry, the 16 characters of (deleted action), plus
  // two spaces; numbers are right-aligned under their headers.
  const ReportTable table = report_table(build_report(sources(), week, Grouping::Context));
  // "é" takes one column; a line break inside a name is a blank.
  EXPECT_EQ(aligned_text(table),
            "Where the time went, 2025-12-08 to 2025-12-14\n"
            "\n"
            "Context           Time  Hours\n"
            "(deleted action)  1:30   1.50\n"
            "@Caf\xC3\xA9             1:00   1.00\n"
            "Total             2:30   2.50\n"
            "\n"
            "Time spent before the program kept the stretches of work (0:20) has no day and is "
            "not in this report.\n");
  const ReportTable by_action = report_table(build_report(sources(), week, Grouping::Action));
  // CR and LF inside the name each become a blank, hence the two spaces; empty cells still keep
  // their tabs.
  EXPECT_EQ(tab_separated(by_action),
            "Action\tTime\tHours\tEstimate\tSpent in All\tOf Estimate\n"
            "(deleted action)\t1:30\t1.50\t\t1:30\t\n"
            "Call Sam  about the tiles\t1:00\t1.00\t1:30\t1:20\t89%\n"
            "Total\t2:30\t2.50\t\t\t\n");
}

}  // namespace
