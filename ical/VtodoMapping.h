#pragma once

#include <libical/ical.h>

#include <string>
#include <variant>
#include <vector>

#include "ical/IcalPtr.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "stores/ZorvoSomedayMgr.h"

// The one mapping between the program's records and iCalendar to-dos (VTODO, RFC 5545), both
// ways, for the export, the import and whoever keeps a calendar in step with the program: an
// action, a someday/maybe item and a project each are a VTODO.
//
//   record                      VTODO
//   name                        SUMMARY
//   notes                       DESCRIPTION (line breaks as the calendar's)
//   an action's due             DUE, a floating time (the local clock's reading, no zone)
//   its scheduled time          DTSTART, when not after the due time
//   a someday item's `when`     DTSTART
//   priority High/Normal/Low    PRIORITY 1 / 5 / 9 (read back: 1-4 High, 6-9 Low, else Normal)
//   status                      STATUS: NEEDS-ACTION, IN-PROCESS (running, paused),
//                               COMPLETED, CANCELLED (disabled); X-VANTREL-STATUS the exact one
//   percent_done                PERCENT-COMPLETE
//   completed                   COMPLETED, in UTC
//   context                     CATEGORIES, its name
//   project                     RELATED-TO;RELTYPE=PARENT, the project's UID
//   reminder                    VALARM, ACTION:DISPLAY, TRIGGER before DUE (RELATED=END) or
//                               before DTSTART (a someday/maybe item's)
//   created, modified           CREATED, LAST-MODIFIED (and DTSTAMP), in UTC
//   delegate, estimate, spent,  X-VANTREL-DELEGATE, -ESTIMATE-MINUTES, -SPENT-SECONDS,
//   action type, outcome        -ACTION-TYPE, -OUTCOME
//   the kind of record          X-VANTREL-KIND: SOMEDAY or PROJECT (an action has none)
//
// A VTODO holds more than the program keeps (a location, attendees, a repeat rule, a second
// alarm, another program's X- properties...): reading one hands those back untouched, as their
// iCalendar text, and writing one puts such texts back, so that a to-do read and written again
// loses nothing the program does not show.

// What a record's links are in a calendar.
struct TodoLinks {
  std::string uid;         // the record's UID
  std::string context;     // its context's name, stored bytes; empty: none
  std::string parent_uid;  // its project's UID; empty: none
};

// VTODOs of the program's records; `kept` are the properties and components a calendar had
// (as read_vtodo gives them), added back after the record's own. Text in stored bytes
// (Windows-1252) becomes UTF-8.
IcalComponentPtr write_vtodo(const Action& action, const TodoLinks& links,
                             const std::vector<std::string>& kept = {});
IcalComponentPtr write_vtodo(const SomedayItem& item, const TodoLinks& links,
                             const std::vector<std::string>& kept = {});
IcalComponentPtr write_vtodo(const Project& project, const TodoLinks& links,
                             const std::vector<std::string>& kept = {});

// What a VTODO is to the program.
struct ReadTodo {
  // The record, by X-VANTREL-KIND (none: an action). Its id, links and notes are left to the
  // caller; times the VTODO does not give are 0.
  std::variant<Action, SomedayItem, Project> record;
  std::string uid;
  std::string parent_uid;   // RELATED-TO of the parent, the first one
  std::string context;      // the first category, stored bytes; empty: none
  std::string description;  // DESCRIPTION as stored bytes, with CR LF line breaks
  // What the record has no field for: properties and components, each as its iCalendar text.
  std::vector<std::string> kept;
  // Why it cannot be a record (no summary, one too long, a property the calendar's reader
  // could not read), a text of ours for the user whose %1 and %2 name the to-do and whose %3 is
  // `problem_detail`; none when it can be one.
  const char* problem = nullptr;
  std::string problem_detail;
};
ReadTodo read_vtodo(icalcomponent* vtodo);

// The kept texts as lines for the user: "LOCATION: Office", a component's name and then its
// own lines indented. In UTF-8.
std::string describe_kept(const std::vector<std::string>& kept);
