#pragma once

#include <QCoreApplication>

#include "app/Verb.h"

// `zorvo-wizard export --format json|csv|ics|todotxt [--output FILE]`: the data folder's records
// in an open format (app/ExchangeFormats.h), on standard output or into FILE; a CSV export is a
// file a store, named after FILE.
class ExportVerb : public Verb {
  Q_DECLARE_TR_FUNCTIONS(ExportVerb)

 public:
  QString name() const override { return QStringLiteral("export"); }
  QString summary() const override;
  void add_options(QCommandLineParser& parser) const override;
  std::variant<QJsonObject, QString> request(const QCommandLineParser& parser) const override;
  void run(VerbHost& host, const QJsonObject& request,
           std::function<void(VerbResult)> done) const override;
  // 600,000 records take a few seconds.
  int answer_timeout_ms() const override { return 120000; }
};
