#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QPointer>

namespace {

// One request, and one answer, each a JSON object on one line.
QByteArray line_of(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// A request larger than this is not one of ours: the longest is a text of a few kilobytes.
constexpr qint64 kLongestRequest = 1 << 20;

}  // namespace

QJsonObject show_window_request() {
  return {{"verb", "show"}};
}

SingleInstance::SingleInstance(const QString& data_folder)
    : m_lock_file(data_folder + "ZorvoWizard.lock"),
      m_lock(m_lock_file),
      m_server_name("vantrel-wizard-" +
                    QCryptographicHash::hash(data_folder.toUtf8(), QCryptographicHash::Sha1)
                        .toHex()
                        .left(20)) {
  // A long run is not a stale lock: only a copy that is gone leaves one.
  m_lock.setStaleLockTime(0);
}

SingleInstance::Lock SingleInstance::acquire(int wait_ms, bool answer_requests) {
  if (!m_lock.tryLock(wait_ms))
    return m_lock.error() == QLockFile::LockFailedError ? Lock::HeldElsewhere : Lock::Unavailable;
  if (!answer_requests) return Lock::Acquired;
  // The lock is ours, so a server of that name is a leftover of a crashed copy.
  QLocalServer::removeServer(m_server_name);
  connect(&m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = m_server.nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QLocalSocket::readyRead, this, [this, s] { answer(s); });
    }
  });
  m_server.listen(m_server_name);
  return Lock::Acquired;
}

void SingleInstance::answer(QLocalSocket* socket) {
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > kLongestRequest) socket->abort();
    return;
  }
  const QByteArray line = socket->readLine(kLongestRequest);
  // One request a connection: what follows is not read.
  disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
  QJsonParseError error{};
  const QJsonDocument request = QJsonDocument::fromJson(line, &error);
  QPointer<QLocalSocket> alive(socket);
  auto reply = [alive](const QJsonObject& answer) {
    if (!alive) return;  // the asker gave up waiting
    alive->write(line_of(answer));
    alive->flush();
    alive->disconnectFromServer();
  };
  if (error.error != QJsonParseError::NoError || !request.isObject() || !m_handler) {
    reply({{"exit", 2}, {"err", "The request could not be read."}});
    return;
  }
  m_handler(request.object(), reply);
}

std::optional<QJsonObject> SingleInstance::ask_running_copy(const QJsonObject& request,
                                                            int timeout_ms) {
  QElapsedTimer waited;
  waited.start();
  QLocalSocket socket;
  socket.connectToServer(m_server_name);
  if (!socket.waitForConnected(std::min(timeout_ms, 2000))) return std::nullopt;
  socket.write(line_of(request));
  if (!socket.waitForBytesWritten(timeout_ms)) return std::nullopt;
  QByteArray line;
  while (!line.endsWith('\n')) {
    const int left = timeout_ms - static_cast<int>(waited.elapsed());
    if (left <= 0) return std::nullopt;
    if (!socket.bytesAvailable() && !socket.waitForReadyRead(left)) {
      line += socket.readAll();
      break;
    }
    line += socket.readAll();
  }
  const QJsonDocument answer = QJsonDocument::fromJson(line);
  if (!answer.isObject()) return std::nullopt;
  return answer.object();
}

bool SingleInstance::wake_running_copy() {
  return ask_running_copy(show_window_request(), 5000).has_value();
}
