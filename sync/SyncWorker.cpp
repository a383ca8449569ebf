/*
 * Runs one job at a time on its own QThread and brings the result back to the worker's thread.
 * launch builds a DavClient inside the thread and publishes it under the mutex so that cancel can
 * reach it. When the work returns, launch stores the job's delivery closure. The thread's queued
 * finished signal then calls ended, which deletes the thread and runs that closure to emit the
 * signal.
 */
#include "sync/SyncWorker.h"

#include <QDeadlineTimer>
#include <utility>

SyncWorker::SyncWorker(const TaskCodec& codec, QObject* parent) : QObject(parent), m_codec(codec) {}

SyncWorker::~SyncWorker() {
  // Cancels and waits but does not call ended, so an outcome not yet delivered is dropped.
  cancel();
  if (m_thread) {
    m_thread->wait();
    delete m_thread;
  }
}

template <class Work>
bool SyncWorker::launch(const DavAccount& account, int timeout_ms, Work work) {
  // A second job while one runs is refused, not queued.
  if (m_thread) return false;
  m_thread = QThread::create([this, account, timeout_ms, work = std::move(work)]() mutable {
    DavClient client(account, timeout_ms);
    {
      std::lock_guard lock(m_mutex);
      m_client = &client;
    }
    std::function<void()> deliver = work(client);
    std::lock_guard lock(m_mutex);
    m_client = nullptr;
    m_deliver = std::move(deliver);
  });
  connect(m_thread, &QThread::finished, this, &SyncWorker::ended, Qt::QueuedConnection);
  m_thread->start();
  return true;
}

bool SyncWorker::start(const DavAccount& account, SyncJob job, int timeout_ms) {
  return launch(account, timeout_ms, [this, job = std::move(job)](DavClient& client) mutable {
    auto outcome = std::make_shared<SyncOutcome>(run_sync(client, m_codec, std::move(job)));
    return std::function<void()>([this, outcome] { emit finished(*outcome); });
  });
}

bool SyncWorker::find_lists(const DavAccount& account, int timeout_ms) {
  return launch(account, timeout_ms, [this](DavClient& client) {
    auto problem = std::make_shared<QString>();
    auto lists = std::make_shared<std::vector<TaskList>>(find_task_lists(client, *problem));
    return std::function<void()>([this, lists, problem] { emit lists_found(*lists, *problem); });
  });
}

void SyncWorker::cancel() {
  std::lock_guard lock(m_mutex);
  if (m_client) QMetaObject::invokeMethod(m_client, &DavClient::cancel, Qt::QueuedConnection);
}

bool SyncWorker::wait(int ms) {
  if (!m_thread) return true;
  if (!m_thread->wait(QDeadlineTimer(ms))) return false;
  // Delivers now; the queued ended that follows finds no thread and does nothing.
  ended();
  return true;
}

void SyncWorker::ended() {
  if (!m_thread || !m_thread->isFinished()) return;
  delete m_thread;
  m_thread = nullptr;
  std::function<void()> deliver;
  {
    std::lock_guard lock(m_mutex);
    deliver = std::exchange(m_deliver, nullptr);
  }
  if (deliver) deliver();
}
