/*
 * Converts between iCalendar text and the sync's task fields using libical. read() parses the
 * text, finds the VTODO (the component itself or the first one inside a calendar) and copies its
 * UID, summary, description, status, and its COMPLETED and LAST-MODIFIED times; times pass through
 * the program's OLE date form, assuming a UTC clock. write() starts from the server's previous
 * text when that holds a VTODO, so its other properties survive; otherwise it builds a fresh
 * calendar with the given UID. It then overwrites only the synced properties. Both functions free
 * every component they parse or build.
 */
#include "support/StandInTaskCodec.h"

#include <libical/ical.h>

#include <string>

#include "common/misc/CxDateTime.h"

namespace {

// Null when parsing failed or the calendar holds no VTODO.
icalcomponent* vtodo_in(icalcomponent* calendar) {
  if (!calendar) return nullptr;
  if (icalcomponent_isa(calendar) == ICAL_VTODO_COMPONENT) return calendar;
  return icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT);
}

// A UTC time of libical as the program's local date-time (the tests run on UTC clocks).
double ole_of(icaltimetype t) {
  // libical's null time maps to 0, the same value write() treats as no time at all.
  if (icaltime_is_null_time(t)) return 0;
  return ole_of_local_seconds(static_cast<int64_t>(icaltime_as_timet(t)));
}

// The inverse of ole_of, tagged as UTC so libical writes the time with a Z suffix.
icaltimetype utc_of(double ole) {
  return icaltime_from_timet_with_zone(static_cast<time_t>(local_seconds_of_ole(ole)), 0,
                                       icaltimezone_get_utc_timezone());
}

}  // namespace

bool StandInTaskCodec::read(std::string_view ical, RemoteTask& task) const {
  icalcomponent* calendar = icalparser_parse_string(std::string(ical).c_str());
  icalcomponent* todo = vtodo_in(calendar);
  // A VTODO without a UID counts as not found, and task is left untouched.
  const bool found = todo && icalcomponent_get_uid(todo);
  if (found) {
    task.uid = icalcomponent_get_uid(todo);
    const char* summary = icalcomponent_get_summary(todo);
    const char* description = icalcomponent_get_description(todo);
    task.fields.summary = summary ? summary : "";
    task.fields.notes = description ? description : "";
    // NEEDS-ACTION, a missing status and any other status all read as NotStarted.
    switch (icalcomponent_get_status(todo)) {
      case ICAL_STATUS_COMPLETED:
        task.fields.progress = SyncedFields::Progress::Completed;
        break;
      case ICAL_STATUS_INPROCESS:
        task.fields.progress = SyncedFields::Progress::InProcess;
        break;
      case ICAL_STATUS_CANCELLED:
        task.fields.progress = SyncedFields::Progress::Cancelled;
        break;
      default:
        task.fields.progress = SyncedFields::Progress::NotStarted;
    }
    // Only the first property of each kind is read; when one is missing, that field keeps whatever
    // task already held.
    if (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY))
      task.fields.completed = ole_of(icalproperty_get_completed(p));
    if (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_LASTMODIFIED_PROPERTY))
      task.modified = ole_of(icalproperty_get_lastmodified(p));
  }
  if (calendar) icalcomponent_free(calendar);
  return found;
}

std::string StandInTaskCodec::write(const SyncedFields& fields, const std::string& uid,
                                    double modified, std::string_view previous) const {
  // An empty previous skips parsing; text that does not parse, or that holds no VTODO, falls
  // through to a new calendar.
  icalcomponent* calendar =
      previous.empty() ? nullptr : icalparser_parse_string(std::string(previous).c_str());
  icalcomponent* todo = vtodo_in(calendar);
  if (!todo) {
    if (calendar) icalcomponent_free(calendar);
    calendar = icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                   icalproperty_new_prodid("-//Vantrel Wizard tests//EN"), nullptr);
    todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
    icalcomponent_add_component(calendar, todo);
    // The UID is set only on a new task; a previous task keeps its own UID, whatever uid says.
    icalcomponent_set_uid(todo, uid.c_str());
  }
  icalcomponent_set_summary(todo, fields.summary.c_str());
  icalcomponent_set_description(todo, fields.notes.c_str());
  // NotStarted and any other progress are written as NEEDS-ACTION, the counterpart of read()'s
  // default.
  icalcomponent_set_status(
      todo, fields.progress == SyncedFields::Progress::Completed   ? ICAL_STATUS_COMPLETED
            : fields.progress == SyncedFields::Progress::InProcess ? ICAL_STATUS_INPROCESS
            : fields.progress == SyncedFields::Progress::Cancelled ? ICAL_STATUS_CANCELLED
                                                                   : ICAL_STATUS_NEEDSACTION);
  // Every COMPLETED property is removed first, so a task no longer completed loses its time and a
  // completed one ends up with exactly one.
  while (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY)) {
    icalcomponent_remove_property(todo, p);
    icalproperty_free(p);
  }
  if (fields.progress == SyncedFields::Progress::Completed && fields.completed != 0)
    icalcomponent_add_property(todo, icalproperty_new_completed(utc_of(fields.completed)));
  // DTSTAMP is the moment of writing, taken from now(), not the modification time.
  icalcomponent_set_dtstamp(todo, utc_of(now()));
  while (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_LASTMODIFIED_PROPERTY)) {
    icalcomponent_remove_property(todo, p);
    icalproperty_free(p);
  }
  // A modified of 0 writes no LAST-MODIFIED at all.
  if (modified != 0)
    icalcomponent_add_property(todo, icalproperty_new_lastmodified(utc_of(modified)));
  // The _r variant returns a buffer the caller owns, released with icalmemory_free_buffer; freeing
  // calendar also frees the VTODO inside it.
  char* text = icalcomponent_as_ical_string_r(calendar);
  std::string out = text ? text : "";
  icalmemory_free_buffer(text);
  icalcomponent_free(calendar);
  return out;
}
