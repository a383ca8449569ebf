/*
 * Decodes priority bits, gives the text for each status code and tells open statuses from closed
 * ones. It also keeps the action store's reference to the running action. The store caches that
 * action in m_active: active_action checks the cache against the action's status and otherwise
 * walks the records. A listener clears the cache when its record is removed, and stored_copy moves
 * the cache to the stored copy. count_second and set_active both go through active_action, so a
 * stale cache is corrected before it is used.
 */
#include "stores/ZorvoActionMgr.h"

#include "common/misc/TrNoop.h"

int32_t priority_of(int32_t priority_flags) {
  // When several priority bits are set, High wins: 0x30000 gives High.
  for (int32_t code : {kPriorityHigh, kPriorityNormal, kPriorityLow})
    if (priority_flags & code) return code;
  return kPriorityNormal;
}

int32_t with_priority(int32_t priority_flags, int32_t priority) {
  // Masking to the low 16 bits drops every old priority bit before the new code is ORed in:
  // 0x40005 with High gives 0x20005.
  return (priority_flags & 0xFFFF) | priority;
}

const char* status_text(int32_t status) {
  switch (status) {
    case kStatusRunning:
      return ZORVO_TR_NOOP("ZorvoActionMgr", "Running");
    case kStatusPaused:
      return ZORVO_TR_NOOP("ZorvoActionMgr", "Paused");
    case kStatusStopped:
      return ZORVO_TR_NOOP("ZorvoActionMgr", "Stopped");
    case kStatusDisabled:
      return ZORVO_TR_NOOP("ZorvoActionMgr", "Disabled");
    case kStatusCompleted:
      return ZORVO_TR_NOOP("ZorvoActionMgr", "Completed");
    // This covers every value other than the five codes, kStatusNotStarted and 0 included.
    default:
      return ZORVO_TR_NOOP("ZorvoActionMgr", "Not Started");
  }
}

bool is_open_status(int32_t status) {
  return status != kStatusCompleted && status != kStatusDisabled;
}

ZorvoActionMgr::ZorvoActionMgr() : ZorvoStore("ZorvoAct.dat") {
  // The cache must never outlive the record it names.
  m_forget_active = listen([this](const Notice& change) {
    if (change.removes(m_active)) m_active = nullptr;
  });
}

Action* ZorvoActionMgr::active_action() {
  if (m_active && m_active->status == kStatusRunning) return m_active;
  m_active = nullptr;
  // If more than one action were marked running, the first in record order would be the one taken.
  for (Action* a : records()) {
    if (a->status == kStatusRunning) {
      m_active = a;
      break;
    }
  }
  return m_active;
}

Action* ZorvoActionMgr::count_second() {
  Action* running = active_action();
  if (running) {
    ++running->spent_seconds;
    set_dirty();
  }
  return running;
}

void ZorvoActionMgr::set_active(Action* action, int32_t previous_status) {
  // Look the running action up first: a stale cache must not leave two actions running.
  if (action == active_action()) return;
  Action* before = m_active;
  // The early return ensures that before differs from action, so the new running status is never
  // overwritten.
  if (before) before->status = previous_status;
  if (action) action->status = kStatusRunning;
  m_active = action;
  // Listeners are told only after both statuses and the cache are set, so each one sees the final
  // state.
  if (before) tell_changed(before);
  if (action) tell_changed(action);
}

void ZorvoActionMgr::init_new(Action& action) {
  action.priority_flags = with_priority(action.priority_flags, kPriorityNormal);
}

void ZorvoActionMgr::stored_copy(const Action* original, Action* copy) {
  // A new action made running in the editor runs on as the stored copy.
  if (original == m_active) m_active = copy;
}
