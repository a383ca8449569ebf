/*
 * Implements the import command in two halves. request reads the named file where the command is
 * typed and sends its bytes, base64-encoded, together with the file's name. run decodes them,
 * picks a format from the name and content, and hands the parsed batch to the session. A refused
 * file ends with code 2 and nothing stored.
 */
#include "app/ImportVerb.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include "app/ExchangeFormats.h"
#include "app/WorkSession.h"
#include "ui/CoreTexts.h"

QString ImportVerb::summary() const {
  return tr(
      "Adds the records of FILE: a JSON export (into a data folder that holds nothing yet, it "
      "restores everything as it was), an iCalendar file's to-dos or a todo.txt list. What is "
      "there already is not added again.");
}

void ImportVerb::add_options(QCommandLineParser& parser) const {
  parser.addPositionalArgument(
      "FILE", tr("The file: .json, .ics or .txt (by its contents when its name says none)."));
}

std::variant<QJsonObject, QString> ImportVerb::request(const QCommandLineParser& parser) const {
  const QStringList words = parser.positionalArguments();
  // Exactly one positional argument is accepted; none and several get the same message.
  if (words.size() != 1) return tr("Give one file to import. Try --help.");
  QFile file(words[0]);
  if (!file.open(QIODevice::ReadOnly))
    return tr("The file %1 cannot be read: %2").arg(words[0], file.errorString());
  // Read here, where the command is typed: the running program may not see the same folder.
  return QJsonObject{{"verb", "import"},
                     {"name", QFileInfo(words[0]).fileName()},
                     {"bytes", QString::fromLatin1(file.readAll().toBase64())}};
}

void ImportVerb::run(VerbHost& host, const QJsonObject& request,
                     std::function<void(VerbResult)> done) const {
  const QString name = request.value("name").toString();
  const QByteArray bytes = QByteArray::fromBase64(request.value("bytes").toString().toLatin1());
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  auto read = read_import(import_format_of(name.toStdString(), view), view);
  if (const auto* refused = std::get_if<ExchangeMessage>(&read))
    return done(VerbResult::fail(
        tr("Nothing was imported from %1. %2").arg(name, core_texts::exchange(*refused)), 2));
  const ImportOutcome outcome =
      host.session().import_records(std::move(std::get<ImportBatch>(read)));
  // A clean import returns success with no text; otherwise the summary and each left-out record
  // come back as a failure with code 1, although the other records were stored.
  if (outcome.problems.empty()) return done(VerbResult::ok());
  QString text = tr("From %1: %2 Left out:").arg(name, core_texts::import_summary(outcome));
  for (const ExchangeMessage& m : outcome.problems) text += "\n  " + core_texts::exchange(m);
  done(VerbResult::fail(text, 1));
}
