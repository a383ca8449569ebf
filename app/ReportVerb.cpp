/*
 * Turns the report command's options into a request in the copy that was started, then runs that
 * request in the copy that holds the data and hands back the printed report. request() rejects bad
 * input before anything is sent: a positional argument, a date that does not parse, --from after
 * --to, or an unknown grouping. It always sends "csv" and "by", and sends the date texts as typed.
 * run() parses the dates again, fills a missing end from its own clock, builds the report from the
 * session's stores and gives the text to `done`. Both look groupings up in kGroupings, so every
 * word request() accepts maps to a grouping in run().
 */
#include "app/ReportVerb.h"

#include <QCommandLineParser>
#include <QDate>
#include <algorithm>
#include <optional>

#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "stores/ReportTable.h"
#include "ui/CoreTexts.h"
#include "ui/DateTimePickers.h"

namespace {

// The words --by accepts and the grouping each stands for; request() checks a word against this
// table and run() maps it through the same table.
const struct {
  const char* word;
  Grouping grouping;
} kGroupings[] = {
    {"action", Grouping::Action},
    {"project", Grouping::Project},
    {"context", Grouping::Context},
    {"day", Grouping::Day},
};

// A date as the command line writes it; none when it is not one.
std::optional<LocalDay> day_of_text(const QString& text) {
  // A text that does not fit the pattern, or names no real day, gives an invalid QDate and so no
  // day.
  const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) return std::nullopt;
  return day_of_date(date);
}

}  // namespace

QString ReportVerb::summary() const {
  return tr(
      "Prints where the time went from --from DATE to --to DATE (YYYY-MM-DD, both included), "
      "grouped --by action, project, context or day, as a table or, with --csv, as CSV. Without "
      "dates: this week; --from alone runs to today, --to alone from the Monday of its week.");
}

void ReportVerb::add_options(QCommandLineParser& parser) const {
  parser.addOption(QCommandLineOption(
      "from", tr("The first day of the report, YYYY-MM-DD (without it: see above)."), "DATE"));
  parser.addOption(QCommandLineOption(
      "to", tr("The last day of the report, YYYY-MM-DD (without it: see above)."), "DATE"));
  parser.addOption(QCommandLineOption(
      "by", tr("What the time is added up by: action, project (without --by), context or day."),
      "GROUP"));
  parser.addOption(QCommandLineOption(
      "csv", tr("Prints CSV (RFC 4180, UTF-8, a header line) instead of a table.")));
}

std::variant<QJsonObject, QString> ReportVerb::request(const QCommandLineParser& parser) const {
  // Only the first stray argument is named in the message.
  if (!parser.positionalArguments().isEmpty())
    return tr("Unexpected argument: %1. Try --help.").arg(parser.positionalArguments().first());
  // "csv" is always present, so run() can read it as a bool without checking for it.
  QJsonObject request{{"verb", "report"}, {"csv", parser.isSet("csv")}};
  // The text is sent as typed, not the parsed day; run() parses it again.
  for (const char* option : {"from", "to"}) {
    if (!parser.isSet(option)) continue;
    const QString text = parser.value(option);
    if (!day_of_text(text))
      return tr("--%1 %2 is not a date: write it as YYYY-MM-DD, say 2025-12-08.")
          .arg(QString::fromLatin1(option), text);
    request.insert(option, text);
  }
  // Both days were already parsed in the loop, so dereferencing them is sound. A --from alone that
  // lies after today cannot be caught here; run() catches it against its own today.
  if (request.contains("from") && request.contains("to") &&
      *day_of_text(request.value("from").toString()) > *day_of_text(request.value("to").toString()))
    return tr("--from comes after --to: the first day of a report must come before its last.");
  QString by = QStringLiteral("project");
  // Lower-cased, so "--by Day" is accepted; the message shows the word as the user typed it.
  if (parser.isSet("by")) by = parser.value("by").toLower();
  const bool known = std::any_of(std::begin(kGroupings), std::end(kGroupings),
                                 [&by](const auto& g) { return by == g.word; });
  if (!known)
    return tr("--by %1 is not a grouping: give action, project, context or day.")
        .arg(parser.value("by"));
  request.insert("by", by);
  return request;
}

void ReportVerb::run(VerbHost& host, const QJsonObject& request,
                     std::function<void(VerbResult)> done) const {
  WorkSession& session = host.session();
  // The days by the clock of the copy that holds the data, as the Reports page counts them.
  const LocalDay today = day_of(now());
  // With neither date given, the range stays this week.
  DayRange range = range_of(RangeChoice::ThisWeek, today);
  const std::optional<LocalDay> from = day_of_text(request.value("from").toString());
  const std::optional<LocalDay> to = day_of_text(request.value("to").toString());
  // From alone runs to today; to alone runs from the Monday of its week; both are taken as given.
  if (from)
    range = {*from, to.value_or(today)};
  else if (to)
    range = {monday_of(*to), *to};
  // With both dates given, request() has already ordered them, so this is where a --from alone
  // later than today ends, with code 2.
  if (range.first > range.last)
    return done(VerbResult::fail(
        tr("--from %1 comes after today: give --to as well.").arg(request.value("from").toString()),
        2));
  // A missing or unknown word leaves Project.
  Grouping grouping = Grouping::Project;
  for (const auto& g : kGroupings)
    if (request.value("by").toString() == g.word) grouping = g.grouping;
  const TimeReport report = build_report(
      {session.ledger().stretches(), session.actions(), session.projects(), session.contexts()},
      range, grouping);
  const ReportTable table = report_table(report, core_texts::report_translate());
  // The "csv" flag alone chooses between CSV and the text aligned in columns.
  done(VerbResult::ok(
      QString::fromStdString(request.value("csv").toBool() ? csv_of(table) : aligned_text(table))));
}
