#pragma once

#include <QObject>
#include <QThread>
#include <memory>
#include <mutex>

#include "sync/SyncRun.h"

// Runs one sync at a time on a thread of its own, with its own network access, so that the
// window and the clock never wait for the server. The outcome comes back on the thread that
// started it, through finished().
class SyncWorker : public QObject {
  Q_OBJECT

 public:
  // `codec` lives as long as the worker.
  explicit SyncWorker(const TaskCodec& codec, QObject* parent = nullptr);
  SyncWorker(const SyncWorker&) = delete;
  SyncWorker& operator=(const SyncWorker&) = delete;
  ~SyncWorker() override;

  bool busy() const { return m_thread != nullptr; }
  // Starts a sync; false when one is under way.
  bool start(const DavAccount& account, SyncJob job, int timeout_ms);
  // Finds the account's task lists the same way, off the window's thread.
  bool find_lists(const DavAccount& account, int timeout_ms);
  // Stops what is under way: its requests are aborted, and it ends soon after (finished()
  // still comes, with what was done).
  void cancel();
  // Waits at most `ms` for the sync under way to end; whether it ended. Its outcome is then
  // delivered before this returns.
  bool wait(int ms);

 signals:
  void finished(const SyncOutcome& outcome);
  void lists_found(const std::vector<TaskList>& lists, const QString& problem);

 private:
  template <class Work>
  bool launch(const DavAccount& account, int timeout_ms, Work work);
  void ended();

  const TaskCodec& m_codec;
  QThread* m_thread = nullptr;
  std::function<void()> m_deliver;  // the outcome's delivery, run on this object's thread
  std::mutex m_mutex;               // guards m_client and m_deliver across the two threads
  DavClient* m_client = nullptr;
};
