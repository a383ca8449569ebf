#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <variant>

class QCommandLineParser;
class WorkSession;

// What a command of the command line ends with: what it prints, what it says went wrong, and
// the process's exit code. Quiet on success, as good tools are.
struct VerbResult {
  int exit_code = 0;
  QString out;  // standard output
  QString err;  // standard error

  static VerbResult ok(QString out = {}) { return {0, std::move(out), {}}; }
  static VerbResult fail(QString message, int exit_code = 1) {
    return {exit_code, {}, std::move(message)};
  }
  QJsonObject to_json() const;
  static VerbResult from_json(const QJsonObject& answer);
};

// Where a command runs: in the running program, which has its window and its work session, or
// on its own, in a work session opened for it over the data folder.
class VerbHost {
 public:
  virtual ~VerbHost() = default;
  virtual WorkSession& session() = 0;
  // Whether the program's window is there.
  virtual bool has_window() const = 0;
  // Brings the window forward, and a page of it (empty: as it is); false when there is no
  // window, or no page of that name.
  virtual bool show_window(const QString& page = {}) = 0;
  // The small window that collects one text into the inbox.
  virtual void open_capture_window() = 0;
};

// Where a command runs on its own, without the program's window: a work session opened for it.
class SoloHost : public VerbHost {
 public:
  explicit SoloHost(WorkSession& session) : m_session(session) {}
  WorkSession& session() override { return m_session; }
  bool has_window() const override { return false; }
  bool show_window(const QString&) override { return false; }
  void open_capture_window() override {}

 private:
  WorkSession& m_session;
};

// A command of the command line: `zorvo-wizard <name> [options]`. It turns its arguments into a
// request (read where the command is typed: standard input, files), which runs where the data
// is: in the running program when there is one, else on its own. Commands plug in in one place
// (app/Verbs.cpp).
class Verb {
 public:
  virtual ~Verb() = default;
  virtual QString name() const = 0;
  // One line for --help.
  virtual QString summary() const = 0;
  // The command's own options and arguments.
  virtual void add_options(QCommandLineParser& parser) const { (void)parser; }
  // The request, from what was typed; a message for the user when it is wrong (nothing runs).
  virtual std::variant<QJsonObject, QString> request(const QCommandLineParser& parser) const = 0;
  // Whether the command shows a window of its own (it then needs a display).
  virtual bool shows_window(const QJsonObject& request) const {
    (void)request;
    return false;
  }
  // Runs the request; `done` is called once, with the result, now or later.
  virtual void run(VerbHost& host, const QJsonObject& request,
                   std::function<void(VerbResult)> done) const = 0;
  // How long the one who typed the command waits for the running program's answer.
  virtual int answer_timeout_ms() const { return 30000; }
};
