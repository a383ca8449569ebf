/*
 * Turns a TimeReport into texts: it formats durations as h:mm and as decimal hours, names rows and
 * columns through an optional translation, and builds a ReportTable of header, rows and a total
 * row, which csv_of, tab_separated and aligned_text then render. report_table uses report_columns,
 * column_title, row_label and the two duration formatters, and then adds total_row and
 * carried_note. The three renderers read only the finished table. stretches_csv works apart from
 * the table: it reads the sources directly and uses three ReportGroups to name each stretch's
 * action, project and context.
 */
#include "stores/ReportTable.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "common/misc/CxCodePage.h"
#include "common/misc/TrNoop.h"
#include "stores/Csv.h"
#include "stores/ReportGroups.h"
#include "stores/ZorvoLedgerMgr.h"

namespace {

// With no translation (an empty std::function), the text is returned as written.
std::string translated(const ReportTranslate& translate, const char* text) {
  return translate ? translate(text) : std::string(text);
}

// `text` with %1, %2, ... replaced by the arguments, in one pass: an argument that holds "%2"
// stays as it is.
std::string filled(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  const int count = static_cast<int>(args.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int n = i + 1 < text.size() ? text[i + 1] - '1' : -1;
    if (text[i] == '%' && n >= 0 && n < count) {
      // Appends the argument and skips its digit, so text inside the argument is never scanned
      // again.
      out += *(args.begin() + n);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Tabs and line breaks become blanks, so each field stays one cell of one line in the
// tab-separated and aligned outputs.
std::string with_blanks_for_breaks(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return text;
}

// Characters, not bytes, of a UTF-8 text: what a terminal's columns hold.
std::size_t width_of(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which means one count per
  // character at its lead byte: "Café" is 5 bytes and width 4.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::vector<std::string> total_row(const TimeReport& report, const ReportTranslate& translate) {
  std::vector<std::string> row{translated(translate, ZORVO_TR_NOOP("TimeReport", "Total")),
                               hours_minutes(report.total_seconds),
                               decimal_hours(report.total_seconds)};
  // Pads with empty strings up to the grouping's column count, so a by-action total has blank
  // Estimate, Spent in All and Of Estimate cells.
  row.resize(static_cast<std::size_t>(report_columns(report.grouping)));
  return row;
}

}  // namespace

std::string hours_minutes(int64_t seconds) {
  // Negative input is clamped to zero, then rounded to the nearest minute. For example, 97500 s
  // gives (97500+30)/60 = 1625 minutes, which prints "27:05".
  const int64_t minutes = (std::max<int64_t>(seconds, 0) + 30) / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return text;
}

std::string decimal_hours(int64_t seconds) {
  // Rounds to the nearest hundredth of an hour: 97500 s gives (9750000+1800)/3600 = 2708, which
  // prints "27.08".
  const int64_t hundredths = (std::max<int64_t>(seconds, 0) * 100 + 1800) / 3600;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                static_cast<long long>(hundredths % 100));
  return text;
}

std::string row_label(const ReportRow& row, const ReportTranslate& translate) {
  switch (row.kind) {
    case RowKind::Record:
      // The record's name is held in the store's code page, and here it is turned into UTF-8 like
      // every other output text.
      return utf8_of_cp1252(row.name);
    case RowKind::NoProject:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "No Project"));
    case RowKind::NoContext:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Not Specified"));
    case RowKind::DeletedAction:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "(deleted action)"));
    case RowKind::Day:
      return iso_date(row.key);
    case RowKind::Others:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Others"));
  }
  // Reached only for a value outside the enum; such a row gets an empty label.
  return {};
}

std::string group_title(Grouping grouping, const ReportTranslate& translate) {
  switch (grouping) {
    case Grouping::Action:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Action"));
    case Grouping::Project:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Project"));
    case Grouping::Context:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Context"));
    case Grouping::Day:
      break;
  }
  // Day, and any value outside the enum, arrives here.
  return translated(translate, ZORVO_TR_NOOP("TimeReport", "Day"));
}

std::string estimate_used(const ReportRow& row) {
  // Returning early for no estimate also avoids a division by zero below. For example, an estimate
  // of 60 min (3600 s) with all_seconds 4500 gives (450000+1800)/3600 = 125, which prints "125%".
  if (row.estimate_minutes <= 0) return {};
  const int64_t estimate = int64_t{row.estimate_minutes} * 60;
  return std::to_string((row.all_seconds * 100 + estimate / 2) / estimate) + "%";
}

int report_columns(Grouping grouping) {
  // By action there are all six columns. Every other grouping stops before kColumnEstimate and so
  // has three: group, time and hours.
  return grouping == Grouping::Action ? kReportColumns : kColumnEstimate;
}

std::string column_title(Grouping grouping, int column, const ReportTranslate& translate) {
  switch (column) {
    case kColumnGroup:
      return group_title(grouping, translate);
    case kColumnTime:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Time"));
    case kColumnHours:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Hours"));
    case kColumnEstimate:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Estimate"));
    case kColumnAll:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Spent in All"));
    // kColumnUsed, and any other number, gets this title.
    default:
      return translated(translate, ZORVO_TR_NOOP("TimeReport", "Of Estimate"));
  }
}

ReportTable report_table(const TimeReport& report, const ReportTranslate& translate) {
  ReportTable table;
  table.title =
      filled(translated(translate, ZORVO_TR_NOOP("TimeReport", "Where the time went, %1 to %2")),
             {iso_date(report.range.first), iso_date(report.range.last)});
  const int columns = report_columns(report.grouping);
  for (int c = 0; c < columns; ++c)
    table.header.push_back(column_title(report.grouping, c, translate));
  // Every row gets the group label and the two range figures. Only by action does it also get the
  // estimate (blank when none), the all-time h:mm and the share used.
  for (const ReportRow& r : report.rows) {
    std::vector<std::string>& row = table.rows.emplace_back();
    row = {row_label(r, translate), hours_minutes(r.seconds), decimal_hours(r.seconds)};
    if (report.grouping == Grouping::Action) {
      row.push_back(r.estimate_minutes > 0 ? hours_minutes(int64_t{r.estimate_minutes} * 60) : "");
      row.push_back(hours_minutes(r.all_seconds));
      row.push_back(estimate_used(r));
    }
  }
  // The total always comes last, after the report's own rows.
  table.rows.push_back(total_row(report, translate));
  table.note = carried_note(report, translate);
  return table;
}

std::string total_line(const TimeReport& report, const ReportTranslate& translate) {
  return filled(translated(translate, ZORVO_TR_NOOP("TimeReport", "Total: %1 (%2 hours)")),
                {hours_minutes(report.total_seconds), decimal_hours(report.total_seconds)});
}

std::string carried_note(const TimeReport& report, const ReportTranslate& translate) {
  // With no carried time the note is empty, and aligned_text then prints nothing under the table.
  if (report.carried_seconds <= 0) return {};
  return filled(translated(translate, ZORVO_TR_NOOP("TimeReport",
                                                    "Time spent before the program kept the "
                                                    "stretches of work (%1) has no day and is not "
                                                    "in this report.")),
                {hours_minutes(report.carried_seconds)});
}

std::string csv_of(const ReportTable& table) {
  // Only the header and the rows (total included) are written; the title and the note are not part
  // of the CSV.
  std::string out = csv::row(table.header);
  for (const auto& row : table.rows) out += csv::row(row);
  return out;
}

std::string tab_separated(const ReportTable& table) {
  std::string out;
  auto line = [&out](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) out += '\t';
      out += with_blanks_for_breaks(fields[i]);
    }
    out += '\n';
  };
  line(table.header);
  for (const auto& row : table.rows) line(row);
  return out;
}

std::string aligned_text(const ReportTable& table) {
  // There is one width per header column. measure and line stop at the shorter of a row and the
  // header, so cells beyond the header's count are dropped. Every row is measured before any is
  // written.
  std::vector<std::size_t> widths(table.header.size(), 0);
  auto measure = [&widths](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size() && i < widths.size(); ++i)
      widths[i] = std::max(widths[i], width_of(with_blanks_for_breaks(fields[i])));
  };
  measure(table.header);
  for (const auto& row : table.rows) measure(row);
  std::string out = table.title + "\n\n";
  auto line = [&](const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size() && i < widths.size(); ++i) {
      const std::string field = with_blanks_for_breaks(fields[i]);
      // widths[i] was measured on the same blanked text, so it is never less than this field's
      // width. The padding counts characters, not bytes.
      const std::string pad(widths[i] - width_of(field), ' ');
      if (i > 0) text += "  ";
      // The group's name to the left, the figures to the right.
      text += i == 0 ? field + pad : pad + field;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text + '\n';
  };
  line(table.header);
  for (const auto& row : table.rows) line(row);
  // The note is added only when there is one, after a blank line.
  if (!table.note.empty()) out += '\n' + table.note + '\n';
  return out;
}

std::string stretches_csv(const ReportSources& sources, const ReportTranslate& translate) {
  std::vector<std::string> header;
  for (const char* title :
       {ZORVO_TR_NOOP("TimeReport", "Action"), ZORVO_TR_NOOP("TimeReport", "Project"),
        ZORVO_TR_NOOP("TimeReport", "Context"), ZORVO_TR_NOOP("TimeReport", "Start"),
        ZORVO_TR_NOOP("TimeReport", "End"), ZORVO_TR_NOOP("TimeReport", "Seconds"),
        ZORVO_TR_NOOP("TimeReport", "Carried")})
    header.push_back(translated(translate, title));
  std::string out = csv::row(header);
  const std::string yes = translated(translate, ZORVO_TR_NOOP("TimeReport", "yes"));
  const std::string no = translated(translate, ZORVO_TR_NOOP("TimeReport", "no"));

  std::vector<const Stretch*> order;
  order.reserve(sources.stretches.size());
  for (const Stretch& s : sources.stretches) order.push_back(&s);
  // Carried stretches come first and compare equal among themselves. The rest are ordered by UTC
  // start. The sort is stable, so ties keep the sources' order.
  std::stable_sort(order.begin(), order.end(), [](const Stretch* a, const Stretch* b) {
    if (a->carried() != b->carried()) return a->carried();
    return !a->carried() && a->start.utc < b->start.utc;
  });
  // Each grouping is built once for the whole export. of_action gives a stretch's group even when
  // its action is gone, and row_label then reads "(deleted action)".
  ReportGroups actions(sources, Grouping::Action);
  ReportGroups projects(sources, Grouping::Project);
  ReportGroups contexts(sources, Grouping::Context);
  std::vector<std::string> fields(header.size());
  for (const Stretch* s : order) {
    fields[0] = row_label(actions.of_action(s->action_id).row(), translate);
    fields[1] = row_label(projects.of_action(s->action_id).row(), translate);
    fields[2] = row_label(contexts.of_action(s->action_id).row(), translate);
    // Carried time has no start or end, so those cells stay empty.
    fields[3] = s->carried() ? std::string() : iso_date_time(s->start);
    fields[4] = s->carried() ? std::string() : iso_date_time(s->end);
    fields[5] = std::to_string(s->seconds);
    fields[6] = s->carried() ? yes : no;
    out += csv::row(fields);
  }
  return out;
}
