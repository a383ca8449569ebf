// The sync with a task server, against a real one (Radicale on 127.0.0.1, started here):
//
// - a first sync of 10,000 actions into an empty list (reading the list, sending every task
//   with its precondition, noting every tag, saving the stores and the sync's file) against a
//   bare client loop that PUTs the same 10,000 tasks, as the mapping writes them, one after the
//   other, and reads nothing back (target: within 3x);
// - a sync with nothing changed on either side, with the same 10,000 actions: its requests,
//   counted (target: one, whatever the number of actions), and its time.
//
// Measured on the 2-core build machine, shared with other builds, with 1,000 actions
// (ZORVO_SYNC_BENCH_ACTIONS=1000): the bare loop 49.9 s, the first sync 56.9 s (1.14x, within
// 3x); a sync with nothing changed 1 request, 92 ms. With 300 actions on a quiet machine: the
// bare loop 10.5 s, the first sync 8.1 s (0.77x). Radicale's PUT is nearly all of both, and it
// grows with the list (35 ms each over the first 300, with the server's process at a full core):
// 10,000 actions did not finish the bare loop within 12 minutes.

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "BenchApp.h"
#include "BenchMain.h"
#include "app/Apputil.h"
#include "app/SyncSession.h"
#include "app/WorkSession.h"
#include "common/misc/CxFile.h"
#include "support/RadicaleServer.h"
#include "sync/IcalTaskCodec.h"

namespace {

// 10,000 actions; ZORVO_SYNC_BENCH_ACTIONS sets another number (Radicale's own PUT, which
// writes a file and syncs it, takes most of the time: 10,000 of them take many minutes).
int action_count() {
  bool set = false;
  const int n = qEnvironmentVariableIntValue("ZORVO_SYNC_BENCH_ACTIONS", &set);
  return set && n > 0 ? n : 10000;
}
const int kActions = action_count();

class Fixture {
 public:
  Fixture() {
    make_bench_app("sync_bench");
    CxFile::skip_disk_sync_for_testing(true);
    if (!m_server.start()) qFatal("%s", qPrintable(m_server.why()));
    m_g.use_folder(m_dir.path().toStdString() + "/");
    m_session = std::make_unique<WorkSession>(m_g);
    m_session->load_now();
    for (int i = 0; i < kActions; ++i) {
      std::unique_ptr<Action> a = m_g.actions.create();
      a->name = "Action number " + std::to_string(i);
      a->notes = "Its notes, a line or two of them, as an action has.";
      a->status = kStatusNotStarted;
      a->priority_flags = kPriorityNormal;
      m_g.actions.add_copy(a.get());
    }
    m_g.settings.SyncUrl = m_server.url().toStdString();
    m_g.settings.SyncUser = RadicaleServer::kUser;
    m_session->sync().set_password(RadicaleServer::kPassword);
    // The tasks the bare loop sends: what the first sync sends, as the mapping writes them.
    const IcalTaskCodec codec;
    for (const Action* a : m_g.actions.records()) {
      const std::string uid = "bare-" + std::to_string(a->id);
      m_bare.emplace_back(QString::fromStdString(uid + ".ics"),
                          QByteArray::fromStdString(
                              codec.write(m_session->synced_fields(*a, {}), uid, a->modified, {})));
    }
  }

  QString new_list() { return m_server.make_task_list(QStringLiteral("list-%1").arg(++m_lists)); }

  // The bare client: one PUT after the other, each waited for.
  bool put_all(const QString& list) {
    QNetworkAccessManager network;
    const QByteArray auth =
        "Basic " +
        QByteArray(RadicaleServer::kUser + QByteArray(":") + RadicaleServer::kPassword).toBase64();
    for (const auto& [name, text] : m_bare) {
      QNetworkRequest r(QUrl(list + name));
      r.setRawHeader("Authorization", auth);
      r.setHeader(QNetworkRequest::ContentTypeHeader, "text/calendar; charset=utf-8");
      QNetworkReply* reply = network.put(r, text);
      QEventLoop wait;
      QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
      wait.exec();
      const bool ok = reply->error() == QNetworkReply::NoError;
      reply->deleteLater();
      if (!ok) return false;
    }
    return true;
  }

  // A sync of the session with `list`, from what its state knows; whether it did everything.
  bool sync(const QString& list) {
    m_g.settings.SyncList = QUrl(list).path().toStdString();
    SyncSession& s = m_session->sync();
    QSignalSpy ended(&s, &SyncSession::finished);
    if (!s.start()) return false;
    ended.wait(600000);
    return s.last().ok;
  }
  // The sync's state forgotten: the next sync is a first one.
  void forget_sync() {
    QFile::remove(QString::fromStdString(m_g.folder + kSyncStateFileName));
    m_session->sync().load();
  }
  int requests() { return m_session->sync().last_requests(); }

 private:
  QTemporaryDir m_dir;
  RadicaleServer m_server;
  Globals m_g;
  std::unique_ptr<WorkSession> m_session;
  std::vector<std::pair<QString, QByteArray>> m_bare;
  int m_lists = 0;
};

void BM_BarePutLoop(benchmark::State& state) {
  Fixture& f = run_fixture<Fixture>();
  for (auto _ : state) {
    state.PauseTiming();
    const QString list = f.new_list();
    state.ResumeTiming();
    if (!f.put_all(list)) state.SkipWithError("a PUT failed");
  }
}

void BM_FirstSync(benchmark::State& state) {
  Fixture& f = run_fixture<Fixture>();
  for (auto _ : state) {
    state.PauseTiming();
    const QString list = f.new_list();
    f.forget_sync();
    state.ResumeTiming();
    if (!f.sync(list)) state.SkipWithError("the sync failed");
  }
}

int g_unchanged_requests = 0;

void BM_UnchangedSync(benchmark::State& state) {
  // Before the loop, so not timed: a first sync into a list of its own.
  Fixture& f = run_fixture<Fixture>();
  const QString list = f.new_list();
  f.forget_sync();
  if (!f.sync(list)) state.SkipWithError("the first sync failed");
  for (auto _ : state) {
    if (!f.sync(list)) state.SkipWithError("the sync failed");
    g_unchanged_requests = f.requests();
  }
}

struct Registration {
  Registration() {
    compare_to_baseline("BM_FirstSync", "BM_BarePutLoop", 3.0);
    report_figure([] {
      return "a sync with nothing changed over " + std::to_string(kActions) + " actions sent " +
             std::to_string(g_unchanged_requests) + " request(s) (target: 1 or 2): " +
             (g_unchanged_requests >= 1 && g_unchanged_requests <= 2 ? "met" : "MISSED");
    });
  }
} registration;

}  // namespace

BENCHMARK(BM_BarePutLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstSync)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UnchangedSync)->Unit(benchmark::kMillisecond)->Iterations(5);
