#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/misc/CxList.h"
#include "stores/ChangeNotices.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoSomedayMgr.h"

// One reminder: the record it reminds of, owned by its store.
struct ReminderEntry {
  static constexpr int32_t kAction = 1;
  static constexpr int32_t kSomeday = 2;

  int32_t kind = 0;
  void* record = nullptr;

  Action* action() const { return kind == kAction ? static_cast<Action*>(record) : nullptr; }
  SomedayItem* someday() const {
    return kind == kSomeday ? static_cast<SomedayItem*>(record) : nullptr;
  }
};

// Decides when the user is reminded of an action before its due time, or of a someday/maybe
// item before it comes up. The schedule lives in the records' reminder_time; the scheduler
// keeps one entry per scheduled record, in memory only, and drops an entry as soon as its
// record leaves its store.
//
// The scheduler tells its listeners (the reminders page's rows) of every entry added, of one
// snoozed (changed), and of every entry before it frees it: its record was removed, dismissed
// or scheduled afresh, or the scheduler was cleared.
class ZorvoAlarmMgr {
 public:
  using Listeners = ChangeListeners<ReminderEntry>;
  using Notice = Change<ReminderEntry>;

  ZorvoAlarmMgr(ZorvoActionMgr& actions, ZorvoSomedayMgr& someday);
  ZorvoAlarmMgr(const ZorvoAlarmMgr&) = delete;
  ZorvoAlarmMgr& operator=(const ZorvoAlarmMgr&) = delete;
  virtual ~ZorvoAlarmMgr();

  // Schedules every action whose reminder is on and not yet scheduled.
  bool collect_action_reminders();
  // Schedules every someday/maybe item whose reminder is on and not yet scheduled.
  bool collect_someday_reminders();
  // Entries whose reminder time has come (0 < time <= now), but for those of actions that are
  // completed or disabled.
  uint32_t due_count() const;

  // Every entry in the order they were added, for a range-for that leaves the cursor alone.
  const CxList<ReminderEntry>& entries() const { return m_entries; }
  // The entry of a record; none when it is not scheduled.
  ReminderEntry* entry_of(const void* record) const;
  ReminderEntry* first() { return m_entries.GetFirst(); }
  ReminderEntry* next() { return m_entries.GetNext(); }
  uint32_t count() const { return m_entries.GetCount(); }

  // Appends a copy of the entry; an older entry of the same record is replaced.
  ReminderEntry* add(const ReminderEntry& entry);
  // Switches the record's reminder off and removes the entry. The record's store is marked
  // changed, so the reminder stays off after the next start; the record's modified time stays.
  bool dismiss(ReminderEntry* entry);
  // Dismisses those of `entries` (the scheduler's own) that are due; the ones whose time has not
  // come stay scheduled. How many were dismissed.
  uint32_t dismiss_due(const std::vector<ReminderEntry*>& entries);
  // Moves the record's reminder `minutes` past the later of its reminder time and now; the
  // entry stays.
  bool snooze(ReminderEntry* entry, int32_t minutes);
  // The record's reminder is to be worked out afresh (its times or its switch changed): its
  // entry goes now, and the next pass schedules it again when its reminder is on.
  void reschedule(Action& action);
  void reschedule(SomedayItem& item);
  void clear();

  [[nodiscard]] Listeners::Subscription listen(Listeners::Listener listener) const {
    return m_listeners.listen(std::move(listener));
  }

 private:
  void drop(const void* record);
  // The entries of these records go, in one walk over the entries.
  template <class R>
  void drop_records(std::span<R* const> records);
  void drop_entries(std::vector<ReminderEntry*> gone);
  void drop_kind(int32_t kind);
  // Switches the record's reminder off; false for an entry of an unknown kind.
  bool switch_off(ReminderEntry* entry);

  ZorvoActionMgr& m_actions;
  ZorvoSomedayMgr& m_someday;
  ZorvoActionMgr::Listeners::Subscription m_action_changes;
  ZorvoSomedayMgr::Listeners::Subscription m_someday_changes;
  CxList<ReminderEntry> m_entries;
  std::unordered_map<const void*, ReminderEntry*> m_by_record;
  Listeners m_listeners;
};

// The context in which the texts below (the types, the "Due in" texts and "N/A") are marked for
// translation: the reminders page translates them in it.
inline constexpr const char* kReminderTextContext = "ZorvoAlarmMgr";

// What the reminders page shows of an entry: the record's name, the moment it counts to (an
// action's due time, a someday/maybe item's date), when the action was started (0 for an item)
// and the type's text ("Action" or "Someday"). A kind other than action and someday/maybe gives
// none (`name` empty, `type` null).
struct ReminderDetails {
  std::string_view name;
  double due = 0;
  double started = 0;
  const char* type = nullptr;
};
ReminderDetails details_of(const ReminderEntry& entry);

// How long until a moment `days` away (negative: how long ago), to the minute, in the pieces
// its text is made of, so that a translated text can be put together the same way: kDueNowText
// within the current minute either way; else `length`, one of "%1 days %2 hours %3 minutes",
// "%1 hours %2 minutes" and "%1 minutes", whose %1, %2, %3 stand for the first `count` of
// `numbers`, and after a past moment that length in kOverdueText ("%1 overdue").
struct DueIn {
  bool now = true;
  bool overdue = false;
  const char* length = nullptr;
  std::array<int, 3> numbers{};
  int count = 0;
};
DueIn due_in(double days);
extern const char* const kDueNowText;
extern const char* const kOverdueText;
// The pieces put together: "Now", "1 hours 30 minutes", "2 days 3 hours 4 minutes overdue".
std::string due_in_text(double days);
// A start time as year/month/day and time, or kNoStartTimeText ("N/A") when there is none.
std::string start_time_text(double started);
extern const char* const kNoStartTimeText;

// Whether the entry's reminder time has come at `moment`: 0 < time <= moment, and its record is
// not a completed or disabled action.
bool is_due(const ReminderEntry& entry, double moment);

// The reminder lead of a record in minutes: a unit other than hours or days counts as minutes.
int64_t lead_minutes(int32_t remind_lead, int32_t remind_unit);
