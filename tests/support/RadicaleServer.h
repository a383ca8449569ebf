#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A real CalDAV server for the sync's tests: Radicale on 127.0.0.1 at a free port, with its
// storage in a temporary folder and a plain password file, started once for a whole test
// program and stopped when it goes (or by a test, to see the sync find no server).
class RadicaleServer {
 public:
  static constexpr const char* kUser = "sam";
  static constexpr const char* kPassword = "tiles-and-taps";

  RadicaleServer();
  ~RadicaleServer();
  RadicaleServer(const RadicaleServer&) = delete;
  RadicaleServer& operator=(const RadicaleServer&) = delete;

  // Starts it and waits until it answers; false (with why()) when it does not.
  bool start();
  void stop();
  bool running() const;
  const QString& why() const { return m_why; }

  int port() const { return m_port; }
  // "http://127.0.0.1:<port>/"
  QString url() const;
  // Makes a task list of the user's (a calendar that holds tasks) named `name`, at
  // /<user>/<name>/; its address.
  QString make_task_list(const QString& name);

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<QProcess> m_process;
  int m_port = 0;
  QString m_why;
};
