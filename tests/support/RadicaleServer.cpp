/*
 * Runs a radicale CalDAV server as a child process for tests. start() picks a loopback port once,
 * writes a plain password file and a config into the temporary folder, launches the process and
 * polls the port until it accepts a connection. url() and make_task_list() build addresses from
 * that same port, so they point at the server only after a start. stop() ends the process, and the
 * destructor calls it. m_why holds the reason the last start failed.
 */
#include "support/RadicaleServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "sync/DavClient.h"

namespace {

// Binds a throwaway listener to port 0 so the system assigns a free port, reads it back, and
// closes the listener when probe goes out of scope; 0 when listening fails.
int free_port() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// True only when the file opened and every UTF-8 byte was written; WriteOnly replaces any earlier
// content.
bool write_text(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size();
}

}  // namespace

RadicaleServer::RadicaleServer() = default;

RadicaleServer::~RadicaleServer() {
  stop();
}

QString RadicaleServer::url() const {
  return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

bool RadicaleServer::running() const {
  return m_process && m_process->state() == QProcess::Running;
}

bool RadicaleServer::start() {
  if (running()) return true;
  if (!m_dir.isValid()) {
    m_why = "no temporary folder";
    return false;
  }
  // The port is chosen once and kept, so a stop() followed by start() brings the server back at
  // the same address that url() and earlier task lists hold.
  if (m_port == 0) m_port = free_port();
  const QString users = m_dir.filePath("users");
  const QString config = m_dir.filePath("config");
  write_text(users, QStringLiteral("%1:%2\n").arg(kUser, kPassword));
  // Listens on loopback only at the chosen port, checks the users file with plain passwords, keeps
  // collections under the temporary folder, and lets each user reach only their own.
  write_text(config, QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n"
                                    "[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                                    "htpasswd_encryption = plain\ndelay = 0\n"
                                    "[storage]\nfilesystem_folder = %3\n"
                                    "[rights]\ntype = owner_only\n"
                                    "[logging]\nlevel = warning\n")
                         .arg(m_port)
                         .arg(users, m_dir.filePath("collections")));
  m_process = std::make_unique<QProcess>();
  // The server's error output goes straight to the test's output instead of collecting in a buffer
  // nobody reads.
  m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process->start("radicale", {"--config", config});
  if (!m_process->waitForStarted(5000)) {
    m_why = "radicale does not start: " + m_process->errorString();
    return false;
  }
  // Ready once it takes a connection; a few seconds at most for a Python start.
  const QDeadlineTimer deadline(15000);
  // Each round tries a connection for up to 200 ms, then sleeps 50 ms; a process that has already
  // exited stops the wait at once instead of running out the 15 s deadline.
  while (!deadline.hasExpired()) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_port));
    if (socket.waitForConnected(200)) return true;
    if (m_process->state() != QProcess::Running) break;
    QThread::msleep(50);
  }
  m_why = "radicale does not answer on port " + QString::number(m_port);
  return false;
}

void RadicaleServer::stop() {
  if (!m_process) return;
  m_process->terminate();
  if (!m_process->waitForFinished(5000)) {
    m_process->kill();
    m_process->waitForFinished(2000);
  }
  m_process.reset();
}

QString RadicaleServer::make_task_list(const QString& name) {
  const QString address = url() + kUser + "/" + name + "/";
  DavClient client({QUrl(url()), kUser, kPassword}, 10000);
  const QByteArray body =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
      "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
      "<d:displayname>" +
      name.toUtf8() +
      "</d:displayname><c:supported-calendar-component-set><c:comp name=\"VTODO\"/>"
      "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>";
  // MKCALENDAR creates the collection with the display name and VTODO as its only component kind;
  // the address is returned whatever the server answers.
  client.send({"MKCALENDAR", QUrl(address), body, "application/xml", -1, {}, false});
  return address;
}
