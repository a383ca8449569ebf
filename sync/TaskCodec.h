#pragma once

#include <string>
#include <string_view>

#include "sync/SyncPlan.h"

// How an action's fields become a task on the server (an iCalendar VTODO) and back: the one
// mapping that the iCalendar export and import use too. The sync only reads and writes through
// it, so both agree on what every field becomes.
class TaskCodec {
 public:
  virtual ~TaskCodec() = default;
  // Reads the task in `ical` into `task`'s identifier, fields and last change. False for an
  // object that is no action's task (another component, a project, text that does not parse):
  // the sync leaves it alone.
  virtual bool read(std::string_view ical, RemoteTask& task) const = 0;
  // The task for `fields` under the identifier `uid`, last changed at `modified`. `previous`,
  // the task as the server holds it (empty: none), is kept whole but for what the fields set,
  // so that what other clients put in it stays.
  virtual std::string write(const SyncedFields& fields, const std::string& uid, double modified,
                            std::string_view previous) const = 0;
};
