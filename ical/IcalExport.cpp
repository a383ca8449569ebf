/*
 * Builds one VCALENDAR in memory and writes its text out: projects, actions and someday/maybe
 * items each become a VTODO through write_vtodo, and stretches of the time ledger become VEVENTs.
 * Actions and someday items look up their context's name, and actions their project's UID, through
 * id-keyed maps built once from the stores, so each lookup is a hash find rather than a scan of
 * the store. Every child component is released into the calendar, which then owns it; the calendar
 * is freed by its IcalComponentPtr after its text is taken.
 */
#include "ical/IcalExport.h"

#include <unordered_map>

#include "common/misc/CxCodePage.h"
#include "exchange/ImportOrigin.h"
#include "ical/IcalTimes.h"
#include "ical/VtodoMapping.h"

namespace {

// emplace keeps the first record when two share an id, so a duplicate id resolves to the earlier
// one in store order.
template <class R>
std::unordered_map<int32_t, const R*> by_id(const ZorvoStore<R>& store) {
  std::unordered_map<int32_t, const R*> found;
  for (const R* r : store.records()) found.emplace(r->id, r);
  return found;
}

// Null for an id the map lacks, which the callers turn into an empty context name or an empty
// parent UID.
template <class R>
const R* find_in(const std::unordered_map<int32_t, const R*>& records, int32_t id) {
  const auto at = records.find(id);
  return at == records.end() ? nullptr : at->second;
}

// The UID joins the stretch's id with its start moment, so it stays the same across exports while
// neither changes; DTSTAMP takes the end rather than the current time, so it does not change
// between exports either.
IcalComponentPtr vevent_of(const Stretch& s, const Action* action) {
  IcalComponentPtr event(icalcomponent_new_vevent());
  icalcomponent* c = event.get();
  const std::string uid =
      import_origin::record_uid("stretch", s.id, static_cast<uint64_t>(s.start.utc));
  icalcomponent_add_property(c, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(c, icalproperty_new_dtstamp(ical_times::utc(s.end)));
  icalcomponent_add_property(c, icalproperty_new_dtstart(ical_times::utc(s.start)));
  // An instant has no end: DTEND must come after DTSTART.
  if (s.end.utc > s.start.utc)
    icalcomponent_add_property(c, icalproperty_new_dtend(ical_times::utc(s.end)));
  // A stretch whose action is not found still becomes an event, only without SUMMARY and
  // RELATED-TO.
  if (action) {
    icalcomponent_add_property(
        c, icalproperty_new_summary(utf8_of_cp1252(action->name.view()).c_str()));
    const std::string action_uid = import_origin::record_uid("action", *action);
    icalproperty* related = icalproperty_new_relatedto(action_uid.c_str());
    icalproperty_add_parameter(related, icalparameter_new_reltype(ICAL_RELTYPE_PARENT));
    icalcomponent_add_property(c, related);
  }
  icalproperty* seconds = icalproperty_new_x(std::to_string(s.seconds).c_str());
  icalproperty_set_x_name(seconds, "X-VANTREL-SECONDS");
  icalcomponent_add_property(c, seconds);
  return event;
}

}  // namespace

void write_ical(const ExportSource& source, TextOut& out) {
  // Makes libical's errors non-fatal, so a property it objects to cannot abort the export.
  icalerror_set_errors_are_fatal(0);
  const auto projects = by_id(source.projects);
  const auto contexts = by_id(source.contexts);
  const auto context_name = [&contexts](int32_t id) {
    const Context* c = find_in(contexts, id);
    return c ? std::string(c->name.view()) : std::string();
  };

  IcalComponentPtr calendar(icalcomponent_new_vcalendar());
  icalcomponent* cal = calendar.get();
  icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
  icalcomponent_add_property(cal, icalproperty_new_prodid("-//Vantrel Wizard//Vantrel Wizard//EN"));
  for (const Project* p : source.projects.records())
    icalcomponent_add_component(
        cal, write_vtodo(*p, {import_origin::record_uid("project", *p), {}, {}}).release());
  for (const Action* a : source.actions.records()) {
    const Project* project = find_in(projects, a->project_id);
    TodoLinks links{import_origin::record_uid("action", *a), context_name(a->context_id),
                    project ? import_origin::record_uid("project", *project) : std::string()};
    icalcomponent_add_component(cal, write_vtodo(*a, links).release());
  }
  for (const SomedayItem* s : source.someday.records())
    icalcomponent_add_component(
        cal,
        write_vtodo(*s, {import_origin::record_uid("someday", *s), context_name(s->context_id), {}})
            .release());
  // Stretches are exported only when a ledger is given, and the map of actions is built only then.
  if (source.ledger) {
    const auto actions = by_id(source.actions);
    for (const Stretch& s : source.ledger->stretches())
      if (!s.carried())
        icalcomponent_add_component(cal, vevent_of(s, find_in(actions, s.action_id)).release());
  }
  out.write(take_ical_text(icalcomponent_as_ical_string_r(cal)));
}
