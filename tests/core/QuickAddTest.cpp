#include "stores/QuickAdd.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/misc/CxDateTime.h"
#include "stores/ReminderUnits.h"

namespace {

// Moments the cases are read at (OLE days): a Friday at noon, and the days around a year's and
// a leap February's end.
constexpr double kFriNoon = 46374.5;       // Fri 2026-12-18 12:00
constexpr double kNewYearsEve = 46387.75;  // Thu 2026-12-31 18:00
constexpr double kLeapFeb = 46811.5;       // Mon 2028-02-28 12:00

constexpr auto kDmy = DateOrder::DayMonthYear;
constexpr auto kMdy = DateOrder::MonthDayYear;
constexpr auto kYmd = DateOrder::YearMonthDay;

// Records as the program makes them, each with an identifier of its own.
template <class Store>
typename Store::Record* add_named(Store& store, const char* name, int32_t status = 0) {
  auto r = store.create();
  r->name = name;
  if constexpr (requires { r->status; }) r->status = status;
  auto* stored = store.add_copy(r.get());
  store.discard(std::move(r));
  return stored;
}
Context* add_context(ZorvoCtxMgr& store, const char* name) {
  return add_named(store, name);
}

// The contexts and projects every case is read with; `closed` is a completed project.
class QuickAddTest : public ::testing::Test {
 protected:
  QuickAddTest() {
    for (const char* name :
         {"@Calls", "@Cars", "@Home", "@Homework", "@Office", "@Wait For", "Errands"})
      ids[name] = add_context(contexts, name)->id;
    for (const char* name : {"Kitchen", "Kitchen garden", "Garage", "Garden shed"})
      ids[name] = add_named(projects, name, kStatusNotStarted)->id;
    ids["Old plans"] = add_named(projects, "Old plans", kStatusCompleted)->id;
  }

  QuickAdd parse(std::string_view line, double moment = kFriNoon, DateOrder order = kDmy,
                 const QuickAddOptions& options = {}) {
    return parse_quick_add(line, contexts, projects, moment, order, options);
  }
  std::string problem_of(std::string_view line, double moment = kFriNoon, DateOrder order = kDmy) {
    const QuickAdd q = parse(line, moment, order);
    return q.problem ? filled(*q.problem) : "";
  }
  // The problem's text with its arguments put in, as the program shows it.
  static std::string filled(const QuickAddProblem& p) {
    std::string text = p.text;
    for (std::size_t i = 0; i < p.args.size(); ++i) {
      const std::string mark = "%" + std::to_string(i + 1);
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
        text.replace(at, mark.size(), p.args[i]);
    }
    return text;
  }

  ZorvoCtxMgr contexts;
  ZorvoProjectMgr projects;
  std::map<std::string, int32_t> ids;
};

TEST_F(QuickAddTest, TheWholeLineMakesEveryField) {
  const std::string line = "Call Sam about the tiles @Calls +Kitchen due:fri 17:00 !high ~30m";
  const QuickAdd q = parse(line, kFriNoon - 1);  // on a Thursday
  ASSERT_TRUE(q.ok()) << filled(*q.problem);
  EXPECT_EQ(q.description, "Call Sam about the tiles");
  EXPECT_EQ(q.context.id, ids["@Calls"]);
  EXPECT_EQ(q.project.id, ids["Kitchen"]);
  EXPECT_EQ(format_date_time(q.due), "12/18/2026 17:00:00");
  EXPECT_TRUE(q.due_has_time);
  EXPECT_EQ(q.priority, kPriorityHigh);
  EXPECT_EQ(q.estimate_minutes, 30);
  // Each marker's span is its words in the line; the due date and its time are one.
  std::vector<std::string> spans;
  for (const QuickAddToken& t : q.tokens) spans.push_back(line.substr(t.begin, t.end - t.begin));
  EXPECT_EQ(spans,
            (std::vector<std::string>{"@Calls", "+Kitchen", "due:fri 17:00", "!high", "~30m"}));
  EXPECT_EQ(q.tokens[2].kind, QuickAddKind::Due);

  // The markers anywhere, the words between them kept in order; blanks and tabs are one blank.
  const QuickAdd mixed = parse("~1h30m\t Call  @calls Sam !l +kitchen about   the tiles ");
  ASSERT_TRUE(mixed.ok());
  EXPECT_EQ(mixed.description, "Call Sam about the tiles");
  EXPECT_EQ(mixed.context.id, ids["@Calls"]);
  EXPECT_EQ(mixed.priority, kPriorityLow);
  EXPECT_EQ(mixed.estimate_minutes, 90);
  EXPECT_EQ(mixed.due, 0);
}

TEST_F(QuickAddTest, EachMarkerOnItsOwn) {
  const struct {
    const char* line;
    const char* context;  // the name of the context matched, or "" for none
    const char* project;
    int32_t priority;
    std::optional<int32_t> estimate;
    const char* unknown_context;
    const char* unknown_project;
  } cases[] = {
      // Names: ignoring case, a unique start, an equal name before longer ones, a blank in a
      // name reached by its start, a context without "@" of its own.
      {"x @CALLS", "@Calls", "", 0, {}, "", ""},
      {"x @cal", "@Calls", "", 0, {}, "", ""},
      {"x @home", "@Home", "", 0, {}, "", ""},
      {"x @homew", "@Homework", "", 0, {}, "", ""},
      {"x @wait", "@Wait For", "", 0, {}, "", ""},
      {"x @err", "Errands", "", 0, {}, "", ""},
      {"x +Kitchen", "", "Kitchen", 0, {}, "", ""},
      {"x +kitchen", "", "Kitchen", 0, {}, "", ""},
      {"x +kitchen_g", "", "", 0, {}, "", "kitchen_g"},
      {"x +gara", "", "Garage", 0, {}, "", ""},
      // Unknown names, to offer: a context keeps its sign, as the default contexts have it; a
      // closed project takes no new actions.
      {"x @Errandz", "", "", 0, {}, "@Errandz", ""},
      {"x +Bathroom", "", "", 0, {}, "", "Bathroom"},
      {"x +old", "", "", 0, {}, "", "old"},
      {"x @\xC9te", "", "", 0, {}, "@\xC9te", ""},
      // Priorities and any start of them.
      {"x !high", "", "", kPriorityHigh, {}, "", ""},
      {"x !H", "", "", kPriorityHigh, {}, "", ""},
      {"x !norm", "", "", kPriorityNormal, {}, "", ""},
      {"x !LOW", "", "", kPriorityLow, {}, "", ""},
      // Estimates.
      {"x ~30m", "", "", 0, 30, "", ""},
      {"x ~2h", "", "", 0, 120, "", ""},
      {"x ~1h30m", "", "", 0, 90, "", ""},
      {"x ~1h30", "", "", 0, 90, "", ""},
      {"x ~2H5M", "", "", 0, 125, "", ""},
      {"x ~0m", "", "", 0, 0, "", ""},
      {"x ~1000h", "", "", 0, 60000, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const QuickAdd q = parse(c.line);
    ASSERT_TRUE(q.ok()) << filled(*q.problem);
    EXPECT_EQ(q.description, "x");
    EXPECT_EQ(q.context.id, *c.context ? ids[c.context] : 0);
    EXPECT_EQ(q.project.id, *c.project ? ids[c.project] : 0);
    EXPECT_EQ(q.context.unknown, c.unknown_context);
    EXPECT_EQ(q.project.unknown, c.unknown_project);
    EXPECT_EQ(q.context.given, *c.context || *c.unknown_context);
    EXPECT_EQ(q.priority, c.priority);
    EXPECT_EQ(q.estimate_minutes, c.estimate);
    EXPECT_EQ(q.tokens.size(), 1u);
  }
}

TEST_F(QuickAddTest, WordsThatOnlyLookLikeMarkersStayInTheDescription) {
  const char* const lines[] = {
      "mail sam@example.com",  // a sign inside a word
      "meet @ noon",           // a lone sign
      "ring + 44",
      "ring +44 20 7946",  // a sign before a digit
      "at @10:00",
      "wow !!!",
      "this is !urgent",  // not a priority's start
      "about ~ish",       // no number
      "~ alone",
      "overdue:fri",  // "due:" only at a word's start
      "the due date",
  };
  for (const char* line : lines) {
    const QuickAdd q = parse(line);
    EXPECT_TRUE(q.ok()) << line;
    EXPECT_EQ(q.description, line);
    EXPECT_TRUE(q.tokens.empty()) << line;
  }
  // A backslash keeps a marker as text, without the backslash.
  const QuickAdd escaped = parse(R"(email \@home about \due:fri and \!high \~2h \+1 \x)");
  EXPECT_TRUE(escaped.tokens.empty());
  EXPECT_EQ(escaped.description, R"(email @home about due:fri and !high ~2h +1 \x)");
}

TEST_F(QuickAddTest, DueDatesAndTimes) {
  const struct {
    const char* due;  // after "x "
    double moment;
    DateOrder order;
    const char* expected;  // format_date_time
    bool has_time;
  } cases[] = {
      // Words: today, tomorrow, their starts; a day's name is the next such day, never today.
      {"due:today", kFriNoon, kDmy, "12/18/2026 23:59:00", false},
      {"due:tod 9:00", kFriNoon, kDmy, "12/18/2026 09:00:00", true},  // past, as asked
      {"due:Tomorrow", kFriNoon, kDmy, "12/19/2026 23:59:00", false},
      {"due:tom 8am", kFriNoon, kDmy, "12/19/2026 08:00:00", true},
      {"due:fri", kFriNoon, kDmy, "12/25/2026 23:59:00", false},
      {"due:friday 17:00", kFriNoon, kDmy, "12/25/2026 17:00:00", true},
      {"due:sat", kFriNoon, kDmy, "12/19/2026 23:59:00", false},
      {"due:THURS 5pm", kFriNoon, kDmy, "12/24/2026 17:00:00", true},
      {"due:mon", kFriNoon, kDmy, "12/21/2026 23:59:00", false},
      {"due: wed", kFriNoon, kDmy, "12/23/2026 23:59:00", false},  // the date in the next word
      // Across a year's end and a leap February's.
      {"due:tomorrow", kNewYearsEve, kDmy, "01/01/2027 23:59:00", false},
      {"due:fri 9:30", kNewYearsEve, kDmy, "01/01/2027 09:30:00", true},
      {"due:in 3 days", kNewYearsEve, kDmy, "01/03/2027 23:59:00", false},
      {"due:in 1 day", kLeapFeb, kDmy, "02/29/2028 23:59:00", false},
      {"due:in 2 days 12pm", kLeapFeb, kDmy, "03/01/2028 12:00:00", true},
      {"due:in 2 weeks", kFriNoon, kDmy, "01/01/2027 23:59:00", false},
      {"due:in 0 days", kFriNoon, kDmy, "12/18/2026 23:59:00", false},
      // A time alone: today when it is still to come, else tomorrow.
      {"due:17:00", kFriNoon, kDmy, "12/18/2026 17:00:00", true},
      {"due:12:01", kFriNoon, kDmy, "12/18/2026 12:01:00", true},
      {"due:12:00", kFriNoon, kDmy, "12/19/2026 12:00:00", true},  // now is not to come
      {"due:9am", kFriNoon, kDmy, "12/19/2026 09:00:00", true},
      {"due:12am", kFriNoon, kDmy, "12/19/2026 00:00:00", true},
      {"due:8:15PM", kFriNoon, kDmy, "12/18/2026 20:15:00", true},
      {"due:9am", kNewYearsEve, kDmy, "01/01/2027 09:00:00", true},
      // ISO dates, whatever the user's order; a four-digit year first is always year first.
      {"due:2027-01-05", kFriNoon, kMdy, "01/05/2027 23:59:00", false},
      {"due:2027-1-5 7:05", kFriNoon, kDmy, "01/05/2027 07:05:00", true},
      {"due:2028/02/29", kFriNoon, kDmy, "02/29/2028 23:59:00", false},
      // The user's short date, with any of the three separators, two-digit years as 20xx.
      {"due:05/01/2027", kFriNoon, kDmy, "01/05/2027 23:59:00", false},
      {"due:05/01/2027", kFriNoon, kMdy, "05/01/2027 23:59:00", false},
      {"due:27/01/05", kFriNoon, kYmd, "01/05/2027 23:59:00", false},
      {"due:5.1.27", kFriNoon, kDmy, "01/05/2027 23:59:00", false},
      {"due:1-5-27", kFriNoon, kMdy, "01/05/2027 23:59:00", false},
      {"due:31/12/2026 23:00", kFriNoon, kDmy, "12/31/2026 23:00:00", true},
      // Without a year: this year's, or next year's once it has passed; today is to come.
      {"due:24/12", kFriNoon, kDmy, "12/24/2026 23:59:00", false},
      {"due:18/12", kFriNoon, kDmy, "12/18/2026 23:59:00", false},
      {"due:17/12", kFriNoon, kDmy, "12/17/2027 23:59:00", false},
      {"due:18.12.", kFriNoon, kDmy, "12/18/2026 23:59:00", false},
      {"due:1/2", kFriNoon, kMdy, "01/02/2027 23:59:00", false},
      {"due:29/2", kFriNoon, kDmy, "02/29/2028 23:59:00", false},  // the next leap year's
  };
  for (const auto& c : cases) {
    const std::string line = std::string("x ") + c.due;
    SCOPED_TRACE(line);
    const QuickAdd q = parse(line, c.moment, c.order);
    ASSERT_TRUE(q.ok()) << filled(*q.problem);
    EXPECT_EQ(format_date_time(q.due), c.expected);
    EXPECT_EQ(q.due_has_time, c.has_time);
    EXPECT_EQ(q.description, "x");
    ASSERT_EQ(q.tokens.size(), 1u);
    EXPECT_EQ(q.tokens[0].begin, 2u);
    EXPECT_EQ(q.tokens[0].end, line.size());
  }
  // The word after a date stays text when it is not a time.
  const QuickAdd q = parse("due:tomorrow 5 things");
  EXPECT_EQ(format_date_time(q.due), "12/19/2026 23:59:00");
  EXPECT_EQ(q.description, "5 things");
}

TEST_F(QuickAddTest, WhatCouldBeReadTwoWaysOrNotAtAllIsRefused) {
  const struct {
    const char* line;
    DateOrder order;
    const char* problem;
  } cases[] = {
      // Names that several records start with; two records of one name.
      {"x @ca", kDmy,
       "“@ca” starts more than one context's name (@Calls, @Cars): type more of it."},
      {"x @HO", kDmy,
       "“@HO” starts more than one context's name (@Home, @Homework): type more of it."},
      {"x +gar", kDmy,
       "“+gar” starts more than one project's name (Garage, Garden shed): type more of it."},
      // Two of one kind.
      {"x @calls @office", kDmy, "Two contexts, “@calls” and “@office”: an action has one."},
      {"x +kitchen +garage", kDmy, "Two projects, “+kitchen” and “+garage”: an action has one."},
      {"x due:fri 9:00 due:mon", kDmy,
       "Two due times, “due:fri 9:00” and “due:mon”: an action has one."},
      {"x !h !low", kDmy, "Two priorities, “!h” and “!low”: an action has one."},
      {"x ~1h ~5m", kDmy, "Two estimates, “~1h” and “~5m”: an action has one."},
      // Dates in another order than the user's, which one was meant being a guess.
      {"x due:12/18/2026", kDmy,
       "“12/18/2026” is no date in the order day/month/year, but would be in another: write it "
       "as day/month/year or as year-month-day (2026-12-18)."},
      {"x due:18/12/2026", kMdy,
       "“18/12/2026” is no date in the order month/day/year, but would be in another: write it "
       "as month/day/year or as year-month-day (2026-12-18)."},
      {"x due:18/12/2026", kYmd,
       "“18/12/2026” is no date in the order year/month/day, but would be in another: write it "
       "as year/month/day or as year-month-day (2026-12-18)."},
      {"x due:12/18", kDmy,
       "“12/18” is no date in the order day/month/year, but would be in another: write it as "
       "day/month/year or as year-month-day (2026-12-18)."},
      // No such date or time, or no date at all.
      {"x due:31/04/2027", kDmy, "There is no date 31/04/2027."},
      {"x due:2027-02-29", kDmy, "There is no date 2027-02-29."},
      {"x due:32/13/2027", kDmy, "There is no date 32/13/2027."},
      {"x due:1/1/202", kDmy, "There is no date 1/1/202."},
      {"x due:25:00", kDmy, "There is no time 25:00."},
      {"x due:13pm", kDmy, "There is no time 13pm."},
      {"x due:fri 9:5", kDmy, "There is no time 9:5."},
      {"x due:someday", kDmy,
       "“someday” is not a date: write today, tomorrow, a day's name, “in 3 days”, a date or a "
       "time."},
      {"x due:fr", kDmy,
       "“fr” is not a date: write today, tomorrow, a day's name, “in 3 days”, a date or a time."},
      {"x due:", kDmy, "“due:” needs a date: write due:fri, due:tomorrow 17:00 or due:2026-12-18."},
      {"x due:in 3", kDmy, "Write “due:in 3 days” or “due:in 2 weeks”."},
      {"x due:in three days", kDmy, "Write “due:in 3 days” or “due:in 2 weeks”."},
      {"x due:in 999999 weeks", kDmy, "There is no date in 999999 weeks."},
      // Estimates without a unit (minutes or hours?) or not estimates at all.
      {"x ~30", kDmy, "“~30”: minutes or hours? Write ~30m or ~30h."},
      {"x ~1.5h", kDmy, "“~1.5h” is not an estimate: write ~30m, ~2h or ~1h30m."},
      {"x ~30min", kDmy, "“~30min” is not an estimate: write ~30m, ~2h or ~1h30m."},
      {"x ~1hm", kDmy, "“~1hm” is not an estimate: write ~30m, ~2h or ~1h30m."},
      {"x ~1000h1m", kDmy, "“~1000h1m” is longer than an estimate may be (at most 1000 hours)."},
      {"x ~99999999999m", kDmy, "“~99999999999m” is not an estimate: write ~30m, ~2h or ~1h30m."},
      // Nothing left to describe the action; the first problem in the line is the one told.
      {"@calls due:fri", kDmy,
       "Describe the action, not only its context, project, due time, priority or estimate."},
      {"", kDmy,
       "Describe the action, not only its context, project, due time, priority or estimate."},
      {"@ca +gar", kDmy,
       "“@ca” starts more than one context's name (@Calls, @Cars): type more of it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(problem_of(c.line, kFriNoon, c.order), c.problem);
  }
  // Two records of one name are as ambiguous as two that start alike.
  add_context(contexts, "@calls");
  EXPECT_EQ(problem_of("x @Calls"),
            "“@Calls” starts more than one context's name (@Calls, @calls): type more of it.");
  // A long list of candidates is cut short.
  for (const char* name : {"@C1", "@C2", "@C3", "@C4"}) add_context(contexts, name);
  EXPECT_EQ(problem_of("x @c"),
            "“@c” starts more than one context's name (@Calls, @Cars, @calls, @C1, @C2, ...): type "
            "more of it.");
}

TEST_F(QuickAddTest, TextsAtTheirFieldsLength) {
  // The description: 511 characters fit an action's name, 512 do not.
  const std::string longest(511, 'a');
  EXPECT_TRUE(parse(longest + " @calls").ok());
  EXPECT_EQ(parse(longest.substr(0, 255) + " " + longest.substr(0, 255)).description.size(), 511u);
  EXPECT_EQ(problem_of(longest + "a"),
            "The description is 512 characters long; an action's description holds at most 511.");
  EXPECT_EQ(problem_of("b" + longest.substr(0, 255) + " " + longest.substr(0, 255)),
            "The description is 512 characters long; an action's description holds at most 511.");
  // A new context's name (with its "@") holds 255 characters, a new project's 511.
  const std::string name(254, 'c');
  EXPECT_EQ(parse("x @" + name).context.unknown.size(), 255u);
  EXPECT_TRUE(parse("x @" + name).ok());
  EXPECT_EQ(problem_of("x @" + name + "c"), "The new context's name “@" + name +
                                                "c” is 256 characters long; a context's name "
                                                "holds at most 255.");
  EXPECT_TRUE(parse("x +" + longest).ok());
  EXPECT_EQ(problem_of("x +" + longest + "p"), "The new project's name “" + longest +
                                                   "p” is 512 characters long; a project's name "
                                                   "holds at most 511.");
  // A name that long matches a record just as well.
  add_context(contexts, ("@" + name).c_str());
  EXPECT_EQ(parse("x @" + name.substr(0, 200)).context.id, contexts.count());
}

TEST_F(QuickAddTest, AnUnknownNameKeptAsTextStaysWhereItWas) {
  QuickAddOptions keep;
  keep.unknown_context_as_text = true;
  const QuickAdd q = parse("email @Errandz today +Bathroom", kFriNoon, kDmy, keep);
  ASSERT_TRUE(q.ok());
  EXPECT_EQ(q.description, "email @Errandz today");
  EXPECT_FALSE(q.context.given);
  EXPECT_EQ(q.project.unknown, "Bathroom");
  keep.unknown_project_as_text = true;
  EXPECT_EQ(parse("email @Errandz today +Bathroom", kFriNoon, kDmy, keep).description,
            "email @Errandz today +Bathroom");
  // A known name is never text.
  EXPECT_EQ(parse("email @calls", kFriNoon, kDmy, keep).context.id, ids["@Calls"]);
  // The description with the kept word must still fit.
  EXPECT_EQ(parse(std::string(500, 'a') + " @Errandzzzzz", kFriNoon, kDmy, keep).problem->text,
            std::string("The description is %1 characters long; an action's description holds "
                        "at most %2."));
}

TEST_F(QuickAddTest, ReadingLeavesTheStoresCursorsAlone) {
  ASSERT_NE(contexts.first(), nullptr);
  const Context* second = contexts.next();
  ASSERT_NE(projects.first(), nullptr);
  parse("x @calls +kitchen");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(contexts.next()->id, ids["@Home"]);
  EXPECT_EQ(projects.next()->id, ids["Kitchen garden"]);
}

TEST_F(QuickAddTest, TheActionGetsTheEditorsDefaultsForWhatTheLineLeavesOut) {
  const QuickAdd bare = parse("Pay the rent");
  auto fresh = ZorvoActionMgr().create();
  apply_quick_add(bare, *fresh);
  EXPECT_EQ(fresh->name, "Pay the rent");
  EXPECT_EQ(fresh->status, kStatusNotStarted);
  EXPECT_EQ(fresh->action_type, kTypeAsap);
  EXPECT_EQ(priority_of(fresh->priority_flags), kPriorityNormal);
  EXPECT_EQ(fresh->context_id, 0);
  EXPECT_EQ(fresh->project_id, 0);
  EXPECT_EQ(fresh->due, 0);
  EXPECT_EQ(fresh->remind, 0);
  EXPECT_EQ(fresh->estimate_minutes, 0);

  // A due time reminds at that time; a due date alone reminds of nothing.
  Action timed;
  apply_quick_add(parse("x @calls due:mon 9:00 !low ~2h +bathroom"), timed, 0, 42);
  EXPECT_EQ(timed.context_id, ids["@Calls"]);
  EXPECT_EQ(timed.project_id, 42);  // the project made for the unknown name
  EXPECT_EQ(format_date_time(timed.due), "12/21/2026 09:00:00");
  EXPECT_EQ(timed.remind, 1);
  EXPECT_EQ(timed.remind_lead, 0);
  EXPECT_EQ(timed.remind_unit, kUnitMinutes);
  EXPECT_EQ(priority_of(timed.priority_flags), kPriorityLow);
  EXPECT_EQ(timed.priority_flags & kPriorityNormal, 0);
  EXPECT_EQ(timed.estimate_minutes, 120);
  Action dated;
  apply_quick_add(parse("x due:mon"), dated);
  EXPECT_EQ(dated.remind, 0);
}

}  // namespace
