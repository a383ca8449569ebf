/*
 * Implements the export command in two halves: request checks the command line where it is typed
 * and turns it into a JSON request, and run carries that request out against the session. request
 * rejects stray arguments, unknown or missing formats, and a CSV export without --output before
 * anything is sent. run looks the format up again from the request. It then either returns the
 * whole export as text or writes the files and reports the first failure.
 */
#include "app/ExportVerb.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "app/ExchangeFormats.h"
#include "app/WorkSession.h"

QString ExportVerb::summary() const {
  return tr(
      "Writes every record in an open format: export --format json (everything, to restore or "
      "to move), csv (a file per store, for spreadsheets), ics (iCalendar: the actions, "
      "someday/maybe items and projects as to-dos, the time ledger as events) or todotxt (the "
      "open actions), on standard output or into --output FILE.");
}

void ExportVerb::add_options(QCommandLineParser& parser) const {
  parser.addOption(
      QCommandLineOption("format", tr("The format: json, csv, ics or todotxt."), "FORMAT"));
  parser.addOption(QCommandLineOption(
      "output",
      tr("The file to write instead of standard output; for csv, the start of the files' names "
         "(--output tasks.csv writes tasks-inbox.csv, tasks-actions.csv, ...)."),
      "FILE"));
}

std::variant<QJsonObject, QString> ExportVerb::request(const QCommandLineParser& parser) const {
  if (!parser.positionalArguments().isEmpty())
    return tr("Unexpected argument: %1. Try --help.").arg(parser.positionalArguments().first());
  const QString format = parser.value("format");
  // The format word is checked here and sent lowercased, so run can look it up again by the same
  // name.
  const std::optional<ExportFormat> known = export_format_named(format.toStdString());
  if (!known) {
    if (format.isEmpty()) return tr("Give the format: --format json, csv, ics or todotxt.");
    return tr("There is no format \"%1\": give json, csv, ics or todotxt.").arg(format);
  }
  QJsonObject request{{"verb", "export"}, {"format", format.toLower()}};
  if (parser.isSet("output")) {
    const QString output = parser.value("output");
    // An --output given with an empty value is refused outright instead of being resolved against
    // the working folder.
    if (output.isEmpty()) return tr("--output needs a file name.");
    // The running program, which may write it, has a working folder of its own.
    request["output"] = QFileInfo(output).absoluteFilePath();
  } else if (*known == ExportFormat::Csv) {
    return tr(
        "A CSV export is a file per store: give --output and the start of their names "
        "(--output tasks.csv writes tasks-inbox.csv, tasks-actions.csv, ...).");
  }
  return request;
}

void ExportVerb::run(VerbHost& host, const QJsonObject& request,
                     std::function<void(VerbResult)> done) const {
  const std::optional<ExportFormat> format =
      export_format_named(request.value("format").toString().toStdString());
  if (!format) return done(VerbResult::fail(tr("There is no such format."), 2));
  const ExportSource source = host.session().export_source();
  // Without an output path the whole export comes back as the result text; with one, only success
  // or the failure message comes back.
  if (!request.contains("output"))
    return done(VerbResult::ok(QString::fromStdString(export_text(*format, source))));
  const ExportResult r =
      export_to(*format, source, request.value("output").toString().toStdString());
  if (!r.failure.empty())
    return done(VerbResult::fail(
        tr("The export could not be written: %1").arg(QString::fromStdString(r.failure))));
  done(VerbResult::ok());
}
