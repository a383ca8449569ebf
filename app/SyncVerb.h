#pragma once

#include <QCoreApplication>

#include "app/Verb.h"

// `zorvo-wizard sync`: syncs the actions with the task server once, without a window, through
// the running program when there is one. Without options it uses the saved settings and the
// password in the key ring; `--url URL --user NAME --password-file FILE [--list NAME]` gives
// an account for this once (for scripts, and machines without a key ring).
class SyncVerb : public Verb {
  Q_DECLARE_TR_FUNCTIONS(SyncVerb)

 public:
  QString name() const override { return QStringLiteral("sync"); }
  QString summary() const override;
  void add_options(QCommandLineParser& parser) const override;
  std::variant<QJsonObject, QString> request(const QCommandLineParser& parser) const override;
  void run(VerbHost& host, const QJsonObject& request,
           std::function<void(VerbResult)> done) const override;
  // A first sync of many actions takes a while.
  int answer_timeout_ms() const override { return 600000; }
};
