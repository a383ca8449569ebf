/*
 * Implements the backup command. request turns the parsed options into a JSON request, and run
 * carries it out on the host's work session, reporting through `done`. run checks the request's
 * keys in a fixed order: "list" first, then "restore", and with neither it takes a snapshot.
 * line_of formats one snapshot for the listing, pairing each store file with the word at the same
 * index in kStoreWords.
 */
#include "app/BackupVerb.h"

#include <QCommandLineParser>

#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "stores/Snapshots.h"

namespace {

// The stores as --list names them, in the order of snapshots::store_files().
const char* const kStoreWords[] = {
    QT_TRANSLATE_NOOP("BackupVerb", "inbox"),    QT_TRANSLATE_NOOP("BackupVerb", "contexts"),
    QT_TRANSLATE_NOOP("BackupVerb", "projects"), QT_TRANSLATE_NOOP("BackupVerb", "actions"),
    QT_TRANSLATE_NOOP("BackupVerb", "someday"),  QT_TRANSLATE_NOOP("BackupVerb", "reference"),
};

}  // namespace

QString BackupVerb::summary() const {
  return tr(
      "Takes a snapshot of the data folder now (its store files, settings and ledger, kept in "
      "its backups folder). backup --list lists the snapshots with their dates and records; "
      "backup --restore NAME puts one back, after a snapshot of the present state that undoes "
      "it.");
}

// --restore takes a value, shown as NAME in help. --list is a plain flag.
void BackupVerb::add_options(QCommandLineParser& parser) const {
  parser.addOption(QCommandLineOption(
      "list", tr("Lists the snapshots, newest first: name, date, records per store, and "
                 "\"damaged\" for one that does not read back whole.")));
  parser.addOption(QCommandLineOption(
      "restore", tr("Restores the snapshot NAME (as --list shows it); a damaged one is refused."),
      "NAME"));
}

// Problems come back as a QString, which the caller prints instead of running anything. These are:
// both options given, any positional word, or an empty --restore name.
std::variant<QJsonObject, QString> BackupVerb::request(const QCommandLineParser& parser) const {
  const bool list = parser.isSet("list");
  const bool restore = parser.isSet("restore");
  if (list && restore) return tr("Give --list or --restore, not both.");
  if (!parser.positionalArguments().isEmpty())
    return tr("Unexpected argument: %1. Try --help.").arg(parser.positionalArguments().first());
  if (list) return QJsonObject{{"verb", "backup"}, {"list", true}};
  if (restore) {
    const QString name = parser.value("restore");
    if (name.isEmpty()) return tr("--restore needs the name of a snapshot; see --list.");
    return QJsonObject{{"verb", "backup"}, {"restore", name}};
  }
  return QJsonObject{{"verb", "backup"}};
}

// A negative record count for a store is shown as 0. A damaged snapshot still gets its counts,
// followed by the problem text.
QString BackupVerb::line_of(const snapshots::SnapshotInfo& snapshot) {
  QStringList counts;
  const auto& stores = snapshots::store_files();
  for (std::size_t i = 0; i < stores.size(); ++i)
    counts << QStringLiteral("%1 %2")
                  .arg(tr(kStoreWords[i]))
                  .arg(std::max<int64_t>(0, snapshot.records(stores[i])));
  QString line = QString::fromStdString(snapshot.name) + "  " +
                 QString::fromStdString(format_date_time(snapshot.taken)) + "  " +
                 counts.join(", ");
  if (snapshot.before_restore) line += "  " + tr("(before a restore)");
  if (!snapshot.good)
    line += "  " + tr("damaged: %1").arg(QString::fromStdString(snapshot.problem));
  return line;
}

void BackupVerb::run(VerbHost& host, const QJsonObject& request,
                     std::function<void(VerbResult)> done) const {
  WorkSession& session = host.session();
  // Each snapshot gets one line ending in a newline, in the order list_snapshots returns. An empty
  // list gives empty output with success.
  if (request.value("list").toBool()) {
    QString out;
    for (const snapshots::SnapshotInfo& s : session.list_snapshots()) out += line_of(s) + '\n';
    return done(VerbResult::ok(out));
  }
  if (request.contains("restore")) {
    const std::string name = request.value("restore").toString().toStdString();
    const snapshots::RestoreResult r = session.restore(name);
    // A missing snapshot fails with exit code 2; a damaged one uses the default code. Failed
    // leaves the switch and falls to the generic message below.
    switch (r.outcome) {
      case snapshots::Outcome::Done:
        return done(VerbResult::ok());
      case snapshots::Outcome::NoSuchSnapshot:
        return done(VerbResult::fail(tr("There is no snapshot %1; backup --list shows them.")
                                         .arg(QString::fromStdString(name)),
                                     2));
      case snapshots::Outcome::Damaged:
        return done(VerbResult::fail(
            tr("The snapshot %1 is damaged and cannot be restored: %2")
                .arg(QString::fromStdString(name), QString::fromStdString(r.error))));
      case snapshots::Outcome::Failed:
        break;
    }
    return done(
        VerbResult::fail(tr("The snapshot %1 could not be restored: %2")
                             .arg(QString::fromStdString(name), QString::fromStdString(r.error))));
  }
  // With neither key, the request is a plain "backup", which takes a snapshot now.
  const snapshots::TakeResult r = session.take_snapshot();
  if (r.outcome != snapshots::Outcome::Done)
    return done(VerbResult::fail(
        tr("No snapshot could be taken: %1").arg(QString::fromStdString(r.error))));
  done(VerbResult::ok());
}
