// The iCalendar export and import through libical: what is written reads back the same by
// libical and by python3-icalendar, what calendars and task programs write comes in as far as
// it maps (the rest in the notes, and kept for whoever writes the to-do back), and a calendar
// imported twice adds its to-dos once.

#include "ical/IcalImport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdio>
#include <ctime>
#include <string>
#include <variant>

#include "exchange/ImportMerge.h"
#include "exchange/ImportOrigin.h"
#include "exchange/TimeText.h"
#include "ical/IcalExport.h"
#include "ical/IcalTimes.h"
#include "ical/VtodoMapping.h"
#include "support/ExchangeFolder.h"
#include "support/FakeClock.h"

namespace {

// 2026-03-04 10:00:00 UTC.
constexpr int64_t kT0 = 1772618400;

// Adds the hour and minute as seconds past midnight to the date, e.g. at("2025-12-11", 17) adds
// 61200; the text is assumed to parse.
double at(const char* date, int hour = 0, int minute = 0) {
  return *time_text::read_date_text(date, hour * 3600 + minute * 60);
}

// The local time of a moment, as this machine's clock shows it: what a time in UTC becomes.
double local_of_utc(std::time_t moment) {
  // localtime_r gives this machine's reading of the UTC moment, and strftime prints it without a
  // zone, so read_local_text takes it back as a local time and the checks hold in any time zone.
  std::tm tm{};
  localtime_r(&moment, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  return *time_text::read_local_text(text);
}

// "YYYY-MM-DDTHH:MM:SS+00:00", as Python writes a moment in UTC, of a local date-time.
std::string utc_text_of_local(double value) {
  // Converts the program's local time to UTC through libical, then prints the fields zero-padded
  // with a +00:00 suffix, the form the Python reader outputs.
  const icaltimetype t = *ical_times::utc_of_local(value);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d+00:00", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return text;
}

// What python3-icalendar reads from the text.
nlohmann::json read_by_python(const std::string& text, const std::string& folder) {
  const std::string file = folder + "calendar.ics";
  write_file(file, text);
  // Error output is merged into standard output so a failing script's message shows in the failure
  // below.
  const std::string command = "/usr/bin/python3 " ZORVO_READ_CALENDAR_SCRIPT " " + file + " 2>&1";
  std::FILE* p = popen(command.c_str(), "r");
  std::string out;
  char buf[4096];
  // Reads until fread returns 0; the loop is skipped when popen failed.
  for (std::size_t n; p && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  EXPECT_TRUE(p && pclose(p) == 0) << "python3-icalendar could not read the calendar: " << out;
  // Parsing without exceptions turns bad output into a discarded value, which the caller's
  // is_array check then reports with the text.
  return nlohmann::json::parse(out, nullptr, false);
}

class IcalExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CxFile::skip_disk_sync_for_testing(true);
    // The folder starts empty, so reloading it brings in the default contexts, among them
    // "@Calls".
    from.reload();  // the default contexts: "@Calls" is one
    for (Context* c : from.contexts.records())
      if (c->name == "@Calls") calls = c;

    Project kitchen;
    kitchen.id = from.projects.new_id();
    kitchen.name = "Kitchen tiles";
    kitchen.outcome = "Tiled, grouted, clean";
    kitchen.notes = "Ask twice";
    kitchen.created = at("2025-11-01", 9);
    kitchen.modified = at("2025-11-02", 9);
    project = from.projects.add_copy(&kitchen);

    // The action fills nearly every field the export maps, so the round trips below check each
    // mapping.
    Action a;
    a.id = from.actions.new_id();
    // The name holds bytes above 0x7F and the notes a CRLF, so the export must convert text
    // encoding and line ends; the Python check compares with the converted forms.
    a.name = "Call the tiler \x80 caf\xE9";
    a.notes = "Ask about\r\nthe grout";
    a.priority_flags = with_priority(0, kPriorityHigh);
    a.status = kStatusPaused;
    a.percent_done = 40;
    a.due = at("2025-12-11", 17);
    a.scheduled = at("2025-12-10", 9);
    a.action_type = kTypeDelegated;
    a.delegate = "Sam";
    a.estimate_minutes = 90;
    a.spent_seconds = 600;
    a.remind = 1;
    a.remind_lead = 30;
    a.remind_unit = kUnitMinutes;
    a.context_id = calls->id;
    a.project_id = project->id;
    a.created = at("2025-12-01", 8, 15);
    a.modified = at("2025-12-02", 10);
    action = from.actions.add_copy(&a);

    // A completed action with low priority checks the COMPLETED status, the completion time and
    // the other end of the priority scale.
    Action done;
    done.id = from.actions.new_id();
    done.name = "Order the tiles";
    done.priority_flags = with_priority(0, kPriorityLow);
    done.status = kStatusCompleted;
    done.completed = at("2025-12-08", 15, 30);
    done.created = done.modified = at("2025-12-01", 8);
    completed = from.actions.add_copy(&done);

    // The someday item has a reminder two days ahead, checked later as a trigger of -172800
    // seconds relative to its start.
    SomedayItem s;
    s.id = from.someday.new_id();
    s.name = "A boat";
    s.when = at("2026-06-01", 10);
    s.remind = 1;
    s.remind_lead = 2;
    s.remind_unit = kUnitDays;
    s.context_id = calls->id;
    s.created = s.modified = at("2025-10-01", 12);
    someday = from.someday.add_copy(&s);

    // This ledger entry for the action comes out as the one VEVENT, from kT0 to ten minutes later,
    // in the Python check.
    EXPECT_EQ(from.ledger.add(action->id, {kT0, 3600}, {kT0 + 600, 3600}),
              ZorvoLedgerMgr::Problem::None);
  }
  void TearDown() override { CxFile::skip_disk_sync_for_testing(false); }

  // The calendar text of the whole folder, as write_ical produces it.
  std::string calendar() const {
    StringOut out;
    write_ical(from.source(), out);
    return out.text;
  }

  FakeClock clock{46000.5};  // 2025-12-09 12:00
  ExchangeFolder from;
  const Context* calls = nullptr;
  const Project* project = nullptr;
  const Action* action = nullptr;
  const Action* completed = nullptr;
  const SomedayItem* someday = nullptr;
};

TEST_F(IcalExchangeTest, WhatIsWrittenReadsBackTheSameThroughLibical) {
  // read_ok fails the test on a refusal, so the counts below are only checked on a real batch.
  const ImportBatch batch = read_ok(read_ical(calendar()));
  EXPECT_TRUE(batch.problems.empty());
  ASSERT_EQ(batch.of<Action>().records.size(), 2u);
  ASSERT_EQ(batch.of<Project>().records.size(), 1u);
  ASSERT_EQ(batch.of<SomedayItem>().records.size(), 1u);
  ASSERT_EQ(batch.of<Context>().records.size(), 1u);

  const Action& a = batch.of<Action>().records[0];
  EXPECT_EQ(a.id, action->id);  // a record of ours comes back as itself
  // Compared bit for bit, so the creation time must survive export and import exactly, down to the
  // last bit of the double.
  EXPECT_EQ(std::bit_cast<uint64_t>(a.created), std::bit_cast<uint64_t>(action->created));
  EXPECT_EQ(a.name, action->name);
  EXPECT_EQ(a.notes, action->notes);
  EXPECT_EQ(priority_of(a.priority_flags), kPriorityHigh);
  EXPECT_EQ(a.status, kStatusPaused);
  EXPECT_EQ(a.percent_done, 40);
  EXPECT_EQ(a.due, action->due);
  EXPECT_EQ(a.scheduled, action->scheduled);
  EXPECT_EQ(a.action_type, kTypeDelegated);
  EXPECT_EQ(a.delegate, "Sam");
  EXPECT_EQ(a.estimate_minutes, 90);
  EXPECT_EQ(a.spent_seconds, 600);
  EXPECT_EQ(a.remind, 1);
  EXPECT_EQ(a.remind_lead, 30);
  EXPECT_EQ(a.remind_unit, kUnitMinutes);
  EXPECT_EQ(a.modified, action->modified);
  // The project and context links are checked against the batch's own records, which are what the
  // imported action points to.
  EXPECT_EQ(a.project_id, batch.of<Project>().records[0].id);
  EXPECT_EQ(batch.of<Context>().records[0].name, "@Calls");
  EXPECT_EQ(a.context_id, batch.of<Context>().records[0].id);

  const Action& done = batch.of<Action>().records[1];
  EXPECT_EQ(done.status, kStatusCompleted);
  EXPECT_EQ(done.completed, completed->completed);
  EXPECT_EQ(priority_of(done.priority_flags), kPriorityLow);

  const Project& p = batch.of<Project>().records[0];
  EXPECT_EQ(p.name, "Kitchen tiles");
  EXPECT_EQ(p.outcome, "Tiled, grouted, clean");
  EXPECT_EQ(p.notes, "Ask twice");

  const SomedayItem& s = batch.of<SomedayItem>().records[0];
  EXPECT_EQ(s.name, "A boat");
  EXPECT_EQ(s.when, someday->when);
  EXPECT_EQ(s.remind_lead, 2);
  EXPECT_EQ(s.remind_unit, kUnitDays);
  EXPECT_EQ(s.context_id, a.context_id);
}

TEST_F(IcalExchangeTest, WhatIsWrittenReadsBackTheSameThroughPythonsReader) {
  // The calendar is written into the exchange folder, where the script reads it.
  const nlohmann::json read = read_by_python(calendar(), from.path());
  ASSERT_TRUE(read.is_array()) << read.dump();
  // The order the Python reader gives: the project first, then the two actions, the someday item
  // and the time ledger's stretch.
  ASSERT_EQ(read.size(), 5u);  // the project, two actions, the someday item, the stretch

  const nlohmann::json& p = read[0];
  EXPECT_EQ(p["type"], "VTODO");
  EXPECT_EQ(p["kind"], "PROJECT");
  EXPECT_EQ(p["summary"], "Kitchen tiles");

  const nlohmann::json& a = read[1];
  EXPECT_EQ(a["uid"], import_origin::record_uid("action", *action));
  EXPECT_EQ(a["summary"], "Call the tiler \u20ac caf\u00e9");
  EXPECT_EQ(a["description"], "Ask about\nthe grout");
  // Due and start are written floating, without a zone, while created and completed are written in
  // UTC and so are compared through utc_text_of_local.
  EXPECT_EQ(a["due"], "2025-12-11T17:00:00");  // floating: the local clock's reading
  EXPECT_EQ(a["dtstart"], "2025-12-10T09:00:00");
  // High priority is written as 1 and low as 9.
  EXPECT_EQ(a["priority"], 1);
  // A paused action is written as IN-PROCESS.
  EXPECT_EQ(a["status"], "IN-PROCESS");
  EXPECT_EQ(a["percent"], 40);
  EXPECT_EQ(a["categories"], nlohmann::json::array({"@Calls"}));
  EXPECT_EQ(a["related"], nlohmann::json::array({nlohmann::json::array(
                              {import_origin::record_uid("project", *project), "PARENT"})}));
  // The reminder of 30 minutes before the due time becomes a trigger of -1800 seconds relative to
  // END.
  EXPECT_EQ(a["alarms"],
            nlohmann::json::parse(
                R"([{"action": "DISPLAY", "trigger_seconds": -1800, "related": "END"}])"));
  EXPECT_EQ(a["created"], utc_text_of_local(action->created));
  // Only projects and someday items carry a kind; a plain action has none.
  EXPECT_TRUE(a["kind"].is_null());

  const nlohmann::json& done = read[2];
  EXPECT_EQ(done["status"], "COMPLETED");
  EXPECT_EQ(done["priority"], 9);
  EXPECT_EQ(done["completed"], utc_text_of_local(completed->completed));

  const nlohmann::json& s = read[3];
  EXPECT_EQ(s["kind"], "SOMEDAY");
  EXPECT_EQ(s["dtstart"], "2026-06-01T10:00:00");
  EXPECT_EQ(s["alarms"],
            nlohmann::json::parse(
                R"([{"action": "DISPLAY", "trigger_seconds": -172800, "related": "START"}])"));

  const nlohmann::json& stretch = read[4];
  EXPECT_EQ(stretch["type"], "VEVENT");
  // The stretch is written in UTC, ten minutes long, with its 600 seconds as text and a link to
  // the action's uid.
  EXPECT_EQ(stretch["dtstart"], "2026-03-04T10:00:00+00:00");
  EXPECT_EQ(stretch["dtend"], "2026-03-04T10:10:00+00:00");
  EXPECT_EQ(stretch["summary"], a["summary"]);
  EXPECT_EQ(stretch["seconds"], "600");
  EXPECT_EQ(stretch["related"][0][0], a["uid"]);
}

// A calendar as other programs write them: a parent task and its subtask, times in a zone, in
// UTC and as a date alone, what the program has no field for, and to-dos it cannot take.
const char* const kOtherCalendar =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Another//Tasks//EN\r\n"
    "BEGIN:VTIMEZONE\r\n"
    "TZID:Fixed/Plus3\r\n"
    "BEGIN:STANDARD\r\n"
    "DTSTART:19700101T000000\r\n"
    "TZOFFSETFROM:+0300\r\n"
    "TZOFFSETTO:+0300\r\n"
    "END:STANDARD\r\n"
    "END:VTIMEZONE\r\n"
    "BEGIN:VTODO\r\n"
    "UID:parent-1@another\r\n"
    "DTSTAMP:20251201T080000Z\r\n"
    "SUMMARY:Renovate\r\n"
    "END:VTODO\r\n"
    "BEGIN:VTODO\r\n"
    "UID:child-1@another\r\n"
    "DTSTAMP:20251201T080000Z\r\n"
    "SUMMARY:Buy paint\r\n"
    "RELATED-TO:parent-1@another\r\n"
    "DUE;VALUE=DATE:20251212\r\n"
    "PRIORITY:2\r\n"
    "CATEGORIES:Errands,Shops\r\n"
    "LOCATION:Hardware store\r\n"
    "RRULE:FREQ=WEEKLY\r\n"
    "X-ANOTHER-COLOUR:teal\r\n"
    "BEGIN:VALARM\r\n"
    "ACTION:DISPLAY\r\n"
    "DESCRIPTION:Soon\r\n"
    "TRIGGER:-PT1H\r\n"
    "END:VALARM\r\n"
    "BEGIN:VALARM\r\n"
    "ACTION:AUDIO\r\n"
    "TRIGGER;RELATED=END:-P1D\r\n"
    "END:VALARM\r\n"
    "END:VTODO\r\n"
    "BEGIN:VTODO\r\n"
    "UID:no-summary@another\r\n"
    "DTSTAMP:20251201T080000Z\r\n"
    "DESCRIPTION:Only a description\r\n"
    "END:VTODO\r\n"
    "BEGIN:VTODO\r\n"
    "UID:zoned@another\r\n"
    "DTSTAMP:20251201T080000Z\r\n"
    "SUMMARY:In a zone\r\n"
    "DUE;TZID=Fixed/Plus3:20251211T190000\r\n"
    "STATUS:COMPLETED\r\n"
    "COMPLETED:20251210T120000Z\r\n"
    "END:VTODO\r\n"
    "BEGIN:VTODO\r\n"
    "UID:bad-due@another\r\n"
    "DTSTAMP:20251201T080000Z\r\n"
    "SUMMARY:A due time that is none\r\n"
    "DUE:tomorrow\r\n"
    "END:VTODO\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:event@another\r\n"
    "DTSTAMP:20251201T080000Z\r\n"
    "DTSTART:20251211T090000Z\r\n"
    "SUMMARY:A meeting\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

TEST_F(IcalExchangeTest, AnotherProgramsToDosMapAsFarAsTheyCanAndTheRestGoesIntoTheNotes) {
  // Of the five to-dos and one event, two to-dos come in as actions and one as their project; two
  // are left out with a problem each and the event is passed over.
  const ImportBatch batch = read_ok(read_ical(kOtherCalendar));
  ASSERT_EQ(batch.of<Project>().records.size(), 1u);
  ASSERT_EQ(batch.of<Action>().records.size(), 2u);
  const Project& renovate = batch.of<Project>().records[0];
  EXPECT_EQ(renovate.name, "Renovate");
  EXPECT_LT(renovate.id, 0) << "a record from elsewhere has an identifier of the file's own";

  const Action& paint = batch.of<Action>().records[0];
  EXPECT_EQ(paint.name, "Buy paint");
  EXPECT_EQ(paint.project_id, renovate.id);
  EXPECT_EQ(paint.due, at("2025-12-12", 23, 59));  // a date alone: the day's end
  // PRIORITY:2 maps to high.
  EXPECT_EQ(priority_of(paint.priority_flags), kPriorityHigh);
  // The AUDIO alarm, a day before the end, gives a lead of 1 in days; the DISPLAY alarm has no
  // field of its own.
  EXPECT_EQ(paint.remind, 1);  // the alarm before the due time; the other is in the notes
  EXPECT_EQ(paint.remind_lead, 1);
  EXPECT_EQ(paint.remind_unit, kUnitDays);
  // Only the first category becomes the context; the second stays in the notes.
  EXPECT_EQ(batch.of<Context>().records.at(0).name, "Errands");
  EXPECT_EQ(paint.context_id, batch.of<Context>().records[0].id);
  const std::string notes(paint.notes.view());
  // Each property kept in the notes is written as its name, a colon and its value.
  for (const char* kept : {"CATEGORIES: Shops", "LOCATION: Hardware store", "RRULE: FREQ=WEEKLY",
                           "X-ANOTHER-COLOUR: teal", "VALARM:", "TRIGGER: -PT1H"})
    EXPECT_NE(notes.find(kept), std::string::npos) << kept << " in\n" << notes;
  // The mark ties the action to the to-do's UID, which is what lets a second import find it again.
  EXPECT_EQ(import_origin::mark_of(paint), import_origin::ical_mark("child-1@another"));

  const Action& zoned = batch.of<Action>().records[1];
  EXPECT_EQ(zoned.due, local_of_utc(1765468800));  // 2025-12-11 19:00 at +03:00 = 16:00 UTC
  EXPECT_EQ(zoned.status, kStatusCompleted);
  // The completion time, given in UTC, becomes this machine's local time.
  EXPECT_EQ(zoned.completed, local_of_utc(1765368000));

  std::vector<std::string> problems;
  for (const ExchangeMessage& m : batch.problems) problems.push_back(m.english());
  // To-dos are counted from 1 among the VTODOs alone, so the event does not shift the numbers.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "To-do 3 (no-summary@another) is left out: it has no summary.");
  EXPECT_TRUE(problems[1].starts_with(
      "To-do 5 (bad-due@another) is left out: the calendar's reader could not read it: "))
      << problems[1];
}

TEST_F(IcalExchangeTest, WhatTheProgramHasNoFieldForIsWrittenBackAsItWasRead) {
  // The raw calendar is parsed and the second VTODO, the child task, taken for a single round
  // trip.
  IcalComponentPtr root(icalparser_parse_string(kOtherCalendar));
  icalcomponent* cal = root.get();
  icalcomponent* child = icalcomponent_get_first_component(cal, ICAL_VTODO_COMPONENT);
  child = icalcomponent_get_next_component(cal, ICAL_VTODO_COMPONENT);
  const ReadTodo read = read_vtodo(child);
  const Action& a = std::get<Action>(read.record);
  const IcalComponentPtr again =
      write_vtodo(a, {read.uid, read.context, read.parent_uid}, read.kept);
  const ReadTodo reread = read_vtodo(again.get());
  EXPECT_EQ(reread.kept, read.kept);
  EXPECT_EQ(reread.uid, "child-1@another");
  EXPECT_EQ(reread.parent_uid, "parent-1@another");
  EXPECT_EQ(std::get<Action>(reread.record).due, a.due);
  EXPECT_EQ(std::get<Action>(reread.record).remind_lead, 1);
}

TEST_F(IcalExchangeTest, ACalendarImportedTwiceAddsItsToDosOnce) {
  ExchangeFolder into;
  into.reload();
  // The first import adds the two actions, the project and the one context "Errands", and reports
  // the same two left-out to-dos.
  const ImportOutcome first = import_batch(into.target(), read_ok(read_ical(kOtherCalendar)));
  EXPECT_EQ(first.added[record_type_index<Action>()], 2u);
  EXPECT_EQ(first.added[record_type_index<Project>()], 1u);
  EXPECT_EQ(first.added[record_type_index<Context>()], 1u);
  EXPECT_EQ(first.problems.size(), 2u);
  // The second import finds every to-do by its mark and adds nothing.
  const ImportOutcome second = import_batch(into.target(), read_ok(read_ical(kOtherCalendar)));
  EXPECT_EQ(second.added_total(), 0u);
  EXPECT_EQ(into.actions.count(), 2u);

  // The program's own export, brought back into the folder it came from, is already there.
  const ImportOutcome own = import_batch(from.target(), read_ok(read_ical(calendar())));
  // The program's own records come back with their own identifiers, so nothing is added to the
  // folder they came from.
  EXPECT_EQ(own.added_total(), 0u);
  EXPECT_EQ(from.actions.count(), 2u);
}

TEST_F(IcalExchangeTest, AFileThatIsNoCalendarWithToDosIsRefused) {
  // Empty text, JSON, a plain to-do line, a calendar with no component and one with only an event.
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "does not begin with BEGIN:VCALENDAR"},
      {"{\"format\": \"vantrel-wizard\"}", "does not begin with BEGIN:VCALENDAR"},
      {"(A) Call Mom\n", "does not begin with BEGIN:VCALENDAR"},
      {"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n", "holds no to-do"},
      {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:e\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
       "holds no to-do"},
  };
  for (const auto& c : cases) {
    const auto read = read_ical(c.text);
    // A refusal is the message alternative of the result, not an empty batch.
    ASSERT_TRUE(std::holds_alternative<ExchangeMessage>(read)) << c.text;
    EXPECT_NE(std::get<ExchangeMessage>(read).english().find(c.why), std::string::npos)
        << std::get<ExchangeMessage>(read).english();
  }
}

}  // namespace
