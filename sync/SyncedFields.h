#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Action;

// What of an action travels to the sync server and back, as plain values that the merge
// compares one field at a time. Texts are the stores' bytes (Windows-1252). The context goes
// by its name and the project by the identifier its task has on the server, since the
// records' own identifiers mean nothing on another machine.
struct SyncedFields {
  // What another client can say of an action's state: the local statuses that only this
  // program tells apart (running, paused, stopped) are one "in process" on the server.
  enum class Progress : int32_t { NotStarted = 0, InProcess = 1, Completed = 2, Cancelled = 3 };

  std::string summary;
  std::string notes;
  double due = 0;        // 0: none
  int32_t priority = 0;  // kPriorityHigh, kPriorityNormal or kPriorityLow
  Progress progress = Progress::NotStarted;
  double completed = 0;  // when it was completed; 0: not known
  int32_t percent = 0;
  std::string context;      // the context's name; empty: none
  std::string project_uid;  // the project's task on the server; empty: none
  // The reminder: whether there is one, and how long before the due time.
  int32_t remind = 0;
  int32_t remind_lead = 0;
  int32_t remind_unit = 0;
};

// The fields the merge takes one by one; a change of either side is taken field by field.
enum class SyncedField : int32_t {
  Summary,
  Notes,
  Due,
  Priority,
  Progress,  // with the completion time, which goes with it
  Percent,
  Context,
  Project,
  Reminder,
};
inline constexpr std::array<SyncedField, 9> kSyncedFields = {
    SyncedField::Summary,  SyncedField::Notes,    SyncedField::Due,
    SyncedField::Priority, SyncedField::Progress, SyncedField::Percent,
    SyncedField::Context,  SyncedField::Project,  SyncedField::Reminder};

// Whether `field` holds the same value in both (times to the second).
bool same_field(SyncedField field, const SyncedFields& a, const SyncedFields& b);
bool same_fields(const SyncedFields& a, const SyncedFields& b);
// Puts `field` of `from` into `to`.
void copy_field(SyncedField field, const SyncedFields& from, SyncedFields& to);
// The field's name and its value in `f`, as a line of the notes shows them (stored bytes).
const char* field_label(SyncedField field);
std::string field_value_text(SyncedField field, const SyncedFields& f);

// The progress a local status code stands for, and the status that stands for a progress.
SyncedFields::Progress progress_of_status(int32_t status);
int32_t status_of_progress(SyncedFields::Progress progress);

// The fields of an action; its context's name and its project's identifier on the server are
// looked up by the caller.
SyncedFields fields_of_action(const Action& action, std::string_view context_name,
                              std::string_view project_uid);
// Writes the fields that have a place in the record itself into `action` (not the context, the
// project or the status, which go through their own rules). A status that already stands for
// the same progress is kept: a running action stays running.
void put_plain_fields(const SyncedFields& fields, Action& action);
