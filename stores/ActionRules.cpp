/*
 * Implements the Actions page's listing and row colours and the status changes of Start, Pause,
 * Complete and an editor save. Any change that takes an action out of Running goes through stop,
 * so the store's running action is cleared only when it is this one. Any change into Running goes
 * through the store's set_active, which also pauses the action that ran before. Start, Pause and
 * Complete then mark the store changed, and Complete also reschedules the reminder.
 */
#include "stores/ActionRules.h"

namespace {

// Stops a running action, which then has `status`. The store switches it off when it is the
// action the store counts; a second action with the status Running (only a file written
// elsewhere holds one) is simply given the status, so that the one being counted runs on.
void stop(ZorvoActionMgr& store, Action& action, int32_t status) {
  if (store.active_action() == &action)
    store.set_active(nullptr, status);
  else
    action.status = status;
}

}  // namespace

bool is_listed(const Action& action, const ActionFilter& filter) {
  const bool completed = action.status == kStatusCompleted;
  // Checks `completed` first in every case, so a completed ASAP action is false under kShowAsap
  // and true only under kShowCompleted.
  switch (filter.mode) {
    case kShowAllActive:
      return !completed;
    case kShowAsap:
      return !completed && action.action_type == kTypeAsap;
    case kShowDelegated:
      return !completed && action.action_type == kTypeDelegated;
    case kShowScheduled:
      return !completed && action.action_type == kTypeScheduled;
    case kShowCompleted:
      return completed;
    case kShowByProject:
      return !completed && action.project_id == filter.project_id;
    case kShowByContext:
      return !completed && action.context_id == filter.context_id;
    default:
      return false;
  }
}

// The checks run in order, so a completed or running action that is past due keeps its Completed
// or Running colour. A due of 0 means no due time. With due 100, a moment of 100 is not overdue
// but 100.5 is. When several priority bits are set, High wins.
RowShade row_shade(const Action& action, bool show_color, double moment) {
  if (!show_color) return RowShade::Black;
  if (action.status == kStatusCompleted) return RowShade::Completed;
  if (action.status == kStatusRunning) return RowShade::Running;
  if (action.due != 0 && moment > action.due) return RowShade::Overdue;
  if (action.priority_flags & kPriorityHigh) return RowShade::High;
  if (action.priority_flags & kPriorityNormal) return RowShade::Normal;
  if (action.priority_flags & kPriorityLow) return RowShade::Low;
  return RowShade::ListText;
}

void switch_running(ZorvoActionMgr& store, Action& action) {
  // kStatusPaused in the else branch is the status the previously running action gets, not this
  // action's.
  if (action.status == kStatusRunning)
    stop(store, action, kStatusPaused);
  else
    store.set_active(&action, kStatusPaused);
  store.changed_quietly(&action);
}

void start_or_pause(ZorvoActionMgr& store, Action& action, double moment) {
  // Only the first start stamps `started`, because the stamp is taken only while it is 0.
  if (action.started == 0) action.started = moment;
  switch_running(store, action);
}

void complete_action(ZorvoActionMgr& store, ZorvoAlarmMgr& alarms, Action& action, double moment) {
  if (action.status == kStatusRunning)
    stop(store, action, kStatusCompleted);
  else
    action.status = kStatusCompleted;
  // The reminder is rescheduled only after the status and the stamp are set, so it sees a closed
  // action.
  action.completed = moment;
  store.changed_quietly(&action);
  alarms.reschedule(action);
}

void save_status(ZorvoActionMgr& store, Action& action, int32_t status) {
  if (action.status == kStatusRunning && status != kStatusRunning)
    stop(store, action, status);
  else if (status == kStatusRunning && action.status != kStatusRunning)
    store.set_active(&action, kStatusPaused);
  else
    action.status = status;
  // This runs after whichever branch was taken, so choosing Stopped clears the spent time even
  // when the action was already stopped.
  if (status == kStatusStopped) action.spent_seconds = 0;
}

ReminderInput reminder_input(const Action& action) {
  return {action.due, action.remind, action.remind_lead, action.remind_unit,
          is_open_status(action.status)};
}

void reschedule_if_changed(ZorvoAlarmMgr& alarms, Action& action, const ReminderInput& before) {
  // The defaulted == compares all five fields. A lead changed from 10 to 15 reschedules the
  // reminder; a rename leaves it alone.
  if (reminder_input(action) != before) alarms.reschedule(action);
}
