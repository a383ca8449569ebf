#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sync/FieldMerge.h"
#include "sync/SyncState.h"

// An action as this computer holds it when a sync begins.
struct LocalAction {
  int32_t id = 0;
  SyncedFields fields;
  double modified = 0;  // when the user last changed it
};

// A task the server holds that is new or changed since the last sync (at the first sync, or
// after the list's changes could not be asked for, every task), read whole.
struct RemoteTask {
  std::string href;
  std::string etag;
  std::string uid;
  std::string text;  // the iCalendar object
  SyncedFields fields;
  double modified = 0;  // when it was last changed there; 0: not said
};

// What changed on the server since the last sync.
struct RemoteChanges {
  std::vector<RemoteTask> changed;
  std::vector<std::string> removed;  // addresses of tasks that are gone
};

// One thing a sync does for one task: what the server gets, what the action gets, and the
// entry the state keeps once both are done. A step whose server write fails is left out
// whole: its action keeps what it had and the state its old entry, so the next sync does it.
struct SyncStep {
  enum class Server { None, Create, Update, Delete };
  enum class Local { None, Add, Change, Remove };

  Server server = Server::None;
  Local local = Local::None;
  // The action the step is about (none for Add, whose action is made when it is done).
  int32_t action_id = 0;
  // Create: the task must not be there yet; Update and Delete: it must still be this version,
  // or someone else changed it meanwhile and the write is refused.
  std::string if_match;
  // What both sides hold once the step is done, and the server's task it writes over (kept
  // whole but for the fields it sets); with the action as it was when the sync began, to tell
  // an edit made during the sync from what the sync changed.
  SyncedFields fields;
  double modified = 0;  // when what the server gets last changed
  SyncedFields local_before;
  std::vector<SyncedField> conflicts;
  // The entry after the step (its tag and text as the server answers a write; the action of
  // an Add once it is made); none: the entry goes. `before`: the state's entry before, if any.
  SyncEntry entry;
  bool keeps_entry = true;
  bool had_entry = false;
  SyncEntry before;
  // Whether the step was done; one whose server write failed is not, and changes nothing.
  bool done = false;
};

struct SyncPlan {
  std::vector<SyncStep> steps;
  // The entries no step is about, as they were.
  std::vector<SyncEntry> untouched;
  // Counts for the user: tasks sent, actions changed here.
  int32_t to_server() const;
  int32_t to_here() const;
};

// Decides what a sync does, from what the state last knew, the actions as they are, and what
// changed on the server: a side that changed since the last sync passes its change to the
// other; both changed, they merge; a task deleted on one side and changed on the other comes
// back; one deleted on one side and untouched on the other goes on both. `now` is the moment
// a merge's marked lines name. New tasks for actions go below `collection_path` (the list's
// path on the server, with its trailing slash).
SyncPlan plan_sync(const SyncState& state, const std::vector<LocalAction>& actions,
                   const RemoteChanges& remote, const std::string& collection_path, double now);

// The entries once the plan's steps were carried out: a step that was done gives its new
// entry (or none), one that was not keeps the old.
std::vector<SyncEntry> entries_after(SyncPlan&& plan);

// The address (path) a new task for `uid` gets in the list at `collection_path`: the UID with
// every character but letters, digits and "-_." as '-'.
std::string href_for_uid(const std::string& collection_path, const std::string& uid);
