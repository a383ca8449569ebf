#pragma once

#include <QCoreApplication>

#include "app/Verb.h"

namespace snapshots {
struct SnapshotInfo;
}

// `zorvo-wizard backup`: takes a snapshot of the data folder now. `backup --list` prints one
// line a snapshot (its name, date, records per store, and whether it was taken before a restore
// or is damaged); `backup --restore NAME` puts that snapshot in place of the files, after a
// snapshot of the present state, which undoes it.
class BackupVerb : public Verb {
  Q_DECLARE_TR_FUNCTIONS(BackupVerb)

 public:
  QString name() const override { return QStringLiteral("backup"); }
  QString summary() const override;
  void add_options(QCommandLineParser& parser) const override;
  std::variant<QJsonObject, QString> request(const QCommandLineParser& parser) const override;
  void run(VerbHost& host, const QJsonObject& request,
           std::function<void(VerbResult)> done) const override;
  // A restore reads every file again, and a snapshot of many records takes a while.
  int answer_timeout_ms() const override { return 120000; }

  // The line --list prints for a snapshot.
  static QString line_of(const snapshots::SnapshotInfo& snapshot);
};
