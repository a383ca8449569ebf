/*
 * Parses a one-line quick-add entry into an action's description and its markers: @context,
 * +project, !priority, ~estimate and due: dates. Reader splits the line into blank-separated words
 * with their offsets and reads them left to right. Each marker either fills a field of QuickAdd
 * and records a token span, or records a problem. Words that are not markers are joined with
 * single spaces into the description. Only the first problem is kept, and a second marker of a
 * kind is refused. apply_quick_add then copies a parsed result into an Action, and context and
 * project ids passed by the caller win over the parsed ones.
 */
#include "stores/QuickAdd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "common/misc/CxDateTime.h"
#include "common/misc/TrNoop.h"
#include "stores/ReminderUnits.h"
#include "stores/TextMatch.h"

namespace {

// Written out in full each time: lupdate reads the texts only from the macro itself.
constexpr const char* kEmptyText = ZORVO_TR_NOOP(
    "QuickAdd",
    "Describe the action, not only its context, project, due time, priority or estimate.");
constexpr const char* kDescriptionTooLong = ZORVO_TR_NOOP(
    "QuickAdd", "The description is %1 characters long; an action's description holds at most %2.");
constexpr const char* kContextNameTooLong = ZORVO_TR_NOOP(
    "QuickAdd",
    "The new context's name “%1” is %2 characters long; a context's name holds at most %3.");
constexpr const char* kProjectNameTooLong = ZORVO_TR_NOOP(
    "QuickAdd",
    "The new project's name “%1” is %2 characters long; a project's name holds at most %3.");
constexpr const char* kAmbiguousContext =
    ZORVO_TR_NOOP("QuickAdd", "“%1” starts more than one context's name (%2): type more of it.");
constexpr const char* kAmbiguousProject =
    ZORVO_TR_NOOP("QuickAdd", "“%1” starts more than one project's name (%2): type more of it.");
constexpr const char* kTwoContexts =
    ZORVO_TR_NOOP("QuickAdd", "Two contexts, “%1” and “%2”: an action has one.");
constexpr const char* kTwoProjects =
    ZORVO_TR_NOOP("QuickAdd", "Two projects, “%1” and “%2”: an action has one.");
constexpr const char* kTwoDue =
    ZORVO_TR_NOOP("QuickAdd", "Two due times, “%1” and “%2”: an action has one.");
constexpr const char* kTwoPriorities =
    ZORVO_TR_NOOP("QuickAdd", "Two priorities, “%1” and “%2”: an action has one.");
constexpr const char* kTwoEstimates =
    ZORVO_TR_NOOP("QuickAdd", "Two estimates, “%1” and “%2”: an action has one.");
constexpr const char* kNoDate = ZORVO_TR_NOOP(
    "QuickAdd",
    "“%1” is not a date: write today, tomorrow, a day's name, “in 3 days”, a date or a time.");
constexpr const char* kNoDateAfterDue = ZORVO_TR_NOOP(
    "QuickAdd", "“due:” needs a date: write due:fri, due:tomorrow 17:00 or due:2026-12-18.");
constexpr const char* kNoSuchDate = ZORVO_TR_NOOP("QuickAdd", "There is no date %1.");
constexpr const char* kNoSuchTime = ZORVO_TR_NOOP("QuickAdd", "There is no time %1.");
constexpr const char* kInDays =
    ZORVO_TR_NOOP("QuickAdd", "Write “due:in 3 days” or “due:in 2 weeks”.");
constexpr const char* kOtherOrderDmy = ZORVO_TR_NOOP(
    "QuickAdd",
    "“%1” is no date in the order day/month/year, but would be in another: write it as "
    "day/month/year or as year-month-day (%2).");
constexpr const char* kOtherOrderMdy = ZORVO_TR_NOOP(
    "QuickAdd",
    "“%1” is no date in the order month/day/year, but would be in another: write it as "
    "month/day/year or as year-month-day (%2).");
constexpr const char* kOtherOrderYmd = ZORVO_TR_NOOP(
    "QuickAdd",
    "“%1” is no date in the order year/month/day, but would be in another: write it as "
    "year/month/day or as year-month-day (%2).");
constexpr const char* kEstimateUnit =
    ZORVO_TR_NOOP("QuickAdd", "“%1”: minutes or hours? Write ~%2m or ~%2h.");
constexpr const char* kNoEstimate =
    ZORVO_TR_NOOP("QuickAdd", "“%1” is not an estimate: write ~30m, ~2h or ~1h30m.");
constexpr const char* kEstimateTooLong =
    ZORVO_TR_NOOP("QuickAdd", "“%1” is longer than an estimate may be (at most %2 hours).");

constexpr int32_t kLongestEstimateHours = 1000;  // what the action editor's hours field holds
// 23:59 in minutes: a due date given without a time falls due at the end of its day.
constexpr int kEndOfDayMinutes = 23 * 60 + 59;
// Candidates named in a refusal, at most; the rest are "...".
constexpr std::size_t kNamedCandidates = 5;

// A word of the line together with its byte offset, so that tokens and refusals can point back
// into the line.
struct Word {
  std::string_view text;
  std::size_t begin = 0;
  std::size_t end() const { return begin + text.size(); }
};

bool is_blank(char c) {
  // Spaces and every control byte count as blanks; bytes from 0x80 up do not, so code-page letters
  // stay inside words.
  return static_cast<unsigned char>(c) <= ' ';
}

// No empty words are made: "  a  bc" gives "a" at 2 and "bc" at 5.
std::vector<Word> words_of(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    if (i > start) words.push_back({line.substr(start, i - start), start});
  }
  return words;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A letter of the code page: A to Z, or any character beyond ASCII (the accented letters and
// the code page's other signs alike: nobody writes "+€" meaning a sum).
bool starts_with_letter(std::string_view s) {
  if (s.empty()) return false;
  const auto c = static_cast<unsigned char>(s[0]);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), is_digit);
}

// A number of at most `most_digits` digits.
std::optional<int> number_of(std::string_view s, std::size_t most_digits) {
  // Calls allow at most 2, 4 or 6 digits, which keeps n far from int overflow; a longer digit
  // string is refused rather than read.
  if (!all_digits(s) || s.size() > most_digits) return std::nullopt;
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

bool starts_with_folded(std::string_view text, std::string_view folded_start) {
  // Only the prefix of text is folded, so folded_start must already be folded.
  return text.size() >= folded_start.size() &&
         fold_case(text.substr(0, folded_start.size())) == folded_start;
}

// Whether `word` is `full`, or a start of it of at least `least` characters, ignoring case.
bool abbreviates(std::string_view word, std::string_view full, std::size_t least) {
  // For example, "Tom" abbreviates "tomorrow" with least 3, while "to" is too short and
  // "tomorrows" too long.
  return word.size() >= least && word.size() <= full.size() &&
         fold_case(word) == full.substr(0, word.size());
}

// ---- Dates and times ----------------------------------------------------------------------

double day_of(double moment) {
  // Moments are OLE date values, whole days plus a fraction, so the floor is the day's midnight.
  return std::floor(moment);
}

int weekday_of(double day) {
  CxSystemTime st;
  // Converting at noon keeps the result away from midnight rounding; a failed conversion reads as
  // weekday 0, the index of "sunday" in kDayNames.
  return ole_to_system_time(day + 0.5, st) ? st.wDayOfWeek : 0;
}

std::optional<double> date_value(int year, int month, int day) {
  // The year range keeps out -1 from year_of and numbers no one writes as a year.
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 100 || year > 9999)
    return std::nullopt;
  CxSystemTime st;
  st.wYear = static_cast<uint16_t>(year);
  st.wMonth = static_cast<uint16_t>(month);
  st.wDay = static_cast<uint16_t>(day);
  double value = 0;
  if (!system_time_to_ole(st, value)) return std::nullopt;
  // A day past the month's end ("31/04") would roll into the next month.
  CxSystemTime back;
  if (!ole_to_system_time(value + 0.5, back) || back.wDay != day || back.wMonth != month)
    return std::nullopt;
  return value;
}

// A time of day in minutes; none when the word is not shaped like a time at all, and -1 when it
// is shaped like one but names none (25:00, 13pm).
std::optional<int> time_of(std::string_view word) {
  std::string folded = fold_case(word);
  std::string_view w = folded;
  int add = -1;  // hours added for "pm", or -1 without a suffix
  // The size test means a bare "am" or "pm" is not taken as a time.
  if (w.size() > 2 && (w.ends_with("am") || w.ends_with("pm"))) {
    add = w.ends_with("pm") ? 12 : 0;
    w.remove_suffix(2);
  }
  const std::size_t colon = w.find(':');
  // After any suffix is removed, a time must start with a digit.
  if (w.empty() || !is_digit(w[0])) return std::nullopt;
  if (colon == std::string_view::npos && add < 0) return std::nullopt;  // a bare number
  const std::string_view hours = w.substr(0, colon);
  const std::string_view minutes =
      colon == std::string_view::npos ? std::string_view("00") : w.substr(colon + 1);
  // Any letter or other sign left over, as in "5xpm", means the word is not a time at all.
  if (!std::all_of(w.begin(), w.end(), [](char c) { return is_digit(c) || c == ':'; }))
    return std::nullopt;
  const auto h = number_of(hours, 2);
  // Minutes must be exactly two digits, so "9:5" reads as -1.
  const auto m = minutes.size() == 2 ? number_of(minutes, 2) : std::nullopt;
  if (!h || !m || *m > 59) return -1;
  if (add < 0) return *h <= 23 ? *h * 60 + *m : -1;
  if (*h < 1 || *h > 12) return -1;
  // "5pm" gives (5 + 12) * 60 = 1020; "12am" gives 0 and "12pm" gives 720, because 12 % 12 is 0.
  return (*h % 12 + add) * 60 + *m;
}

const char* const kDayNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                 "thursday", "friday", "saturday"};

// Three states: day set when a date was read, problem set when the word is refused, neither when
// the word is not shaped like a date, so the caller reports kNoDate.
struct DateReading {
  std::optional<double> day;  // the date read
  const char* problem = nullptr;
  std::vector<std::string> args;
};

DateReading found(double day) {
  DateReading r;
  r.day = day;
  return r;
}

DateReading refused(const char* problem, std::vector<std::string> args) {
  DateReading r;
  r.problem = problem;
  r.args = std::move(args);
  return r;
}

// A date in numbers, in the user's order, or year first.
DateReading numeric_date(std::string_view word, double today, DateOrder order) {
  // The first '/', '.' or '-' fixes the separator; any other separator left in the word makes a
  // part non-numeric, and the word reads as no date.
  DateReading r;
  char sep = 0;
  for (char c : word)
    if (c == '/' || c == '.' || c == '-') {
      sep = c;
      break;
    }
  if (!sep || !is_digit(word.front())) return r;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= word.size(); ++i) {
    if (i == word.size() || word[i] == sep) {
      parts.push_back(word.substr(start, i - start));
      start = i + 1;
    }
  }
  // "18.12." as some languages write a day and a month.
  if (parts.size() == 3 && parts[2].empty() && sep == '.') parts.pop_back();
  if (parts.size() < 2 || parts.size() > 3 ||
      !std::all_of(parts.begin(), parts.end(), [](std::string_view p) { return all_digits(p); }))
    return r;
  std::vector<int> n;
  for (std::string_view p : parts) {
    // More than four digits in a part is shaped like a date but names none.
    if (p.size() > 4) return refused(kNoSuchDate, {std::string(word)});
    n.push_back(number_of(p, 4).value_or(0));
  }
  CxSystemTime now_fields;
  // Only the current year is read from these fields.
  ole_to_system_time(today + 0.5, now_fields);
  // Two digits are taken in the 2000s: "18/12/26" gives 2026.
  auto year_of = [](std::string_view digits, int value) {
    if (digits.size() == 4) return value;
    if (digits.size() == 2) return 2000 + value;
    return -1;  // one or three digits: no year anybody writes
  };
  // Without a year: this year's date, or next year's once this year's has passed.
  auto without_year = [&](int month, int day) -> std::optional<double> {
    // On 2026-12-20, "18/12" first gives 2026-12-18, which has passed, so 2027-12-18 is taken
    // instead.
    auto d = date_value(now_fields.wYear, month, day);
    if (d && *d < today) d = date_value(now_fields.wYear + 1, month, day);
    // A 29 February that does not exist this year or next is looked for up to eight years ahead.
    if (!d && month == 2 && day == 29)  // the next leap year's
      for (int y = now_fields.wYear + 1; !d && y <= now_fields.wYear + 8; ++y)
        d = date_value(y, month, day);
    return d;
  };
  auto read = [&](DateOrder as) -> std::optional<double> {
    // Four leading digits always mean year-month-day, whatever the user's order.
    if (parts.size() == 3 && parts[0].size() == 4) return date_value(n[0], n[1], n[2]);
    if (parts.size() == 2) {
      // With two parts, only day/month/year puts the day first; both other orders read month then
      // day.
      if (as == DateOrder::DayMonthYear) return without_year(n[1], n[0]);
      return without_year(n[0], n[1]);
    }
    switch (as) {
      case DateOrder::DayMonthYear:
        return date_value(year_of(parts[2], n[2]), n[1], n[0]);
      case DateOrder::MonthDayYear:
        return date_value(year_of(parts[2], n[2]), n[0], n[1]);
      case DateOrder::YearMonthDay:
        return date_value(year_of(parts[0], n[0]), n[1], n[2]);
    }
    return std::nullopt;
  };
  r.day = read(order);
  if (r.day) return r;
  // A date in another order than the user's is not taken for one: which was meant is a guess.
  for (DateOrder other :
       {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay}) {
    if (other == order) continue;
    // Another order is tried only to word the refusal; its date is never returned.
    if (auto d = read(other)) {
      CxSystemTime f;
      ole_to_system_time(*d + 0.5, f);
      char iso[32];
      // The year-month-day form is offered because it reads the same in every order.
      std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", f.wYear, f.wMonth, f.wDay);
      const char* text = order == DateOrder::DayMonthYear   ? kOtherOrderDmy
                         : order == DateOrder::MonthDayYear ? kOtherOrderMdy
                                                            : kOtherOrderYmd;
      r.problem = text;
      r.args = {std::string(word), iso};
      return r;
    }
  }
  r.problem = kNoSuchDate;
  r.args = {std::string(word)};
  return r;
}

// A date word: today, tomorrow, a day's name, or a date in numbers.
DateReading date_word(std::string_view word, double today, DateOrder order) {
  // today and tomorrow are tested before the day names; the three-letter minimum keeps "tue" and
  // "thu" apart.
  if (abbreviates(word, "today", 3)) return found(today);
  if (abbreviates(word, "tomorrow", 3)) return found(today + 1);
  for (int d = 0; d < 7; ++d) {
    if (!abbreviates(word, kDayNames[d], 3)) continue;
    // On a Wednesday (3), "fri" (5) is 2 days ahead and "mon" (1) is (1 - 3 + 7) % 7 = 5 days
    // ahead.
    int ahead = (d - weekday_of(today) + 7) % 7;
    if (ahead == 0) ahead = 7;  // "fri" on a Friday: today is "today"
    return found(today + ahead);
  }
  return numeric_date(word, today, order);
}

// ---- Names ----------------------------------------------------------------------------------

struct NameMatch {
  // An id of 0 with no candidates means nothing matched.
  int32_t id = 0;
  std::vector<std::string_view> candidates;  // more than one: the word is refused
};

std::string_view without_sign(std::string_view name, char sign) {
  // sign 0, as projects pass it, strips nothing.
  if (sign && !name.empty() && name.front() == sign) name.remove_prefix(1);
  return name;
}

// The record whose name (without its leading `sign`) is `word` ignoring case, or the one
// record whose name starts with it.
template <class Records, class Listed>
NameMatch match_name(const Records& records, std::string_view word, char sign, Listed listed) {
  // Exact matches win over prefixes: with "@home" and "@homework", "home" picks "@home", while
  // "hom" gives two candidates and is refused.
  const std::string folded = fold_case(word);
  std::vector<std::pair<int32_t, std::string_view>> equal, starting;
  for (const auto* r : records) {
    if (!listed(*r)) continue;
    const std::string_view name = without_sign(r->name.view(), sign);
    if (!starts_with_folded(name, folded)) continue;
    (name.size() == folded.size() ? equal : starting).emplace_back(r->id, r->name.view());
  }
  const auto& found = equal.empty() ? starting : equal;
  NameMatch m;
  if (found.size() == 1) m.id = found.front().first;
  if (found.size() > 1)
    for (const auto& f : found) m.candidates.push_back(f.second);
  return m;
}

std::string candidate_list(const std::vector<std::string_view>& names) {
  std::string list;
  // With seven names, the first five are listed and then ", ...".
  for (std::size_t i = 0; i < names.size() && i < kNamedCandidates; ++i) {
    if (i > 0) list += ", ";
    list += names[i];
  }
  if (names.size() > kNamedCandidates) list += ", ...";
  return list;
}

// ---- The line -------------------------------------------------------------------------------

class Reader {
 public:
  Reader(std::string_view line, const ZorvoCtxMgr& contexts, const ZorvoProjectMgr& projects,
         double moment, DateOrder order, const QuickAddOptions& options)
      : m_words(words_of(line)),
        m_contexts(contexts),
        m_projects(projects),
        m_moment(moment),
        m_today(day_of(moment)),
        m_order(order),
        m_options(options) {}

  QuickAdd read() {
    while (m_at < m_words.size()) read_word();
    std::string& d = m_result.description;
    // The description is rebuilt from the non-marker words, so the line's own spacing between them
    // is lost.
    for (std::string_view w : m_text) {
      if (!d.empty()) d += ' ';
      d += w;
    }
    constexpr std::size_t most = decltype(Action::name)::max_length;
    // The empty check comes after every word is read, so a line of markers alone is refused.
    if (d.empty())
      problem(kEmptyText, {});
    else if (d.size() > most)
      problem(kDescriptionTooLong, {std::to_string(d.size()), std::to_string(most)});
    return std::move(m_result);
  }

 private:
  void read_word() {
    // m_at is advanced before reading; read_due may consume further words by advancing it again.
    const Word w = m_words[m_at++];
    const std::string_view t = w.text;
    // A backslash escapes a marker: "\@home" adds "@home" to the description. A backslash before
    // anything else stays in the word.
    if (t.size() > 1 && t[0] == '\\' &&
        (std::string_view("@+!~").find(t[1]) != std::string_view::npos ||
         starts_with_folded(t.substr(1), "due:"))) {
      m_text.push_back(t.substr(1));
      return;
    }
    // Tested first and ignoring case, so "DUE:fri" is a due marker.
    if (starts_with_folded(t, "due:")) return read_due(w);
    // The sign must be followed by a letter, so "+1" or "@5" stays text.
    if (t.size() > 1 && (t[0] == '@' || t[0] == '+') && starts_with_letter(t.substr(1)))
      return t[0] == '@' ? read_context(w) : read_project(w);
    // A "!" word that names no priority, such as "!!", stays text.
    if (t.size() > 1 && t[0] == '!' && read_priority(w)) return;
    // A "~" word without a digit next, such as "~ish", stays text.
    if (t.size() > 1 && t[0] == '~' && is_digit(t[1])) return read_estimate(w);
    m_text.push_back(t);
  }

  void read_context(const Word& w) {
    // A second context is refused before any lookup.
    if (!first_of_kind(QuickAddKind::Context, w, kTwoContexts)) return;
    const NameMatch m = match_name(m_contexts.records(), w.text.substr(1), '@',
                                   [](const Context&) { return true; });
    if (!m.candidates.empty())
      return problem(kAmbiguousContext, {std::string(w.text), candidate_list(m.candidates)});
    QuickAddName& c = m_result.context;
    // An unknown name becomes a new context unless the option keeps it in the description instead.
    if (m.id == 0 && m_options.unknown_context_as_text) return keep_as_text(w);
    add_token(QuickAddKind::Context, w.begin, w.end());
    c.given = true;
    c.id = m.id;
    if (m.id != 0) return;
    // A new context is named as the default ones are, with its "@".
    c.unknown = std::string(w.text);
    constexpr std::size_t most = decltype(Context::name)::max_length;
    if (c.unknown.size() > most)
      problem(kContextNameTooLong,
              {c.unknown, std::to_string(c.unknown.size()), std::to_string(most)});
  }

  void read_project(const Word& w) {
    if (!first_of_kind(QuickAddKind::Project, w, kTwoProjects)) return;
    // A completed or disabled project takes no new actions.
    const NameMatch m = match_name(m_projects.records(), w.text.substr(1), 0,
                                   [](const Project& p) { return is_open_status(p.status); });
    if (!m.candidates.empty())
      return problem(kAmbiguousProject, {std::string(w.text), candidate_list(m.candidates)});
    QuickAddName& p = m_result.project;
    if (m.id == 0 && m_options.unknown_project_as_text) return keep_as_text(w);
    add_token(QuickAddKind::Project, w.begin, w.end());
    p.given = true;
    p.id = m.id;
    if (m.id != 0) return;
    // Unlike a context, a new project's name drops its sign.
    p.unknown = std::string(w.text.substr(1));
    constexpr std::size_t most = decltype(Project::name)::max_length;
    if (p.unknown.size() > most)
      problem(kProjectNameTooLong,
              {p.unknown, std::to_string(p.unknown.size()), std::to_string(most)});
  }

  bool read_priority(const Word& w) {
    const std::string_view rest = w.text.substr(1);
    int32_t code = 0;
    // The first letters h, n and l differ, so at most one of these matches; "!h" gives high.
    if (abbreviates(rest, "high", 1)) code = kPriorityHigh;
    if (abbreviates(rest, "normal", 1)) code = kPriorityNormal;
    if (abbreviates(rest, "low", 1)) code = kPriorityLow;
    if (code == 0) return false;
    // A repeated priority is refused yet still reported as read, so the word never enters the
    // description.
    if (first_of_kind(QuickAddKind::Priority, w, kTwoPriorities)) {
      m_result.priority = code;
      add_token(QuickAddKind::Priority, w.begin, w.end());
    }
    return true;
  }

  void read_estimate(const Word& w) {
    if (!first_of_kind(QuickAddKind::Estimate, w, kTwoEstimates)) return;
    const std::string folded = fold_case(w.text.substr(1));
    std::string_view rest = folded;
    auto digits = [&rest] {
      std::size_t n = 0;
      while (n < rest.size() && is_digit(rest[n])) ++n;
      std::string_view d = rest.substr(0, n);
      rest.remove_prefix(n);
      return d;
    };
    // "~30m" gives 30, "~2h" 120, and "~1h30m" or "~1h30" 90; "~90" has no unit and is asked
    // about, and "~30min" is not an estimate.
    const std::string_view first = digits();
    if (rest.empty()) return problem(kEstimateUnit, {std::string(w.text), std::string(first)});
    int64_t minutes = 0;
    // Six digits at most, so number_of can read every part; a longer part makes the word malformed
    // rather than overflowing.
    bool well_formed = first.size() <= 6;
    if (rest.front() == 'm' && rest.size() == 1) {
      minutes = well_formed ? number_of(first, 6).value_or(0) : 0;
    } else if (rest.front() == 'h') {
      rest.remove_prefix(1);
      const std::string_view after = digits();
      // "~1h30m" and "~1h30": what follows the hours is minutes.
      if (!rest.empty() && rest != "m") well_formed = false;
      // Something left after the h with no digits before it, as in "~2hm", is malformed.
      if (!rest.empty() && after.empty()) well_formed = false;
      if (after.size() > 6) well_formed = false;
      if (well_formed)
        minutes = int64_t{number_of(first, 6).value_or(0)} * 60 +
                  (after.empty() ? 0 : number_of(after, 6).value_or(0));
    } else {
      well_formed = false;
    }
    if (!well_formed) return problem(kNoEstimate, {std::string(w.text)});
    // The limit is 60000 minutes; int64_t keeps 999999h * 60 from overflowing before the test.
    if (minutes > int64_t{kLongestEstimateHours} * 60)
      return problem(kEstimateTooLong,
                     {std::string(w.text), std::to_string(kLongestEstimateHours)});
    m_result.estimate_minutes = static_cast<int32_t>(minutes);
    add_token(QuickAddKind::Estimate, w.begin, w.end());
  }

  void read_due(const Word& w) {
    const std::size_t begin = w.begin;
    std::size_t end = w.end();
    std::string_view value = w.text.substr(4);
    // "due: fri": the date in the next word.
    if (value.empty()) {
      if (m_at == m_words.size()) return problem(kNoDateAfterDue, {});
      value = m_words[m_at].text;
      end = m_words[m_at++].end();
    }
    std::optional<double> day;
    if (fold_case(value) == "in") {
      // "in 3 days": two more words.
      const int count =
          m_at + 1 < m_words.size() ? number_of(m_words[m_at].text, 6).value_or(-1) : -1;
      const std::string unit = count >= 0 ? fold_case(m_words[m_at + 1].text) : std::string();
      const bool days = unit == "day" || unit == "days";
      const bool weeks = unit == "week" || unit == "weeks";
      if (!days && !weeks) return problem(kInDays, {});
      const std::string phrase =
          "in " + std::to_string(count) + " " + std::string(m_words[m_at + 1].text);
      // "due:in 2 weeks" gives today + 14.
      day = m_today + static_cast<double>(count) * (weeks ? 7 : 1);
      end = m_words[m_at + 1].end();
      m_at += 2;
      CxSystemTime check;
      if (!ole_to_system_time(*day, check)) return problem(kNoSuchDate, {phrase});
    } else if (const auto time = time_of(value)) {
      // A word shaped like a time but naming none is refused rather than read as a date.
      if (*time < 0) return problem(kNoSuchTime, {std::string(value)});
      // A time alone: today's when it is still to come, else tomorrow's.
      double due = m_today + *time * kOneMinute;
      // A time exactly now counts as passed: "due:17:00" at 18:00 gives tomorrow at 17:00.
      if (due <= m_moment) due += 1;
      return set_due(begin, end, due, true);
    } else {
      const DateReading r = date_word(value, m_today, m_order);
      if (r.problem) return problem(r.problem, r.args);
      // Neither a problem nor a day: the word is not shaped like a date at all.
      if (!r.day) return problem(kNoDate, {std::string(value)});
      day = r.day;
    }
    // The date's time, in the next word.
    if (m_at < m_words.size()) {
      // The next word is taken only when it is shaped like a time; otherwise it is left for
      // read_word.
      if (const auto time = time_of(m_words[m_at].text)) {
        if (*time < 0) return problem(kNoSuchTime, {std::string(m_words[m_at].text)});
        end = m_words[m_at++].end();
        return set_due(begin, end, *day + *time * kOneMinute, true);
      }
    }
    // Without a time, the due falls at 23:59 and due_has_time stays false.
    set_due(begin, end, *day + kEndOfDayMinutes * kOneMinute, false);
  }

  void set_due(std::size_t begin, std::size_t end, double due, bool has_time) {
    // The Word is built here only to carry begin; the explicit end lets the span cover every word
    // of the due, such as "due: fri 17:00". The due's words are already consumed when a second one
    // is refused.
    if (!first_of_kind(QuickAddKind::Due, {std::string_view(), begin}, kTwoDue, end)) return;
    m_result.due = due;
    m_result.due_has_time = has_time;
    add_token(QuickAddKind::Due, begin, end);
  }

  // Whether this is the first marker of its kind; a second is refused, naming both.
  bool first_of_kind(QuickAddKind kind, const Word& w, const char* twice,
                     std::size_t end = std::string_view::npos) {
    const std::size_t until = end == std::string_view::npos ? w.end() : end;
    const auto seen = std::find_if(m_seen.begin(), m_seen.end(),
                                   [kind](const Seen& s) { return s.kind == kind; });
    if (seen == m_seen.end()) {
      m_seen.push_back({kind, w.begin, until});
      return true;
    }
    problem(twice, {span_text(seen->begin, seen->end), span_text(w.begin, until)});
    return false;
  }

  // Rebuilds the words lying wholly within [begin, end], so a refusal can quote both markers as
  // typed.
  std::string span_text(std::size_t begin, std::size_t end) const {
    std::string text;
    for (const Word& w : m_words) {
      if (w.begin < begin || w.end() > end) continue;
      if (!text.empty()) text += ' ';
      text += w.text;
    }
    return text;
  }

  void keep_as_text(const Word& w) { m_text.push_back(w.text); }
  void add_token(QuickAddKind kind, std::size_t begin, std::size_t end) {
    m_result.tokens.push_back({kind, begin, end});
  }
  // The words are read in line order, so the first problem told is the first in the line; the
  // description's own come after every word's.
  void problem(const char* text, std::vector<std::string> args) {
    if (!m_result.problem) m_result.problem = QuickAddProblem{text, std::move(args)};
  }

  struct Seen {
    QuickAddKind kind;
    std::size_t begin;
    std::size_t end;
  };

  // m_text and the words hold views into the caller's line, which outlives this Reader inside
  // parse_quick_add; the description is copied into a string before it is returned.
  std::vector<Word> m_words;
  std::size_t m_at = 0;
  const ZorvoCtxMgr& m_contexts;
  const ZorvoProjectMgr& m_projects;
  double m_moment;
  double m_today;
  DateOrder m_order;
  QuickAddOptions m_options;
  std::vector<std::string_view> m_text;
  std::vector<Seen> m_seen;
  QuickAdd m_result;
};

}  // namespace

QuickAdd parse_quick_add(std::string_view line, const ZorvoCtxMgr& contexts,
                         const ZorvoProjectMgr& projects, double moment, DateOrder order,
                         const QuickAddOptions& options) {
  return Reader(line, contexts, projects, moment, order, options).read();
}

void apply_quick_add(const QuickAdd& parsed, Action& action, int32_t context_id,
                     int32_t project_id) {
  action.name = parsed.description;
  // 0 passed means use the parsed id, which is itself 0 for a name not found.
  action.context_id = context_id != 0 ? context_id : parsed.context.id;
  action.project_id = project_id != 0 ? project_id : parsed.project.id;
  action.action_type = kTypeAsap;
  action.status = kStatusNotStarted;
  // With no priority given, normal is used; the chosen code is merged into the existing flags by
  // with_priority.
  action.priority_flags = with_priority(action.priority_flags,
                                        parsed.priority != 0 ? parsed.priority : kPriorityNormal);
  action.due = parsed.due;
  // A reminder is set only when a due exists and was given with an explicit time.
  action.remind = parsed.due != 0 && parsed.due_has_time ? 1 : 0;
  action.remind_lead = 0;
  action.remind_unit = kUnitMinutes;
  action.estimate_minutes = parsed.estimate_minutes.value_or(0);
}
