#pragma once

#include <vector>

#include "sync/SyncedFields.h"

// An action's fields after both sides' changes since the last sync came together.
struct MergedFields {
  SyncedFields fields;
  // Fields both sides changed, to different values: the later change is in `fields`, and the
  // other value is kept in the notes, marked.
  std::vector<SyncedField> conflicts;
};

// Merges the changes each side made to one action since `base`, what both held when they were
// last synced. A field changed on one side only takes that side's value; one changed on both
// to different values takes the later change (`local_changed` and `remote_changed`, the
// moments each side last changed the action; equal: this computer's) and the other value is
// added to the notes with a marked line that says when and where it was, so nothing the user
// typed is lost. `now` is the moment the line names.
MergedFields merge_fields(const SyncedFields& base, const SyncedFields& local, double local_changed,
                          const SyncedFields& remote, double remote_changed, double now);

// The marked line the notes get for a value that lost to a later change on the other side.
std::string conflict_line(SyncedField field, const SyncedFields& losing, bool losing_is_local,
                          double now);
