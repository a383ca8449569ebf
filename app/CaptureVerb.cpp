/*
 * Turns capture text into requests and runs them. collect_problem converts the text with to_ansi
 * and splits it with split_collected, mapping each problem to a message for the user. request
 * checks the text before building a request, so a bad text is reported without reaching a running
 * copy. run checks again, because a request may arrive from elsewhere, then opens the window or
 * hands the split text to the session.
 */
#include "app/CaptureVerb.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include "app/WorkSession.h"
#include "stores/Collect.h"
#include "ui/Ansi.h"

// split_collected sets `length` to the size of the part that is too long; the messages quote it
// beside the limit.
QString collect_problem(const QString& text, CollectedText& out) {
  std::size_t length = 0;
  switch (split_collected(to_ansi(text), out, length)) {
    case CollectProblem::None:
      return {};
    case CollectProblem::Empty:
      return CaptureVerb::tr("Nothing to collect: the text is empty.");
    case CollectProblem::NameTooLong:
      return CaptureVerb::tr(
                 "The text is too long: an inbox item's description holds at most %1 characters, "
                 "and its first line has %2.")
          .arg(kLongestCollectedName)
          .arg(length);
    case CollectProblem::NotesTooLong:
      return CaptureVerb::tr(
                 "The text is too long: an inbox item's notes hold at most %1 characters, and the "
                 "lines after its first have %2.")
          .arg(kLongestCollectedNotes)
          .arg(length);
  }
  return {};
}

QString CaptureVerb::summary() const {
  return tr(
      "Adds TEXT to the inbox (--capture - reads it from standard input; --capture alone "
      "opens a small window to type it in).");
}

QJsonObject CaptureVerb::request_for(const QString* text) {
  if (!text) return {{"verb", "capture"}, {"window", true}};
  return {{"verb", "capture"}, {"text", *text}};
}

std::variant<QJsonObject, QString> CaptureVerb::request(const QCommandLineParser& parser) const {
  const QStringList words = parser.positionalArguments();
  if (words.isEmpty()) return request_for(nullptr);
  QString text;
  // Only a lone "-" reads standard input, as UTF-8. Any other words, including "-" among others,
  // are joined with single spaces.
  if (words.size() == 1 && words[0] == "-") {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
      return tr("The text cannot be read from standard input.");
    text = QString::fromUtf8(in.readAll());
  } else {
    // Words given apart, unquoted, make one text, as the shell's user meant.
    text = words.join(' ');
  }
  CollectedText checked;
  // Only the problem matters here; the split result is discarded, and the request carries the raw
  // text.
  if (QString problem = collect_problem(text, checked); !problem.isEmpty()) return problem;
  return request_for(&text);
}

bool CaptureVerb::shows_window(const QJsonObject& request) const {
  return request.value("window").toBool();
}

void CaptureVerb::run(VerbHost& host, const QJsonObject& request,
                      std::function<void(VerbResult)> done) const {
  if (shows_window(request)) {
    host.open_capture_window();
    return done(VerbResult::ok());
  }
  CollectedText text;
  // A text that cannot be collected fails with exit code 2. A failed store keeps the default
  // failure code.
  if (QString problem = collect_problem(request.value("text").toString(), text); !problem.isEmpty())
    return done(VerbResult::fail(problem, 2));
  if (!host.session().collect(text))
    return done(VerbResult::fail(tr("The text could not be stored: the memory ran out.")));
  done(VerbResult::ok());
}
