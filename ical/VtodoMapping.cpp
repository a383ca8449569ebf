/*
 * Maps actions, someday/maybe items and projects to and from VTODO components. Writing starts
 * every to-do with begin_vtodo, then adds the record's dates, status, links, X-VANTREL properties
 * and kept text, and an alarm last. Reading walks a to-do's properties once into Said and
 * ReadTodo, sorting each into a known field or the kept list, then picks the kind from
 * X-VANTREL-KIND, builds the record, and takes at most one alarm as its reminder. Text passes
 * between stored code-page bytes with CR LF and the calendar's UTF-8 with LF through calendar_text
 * and stored_text.
 */
#include "ical/VtodoMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/misc/CxCodePage.h"
#include "common/misc/TrNoop.h"
#include "ical/IcalTimes.h"

namespace {

constexpr const char* kXKind = "X-VANTREL-KIND";
constexpr const char* kXStatus = "X-VANTREL-STATUS";
constexpr const char* kXDelegate = "X-VANTREL-DELEGATE";
constexpr const char* kXEstimate = "X-VANTREL-ESTIMATE-MINUTES";
constexpr const char* kXSpent = "X-VANTREL-SPENT-SECONDS";
constexpr const char* kXActionType = "X-VANTREL-ACTION-TYPE";
constexpr const char* kXOutcome = "X-VANTREL-OUTCOME";

constexpr const char* kSomedayKind = "SOMEDAY";
constexpr const char* kProjectKind = "PROJECT";

// The status codes by the words X-VANTREL-STATUS writes.
constexpr struct {
  int32_t code;
  const char* word;
} kStatusWords[] = {
    {kStatusNotStarted, "NOT-STARTED"}, {kStatusRunning, "RUNNING"},
    {kStatusPaused, "PAUSED"},          {kStatusStopped, "STOPPED"},
    {kStatusDisabled, "DISABLED"},      {kStatusCompleted, "COMPLETED"},
};
constexpr const char* kActionTypes[] = {"ASAP", "DELEGATED", "SCHEDULED"};

// Stored bytes as a calendar's text: UTF-8, line breaks as a single LF.
std::string calendar_text(std::string_view bytes) {
  std::string text;
  // Every CR is dropped, so CR LF becomes LF and a lone CR is lost.
  for (char c : utf8_of_cp1252(bytes))
    if (c != '\r') text += c;
  return text;
}

// A calendar's text as stored bytes, line breaks as CR LF. Text that is not UTF-8 (an old
// file in the Windows code page) is taken as the bytes it is.
std::string stored_text(const char* utf8) {
  if (!utf8) return {};
  std::string bytes;
  if (!cp1252_of_utf8(utf8, bytes)) bytes = utf8;
  std::string text;
  // Every CR is dropped and each LF gets one in front, so LF and CR LF both come out as CR LF.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') continue;
    if (bytes[i] == '\n') text += '\r';
    text += bytes[i];
  }
  return text;
}

void add_x(icalcomponent* c, const char* name, const std::string& value) {
  icalproperty* p = icalproperty_new_x(value.c_str());
  icalproperty_set_x_name(p, name);
  icalcomponent_add_property(c, p);
}

// A value of 0 means unset and writes nothing, and so does a value the conversion refuses.
void add_utc(icalcomponent* c, icalproperty* (*make)(icaltimetype), double value) {
  if (value == 0) return;
  if (const auto t = ical_times::utc_of_local(value)) icalcomponent_add_property(c, make(*t));
}

void add_floating(icalcomponent* c, icalproperty* (*make)(icaltimetype), double value) {
  if (value == 0) return;
  if (const auto t = ical_times::floating(value)) icalcomponent_add_property(c, make(*t));
}

// The properties every VTODO of ours begins with.
IcalComponentPtr begin_vtodo(const TodoLinks& links, std::string_view name, std::string_view notes,
                             double created, double modified) {
  IcalComponentPtr todo(icalcomponent_new_vtodo());
  icalcomponent* c = todo.get();
  icalcomponent_add_property(c, icalproperty_new_uid(links.uid.c_str()));
  // When the to-do last changed: the same text for the same record, export after export.
  const double stamp = modified != 0 ? modified : created;
  // With neither time set, DTSTAMP falls back to the current moment, so only such records get a
  // new stamp at each export.
  const std::optional<icaltimetype> stamp_utc =
      stamp != 0 ? ical_times::utc_of_local(stamp) : std::nullopt;
  icalcomponent_add_property(
      c, icalproperty_new_dtstamp(stamp_utc ? *stamp_utc : ical_times::utc(now_zoned())));
  add_utc(c, icalproperty_new_created, created);
  add_utc(c, icalproperty_new_lastmodified, modified);
  icalcomponent_add_property(c, icalproperty_new_summary(calendar_text(name).c_str()));
  if (!notes.empty())
    icalcomponent_add_property(c, icalproperty_new_description(calendar_text(notes).c_str()));
  return todo;
}

void add_links(icalcomponent* c, const TodoLinks& links) {
  if (!links.context.empty())
    icalcomponent_add_property(c,
                               icalproperty_new_categories(calendar_text(links.context).c_str()));
  if (!links.parent_uid.empty()) {
    icalproperty* p = icalproperty_new_relatedto(links.parent_uid.c_str());
    icalproperty_add_parameter(p, icalparameter_new_reltype(ICAL_RELTYPE_PARENT));
    icalcomponent_add_property(c, p);
  }
}

// The RFC status is coarse (running and paused are both IN-PROCESS), so the exact code also goes
// into X-VANTREL-STATUS, which status_of prefers when reading.
void add_status(icalcomponent* c, int32_t status) {
  icalproperty_status rfc = ICAL_STATUS_NEEDSACTION;
  if (status == kStatusRunning || status == kStatusPaused) rfc = ICAL_STATUS_INPROCESS;
  if (status == kStatusCompleted) rfc = ICAL_STATUS_COMPLETED;
  if (status == kStatusDisabled) rfc = ICAL_STATUS_CANCELLED;
  icalcomponent_add_property(c, icalproperty_new_status(rfc));
  for (const auto& s : kStatusWords)
    if (s.code == status) add_x(c, kXStatus, s.word);
}

// A reminder `lead` `unit`s before the due time (RELATED=END) or the start (RELATED=START).
void add_alarm(icalcomponent* c, int32_t remind, int32_t lead, int32_t unit,
               icalparameter_related related, std::string_view name) {
  // Only remind 1 with a lead of 0 or more gives an alarm, and an unknown unit gives none.
  // Example: a lead of 2 in hours is 7200 seconds, written as a trigger of -7200 seconds, two
  // hours before its anchor.
  if (remind != 1 || lead < 0) return;
  int seconds = 0;
  switch (unit) {
    case kUnitMinutes:
      seconds = lead * 60;
      break;
    case kUnitHours:
      seconds = lead * 3600;
      break;
    case kUnitDays:
      seconds = lead * 86400;
      break;
    default:
      return;
  }
  icalcomponent* alarm = icalcomponent_new_valarm();
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icalcomponent_add_property(alarm, icalproperty_new_description(calendar_text(name).c_str()));
  icaltriggertype trigger = icaltriggertype_from_int(-seconds);
  icalproperty* p = icalproperty_new_trigger(trigger);
  icalproperty_add_parameter(p, icalparameter_new_related(related));
  icalcomponent_add_property(alarm, p);
  icalcomponent_add_component(c, alarm);
}

// Puts back what a calendar had that the program keeps no field for.
void add_kept(icalcomponent* c, const std::vector<std::string>& kept) {
  for (const std::string& text : kept) {
    // Text beginning with BEGIN: is a whole component, anything else one property; text libical
    // cannot read back is dropped.
    if (text.starts_with("BEGIN:")) {
      if (icalcomponent* sub = icalcomponent_new_from_string(text.c_str()))
        icalcomponent_add_component(c, sub);
    } else if (icalproperty* p = icalproperty_new_from_string(text.c_str())) {
      icalcomponent_add_property(c, p);
    }
  }
}

// RFC priorities 1 to 4 are high, 6 to 9 low, and 0, 5 or anything else normal; writing uses 1, 5
// and 9, which read back as the same codes.
int32_t priority_code(int priority) {
  if (priority >= 1 && priority <= 4) return kPriorityHigh;
  if (priority >= 6 && priority <= 9) return kPriorityLow;
  return kPriorityNormal;
}

int rfc_priority(int32_t priority_flags) {
  const int32_t p = priority_of(priority_flags);
  return p == kPriorityHigh ? 1 : p == kPriorityLow ? 9 : 5;
}

// A reminder the program can hold: `seconds` before its anchor, in the largest unit that holds
// them whole.
void set_reminder(int seconds, int32_t& remind, int32_t& lead, int32_t& unit) {
  remind = 1;
  // Example: 172800 seconds is 2 days and 7200 is 2 hours; 5400 is not whole hours, so it is 90
  // minutes; anything else rounds to the nearest minute, 90 seconds giving 2.
  if (seconds > 0 && seconds % 86400 == 0) {
    lead = seconds / 86400, unit = kUnitDays;
  } else if (seconds > 0 && seconds % 3600 == 0) {
    lead = seconds / 3600, unit = kUnitHours;
  } else {
    lead = static_cast<int32_t>(std::lround(seconds / 60.0)), unit = kUnitMinutes;
  }
}

// What a VTODO says, before it is known which record it is.
struct Said {
  // Fields left unset stay empty or zero for the builders to default; summary points into
  // libical's property and is valid only while the to-do lives.
  std::string kind;
  const char* summary = nullptr;
  std::optional<double> due, start, completed, created, modified;
  int priority = 0;
  std::optional<icalproperty_status> status;
  std::string exact_status;
  int percent = 0;
  std::string delegate, outcome, action_type;
  int32_t estimate = 0, spent = 0;
  std::vector<icalcomponent*> alarms;
};

// The to-do is passed along so that a TZID can be found among its zones.
std::optional<double> time_of(icalproperty* p, icalcomponent* todo, int date_seconds = 0) {
  return ical_times::local_value(icalproperty_get_datetime_with_component(p, todo), date_seconds);
}

std::string property_text(icalproperty* p) {
  return take_ical_text(icalproperty_as_ical_string_r(p));
}

// False for an X property this mapping does not own or one without a value, which the caller then
// keeps as text. The estimate and seconds go through atoi, so a value that is not a number reads
// as 0.
bool read_x(icalproperty* p, Said& said) {
  const std::string name = icalproperty_get_x_name(p) ? icalproperty_get_x_name(p) : "";
  const char* value = icalproperty_get_x(p);
  if (!value) return false;
  if (name == kXKind)
    said.kind = value;
  else if (name == kXStatus)
    said.exact_status = value;
  else if (name == kXDelegate)
    said.delegate = stored_text(value);
  else if (name == kXOutcome)
    said.outcome = stored_text(value);
  else if (name == kXActionType)
    said.action_type = value;
  else if (name == kXEstimate)
    said.estimate = std::atoi(value);
  else if (name == kXSpent)
    said.spent = std::atoi(value);
  else
    return false;
  return true;
}

// The reminder of the first alarm the program can hold, before its anchor (`related`); the
// other alarms are kept.
void read_alarms(const Said& said, icalparameter_related related, std::optional<double> anchor,
                 int32_t& remind, int32_t& lead, int32_t& unit, std::vector<std::string>& kept) {
  bool taken = false;
  for (icalcomponent* alarm : said.alarms) {
    icalproperty* trigger_p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    icalproperty* action_p = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
    std::optional<int> before;
    // Only the first alarm that shows or sounds (or names no action), has a trigger and has an
    // anchor to measure from is considered; an absolute trigger is measured against the anchor, a
    // relative one only when tied to the same side. Example: due at 18:00 and a trigger at 17:30
    // give (anchor - at) * 86400 = 1800 seconds, 30 minutes.
    if (!taken && trigger_p && anchor &&
        (!action_p || icalproperty_get_action(action_p) == ICAL_ACTION_DISPLAY ||
         icalproperty_get_action(action_p) == ICAL_ACTION_AUDIO)) {
      const icaltriggertype trigger = icalproperty_get_trigger(trigger_p);
      icalparameter* rel = icalproperty_get_first_parameter(trigger_p, ICAL_RELATED_PARAMETER);
      const icalparameter_related on = rel ? icalparameter_get_related(rel) : ICAL_RELATED_START;
      if (!icaltime_is_null_time(trigger.time)) {
        if (const auto at = ical_times::local_value(trigger.time))
          before = static_cast<int>(std::lround((*anchor - *at) * 86400.0));
      } else if (on == related) {
        before = -icaldurationtype_as_int(trigger.duration);
      }
    }
    // A trigger after its anchor cannot be a reminder, so that alarm is kept as text like the
    // rest.
    if (before && *before >= 0) {
      set_reminder(*before, remind, lead, unit);
      taken = true;
    } else {
      kept.push_back(take_ical_text(icalcomponent_as_ical_string_r(alarm)));
    }
  }
}

// The exact X-VANTREL-STATUS word wins; otherwise the RFC status is mapped, IN-PROCESS reading as
// paused, and no status at all reads as not started.
int32_t status_of(const Said& said) {
  for (const auto& s : kStatusWords)
    if (said.exact_status == s.word) return s.code;
  if (!said.status) return kStatusNotStarted;
  switch (*said.status) {
    case ICAL_STATUS_INPROCESS:
      return kStatusPaused;
    case ICAL_STATUS_COMPLETED:
      return kStatusCompleted;
    case ICAL_STATUS_CANCELLED:
      return kStatusDisabled;
    default:
      return kStatusNotStarted;
  }
}

template <class R>
void common_fields(R& r, const Said& said) {
  r.name = stored_text(said.summary);
  // A missing CREATED takes the current time, and a missing LAST-MODIFIED the creation time.
  r.created = said.created.value_or(now());
  r.modified = said.modified.value_or(r.created);
}

Action action_of(const Said& said, ReadTodo& read) {
  Action a;
  common_fields(a, said);
  a.priority_flags = with_priority(0, priority_code(said.priority));
  a.status = status_of(said);
  a.percent_done = std::clamp(said.percent, 0, 100);
  a.due = said.due.value_or(0);
  a.scheduled = said.start.value_or(0);
  a.completed = said.completed.value_or(0);
  a.delegate = said.delegate;
  a.estimate_minutes = said.estimate;
  a.spent_seconds = said.spent;
  // Without X-VANTREL-ACTION-TYPE the type follows whether a start was given; a known word
  // overrides it.
  a.action_type = a.scheduled != 0 ? kTypeScheduled : kTypeAsap;
  for (int32_t t = 0; t < 3; ++t)
    if (said.action_type == kActionTypes[t]) a.action_type = t;
  // The reminder is measured back from the due time, as add_alarm writes it with RELATED=END.
  read_alarms(said, ICAL_RELATED_END, said.due, a.remind, a.remind_lead, a.remind_unit, read.kept);
  return a;
}

SomedayItem someday_of(const Said& said, ReadTodo& read) {
  SomedayItem s;
  common_fields(s, said);
  // The start wins over the due time, and the alarm's side follows whichever was taken, as
  // write_vtodo puts when into DTSTART.
  s.when = said.start ? *said.start : said.due.value_or(0);
  read_alarms(said, said.start ? ICAL_RELATED_START : ICAL_RELATED_END,
              s.when != 0 ? std::optional<double>(s.when) : std::nullopt, s.remind, s.remind_lead,
              s.remind_unit, read.kept);
  return s;
}

Project project_of(const Said& said, ReadTodo& read) {
  Project p;
  common_fields(p, said);
  p.outcome = said.outcome;
  const int32_t status = status_of(said);
  // A project keeps only completed or disabled from the RFC status, but any status given by an
  // exact word as it reads.
  p.status = status == kStatusCompleted || status == kStatusDisabled || !said.exact_status.empty()
                 ? status
                 : 0;
  // A project holds no reminder, so every alarm is kept as text.
  for (icalcomponent* alarm : said.alarms)
    read.kept.push_back(take_ical_text(icalcomponent_as_ical_string_r(alarm)));
  return p;
}

// Whether the summary can be the record's name.
template <class R>
void check_name(const R& r, const Said& said, ReadTodo& read) {
  // The length is checked on the stored bytes after conversion, since those are what the name
  // field holds.
  if (!said.summary || !*said.summary) {
    read.problem = ZORVO_TR_NOOP("Exchange", "To-do %1 (%2) is left out: it has no summary.");
  } else if (stored_text(said.summary).size() > decltype(r.name)::max_length) {
    read.problem = ZORVO_TR_NOOP(
        "Exchange",
        "To-do %1 (%2) is left out: its summary is longer than the %3 characters it may have.");
    read.problem_detail = std::to_string(decltype(r.name)::max_length);
  }
}

}  // namespace

IcalComponentPtr write_vtodo(const Action& a, const TodoLinks& links,
                             const std::vector<std::string>& kept) {
  IcalComponentPtr todo = begin_vtodo(links, a.name.view(), a.notes.view(), a.created, a.modified);
  icalcomponent* c = todo.get();
  // DTSTART is written only when it is not after DUE; a scheduled time after the due time is left
  // out of the export.
  if (a.scheduled != 0 && (a.due == 0 || a.scheduled <= a.due))
    add_floating(c, icalproperty_new_dtstart, a.scheduled);
  add_floating(c, icalproperty_new_due, a.due);
  add_utc(c, icalproperty_new_completed, a.completed);
  icalcomponent_add_property(c, icalproperty_new_priority(rfc_priority(a.priority_flags)));
  add_status(c, a.status);
  if (a.percent_done != 0)
    icalcomponent_add_property(c, icalproperty_new_percentcomplete(a.percent_done));
  add_links(c, links);
  if (!a.delegate.empty()) add_x(c, kXDelegate, calendar_text(a.delegate.view()));
  if (a.estimate_minutes != 0) add_x(c, kXEstimate, std::to_string(a.estimate_minutes));
  if (a.spent_seconds != 0) add_x(c, kXSpent, std::to_string(a.spent_seconds));
  // Type 0 writes nothing, and reading then takes ASAP or SCHEDULED by whether DTSTART is there.
  if (a.action_type > 0 && a.action_type < 3) add_x(c, kXActionType, kActionTypes[a.action_type]);
  add_kept(c, kept);
  // An alarm needs a due time to be measured from, so without one the reminder is not exported.
  if (a.due != 0)
    add_alarm(c, a.remind, a.remind_lead, a.remind_unit, ICAL_RELATED_END, a.name.view());
  return todo;
}

IcalComponentPtr write_vtodo(const SomedayItem& s, const TodoLinks& links,
                             const std::vector<std::string>& kept) {
  IcalComponentPtr todo = begin_vtodo(links, s.name.view(), s.notes.view(), s.created, s.modified);
  icalcomponent* c = todo.get();
  add_floating(c, icalproperty_new_dtstart, s.when);
  add_links(c, links);
  // X-VANTREL-KIND is what makes read_vtodo build a someday item rather than an action.
  add_x(c, kXKind, kSomedayKind);
  add_kept(c, kept);
  if (s.when != 0)
    add_alarm(c, s.remind, s.remind_lead, s.remind_unit, ICAL_RELATED_START, s.name.view());
  return todo;
}

IcalComponentPtr write_vtodo(const Project& p, const TodoLinks& links,
                             const std::vector<std::string>& kept) {
  IcalComponentPtr todo = begin_vtodo(links, p.name.view(), p.notes.view(), p.created, p.modified);
  icalcomponent* c = todo.get();
  add_status(c, p.status);
  add_links(c, links);
  if (!p.outcome.empty()) add_x(c, kXOutcome, calendar_text(p.outcome.view()));
  add_x(c, kXKind, kProjectKind);
  add_kept(c, kept);
  return todo;
}

ReadTodo read_vtodo(icalcomponent* todo) {
  ReadTodo read;
  Said said;
  for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(todo, ICAL_ANY_PROPERTY)) {
    switch (icalproperty_isa(p)) {
      case ICAL_UID_PROPERTY:
        read.uid = icalproperty_get_uid(p) ? icalproperty_get_uid(p) : "";
        continue;
      case ICAL_SUMMARY_PROPERTY:
        said.summary = icalproperty_get_summary(p);
        continue;
      case ICAL_DESCRIPTION_PROPERTY:
        // Only the first DESCRIPTION becomes the description; a later one falls through to the
        // kept list.
        if (!read.description.empty()) break;
        read.description = stored_text(icalproperty_get_description(p));
        continue;
      case ICAL_DUE_PROPERTY:
        said.due = time_of(p, todo, 23 * 3600 + 59 * 60);  // a date alone: the day's end
        continue;
      case ICAL_DTSTART_PROPERTY:
        said.start = time_of(p, todo);
        continue;
      case ICAL_COMPLETED_PROPERTY:
        said.completed = time_of(p, todo);
        continue;
      case ICAL_CREATED_PROPERTY:
        said.created = time_of(p, todo);
        continue;
      case ICAL_LASTMODIFIED_PROPERTY:
        said.modified = time_of(p, todo);
        continue;
      case ICAL_DTSTAMP_PROPERTY:
        continue;  // written afresh with the to-do
      case ICAL_PRIORITY_PROPERTY:
        said.priority = icalproperty_get_priority(p);
        continue;
      case ICAL_STATUS_PROPERTY:
        said.status = icalproperty_get_status(p);
        continue;
      case ICAL_PERCENTCOMPLETE_PROPERTY:
        said.percent = icalproperty_get_percentcomplete(p);
        continue;
      case ICAL_CATEGORIES_PROPERTY:
        // Likewise only the first CATEGORIES becomes the context; later ones, and one without a
        // value, are kept.
        if (!read.context.empty() || !icalproperty_get_categories(p)) break;
        read.context = stored_text(icalproperty_get_categories(p));
        continue;
      case ICAL_RELATEDTO_PROPERTY: {
        icalparameter* type = icalproperty_get_first_parameter(p, ICAL_RELTYPE_PARAMETER);
        // Only the first RELATED-TO with no RELTYPE or RELTYPE=PARENT is the parent; any other is
        // kept as text.
        if (!read.parent_uid.empty() || !icalproperty_get_relatedto(p) ||
            (type && icalparameter_get_reltype(type) != ICAL_RELTYPE_PARENT))
          break;
        read.parent_uid = icalproperty_get_relatedto(p);
        continue;
      }
      case ICAL_XLICERROR_PROPERTY:
        // The first read error marks the to-do as a problem; it is still built so that its number
        // and UID can be named.
        if (!read.problem) {
          read.problem = ZORVO_TR_NOOP(
              "Exchange",
              "To-do %1 (%2) is left out: the calendar's reader could not read it: %3.");
          read.problem_detail = icalproperty_get_xlicerror(p) ? icalproperty_get_xlicerror(p) : "";
        }
        continue;
      case ICAL_X_PROPERTY:
        if (read_x(p, said)) continue;
        break;
      default:
        break;
    }
    // Every case that breaks instead of continuing lands here and is kept as its calendar text.
    read.kept.push_back(property_text(p));
  }
  for (icalcomponent* sub = icalcomponent_get_first_component(todo, ICAL_ANY_COMPONENT); sub;
       sub = icalcomponent_get_next_component(todo, ICAL_ANY_COMPONENT)) {
    // Alarms are only gathered here; which one becomes the reminder depends on the kind chosen
    // below.
    if (icalcomponent_isa(sub) == ICAL_VALARM_COMPONENT)
      said.alarms.push_back(sub);
    else
      read.kept.push_back(take_ical_text(icalcomponent_as_ical_string_r(sub)));
  }
  if (said.kind == kSomedayKind) {
    read.record = someday_of(said, read);
  } else if (said.kind == kProjectKind) {
    read.record = project_of(said, read);
  } else {
    read.record = action_of(said, read);
  }
  // A read error takes precedence over a problem with the name, so one problem at most is named.
  if (!read.problem) std::visit([&](const auto& r) { check_name(r, said, read); }, read.record);
  return read;
}

// Turns kept text into readable name: value lines; a component gives its kind, then its properties
// indented by two spaces, and text that does not parse is skipped.
std::string describe_kept(const std::vector<std::string>& kept) {
  std::string lines;
  for (const std::string& text : kept) {
    const bool component = text.starts_with("BEGIN:");
    if (component) {
      IcalComponentPtr c(icalcomponent_new_from_string(text.c_str()));
      if (!c) continue;
      lines += std::string(icalcomponent_kind_to_string(icalcomponent_isa(c.get()))) + ":\n";
      for (icalproperty* p = icalcomponent_get_first_property(c.get(), ICAL_ANY_PROPERTY); p;
           p = icalcomponent_get_next_property(c.get(), ICAL_ANY_PROPERTY))
        lines += "  " + take_ical_text(icalproperty_get_property_name_r(p)) + ": " +
                 take_ical_text(icalproperty_get_value_as_string_r(p)) + "\n";
      continue;
    }
    // The property goes into a throwaway VTODO so that the holder owns and frees it.
    IcalComponentPtr holder(icalcomponent_new_vtodo());
    icalproperty* p = icalproperty_new_from_string(text.c_str());
    if (!p) continue;
    icalcomponent_add_property(holder.get(), p);
    lines += take_ical_text(icalproperty_get_property_name_r(p)) + ": " +
             take_ical_text(icalproperty_get_value_as_string_r(p)) + "\n";
  }
  return lines;
}
