#pragma once

#include <QJsonObject>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLocalSocket;

// One running copy of the program per data folder: two copies would overwrite each other's
// files. The copy that runs holds a lock in the data folder and answers on a local socket: a
// later start, or a command of the command line, hands it a request (bring the window forward,
// collect a text, ...) and gets its answer, without touching any file itself. A lock left by a
// copy that crashed is recognised as stale and taken over.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // How the running copy answers a request: once, with the answer.
  using Answer = std::function<void(const QJsonObject& answer)>;
  using Handler = std::function<void(const QJsonObject& request, Answer answer)>;

  explicit SingleInstance(const QString& data_folder);

  enum class Lock {
    Acquired,       // this is the only running copy for the folder
    HeldElsewhere,  // another copy holds the lock
    Unavailable,    // the lock file cannot be made (a read-only folder, a full disk)
  };
  // Takes the lock, waiting up to `wait_ms` for a copy that holds it to let it go. With
  // `answer_requests`, this copy then answers requests through `handler` (the program does; a
  // command that runs on its own does not).
  Lock acquire(int wait_ms = 0, bool answer_requests = true);
  // The lock file's path.
  QString lock_file() const { return m_lock_file; }

  // Hands a request to the running copy and waits up to `timeout_ms` for its answer; none when
  // no copy answers.
  std::optional<QJsonObject> ask_running_copy(const QJsonObject& request, int timeout_ms);
  // Asks the running copy to come forward; false when none answered.
  bool wake_running_copy();
  void set_handler(Handler handler) { m_handler = std::move(handler); }

 private:
  void answer(QLocalSocket* socket);

  QString m_lock_file;
  QLockFile m_lock;
  QString m_server_name;
  QLocalServer m_server;
  Handler m_handler;
};

// The request that brings the running copy's window forward.
QJsonObject show_window_request();
