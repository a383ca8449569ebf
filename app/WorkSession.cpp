#include "app/WorkSession.h"

#include "app/SessionAway.h"
#include "app/StoreLoader.h"
#include "app/SyncSession.h"
#include "common/misc/CxDateTime.h"

WorkSession::WorkSession(Globals& globals, QObject* parent)
    : QObject(parent), m_g(globals), m_away(std::make_unique<SessionAway>(*this)) {
  setObjectName("WorkSession");
  m_clock.setParent(this);
  m_clock.setObjectName("tmMain");
  m_clock.setInterval(1000);
  connect(&m_clock, &QTimer::timeout, this, &WorkSession::tick);
}

WorkSession::~WorkSession() = default;

void WorkSession::begin_loading() {
  m_loader = std::make_unique<StoreLoader>(m_g.folder);
  load_settings(m_g.ini, m_g.settings);
}

void WorkSession::finish_loading() {
  if (m_loader) m_loader->hand_over(m_g);
  m_loader.reset();
  // Of the files as the last run left them, before this run saves anything (every save waits
  // for it); after the loading, which it would otherwise slow down on a machine of few cores.
  start_snapshot_if_due();
  m_clock.start();
}

void WorkSession::load_now() {
  load_settings(m_g.ini, m_g.settings);
  load_all_stores(m_g);
}

void WorkSession::tick() {
  ++m_tick_count;
  const Settings& s = m_g.settings;
  if (s.AutoSave && m_tick_count % (static_cast<uint32_t>(s.AutoSaveInterval) * 60u) == 0)
    save_stores();  // a failure is retried at the next period and at exit
  if (m_tick_count % 60 == 0) {
    m_g.alarms.collect_action_reminders();
    m_g.alarms.collect_someday_reminders();
    queue_reminder_check();
  }
  const Action* running = m_g.actions.count_second();
  m_g.ledger.count_second(running, now_zoned());
  emit second_counted(running);
  m_away->tick(m_tick_count);
  start_snapshot_if_due();
}

void WorkSession::queue_reminder_check() {
  // Bringing the reminders up asks the current page to commit, and an editor that refuses says
  // why in a box that waits for the user. Inside the tick that box would hold the timer, which
  // is not run again while its handler runs: no second would be counted, nothing saved, until
  // the box was closed. After the tick the timer goes on inside the box's own event loop; one
  // check at a time, so that a box still open keeps the next minute's from opening another.
  if (m_reminder_check_queued) return;
  m_reminder_check_queued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (m_g.alarms.due_count() > 0) emit reminders_due();
        m_reminder_check_queued = false;
      },
      Qt::QueuedConnection);
}

std::vector<SaveFailure> WorkSession::save_stores() {
  m_snapshots.wait();  // the start-up snapshot holds the files as they were before this run
  return save_all_stores(m_g);
}

std::vector<SaveFailure> WorkSession::save_everything() {
  m_snapshots.wait();
  // The stretch that runs ends with this run; the next run begins its own.
  m_g.ledger.close_open();
  return save_stores_and_settings(m_g);
}

const Action* WorkSession::store_action(EditedRecord<ZorvoActionMgr>& edit,
                                        const std::function<void(Action&)>& input) {
  const Action* before = edit.get();
  if (!before) return nullptr;
  const ReminderInput reminder_before = reminder_input(*before);
  const int32_t status_before = before->status;
  const int32_t spent_before = before->spent_seconds;
  Action* stored = ::store_edit(m_g.actions, edit, [&](Action& action) {
    input(action);
    // The status the editor chose is saved by its rule: leaving Running stops the count,
    // becoming Running pauses the action that ran.
    const int32_t chosen = action.status;
    action.status = status_before;
    save_status(m_g.actions, action, chosen);
  });
  if (stored) reschedule_if_changed(m_g.alarms, *stored, reminder_before);
  // Stopped clears the spent time: the stretches so far stop counting toward it.
  if (stored && stored->spent_seconds == 0 && spent_before > 0) m_g.ledger.reset(stored->id);
  return stored;
}

const SomedayItem* WorkSession::store_someday(EditedRecord<ZorvoSomedayMgr>& edit,
                                              const std::function<void(SomedayItem&)>& input) {
  SomedayItem* stored = ::store_edit(m_g.someday, edit, input);
  // Scheduled afresh from its date at the next pass; the old reminder goes now.
  if (stored) m_g.alarms.reschedule(*stored);
  return stored;
}

void WorkSession::start_or_pause(const Action& action) {
  ::start_or_pause(m_g.actions, *writable(&action), now());
}

void WorkSession::switch_running(EditedRecord<ZorvoActionMgr>& edit) {
  if (Action* action = writable_record(edit)) ::switch_running(m_g.actions, *action);
}

void WorkSession::complete(const Action& action) {
  complete_action(m_g.actions, m_g.alarms, *writable(&action), now());
}

void WorkSession::answer_actionable(const InboxItem& item, bool actionable) {
  ::answer_actionable(m_g.inbox, *writable(&item), actionable);
}

void WorkSession::answer_processed(const InboxItem& item, bool processed) {
  ::answer_processed(m_g.inbox, *writable(&item), processed);
}

void WorkSession::decide(const InboxItem& item, const ProcessDecision& decision) {
  commit_decision(m_g.inbox, *writable(&item), decision);
}

RecordToEdit<Action> WorkSession::next_action_for(const InboxItem& item) {
  auto action = ::next_action_for(m_g.actions, *writable(&item));
  m_g.inbox.changed_quietly(writable(&item));
  return action;
}

RecordToEdit<Project> WorkSession::project_for(const InboxItem& item) {
  auto project = ::project_for(m_g.projects, *writable(&item));
  m_g.inbox.changed_quietly(writable(&item));
  return project;
}

RecordToEdit<SomedayItem> WorkSession::someday_for(const InboxItem& item) {
  auto someday = ::someday_for(m_g.someday, *writable(&item));
  m_g.inbox.changed_quietly(writable(&item));
  return someday;
}

RecordToEdit<RefItem> WorkSession::reference_for(const InboxItem& item) {
  auto ref = ::reference_for(m_g.refs, *writable(&item));
  m_g.inbox.changed_quietly(writable(&item));
  return ref;
}

bool WorkSession::dismiss(const ReminderEntry* entry) {
  return m_g.alarms.dismiss(writable(entry));
}

uint32_t WorkSession::dismiss_due(const std::vector<const ReminderEntry*>& entries) {
  std::vector<ReminderEntry*> listed;
  listed.reserve(entries.size());
  for (const ReminderEntry* e : entries) listed.push_back(writable(e));
  return m_g.alarms.dismiss_due(listed);
}

bool WorkSession::snooze(const ReminderEntry* entry, int32_t minutes) {
  return m_g.alarms.snooze(writable(entry), minutes);
}

void WorkSession::change_settings(const Settings& settings) {
  if (settings == m_g.settings) return;
  m_g.settings = settings;
  emit settings_changed();
}

void WorkSession::choose_action_filter(const ActionFilter& filter) {
  Settings s = m_g.settings;
  s.ShowActionMode = filter.mode;
  s.ShowActionProjectID = filter.project_id;
  s.ShowActionContextID = filter.context_id;
  change_settings(s);
}
