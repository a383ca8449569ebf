#pragma once

#include "sync/TaskCodec.h"

// The sync engine's tests speak iCalendar through this small codec of their own, over
// libical: a task's identifier, summary, description, completion and last change, written
// into the server's task so that everything else in it stays. What the sync does is tested
// through it; what each field of an action becomes is the shared mapping's to say, and tested
// with it.
class StandInTaskCodec : public TaskCodec {
 public:
  bool read(std::string_view ical, RemoteTask& task) const override;
  std::string write(const SyncedFields& fields, const std::string& uid, double modified,
                    std::string_view previous) const override;
};
