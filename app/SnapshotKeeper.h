#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "stores/Snapshots.h"

// The snapshots a run of the program takes of its data folder: one at start-up, before
// anything is saved, and one a day while it runs (the first tick of a new calendar day). Each is
// taken and the snapshots thinned on a thread of its own, so that neither start-up nor the
// clock waits for the copy; a save meanwhile is safe (a copy sees the old file or the new one),
// and whoever must not race the copy (the first save of the run, a restore, the exit) waits for
// it first.
class SnapshotKeeper {
 public:
  SnapshotKeeper() = default;
  ~SnapshotKeeper();
  SnapshotKeeper(const SnapshotKeeper&) = delete;
  SnapshotKeeper& operator=(const SnapshotKeeper&) = delete;

  // Starts taking a snapshot of `folder` (with its trailing separator) named after `when`,
  // then thins by `rules`. Nothing when a snapshot is being taken already.
  void start(const std::string& folder, double when, const snapshots::KeepRules& rules);
  // Whether a snapshot is due at `when`: none was started on that calendar day.
  bool due(double when) const;
  bool busy() const;
  // Waits for the snapshot being taken, when one is.
  void wait();
  // What the last snapshot that ended came to.
  snapshots::TakeResult last() const;

 private:
  std::thread m_thread;
  std::atomic<bool> m_done{true};
  int64_t m_day = INT64_MIN;
  mutable std::mutex m_lock;
  snapshots::TakeResult m_last;
};
