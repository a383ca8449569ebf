// The work session's snapshots of the data folder and their restore.

#include "app/StoreLoader.h"
#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"

snapshots::KeepRules WorkSession::keep_rules() const {
  return {m_g.settings.SnapshotDays, m_g.settings.SnapshotWeeks};
}

void WorkSession::start_snapshot_if_due() {
  // Once a second from the clock: a comparison of days, and the copy on its own thread.
  if (m_g.folder.empty()) return;
  const double at = now();
  if (m_snapshots.due(at) && !m_snapshots.busy()) m_snapshots.start(m_g.folder, at, keep_rules());
}

std::vector<snapshots::SnapshotInfo> WorkSession::list_snapshots() const {
  if (m_g.folder.empty()) return {};
  return snapshots::list_snapshots(m_g.folder);
}

snapshots::TakeResult WorkSession::take_snapshot() {
  if (m_g.folder.empty()) return {snapshots::Outcome::Failed, {}, "there is no data folder"};
  m_snapshots.wait();
  return snapshots::take_and_thin(m_g.folder, now(), keep_rules());
}

snapshots::RestoreResult WorkSession::restore(const std::string& name) {
  snapshots::RestoreResult result;
  if (m_g.folder.empty()) {
    result.error = "there is no data folder";
    return result;
  }
  m_snapshots.wait();
  // The present state is what the user has: what changed since the last save goes to the
  // files first, so that the snapshot taken before the restore holds it. A stretch that runs
  // ends here; the restored actions begin their own.
  m_g.ledger.close_open();
  std::vector<SaveFailure> failed = save_all_stores(m_g);
  // The settings only when they differ from the file's (changed on the Options page since the
  // start): a command that runs on its own leaves the file's bytes as they are.
  Settings on_file;
  load_settings(m_g.ini, on_file);
  if (on_file != m_g.settings && !save_settings(m_g.ini, m_g.settings))
    failed.push_back({m_g.ini.File(), cx_error_text(m_g.ini.write_error())});
  if (!failed.empty()) {
    result.error = "the present state could not be saved first: " + describe(failed.front());
    return result;
  }
  const auto restore_now = [&] { return snapshots::restore_snapshot(m_g.folder, name, now()); };
  result = restore_now();
  if (result.outcome == snapshots::Outcome::Failed && result.before.empty()) {
    // A store file that was damaged when it was loaded is still damaged on disk (a copy of it
    // is kept beside it), and a snapshot of it would not read back whole: what the program
    // holds of it is written instead, then the present state is kept.
    m_g.inbox.mark_dirty();
    m_g.contexts.mark_dirty();
    m_g.projects.mark_dirty();
    m_g.actions.mark_dirty();
    m_g.someday.mark_dirty();
    m_g.refs.mark_dirty();
    failed = save_all_stores(m_g);
    if (!failed.empty()) {
      result.error = "the present state could not be saved first: " + describe(failed.front());
      return result;
    }
    result = restore_now();
  }
  if (result.outcome != snapshots::Outcome::Done) return result;
  // Every store reads its restored file, and tells whoever shows or holds its records that
  // all were replaced: the running action, the reminders and the pages let go of the old ones.
  m_g.alarms.clear();
  load_settings(m_g.ini, m_g.settings);
  load_all_stores(m_g);
  m_g.alarms.collect_action_reminders();
  m_g.alarms.collect_someday_reminders();
  emit settings_changed();
  emit restored();
  queue_reminder_check();
  return result;
}
