/*
 * An HTTP proxy on a free loopback port that sits between the sync's client and the test server
 * and can make requests fail on purpose. Each accepted connection carries one request, which
 * serve() reads whole and counts. Once m_after requests have passed in a failing mode, serve()
 * either holds the client unanswered, answers 503, or forwards the request and truncates the
 * answer. Otherwise the request goes upstream with Connection: close, so the upstream closing
 * marks the end of an answer that has no length. Everything runs blocking on the thread that owns
 * the server.
 */
#include "FailingProxy.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace {

// The length a message's headers give its body; 0 without one.
qsizetype content_length(const QByteArray& head) {
  for (const QByteArray& line : head.split('\n'))
    if (line.toLower().startsWith("content-length:")) return line.mid(15).trimmed().toLongLong();
  return 0;
}

// Reads one whole HTTP message (headers and body) from `socket`; empty when it never came.
QByteArray read_message(QTcpSocket& socket, bool until_closed_without_length) {
  QByteArray data;
  const QDeadlineTimer deadline(10000);
  qsizetype end = -1;
  while (!deadline.hasExpired()) {
    // The header end is searched for until found, then kept while more of the body arrives.
    if (end < 0) end = data.indexOf("\r\n\r\n");
    if (end >= 0) {
      const QByteArray head = data.left(end);
      const qsizetype length = content_length(head);
      // When reading until close, a message without a length is not complete at its headers:
      // reading goes on until the peer closes, and everything that came is returned.
      if ((length > 0 || !until_closed_without_length) && data.size() >= end + 4 + length)
        return data.left(end + 4 + length);
    }
    // A closed socket with nothing left unread ends the loop early instead of running out the 10 s
    // deadline.
    if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0) break;
    if (socket.bytesAvailable() == 0) socket.waitForReadyRead(100);
    data += socket.readAll();
  }
  return until_closed_without_length ? data : QByteArray();
}

// The message with "Connection: close", so that each connection carries one exchange.
QByteArray closing(QByteArray message) {
  const qsizetype end = message.indexOf("\r\n\r\n");
  if (end < 0) return message;
  QByteArray head = message.left(end);
  QList<QByteArray> lines = head.split('\n');
  // Any existing Connection header is dropped first, so the message never carries two.
  lines.removeIf([](const QByteArray& l) { return l.toLower().startsWith("connection:"); });
  head = lines.join('\n') + "\r\nConnection: close";
  return head + message.mid(end);
}

}  // namespace

FailingProxy::FailingProxy(int upstream_port) : m_upstream(upstream_port) {
  listen(QHostAddress::LocalHost, 0);
  connect(this, &QTcpServer::newConnection, this, [this] {
    while (hasPendingConnections()) serve();
  });
}

QString FailingProxy::url() const {
  return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort());
}

void FailingProxy::serve() {
  QTcpSocket* client = nextPendingConnection();
  connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
  const QByteArray request = read_message(*client, false);
  if (request.isEmpty()) {
    client->close();
    return;
  }
  ++m_total;
  // m_seen advances only in a failing mode because && short-circuits; with m_after at 2, the first
  // two requests pass and the third and later fail.
  const bool failing = m_mode != Mode::Forward && m_seen++ >= m_after;
  // The client socket stays open and is never written to.
  if (failing && m_mode == Mode::Silent) return;  // held: the client gives up by itself
  if (failing && m_mode == Mode::ServerError) {
    client->write(
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    client->disconnectFromHost();
    return;
  }
  QTcpSocket upstream;
  upstream.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_upstream));
  QByteArray answer;
  if (upstream.waitForConnected(5000)) {
    upstream.write(closing(request));
    upstream.waitForBytesWritten(5000);
    answer = read_message(upstream, true);
  }
  // An upstream that did not connect or answer leaves answer empty, and the client gets an empty
  // reply.
  answer = closing(answer);
  // Cut short: half the body, or for an answer without one, half its headers.
  if (failing && m_mode == Mode::CutShort) {
    const qsizetype head = answer.indexOf("\r\n\r\n");
    const qsizetype body = content_length(answer);
    // Headers ending at offset 100 with a 40-byte body keep 100 + 4 + 20 = 124 bytes; with no
    // body, only the first 50 bytes of the headers are kept.
    answer = answer.left(body > 0 ? head + 4 + body / 2 : head / 2);
  }
  client->write(answer);
  client->disconnectFromHost();
}
