#include "sync/FieldMerge.h"

#include "common/misc/CxDateTime.h"

std::string conflict_line(SyncedField field, const SyncedFields& losing, bool losing_is_local,
                          double now) {
  // The marker first, so that a long note that fills its field cuts the value, not the mark.
  std::string line = "[Sync conflict " + format_date_time(now) + "] ";
  line += field_label(field);
  line += losing_is_local ? " on this computer:" : " on the server:";
  line += field == SyncedField::Notes ? '\n' : ' ';
  line += field_value_text(field, losing);
  return line;
}

MergedFields merge_fields(const SyncedFields& base, const SyncedFields& local, double local_changed,
                          const SyncedFields& remote, double remote_changed, double now) {
  MergedFields merged{local, {}};
  const bool local_later = local_changed >= remote_changed;
  for (SyncedField f : kSyncedFields) {
    const bool local_moved = !same_field(f, base, local);
    const bool remote_moved = !same_field(f, base, remote);
    if (!remote_moved || same_field(f, local, remote)) continue;  // local's value stands
    if (!local_moved || !local_later) copy_field(f, remote, merged.fields);
    if (local_moved) merged.conflicts.push_back(f);
  }
  // The losing values go into the notes last, after the notes themselves were merged.
  for (SyncedField f : merged.conflicts) {
    const SyncedFields& losing = local_later ? remote : local;
    if (!merged.fields.notes.empty()) merged.fields.notes += "\n";
    merged.fields.notes += conflict_line(f, losing, !local_later, now);
  }
  return merged;
}
