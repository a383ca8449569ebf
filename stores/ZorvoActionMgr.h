#pragma once

#include <array>
#include <cstdint>

#include "stores/ReminderUnits.h"
#include "stores/Text.h"
#include "stores/ZorvoStore.h"

// Action status codes, one bit each. Any other value shows as "Not Started".
constexpr int32_t kStatusNotStarted = 0x10000;
constexpr int32_t kStatusRunning = 0x20000;
constexpr int32_t kStatusPaused = 0x40000;
constexpr int32_t kStatusStopped = 0x80000;
constexpr int32_t kStatusDisabled = 0x100000;
constexpr int32_t kStatusCompleted = 0x200000;

// Priority codes, held in the upper 16 bits of priority_flags.
constexpr int32_t kPriorityNormal = 0x10000;
constexpr int32_t kPriorityHigh = 0x20000;
constexpr int32_t kPriorityLow = 0x40000;

// Action types.
constexpr int32_t kTypeAsap = 0;
constexpr int32_t kTypeDelegated = 1;
constexpr int32_t kTypeScheduled = 2;

// A next action: a one-step action, or a step of a project.
struct Action {
  int32_t id = 0;
  int32_t state = 0;
  int32_t project_id = 0;  // 0: a simple action with no project
  int32_t spare_a = 0;
  int32_t action_type = 0;
  int32_t spare_b = 0;
  int32_t status = 0;
  int32_t spare_c = 0;
  int32_t source_item_id = 0;
  int32_t context_id = 0;  // 0: "Not Specified"
  Text<512> name;
  Text<512> spare_d;
  int32_t priority_flags = 0;
  std::array<int32_t, 2> spare_e{};
  double started = 0;
  double completed = 0;
  double due = 0;
  double scheduled = 0;
  Text<256> delegate;
  int32_t remind = 0;
  int32_t remind_lead = 0;
  int32_t remind_unit = 0;
  int32_t spare_f = 0;
  Text<256> spare_g;
  double reminder_time = 0;  // the scheduler's, in memory only: never on file
  int32_t percent_done = 0;
  int32_t estimate_minutes = 0;
  int32_t spent_seconds = 0;
  std::array<int32_t, 2> spare_h{};
  SpareArray<double, 2> spare_i;
  SpareArray<int32_t, 5> spare_j;
  Text<2048> notes;
  double created = 0;
  double modified = 0;
  SpareArray<int32_t, 10> reserved_ints;
  SpareArray<Text<10>, 10> reserved_texts;

  template <class Self, class F>
  static void stored_fields(Self& r, F& f) {
    f("id", r.id);
    f("state", r.state);
    f("project_id", r.project_id);
    f("spare_a", r.spare_a);
    f("action_type", r.action_type);
    f("spare_b", r.spare_b);
    f("status", r.status);
    f("spare_c", r.spare_c);
    f("source_item_id", r.source_item_id);
    f("context_id", r.context_id);
    f("name", r.name);
    f("spare_d", r.spare_d);
    f("priority_flags", r.priority_flags);
    f("spare_e", r.spare_e);
    f("started", r.started);
    f("completed", r.completed);
    f("due", r.due);
    f("scheduled", r.scheduled);
    f("delegate", r.delegate);
    f("remind", r.remind);
    f("remind_lead", r.remind_lead);
    f("remind_unit", r.remind_unit);
    f("spare_f", r.spare_f);
    f("spare_g", r.spare_g);
    f("percent_done", r.percent_done);
    f("estimate_minutes", r.estimate_minutes);
    f("spent_seconds", r.spent_seconds);
    f("spare_h", r.spare_h);
    f("spare_i", r.spare_i);
    f("spare_j", r.spare_j);
    f("notes", r.notes);
    f("created", r.created);
    f("modified", r.modified);
    f("reserved_ints", r.reserved_ints);
    f("reserved_texts", r.reserved_texts);
  }
};

// The priority code of priority_flags, tested High, Normal, Low; Normal when none is set.
int32_t priority_of(int32_t priority_flags);
// Replaces the priority bits and keeps the lower 16 bits.
int32_t with_priority(int32_t priority_flags, int32_t priority);
// The text every view shows for a status code, marked for translation in kStatusTextContext.
const char* status_text(int32_t status);
inline constexpr const char* kStatusTextContext = "ZorvoActionMgr";
// Completed and Disabled close an action (or a project); every other status leaves it open.
bool is_open_status(int32_t status);

class ZorvoActionMgr : public ZorvoStore<Action> {
 public:
  ZorvoActionMgr();

  // The running action, or none. At most one action runs; its status is the truth and the
  // cached reference only saves the walk.
  Action* active_action();
  // The same for whoever only reads the store (the look-up may refresh the cache).
  const Action* active_action() const { return const_cast<ZorvoActionMgr*>(this)->active_action(); }
  // Makes `action` (or none) the running one; the one running before gets `previous_status`.
  // Does not mark the store changed; the listeners are told of both actions.
  void set_active(Action* action, int32_t previous_status);
  // One second of the running action's time, as the main timer counts it: its spent time grows
  // and the store is marked changed; the record itself (state, modified) is not touched. The
  // running action, or none when nothing runs.
  Action* count_second();

  Action* find(int32_t id) { return find_id(id); }
  const Action* find(int32_t id) const { return find_id(id); }

 protected:
  void init_new(Action& action) override;
  void stored_copy(const Action* original, Action* copy) override;

 private:
  Action* m_active = nullptr;
  Listeners::Subscription m_forget_active;
};
