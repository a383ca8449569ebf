/*
 * Converts between a server's iCalendar text and the sync's fields, through libical and the shared
 * VTODO mapping. read parses the text and finds the to-do, either at the top level or inside a
 * calendar. It accepts the to-do only when it maps to an Action with a UID. write starts from the
 * server's previous task, so that properties outside the synced fields survive, applies the fields
 * to it, and swaps the new VTODO into the old calendar object.
 */
#include "sync/IcalTaskCodec.h"

#include <string>
#include <variant>

#include "ical/IcalPtr.h"
#include "ical/VtodoMapping.h"

namespace {

IcalComponentPtr parse(std::string_view ical) {
  // An empty text gives no component: read then fails and write builds a fresh calendar.
  if (ical.empty()) return nullptr;
  // The copy into std::string supplies the terminating null that a string_view need not have.
  return IcalComponentPtr(icalparser_parse_string(std::string(ical).c_str()));
}

// The to-do of a calendar object (or the object itself, when it is one).
icalcomponent* todo_in(icalcomponent* object) {
  if (!object) return nullptr;
  if (icalcomponent_isa(object) == ICAL_VTODO_COMPONENT) return object;
  // Only the first VTODO is taken; any others in the object are left alone.
  return icalcomponent_get_first_component(object, ICAL_VTODO_COMPONENT);
}

}  // namespace

bool IcalTaskCodec::read(std::string_view ical, RemoteTask& task) const {
  IcalComponentPtr object = parse(ical);
  icalcomponent* todo = todo_in(object.get());
  if (!todo) return false;
  ReadTodo read = read_vtodo(todo);
  const Action* action = std::get_if<Action>(&read.record);
  // A mapping problem, a record that is not an Action, or an empty UID each reject the task, so
  // the sync does not count it as a change.
  if (read.problem || !action || read.uid.empty()) return false;
  task.uid = read.uid;
  task.fields = fields_of_action(*action, read.context, read.parent_uid);
  task.fields.notes = read.description;
  // A task with no modification time falls back to its creation time.
  task.modified = action->modified != 0 ? action->modified : action->created;
  return true;
}

std::string IcalTaskCodec::write(const SyncedFields& fields, const std::string& uid,
                                 double modified, std::string_view previous) const {
  // What the server's task says of the action beyond the synced fields stays as it was.
  IcalComponentPtr object = parse(previous);
  icalcomponent* old_todo = todo_in(object.get());
  Action action;
  std::vector<std::string> kept;
  if (old_todo) {
    ReadTodo read = read_vtodo(old_todo);
    // When the previous task does not read as an action, the action starts from defaults, but its
    // kept properties still carry over.
    if (const Action* a = std::get_if<Action>(&read.record)) action = *a;
    kept = std::move(read.kept);
  }
  put_plain_fields(fields, action);
  // The status is replaced only when it no longer agrees with the synced progress, so a finer
  // status that maps to the same progress survives.
  if (progress_of_status(action.status) != fields.progress)
    action.status = status_of_progress(fields.progress);
  // The completion time is cleared for every progress but Completed.
  action.completed = fields.progress == SyncedFields::Progress::Completed ? fields.completed : 0;
  action.modified = modified;
  if (action.created == 0) action.created = modified;
  IcalComponentPtr todo = write_vtodo(action, {uid, fields.context, fields.project_uid}, kept);

  // The calendar object keeps what else it held (its time zones, its own properties).
  if (!object || icalcomponent_isa(object.get()) != ICAL_VCALENDAR_COMPONENT) {
    object.reset(icalcomponent_new_vcalendar());
    icalcomponent_add_property(object.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(object.get(),
                               icalproperty_new_prodid("-//Vantrel Wizard//Vantrel Wizard//EN"));
  } else if (old_todo) {
    // The old to-do is detached from its parent before it is freed.
    icalcomponent_remove_component(object.get(), old_todo);
    icalcomponent_free(old_todo);
  }
  // release hands the new VTODO to the calendar object, which then owns it.
  icalcomponent_add_component(object.get(), todo.release());
  return take_ical_text(icalcomponent_as_ical_string_r(object.get()));
}
