#pragma once

#include <QCoreApplication>

#include "app/Verb.h"

// `zorvo-wizard report [--from DATE] [--to DATE] [--by action|project|context|day] [--csv]`:
// prints where the time went over the days from --from to --to, both included, as the Reports
// page shows it: a table aligned in columns, or CSV. Dates are written YYYY-MM-DD. Without
// either date the report is of this week (Monday to Sunday); with --from alone it runs to
// today, with --to alone from the Monday of its week. Grouped by project unless --by says
// otherwise.
class ReportVerb : public Verb {
  Q_DECLARE_TR_FUNCTIONS(ReportVerb)

 public:
  QString name() const override { return QStringLiteral("report"); }
  QString summary() const override;
  void add_options(QCommandLineParser& parser) const override;
  std::variant<QJsonObject, QString> request(const QCommandLineParser& parser) const override;
  void run(VerbHost& host, const QJsonObject& request,
           std::function<void(VerbResult)> done) const override;
};
