// Two data folders syncing their actions through a real CalDAV server (Radicale, started once
// for the whole program), and the server failing in the ways real ones do.
#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

#include "FailingProxy.h"
#include "TestServer.h"
#include "app/Apputil.h"
#include "app/SyncSession.h"
#include "app/SyncVerb.h"
#include "app/WorkSession.h"
#include "common/misc/CxFile.h"
#include "support/RadicaleServer.h"
#include "support/TempFolder.h"
#include "sync/SyncState.h"

namespace {

RadicaleServer* g_server = nullptr;

// The server for every test of the program, with one task list per test.
class ServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    CxFile::skip_disk_sync_for_testing(true);
    g_server = new RadicaleServer();
    ASSERT_TRUE(g_server->start()) << g_server->why().toStdString();
  }
  void TearDown() override {
    delete g_server;
    g_server = nullptr;
  }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

QString list_name() {
  return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
      .toLower()
      .replace('/', '-');
}

// One computer: a data folder and its work session, set up to sync with the test's list.
class Computer {
 public:
  explicit Computer(const QString& url, const QString& list) {
    m_g.use_folder(m_dir.path());
    m_session = std::make_unique<WorkSession>(m_g);
    m_session->load_now();
    m_g.settings.SyncUrl = url.toStdString();
    m_g.settings.SyncUser = RadicaleServer::kUser;
    // The list by its path, so that it is reached through whatever stands at `url`.
    m_g.settings.SyncList = QUrl(list).path().toStdString();
    m_session->sync().load();
    m_session->sync().set_password(RadicaleServer::kPassword);
    m_session->sync().set_timeout_ms(3000);
  }

  // Syncs and waits for it (the window's thread goes on meanwhile, as the program's does);
  // whether it did everything.
  bool sync() {
    SyncSession& s = m_session->sync();
    QSignalSpy ended(&s, &SyncSession::finished);
    QString why;
    if (!s.start({}, &why)) {
      ADD_FAILURE() << why.toStdString();
      return false;
    }
    EXPECT_TRUE(ended.wait(30000));
    return s.last().ok;
  }
  std::string told() const { return m_session->sync().last().message; }
  SyncSession& sync_session() { return m_session->sync(); }
  WorkSession& session() { return *m_session; }

  Action* add(const char* name) {
    std::unique_ptr<Action> made = m_g.actions.create();
    made->name = name;
    made->status = kStatusNotStarted;
    return m_g.actions.add_copy(made.get());
  }
  Action* find(const std::string& name) {
    for (Action* a : m_g.actions.records())
      if (a->name == name) return a;
    return nullptr;
  }
  void rename(const std::string& from, const char* to) {
    Action* a = find(from);
    ASSERT_TRUE(a) << from;
    a->name = to;
    m_g.actions.touch(a);
  }
  void remove(const std::string& name) { m_g.actions.remove(find(name)); }
  uint32_t count() const { return m_g.actions.count(); }
  Globals& globals() { return m_g; }
  // The run ends as a kill ends it: nothing saved, nothing applied.
  void kill() { m_session.reset(); }
  // A new run on the same folder, as the program's next start reads it.
  void restart() {
    m_session.reset();
    Settings keep = m_g.settings;
    m_session = std::make_unique<WorkSession>(m_g);
    m_session->load_now();
    m_g.settings = keep;
    m_session->sync().load();
    m_session->sync().set_password(RadicaleServer::kPassword);
    m_session->sync().set_timeout_ms(3000);
  }

 private:
  TempFolder m_dir;
  Globals m_g;
  std::unique_ptr<WorkSession> m_session;
};

class SyncServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!g_server->running()) {
      ASSERT_TRUE(g_server->start());
    }
    list = g_server->make_task_list(list_name());
  }
  DavClient client() {
    return DavClient({QUrl(g_server->url()), RadicaleServer::kUser, RadicaleServer::kPassword},
                     5000);
  }
  // A task put on the server as a phone would: a plain PUT of its own iCalendar text.
  void put_as_a_phone(const QString& uid, const QByteArray& todo_lines) {
    const QByteArray text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\n"
        "BEGIN:VTODO\r\nUID:" +
        uid.toUtf8() + "\r\nDTSTAMP:20261201T100000Z\r\n" + todo_lines +
        "END:VTODO\r\nEND:VCALENDAR\r\n";
    DavClient c = client();
    const DavAnswer a =
        c.send({"PUT", QUrl(list + uid + ".ics"), text, "text/calendar", -1, {}, true});
    ASSERT_TRUE(a.ok()) << a.status;
  }
  QByteArray get(const QString& href) {
    DavClient c = client();
    return c.send({"GET", QUrl(list + href), {}, {}, -1, {}, false}).body;
  }

  QString list;
};

TEST_F(SyncServerTest, AddChangeCompleteAndDeleteGoBothWays) {
  Computer desk(g_server->url(), list);
  Computer laptop(g_server->url(), list);
  desk.add("Call the plumber");
  desk.add("Buy tiles");
  ASSERT_TRUE(desk.sync()) << desk.told();
  ASSERT_TRUE(laptop.sync()) << laptop.told();
  ASSERT_EQ(laptop.count(), 2u);
  ASSERT_TRUE(laptop.find("Buy tiles"));

  laptop.rename("Call the plumber", "Call Sam the plumber");
  Action* tiles = laptop.find("Buy tiles");
  tiles->status = kStatusCompleted;
  tiles->completed = now();
  laptop.globals().actions.touch(tiles);
  laptop.add("Fix the tap");
  ASSERT_TRUE(laptop.sync()) << laptop.told();
  ASSERT_TRUE(desk.sync()) << desk.told();
  EXPECT_TRUE(desk.find("Call Sam the plumber"));
  EXPECT_FALSE(desk.find("Call the plumber"));
  ASSERT_TRUE(desk.find("Buy tiles"));
  EXPECT_EQ(desk.find("Buy tiles")->status, kStatusCompleted);
  EXPECT_TRUE(desk.find("Fix the tap"));

  desk.remove("Fix the tap");
  ASSERT_TRUE(desk.sync()) << desk.told();
  ASSERT_TRUE(laptop.sync()) << laptop.told();
  EXPECT_FALSE(laptop.find("Fix the tap"));
  EXPECT_EQ(laptop.count(), 2u);
  EXPECT_EQ(desk.count(), 2u);
}

TEST_F(SyncServerTest, BothSidesChangingMergeAndTheLaterChangeWins) {
  Computer desk(g_server->url(), list);
  Computer laptop(g_server->url(), list);
  desk.add("Paint the fence");
  ASSERT_TRUE(desk.sync());
  ASSERT_TRUE(laptop.sync());

  // Different fields: both stay.
  Action* d = desk.find("Paint the fence");
  d->notes = "green";
  desk.globals().actions.touch(d);
  laptop.rename("Paint the fence", "Paint the garden fence");
  ASSERT_TRUE(desk.sync());
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desk.sync());
  for (Computer* c : {&desk, &laptop}) {
    const Action* a = c->find("Paint the garden fence");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->notes, "green");
  }

  // The same field: the later change wins, the other is kept in the notes on both sides.
  desk.rename("Paint the garden fence", "Paint the fence white");
  desk.find("Paint the fence white")->modified -= 1.0 / 24;  // an hour before the laptop's
  laptop.rename("Paint the garden fence", "Paint the fence blue");
  ASSERT_TRUE(desk.sync());
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desk.sync());
  for (Computer* c : {&desk, &laptop}) {
    const Action* a = c->find("Paint the fence blue");
    ASSERT_TRUE(a);
    EXPECT_NE(a->notes.view().find("[Sync conflict"), std::string_view::npos) << a->notes.view();
    EXPECT_NE(a->notes.view().find("Paint the fence white"), std::string_view::npos);
    EXPECT_EQ(c->count(), 1u);
  }
}

TEST_F(SyncServerTest, APhonesTaskArrivesAndItsOwnPropertiesStay) {
  put_as_a_phone("phone-1",
                 "SUMMARY:Water the plants\r\nX-PHONE-COLOR:teal\r\n"
                 "CATEGORIES:Garden\r\n");
  Computer desk(g_server->url(), list);
  ASSERT_TRUE(desk.sync()) << desk.told();
  ASSERT_TRUE(desk.find("Water the plants"));
  desk.rename("Water the plants", "Water the plants and the lawn");
  ASSERT_TRUE(desk.sync()) << desk.told();
  const QByteArray text = get("phone-1.ics");
  EXPECT_TRUE(text.contains("SUMMARY:Water the plants and the lawn")) << text.toStdString();
  EXPECT_TRUE(text.contains("X-PHONE-COLOR:teal")) << text.toStdString();
  EXPECT_TRUE(text.contains("UID:phone-1"));
}

TEST_F(SyncServerTest, DeletedOnOneSideAndChangedOnTheOtherComesBack) {
  Computer desk(g_server->url(), list);
  Computer laptop(g_server->url(), list);
  desk.add("Renew the passport");
  desk.add("Book the hotel");
  ASSERT_TRUE(desk.sync());
  ASSERT_TRUE(laptop.sync());
  // The passport: deleted on the laptop, changed here. The hotel: the other way round.
  laptop.remove("Renew the passport");
  desk.rename("Renew the passport", "Renew the passport this week");
  desk.remove("Book the hotel");
  laptop.rename("Book the hotel", "Book the hotel in Lyon");
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desk.sync()) << desk.told();
  ASSERT_TRUE(laptop.sync()) << laptop.told();
  for (Computer* c : {&desk, &laptop}) {
    EXPECT_TRUE(c->find("Renew the passport this week"));
    EXPECT_TRUE(c->find("Book the hotel in Lyon"));
    EXPECT_EQ(c->count(), 2u);
  }
}

// With nothing changed on either side, a sync asks the list for its changes once, however
// many actions there are.
TEST_F(SyncServerTest, NothingChangedCostsOneRequest) {
  Computer desk(g_server->url(), list);
  for (int i = 0; i < 50; ++i) desk.add(("Action " + std::to_string(i)).c_str());
  ASSERT_TRUE(desk.sync());
  ASSERT_TRUE(desk.sync());
  EXPECT_EQ(desk.sync_session().last_requests(), 1);
  EXPECT_EQ(desk.told(), "Up to date.");
}

struct FaultCase {
  const char* name;
  FailingProxy::Mode mode;
  int after;  // requests that go through first
  const char* told;
};

class SyncFaultTest : public SyncServerTest, public ::testing::WithParamInterface<FaultCase> {};

// The server fails part-way (an error of its own, an answer cut short, no answer at all):
// the user is told in words, nothing is lost or made twice, and the next sync does the rest.
TEST_P(SyncFaultTest, TheNextSyncCompletesTheWork) {
  const FaultCase& c = GetParam();
  FailingProxy proxy(g_server->port());
  Computer desk(proxy.url(), list);
  Computer laptop(g_server->url(), list);
  for (int i = 0; i < 20; ++i) desk.add(("Task " + std::to_string(i)).c_str());
  laptop.add("From the laptop");
  ASSERT_TRUE(laptop.sync());
  proxy.fail(c.mode, c.after);
  EXPECT_FALSE(desk.sync());
  EXPECT_NE(desk.told().find(c.told), std::string::npos) << desk.told();
  proxy.fail(FailingProxy::Mode::Forward);
  ASSERT_TRUE(desk.sync()) << desk.told();
  ASSERT_TRUE(laptop.sync()) << laptop.told();
  EXPECT_EQ(desk.count(), 21u);
  EXPECT_EQ(laptop.count(), 21u);
  ASSERT_TRUE(desk.sync());
  EXPECT_EQ(desk.count(), 21u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SyncFaultTest,
    ::testing::Values(
        FaultCase{"ServerErrorAtOnce", FailingProxy::Mode::ServerError, 0, "problem of its own"},
        FaultCase{"ServerErrorWhileSending", FailingProxy::Mode::ServerError, 5,
                  "could not be sent"},
        FaultCase{"CutShortWhileReading", FailingProxy::Mode::CutShort, 1, "cut short"},
        // The network sends a write again when its answer is lost: the task is there already.
        FaultCase{"CutShortWhileSending", FailingProxy::Mode::CutShort, 4, "the next sync"},
        FaultCase{"Silent", FailingProxy::Mode::Silent, 3, "did not answer in time"}),
    [](const auto& tested) { return tested.param.name; });

TEST_F(SyncServerTest, AWrongPasswordIsToldInWords) {
  Computer desk(g_server->url(), list);
  desk.add("Call the plumber");
  desk.sync_session().set_password("not-it");
  EXPECT_FALSE(desk.sync());
  EXPECT_EQ(desk.told(), "The server did not accept the user name or password.");
  desk.sync_session().set_password(RadicaleServer::kPassword);
  EXPECT_TRUE(desk.sync()) << desk.told();
}

TEST_F(SyncServerTest, AServerThatIsDownIsToldAndTheNextSyncCompletes) {
  Computer desk(g_server->url(), list);
  desk.add("Call the plumber");
  g_server->stop();
  EXPECT_FALSE(desk.sync());
  EXPECT_NE(desk.told().find("cannot be reached"), std::string::npos) << desk.told();
  ASSERT_TRUE(g_server->start());
  EXPECT_TRUE(desk.sync()) << desk.told();
  Computer laptop(g_server->url(), list);
  ASSERT_TRUE(laptop.sync());
  EXPECT_EQ(laptop.count(), 1u);
}

// The program is killed while a sync sends: some tasks reached the server, the data folder
// knows nothing of them. The next run's sync finds them as its own and makes none twice.
// The sync's own file lost (a disk, a hand): the folder still knows the name its tasks were
// made with, finds them on the server as its own and sends none of them a second time.
TEST_F(SyncServerTest, ALostSyncFileFindsTheFoldersTasksAgain) {
  Computer desk(g_server->url(), list);
  desk.add("Call the plumber");
  desk.add("Buy tiles");
  ASSERT_TRUE(desk.sync()) << desk.told();
  EXPECT_FALSE(desk.globals().settings.SyncOrigin.empty());
  desk.kill();
  ASSERT_TRUE(std::filesystem::remove(desk.globals().folder + kSyncStateFileName));
  desk.restart();
  desk.rename("Buy tiles", "Buy blue tiles");
  ASSERT_TRUE(desk.sync()) << desk.told();
  EXPECT_EQ(desk.count(), 2u);
  Computer laptop(g_server->url(), list);
  ASSERT_TRUE(laptop.sync()) << laptop.told();
  EXPECT_EQ(laptop.count(), 2u);
  EXPECT_TRUE(laptop.find("Buy blue tiles"));
}

TEST_F(SyncServerTest, AKillDuringASyncIsCompletedByTheNextOne) {
  FailingProxy proxy(g_server->port());
  Computer desk(proxy.url(), list);
  for (int i = 0; i < 30; ++i) desk.add(("Task " + std::to_string(i)).c_str());
  desk.globals().actions.save();
  proxy.fail(FailingProxy::Mode::Silent, 12);
  SyncSession& s = desk.sync_session();
  ASSERT_TRUE(s.start());
  const QDeadlineTimer deadline(20000);
  while (proxy.requests() < 13 && !deadline.hasExpired()) QTest::qWait(20);
  ASSERT_GE(proxy.requests(), 13);
  desk.kill();
  proxy.fail(FailingProxy::Mode::Forward);
  desk.restart();
  ASSERT_TRUE(desk.sync()) << desk.told();
  EXPECT_EQ(desk.count(), 30u);
  Computer laptop(g_server->url(), list);
  ASSERT_TRUE(laptop.sync());
  EXPECT_EQ(laptop.count(), 30u);
}

}  // namespace

namespace {

// `sync --url --user --password-file --list`: quiet and 0 when it synced; 1 with the reason in
// words when the server refused; 2 for a command line it cannot use.
TEST_F(SyncServerTest, TheCommandSyncsOnceAndSaysWhyNot) {
  TempFolder dir;
  write_file(dir.file("password"), std::string(RadicaleServer::kPassword) + "\n");
  write_file(dir.file("wrong"), "not-it\n");
  Computer desk(g_server->url(), list);
  desk.add("Call the plumber");
  SoloHost host(desk.session());
  const SyncVerb verb;
  auto run = [&](const QStringList& options) {
    QCommandLineParser parser;
    verb.add_options(parser);
    EXPECT_TRUE(parser.parse(QStringList{"zorvo-wizard"} + options));
    auto request = verb.request(parser);
    if (const QString* problem = std::get_if<QString>(&request))
      return VerbResult::fail(*problem, 2);
    std::optional<VerbResult> result;
    verb.run(host, std::get<QJsonObject>(request), [&](VerbResult r) { result = std::move(r); });
    const QDeadlineTimer deadline(30000);
    while (!result && !deadline.hasExpired()) QTest::qWait(10);
    return result.value_or(VerbResult::fail("no answer"));
  };
  const QString name = list_name();
  VerbResult r = run({"--url", g_server->url(), "--user", RadicaleServer::kUser, "--password-file",
                      QString::fromStdString(dir.file("password")), "--list", name});
  EXPECT_EQ(r.exit_code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.isEmpty());
  r = run({"--url", g_server->url(), "--user", RadicaleServer::kUser, "--password-file",
           QString::fromStdString(dir.file("wrong")), "--list", name});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "The server did not accept the user name or password.");
  r = run({"--url", g_server->url(), "--list", name});
  EXPECT_EQ(r.exit_code, 2);
  r = run({"--url", g_server->url(), "--user", "sam", "--password-file",
           QString::fromStdString(dir.file("missing")), "--list", name});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_TRUE(r.err.startsWith("The password file")) << r.err.toStdString();

  Computer laptop(g_server->url(), list);
  ASSERT_TRUE(laptop.sync());
  EXPECT_TRUE(laptop.find("Call the plumber"));
}

}  // namespace

RadicaleServer& test_server() {
  return *g_server;
}
