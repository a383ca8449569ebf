/*
 * Takes each snapshot and thins the old ones on a thread of its own. start records the calendar
 * day that due compares against. m_done tells busy whether the thread is still working, and m_last
 * holds the result under m_lock for last.
 */
#include "app/SnapshotKeeper.h"

#include <cmath>

namespace {

// Whole days by flooring, so 45000.75 gives 45000 and -0.5 gives -1.
int64_t day_of(double when) {
  return static_cast<int64_t>(std::floor(when));
}

}  // namespace

SnapshotKeeper::~SnapshotKeeper() {
  wait();
}

void SnapshotKeeper::start(const std::string& folder, double when,
                           const snapshots::KeepRules& rules) {
  if (busy()) return;
  // A finished thread is still joinable, and assigning over a joinable std::thread terminates the
  // program.
  wait();  // the thread that ended
  m_day = day_of(when);
  m_done = false;
  m_thread = std::thread([this, folder, when, rules] {
    snapshots::TakeResult result = snapshots::take_and_thin(folder, when, rules);
    {
      std::lock_guard<std::mutex> hold(m_lock);
      m_last = std::move(result);
    }
    m_done = true;
  });
}

bool SnapshotKeeper::due(double when) const {
  return day_of(when) != m_day;
}

bool SnapshotKeeper::busy() const {
  return !m_done;
}

void SnapshotKeeper::wait() {
  if (m_thread.joinable()) m_thread.join();
}

snapshots::TakeResult SnapshotKeeper::last() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_last;
}
