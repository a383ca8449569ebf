#pragma once

#include <QCoreApplication>

#include "app/Verb.h"

// `zorvo-wizard import FILE`: the records of a JSON export of ours, an iCalendar file or a
// todo.txt list (app/ExchangeFormats.h) join the data folder's. A file that is not what it
// claims is refused, and nothing is stored; records that cannot be read are left out and named,
// and the others are stored.
class ImportVerb : public Verb {
  Q_DECLARE_TR_FUNCTIONS(ImportVerb)

 public:
  QString name() const override { return QStringLiteral("import"); }
  QString summary() const override;
  void add_options(QCommandLineParser& parser) const override;
  std::variant<QJsonObject, QString> request(const QCommandLineParser& parser) const override;
  void run(VerbHost& host, const QJsonObject& request,
           std::function<void(VerbResult)> done) const override;
  int answer_timeout_ms() const override { return 120000; }
};
