/*
 * Runs the command line's sync verb. request builds the JSON request where the command is typed,
 * reading the password file there. run executes in the running copy: it chooses the account, waits
 * for any sync already under way, starts one, and calls done once with how it went.
 */
#include "app/SyncVerb.h"

#include <QCommandLineParser>
#include <QFile>
#include <memory>

#include "app/KeyRing.h"
#include "app/SyncSession.h"
#include "app/WorkSession.h"

QString SyncVerb::summary() const {
  return tr(
      "Syncs the actions with the task server once. Without options it uses the server, user "
      "and list set up under Tools, Sync, and the password in the key ring; --url, --user and "
      "--password-file (and --list) give an account for this once.");
}

void SyncVerb::add_options(QCommandLineParser& parser) const {
  parser.addOption(QCommandLineOption("url", tr("The server's address."), "URL"));
  parser.addOption(QCommandLineOption("user", tr("The user name on the server."), "NAME"));
  parser.addOption(
      QCommandLineOption("password-file", tr("A file whose first line is the password."), "FILE"));
  parser.addOption(
      QCommandLineOption("list", tr("The task list to sync with: its name or address."), "NAME"));
}

// Gives either the request object or the text of the error to show.
std::variant<QJsonObject, QString> SyncVerb::request(const QCommandLineParser& parser) const {
  if (!parser.positionalArguments().isEmpty())
    return tr("Unexpected argument: %1. Try --help.").arg(parser.positionalArguments().first());
  QJsonObject request{{"verb", "sync"}};
  const bool url = parser.isSet("url");
  const bool user = parser.isSet("user");
  const bool password = parser.isSet("password-file");
  if (url || user || password) {
    // The account comes whole or not at all; for example, --url and --user without --password-file
    // are refused.
    if (!url || !user || !password) return tr("--url, --user and --password-file go together.");
    // Read where the command is typed: the running program may not see the same files.
    QFile file(parser.value("password-file"));
    if (!file.open(QIODevice::ReadOnly))
      return tr("The password file %1 cannot be read: %2")
          .arg(parser.value("password-file"), file.errorString());
    // Only the first line counts, with its line ending stripped, so "secret\r\n" gives "secret".
    const QString secret = QString::fromUtf8(file.readLine()).remove('\n').remove('\r');
    if (secret.isEmpty()) return tr("The password file %1 is empty.").arg(file.fileName());
    request["url"] = parser.value("url");
    request["user"] = parser.value("user");
    request["password"] = secret;
  }
  // --list alone keeps the saved account and only changes the list.
  if (parser.isSet("list")) request["list"] = parser.value("list");
  return request;
}

void SyncVerb::run(VerbHost& host, const QJsonObject& request,
                   std::function<void(VerbResult)> done) const {
  WorkSession& session = host.session();
  SyncSession& sync = session.sync();
  // Picks the account. A request with a url uses its own account. A list or a known password uses
  // the saved server and user with that password. Otherwise there is no account, and
  // SyncSession::start uses the saved settings with the session's password.
  auto start = [&sync, request, done](const QString& password) {
    std::optional<SyncAccount> account;
    const Settings& s = sync.settings();
    if (request.contains("url"))
      account = SyncAccount{request["url"].toString(), request["user"].toString(),
                            request["password"].toString(), request["list"].toString()};
    else if (request.contains("list") || !password.isEmpty())
      account = SyncAccount{QString::fromStdString(s.SyncUrl), QString::fromStdString(s.SyncUser),
                            password,
                            request.contains("list") ? request["list"].toString()
                                                     : QString::fromStdString(s.SyncList)};
    // One that runs is waited for first: it may be the periodic one, under way.
    sync.wait(-1);
    QString why;
    // Shared so that the lambda can disconnect itself after the first finished it sees. A later
    // sync then does not call done again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&sync, &SyncSession::finished, [&sync, done, connection] {
      QObject::disconnect(*connection);
      const SyncReport& r = sync.last();
      done(r.ok ? VerbResult::ok() : VerbResult::fail(QString::fromStdString(r.message)));
    });
    // Refused: the connection is dropped and the reason is handed to done instead.
    if (!sync.start(account, &why)) {
      QObject::disconnect(*connection);
      done(VerbResult::fail(why));
    }
  };
  const Settings& s = session.settings();
  // The key ring is skipped when the request brings its own account or the session already has a
  // password. It is also skipped when nothing is set up, and start then refuses with that reason.
  if (request.contains("url") || sync.has_password() || !sync_set_up(s)) return start({});
  key_ring().read(
      key_ring_key(QString::fromStdString(s.SyncUrl), QString::fromStdString(s.SyncUser)),
      [start](KeyRing::Outcome outcome, const QString& password) {
        // Without an answer the password stays empty. With no list given, start then falls back to
        // the session's password, which is also empty, and refuses.
        start(outcome == KeyRing::Outcome::Done ? password : QString());
      });
}
