#pragma once

#include "sync/TaskCodec.h"

// The sync's tasks through the program's one iCalendar mapping (ical/VtodoMapping.h): an
// action is read from a VTODO as the import reads it and written as the export writes it, and
// what a task holds beyond the program's fields (another client's properties, a second alarm)
// is read back from the server's task and put back with it. Someday/maybe items and projects
// written by another copy of the program are not actions: the sync leaves them alone.
class IcalTaskCodec : public TaskCodec {
 public:
  bool read(std::string_view ical, RemoteTask& task) const override;
  std::string write(const SyncedFields& fields, const std::string& uid, double modified,
                    std::string_view previous) const override;
};
