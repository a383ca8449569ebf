#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoProjectMgr.h"

// The quick-add line of the Actions page: one line of text that makes one action, e.g.
//
//   Call Sam about the tiles @Calls +Kitchen due:fri 17:00 !high ~30m
//
// Words are split at blanks (and at any control character, so that a pasted line break is a
// blank too). A word is a marker only from its first character on:
//   @name    the context whose name (without its own leading "@") is `name` or starts with it
//   +name    the open project whose name is `name` or starts with it
//   due:...  the due date, with an optional time in the next word (see parse_quick_add)
//   !high    the priority: !high, !normal, !low or any start of them (!h, !n, !l)
//   ~30m     the estimate: ~30m, ~2h, ~1h30m (or ~1h30)
// and every other word stays in the description, in its order: an e-mail address
// (sam@example.com), a lone "@" or "+", "+44" (a sign followed by something other than a
// letter), "!!!" and "!urgent" (not a priority's start) and "~ish" (no number). A word written
// with a backslash before it ("\@home", "\due:never") is the word without the backslash, as
// text.
//
// Names are matched ignoring case: a name equal to the word wins over names that merely start
// with it, and a word that only starts several names is refused, naming them. Nothing is
// guessed: two contexts (or two of any marker) on one line, a date that is not one in the
// user's order of day, month and year but would be in another, a time without "am", "pm" or a
// colon that could be hours or minutes ("~30"), are each refused with what to write instead.

// The order of day, month and year in the user's short date (the program takes it from the
// user's locale).
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

enum class QuickAddKind { Context, Project, Due, Priority, Estimate };

// A recognised marker: what it is and where it stands in the line (byte offsets; a due date and
// its time are one token).
struct QuickAddToken {
  QuickAddKind kind = QuickAddKind::Context;
  std::size_t begin = 0;
  std::size_t end = 0;

  bool operator==(const QuickAddToken&) const = default;
};

// The context or project a line names.
struct QuickAddName {
  bool given = false;
  int32_t id = 0;       // the record the name matched; 0 when none did
  std::string unknown;  // no record has the name: the name as it would be stored, to offer
};

// Why the line cannot make an action. `text` is marked for translation in
// kQuickAddTextContext; its %1, %2, %3 stand for `args`, which are the line's own words and the
// stores' names (Windows-1252, as the stores hold them).
struct QuickAddProblem {
  const char* text = nullptr;
  std::vector<std::string> args;
};
inline constexpr const char* kQuickAddTextContext = "QuickAdd";

struct QuickAddOptions {
  // The user chose to keep the unknown name in the description rather than to create it.
  bool unknown_context_as_text = false;
  bool unknown_project_as_text = false;
};

struct QuickAdd {
  std::string description;
  QuickAddName context;
  QuickAddName project;
  double due = 0;  // 0: none
  bool due_has_time = false;
  int32_t priority = 0;  // a priority code; 0: none given
  std::optional<int32_t> estimate_minutes;
  std::vector<QuickAddToken> tokens;       // in line order
  std::optional<QuickAddProblem> problem;  // the first problem in line order

  bool ok() const { return !problem.has_value(); }
};

// Reads a quick-add line (Windows-1252 bytes, as the stores hold texts), at `moment` (a
// date-time, see CxDateTime.h), with the contexts and the open projects of the stores, which
// are only read (their cursors stay where they were).
//
// Due dates, after "due:" (which may also stand alone, followed by the date as the next word):
//   today, tomorrow       and any start of them of three letters or more (tod, tom)
//   monday ... sunday     or any start of three letters or more (fri, thurs): the next such
//                         day, never today ("due:fri" on a Friday is the Friday after)
//   in 3 days, in 2 weeks three words; "in 0 days" is today
//   2026-12-18            a year of four digits first is always year, month, day
//   18/12/2026, 18/12/26  the user's order; "/", "." or "-" between; two-digit years are 20xx
//   18/12                 without a year: this year's, or next year's once it has passed
//   17:00, 5pm, 5:30pm    a time alone: today at that time when it is still to come, else
//                         tomorrow at that time
// and a time in the word after a date is that date's time. A date without a time is due at the
// end of that day (23:59). "12am" is midnight and "12pm" noon.
QuickAdd parse_quick_add(std::string_view line, const ZorvoCtxMgr& contexts,
                         const ZorvoProjectMgr& projects, double moment, DateOrder order,
                         const QuickAddOptions& options = {});

// Writes what a line without a problem says into a new action, with what the action editor gives
// a new action for the rest: type "as soon as possible", status Not Started, priority Normal, no
// estimate. The context and project are the matched ones (`context_id` and `project_id` stand
// for a name that was unknown and has been created since; 0 keeps the matched one). A due time
// with a time of day turns the reminder on, at the due time itself; a due date alone is due at
// the day's end and reminds of nothing, as an action whose due box is ticked without a reminder.
void apply_quick_add(const QuickAdd& parsed, Action& action, int32_t context_id = 0,
                     int32_t project_id = 0);
