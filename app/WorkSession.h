#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/Apputil.h"
#include "app/SnapshotKeeper.h"
#include "exchange/ImportBatch.h"
#include "stores/ActionRules.h"
#include "stores/Collect.h"
#include "stores/EditedRecord.h"
#include "stores/InboxProcessing.h"

class SessionAway;
class StoreLoader;
class SyncSession;
struct SyncedFields;

// One run's work, under the window: the stores and the settings, the one clock, and the
// intents through which the pages change what the user has. Pages read the stores through
// it, read-only, and change records only by asking it; it calls the rules that live in the
// core, and every change reaches whoever shows it through the stores' change notices, whichever
// page, command or sync made it.
//
// The clock ticks once a second: it counts the running action's second, saves every few
// minutes, and once a minute works out the reminders. Nothing the clock does waits for the
// user: what may ask something (bringing up the reminders over an editor) comes after the tick.
class WorkSession : public QObject {
  Q_OBJECT

 public:
  explicit WorkSession(Globals& globals, QObject* parent = nullptr);
  ~WorkSession() override;
  WorkSession(const WorkSession&) = delete;
  WorkSession& operator=(const WorkSession&) = delete;

  // Start-up: the store files are read on a thread of their own from now on, while the window
  // is built; finish_loading waits for them, hands the records over and starts the clock.
  void begin_loading();
  void finish_loading();

  // What the pages read.
  const ZorvoInboxItemMgr& inbox() const { return m_g.inbox; }
  const ZorvoCtxMgr& contexts() const { return m_g.contexts; }
  const ZorvoProjectMgr& projects() const { return m_g.projects; }
  const ZorvoActionMgr& actions() const { return m_g.actions; }
  const ZorvoSomedayMgr& someday() const { return m_g.someday; }
  const ZorvoRefMgr& refs() const { return m_g.refs; }
  const ZorvoAlarmMgr& alarms() const { return m_g.alarms; }
  const Settings& settings() const { return m_g.settings; }
  // The data folder, with its trailing separator; empty: the working folder.
  const std::string& folder() const { return m_g.folder; }
  ProcessingStores processing_stores() const {
    return {m_g.actions, m_g.projects, m_g.someday, m_g.refs};
  }

  // Records of every kind. A new record belongs to whoever asked for it until it is stored.
  template <class R>
  std::unique_ptr<R> create() {
    return store_of<R>().create();
  }
  // Stores what an editor holds: `input` writes the editor's fields into the record, a new one
  // enters its store, and the rules of its kind follow (an action's status and reminder, a
  // someday/maybe item's reminder). The stored record; none when there is none to store.
  template <class Store>
  const typename Store::Record* store_edit(
      EditedRecord<Store>& edit, const std::function<void(typename Store::Record&)>& input) {
    using R = typename Store::Record;
    if constexpr (std::is_same_v<R, Action>)
      return store_action(edit, input);
    else if constexpr (std::is_same_v<R, SomedayItem>)
      return store_someday(edit, input);
    else
      return ::store_edit(store_of<R>(), edit, input);
  }
  template <class R>
  void remove(const R* record) {
    if (record) store_of<R>().remove(writable(record));
  }
  // Removes all of them in one walk over their store.
  template <class R>
  uint32_t remove_many(const std::vector<const R*>& records) {
    std::vector<R*> gone;
    gone.reserve(records.size());
    for (const R* r : records) gone.push_back(writable(r));
    return store_of<R>().remove_many(std::move(gone));
  }

  // A text collected from outside the pages, stored as a new inbox item.
  const InboxItem* collect(const CollectedText& text) { return ::collect(m_g.inbox, text); }
  // Loads every store at once, without the clock: a command that runs on its own.
  void load_now();

  // The do stage.
  void start_or_pause(const Action& action);
  // The editor's button: the same switch at once, with no stamp; also on a new action.
  void switch_running(EditedRecord<ZorvoActionMgr>& edit);
  void complete(const Action& action);

  // Processing an inbox item.
  void answer_actionable(const InboxItem& item, bool actionable);
  void answer_processed(const InboxItem& item, bool processed);
  void decide(const InboxItem& item, const ProcessDecision& decision);
  RecordToEdit<Action> next_action_for(const InboxItem& item);
  RecordToEdit<Project> project_for(const InboxItem& item);
  RecordToEdit<SomedayItem> someday_for(const InboxItem& item);
  RecordToEdit<RefItem> reference_for(const InboxItem& item);

  // The time ledger: every stretch of work, which the user may correct. Each edit sets the
  // action's spent time afresh from its stretches.
  const ZorvoLedgerMgr& ledger() const { return m_g.ledger; }
  ZorvoLedgerMgr::Problem change_stretch(int32_t id, CxZonedTime start, CxZonedTime end);
  ZorvoLedgerMgr::Problem split_stretch(int32_t id, CxZonedTime at);
  ZorvoLedgerMgr::Problem remove_stretch(int32_t id);
  ZorvoLedgerMgr::Problem add_stretch(const Action& action, CxZonedTime start, CxZonedTime end);
  // The user was away from `from` until `back` while an action ran: the time is taken off it,
  // and with `pause` the action pauses. The seconds taken off.
  int32_t take_off_away_time(CxZonedTime from, CxZonedTime back, bool pause);

  // Away time (app/SessionAway.h): what the user was asked about, and the idle source.
  SessionAway& away() { return *m_away; }

  // Reminders.
  bool dismiss(const ReminderEntry* entry);
  uint32_t dismiss_due(const std::vector<const ReminderEntry*>& entries);
  bool snooze(const ReminderEntry* entry, int32_t minutes);

  // The user's preferences: in force at once, written at the exit.
  void change_settings(const Settings& settings);
  void choose_action_filter(const ActionFilter& filter);

  // The clock: its timer (named tmMain), the ticks since start-up, and one tick's work.
  QTimer& clock() { return m_clock; }
  uint32_t tick_count() const { return m_tick_count; }
  void tick();

  // Snapshots of the data folder (stores/Snapshots.h): one at start-up and one a day, on a
  // thread of their own; none without a data folder.
  std::vector<snapshots::SnapshotInfo> list_snapshots() const;
  // Takes a snapshot now and thins them, waiting for it.
  snapshots::TakeResult take_snapshot();
  // Puts the snapshot `name` in place of the data folder's files: what changed is saved first,
  // the present state is kept as a snapshot (so that the restore can be undone), and then every
  // store and the settings are read again from the restored files; everything that shows them
  // is told that all was replaced (restored() follows).
  snapshots::RestoreResult restore(const std::string& name);
  // Waits for a snapshot being taken on its thread.
  void wait_for_snapshot() { m_snapshots.wait(); }

  // Sync with a task server (app/SessionSync.cpp): the sync itself, and the intents through
  // which what it brings reaches the actions. A change the user made while the sync ran
  // (a field that differs from `before`, the action as the sync began) stays, and goes to the
  // server with the next sync.
  SyncSession& sync();
  SyncedFields synced_fields(const Action& action, std::string_view project_uid) const;
  const Action* add_synced_action(const SyncedFields& fields);
  void change_synced_action(const Action& action, const SyncedFields& fields,
                            const SyncedFields& before);
  // Removes the action unless it changed since `before`; whether it did.
  bool remove_synced_action(const Action& action, const SyncedFields& before);
  // Export and import (exchange/, ical/): what an export reads, and the records of a file taken
  // into the stores (exchange/ImportMerge.h). Whoever shows the stores follows through their
  // notices; the reminders of the new records are worked out, and the time of imported actions
  // is settled with the ledger.
  ExportSource export_source() const;
  ImportOutcome import_records(ImportBatch batch);

  // Saves every changed store; the files that could not be written.
  std::vector<SaveFailure> save_stores();
  // The saving half of the exit and of the session's end: the stores, then the settings.
  std::vector<SaveFailure> save_everything();

 signals:
  // A tick has counted a second of the running action (none: nothing runs); what shows the
  // clock shows it afresh.
  void second_counted(const Action* running);
  // A reminder has come; after the tick, so that bringing it up may ask the user something.
  void reminders_due();
  void settings_changed();
  // The files were restored from a snapshot and read again.
  void restored();

 private:
  template <class R>
  auto& store_of() {
    if constexpr (std::is_same_v<R, InboxItem>)
      return m_g.inbox;
    else if constexpr (std::is_same_v<R, Context>)
      return m_g.contexts;
    else if constexpr (std::is_same_v<R, Project>)
      return m_g.projects;
    else if constexpr (std::is_same_v<R, Action>)
      return m_g.actions;
    else if constexpr (std::is_same_v<R, SomedayItem>)
      return m_g.someday;
    else
      return m_g.refs;
  }
  // A record of the stores, as their owner changes it.
  template <class R>
  static R* writable(const R* record) {
    return const_cast<R*>(record);
  }
  const Action* store_action(EditedRecord<ZorvoActionMgr>& edit,
                             const std::function<void(Action&)>& input);
  const SomedayItem* store_someday(EditedRecord<ZorvoSomedayMgr>& edit,
                                   const std::function<void(SomedayItem&)>& input);
  void queue_reminder_check();
  // The action's spent time is its stretches' sum again, and whoever shows it is told.
  void follow_ledger(int32_t action_id);
  // Puts what a sync brought into the stored action, by the action rules.
  void put_synced(Action& action, const SyncedFields& fields);
  int32_t context_named(const std::string& name);

  snapshots::KeepRules keep_rules() const;
  void start_snapshot_if_due();

  Globals& m_g;
  SnapshotKeeper m_snapshots;
  std::unique_ptr<StoreLoader> m_loader;
  std::unique_ptr<SyncSession> m_sync;
  std::unique_ptr<SessionAway> m_away;
  QTimer m_clock;
  uint32_t m_tick_count = 0;
  bool m_reminder_check_queued = false;
};
