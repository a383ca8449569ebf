#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "stores/TimeReport.h"

// A time report as texts: what the Reports page lists, what its CSV files and the clipboard
// hold, and what the report command prints. All of it is UTF-8. The texts the user reads are
// marked here in kReportTextContext and handed to a translation (the windows' own, which gives
// them back in UTF-8); without one they stay as written here.
using ReportTranslate = std::function<std::string(const char* text)>;

// A length of time as hours and minutes, "h:mm", to the nearest minute ("0:00", "27:05").
std::string hours_minutes(int64_t seconds);
// The same in hours with two decimals and a point, "27.08".
std::string decimal_hours(int64_t seconds);
// What a row is called: a record's name, the day's date, or what stands for the records that
// have none ("No Project", "(deleted action)").
std::string row_label(const ReportRow& row, const ReportTranslate& translate = {});
// The title of the column of the groups: "Action", "Project", "Context" or "Day".
std::string group_title(Grouping grouping, const ReportTranslate& translate = {});
// By action: how much of the estimate the time spent on the action, ever, has used ("125%");
// empty for an action with no estimate.
std::string estimate_used(const ReportRow& row);

// The columns of a report's table, in their order. The last three are the actions' alone.
enum ReportColumn {
  kColumnGroup,
  kColumnTime,      // in the range, h:mm
  kColumnHours,     // in the range, decimal hours
  kColumnEstimate,  // h:mm
  kColumnAll,       // every stretch of the action, h:mm
  kColumnUsed,      // the share of the estimate that took
  kReportColumns
};
// How many columns a report by that grouping has.
int report_columns(Grouping grouping);
// A column's title, translated.
std::string column_title(Grouping grouping, int column, const ReportTranslate& translate = {});

struct ReportTable {
  std::string title;  // the days it covers and its grouping, for a printed report
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // the report's rows, then the total's
  std::string note;                            // time that has no day; empty when none
};

ReportTable report_table(const TimeReport& report, const ReportTranslate& translate = {});
// The line under the report: its total.
std::string total_line(const TimeReport& report, const ReportTranslate& translate = {});
// The note about carried time (from before the ledger), which no range of days holds; empty when
// there is none.
std::string carried_note(const TimeReport& report, const ReportTranslate& translate = {});

// The table as CSV: the header, the rows and the total (RFC 4180).
std::string csv_of(const ReportTable& table);
// The table as tab-separated lines, as a spreadsheet takes it from the clipboard: a tab or a line
// break inside a text becomes a blank.
std::string tab_separated(const ReportTable& table);
// The table as a printed report: its title, then the columns aligned (numbers to the right),
// then its note.
std::string aligned_text(const ReportTable& table);

// Every stretch of the ledger as CSV: its action, project and context, start and end (local
// time with its offset, ISO 8601; none for carried time), seconds, and whether it is carried
// time; ordered by start, carried time first.
std::string stretches_csv(const ReportSources& sources, const ReportTranslate& translate = {});
