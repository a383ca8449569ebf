/*
 * Decides field by field whether two snapshots of a task agree, copies single fields between
 * snapshots, and turns fields into text for the user. It also converts between an action and its
 * snapshot. copy_field moves exactly the values that same_field looks at for each field, so a
 * field just copied then compares as the same. fields_of_action and put_plain_fields are the two
 * directions between an action and a snapshot, with status mapped through Progress.
 */
#include "sync/SyncedFields.h"

#include "common/misc/CxDateTime.h"
#include "common/misc/TrNoop.h"
#include "stores/ReminderUnits.h"
#include "stores/ZorvoActionMgr.h"

namespace {

// Date-times compared to the second: a server keeps whole seconds, and a value that went there
// and back must not count as changed.
bool same_time(double a, double b) {
  // Zero means no date and equals only another zero, so setting or clearing a date always counts
  // as a change.
  if (a == 0 || b == 0) return a == b;
  return local_seconds_of_ole(a) == local_seconds_of_ole(b);
}

std::string time_text(double value) {
  return value == 0 ? std::string("-") : format_date_time(value);
}

}  // namespace

bool same_field(SyncedField field, const SyncedFields& a, const SyncedFields& b) {
  switch (field) {
    case SyncedField::Summary:
      return a.summary == b.summary;
    case SyncedField::Notes:
      return a.notes == b.notes;
    case SyncedField::Due:
      return same_time(a.due, b.due);
    case SyncedField::Priority:
      // Compared through priority_of, so other bits kept in the priority value do not count as a
      // change.
      return priority_of(a.priority) == priority_of(b.priority);
    case SyncedField::Progress:
      // The completion time only counts where both are completed.
      return a.progress == b.progress && (a.progress != SyncedFields::Progress::Completed ||
                                          same_time(a.completed, b.completed));
    case SyncedField::Percent:
      return a.percent == b.percent;
    case SyncedField::Context:
      return a.context == b.context;
    case SyncedField::Project:
      return a.project_uid == b.project_uid;
    case SyncedField::Reminder:
      // With no reminder, the lead and unit are ignored, so values left behind a switched-off
      // reminder are not a change.
      return a.remind == b.remind &&
             (a.remind == 0 || (a.remind_lead == b.remind_lead && a.remind_unit == b.remind_unit));
  }
  return true;
}

bool same_fields(const SyncedFields& a, const SyncedFields& b) {
  for (SyncedField f : kSyncedFields)
    if (!same_field(f, a, b)) return false;
  return true;
}

void copy_field(SyncedField field, const SyncedFields& from, SyncedFields& to) {
  switch (field) {
    case SyncedField::Summary:
      to.summary = from.summary;
      break;
    case SyncedField::Notes:
      to.notes = from.notes;
      break;
    case SyncedField::Due:
      to.due = from.due;
      break;
    case SyncedField::Priority:
      to.priority = from.priority;
      break;
    case SyncedField::Progress:
      // Status and completion time move together, as same_field compares them together.
      to.progress = from.progress;
      to.completed = from.completed;
      break;
    case SyncedField::Percent:
      to.percent = from.percent;
      break;
    case SyncedField::Context:
      to.context = from.context;
      break;
    case SyncedField::Project:
      to.project_uid = from.project_uid;
      break;
    case SyncedField::Reminder:
      to.remind = from.remind;
      to.remind_lead = from.remind_lead;
      to.remind_unit = from.remind_unit;
      break;
  }
}

const char* field_label(SyncedField field) {
  switch (field) {
    case SyncedField::Summary:
      return ZORVO_TR_NOOP("SyncedFields", "Description");
    case SyncedField::Notes:
      return ZORVO_TR_NOOP("SyncedFields", "Notes");
    case SyncedField::Due:
      return ZORVO_TR_NOOP("SyncedFields", "Due");
    case SyncedField::Priority:
      return ZORVO_TR_NOOP("SyncedFields", "Priority");
    case SyncedField::Progress:
      return ZORVO_TR_NOOP("SyncedFields", "Status");
    case SyncedField::Percent:
      return ZORVO_TR_NOOP("SyncedFields", "Percent done");
    case SyncedField::Context:
      return ZORVO_TR_NOOP("SyncedFields", "Context");
    case SyncedField::Project:
      return ZORVO_TR_NOOP("SyncedFields", "Project");
    case SyncedField::Reminder:
      return ZORVO_TR_NOOP("SyncedFields", "Reminder");
  }
  return "";
}

std::string field_value_text(SyncedField field, const SyncedFields& f) {
  switch (field) {
    case SyncedField::Summary:
      return f.summary;
    case SyncedField::Notes:
      return f.notes;
    case SyncedField::Due:
      return time_text(f.due);
    case SyncedField::Priority:
      // Any value of priority_of other than high and low shows as Normal.
      return priority_of(f.priority) == kPriorityHigh  ? "High"
             : priority_of(f.priority) == kPriorityLow ? "Low"
                                                       : "Normal";
    case SyncedField::Progress:
      // A completed task shows its completion time after the status text, or the status text alone
      // when that time is 0.
      if (f.progress == SyncedFields::Progress::Completed)
        return std::string(status_text(kStatusCompleted)) +
               (f.completed == 0 ? std::string() : " " + time_text(f.completed));
      return status_text(status_of_progress(f.progress));
    case SyncedField::Percent:
      return std::to_string(f.percent) + "%";
    case SyncedField::Context:
      return f.context.empty() ? std::string("-") : f.context;
    case SyncedField::Project:
      return f.project_uid.empty() ? std::string("-") : f.project_uid;
    case SyncedField::Reminder:
      if (f.remind == 0) return "-";
      // For example, lead 15 with a unit that is neither days nor hours reads "15 minutes".
      return std::to_string(f.remind_lead) + (f.remind_unit == kUnitDays    ? " days"
                                              : f.remind_unit == kUnitHours ? " hours"
                                                                            : " minutes");
  }
  return {};
}

SyncedFields::Progress progress_of_status(int32_t status) {
  // Running, paused and stopped all become InProcess, and any status not listed becomes
  // NotStarted.
  switch (status) {
    case kStatusRunning:
    case kStatusPaused:
    case kStatusStopped:
      return SyncedFields::Progress::InProcess;
    case kStatusCompleted:
      return SyncedFields::Progress::Completed;
    case kStatusDisabled:
      return SyncedFields::Progress::Cancelled;
    default:
      return SyncedFields::Progress::NotStarted;
  }
}

int32_t status_of_progress(SyncedFields::Progress progress) {
  switch (progress) {
    case SyncedFields::Progress::InProcess:
      // The way back is not one-to-one: InProcess always returns as paused, so a running action
      // taken through both functions comes back paused.
      return kStatusPaused;
    case SyncedFields::Progress::Completed:
      return kStatusCompleted;
    case SyncedFields::Progress::Cancelled:
      return kStatusDisabled;
    case SyncedFields::Progress::NotStarted:
      break;
  }
  return kStatusNotStarted;
}

SyncedFields fields_of_action(const Action& action, std::string_view context_name,
                              std::string_view project_uid) {
  SyncedFields f;
  f.summary = action.name.view();
  f.notes = action.notes.view();
  f.due = action.due;
  f.priority = priority_of(action.priority_flags);
  f.progress = progress_of_status(action.status);
  // The completion time is kept only for a completed task, so an old time left on a reopened
  // action is not compared.
  f.completed = f.progress == SyncedFields::Progress::Completed ? action.completed : 0;
  f.percent = action.percent_done;
  f.context = context_name;
  f.project_uid = project_uid;
  f.remind = action.remind;
  f.remind_lead = action.remind_lead;
  f.remind_unit = action.remind_unit;
  return f;
}

// Writes back the summary, notes, due date, priority, percent and reminder. Status, completion
// time, context and project are left as the action had them.
void put_plain_fields(const SyncedFields& fields, Action& action) {
  action.name = fields.summary;
  action.notes = fields.notes;
  action.due = fields.due;
  // The new priority is put over the action's existing flags with with_priority instead of
  // replacing them.
  action.priority_flags = with_priority(action.priority_flags, priority_of(fields.priority));
  action.percent_done = fields.percent;
  action.remind = fields.remind;
  action.remind_lead = fields.remind_lead;
  action.remind_unit = fields.remind_unit;
}
