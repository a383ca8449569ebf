#pragma once

#include <QCoreApplication>

#include "app/Verb.h"
#include "stores/Collect.h"

// `zorvo-wizard --capture "text"`: the text becomes an inbox item. `--capture -` reads it from
// standard input (its first line the description, the rest the notes); `--capture` alone opens
// the small capture window.
class CaptureVerb : public Verb {
  Q_DECLARE_TR_FUNCTIONS(CaptureVerb)

 public:
  QString name() const override { return QStringLiteral("capture"); }
  QString summary() const override;
  std::variant<QJsonObject, QString> request(const QCommandLineParser& parser) const override;
  bool shows_window(const QJsonObject& request) const override;
  void run(VerbHost& host, const QJsonObject& request,
           std::function<void(VerbResult)> done) const override;

  // The request for a text, or for the window when `text` is none.
  static QJsonObject request_for(const QString* text);
};

// What is wrong with a text to collect, for the user; empty when it can be collected. The
// stored text is in `out`.
QString collect_problem(const QString& text, CollectedText& out);
