#include "exchange/TodoTxt.h"

#include <unordered_map>
#include <vector>

#include "common/misc/CxCodePage.h"
#include "common/misc/TrNoop.h"
#include "exchange/ImportOrigin.h"
#include "exchange/NamedRecords.h"
#include "exchange/TimeText.h"

namespace {

// The end of a day, as a due date alone means it.
constexpr int kEndOfDay = 23 * 3600 + 59 * 60;

// A name as one word of a line: blanks (and line breaks) as '_', and as UTF-8.
std::string word_of(std::string_view name) {
  // Blanks become '_' before the conversion, so "Kitchen tiles" is written as "Kitchen_tiles" and
  // reads back as one word.
  std::string word;
  for (char c : name) word += (c == ' ' || c == '\t' || c == '\r' || c == '\n') ? '_' : c;
  return utf8_of_cp1252(word);
}

template <class R>
std::unordered_map<int32_t, std::string_view> names_by_id(const ZorvoStore<R>& store) {
  std::unordered_map<int32_t, std::string_view> names;
  for (const R* r : store.records()) names.emplace(r->id, r->name.view());
  return names;
}

std::string line_of(const Action& a, const std::unordered_map<int32_t, std::string_view>& projects,
                    const std::unordered_map<int32_t, std::string_view>& contexts) {
  std::string line;
  const int32_t priority = priority_of(a.priority_flags);
  // Any priority other than High or Low is written as "(B)".
  line += priority == kPriorityHigh ? "(A) " : priority == kPriorityLow ? "(C) " : "(B) ";
  // The creation date is written only when date_text has one for it.
  if (const auto made = time_text::date_text(a.created)) line += *made + ' ';
  std::string name(a.name.view());
  // Line breaks and tabs in the name become blanks, so the action stays on one line.
  for (char& c : name)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  line += utf8_of_cp1252(name);
  if (const auto p = projects.find(a.project_id); p != projects.end() && !p->second.empty())
    line += " +" + word_of(p->second);
  if (const auto c = contexts.find(a.context_id); c != contexts.end() && !c->second.empty()) {
    std::string_view context = c->second;
    // A stored context name may start with '@'; it is dropped so that the line gets a single "@".
    // A context named just "@" writes nothing.
    if (context.starts_with('@')) context.remove_prefix(1);
    if (!context.empty()) line += " @" + word_of(context);
  }
  // A due or scheduled value of 0 means none, so no tag is written for it.
  if (const auto due = a.due != 0 ? time_text::date_text(a.due) : std::nullopt)
    line += " due:" + *due;
  if (const auto start = a.scheduled != 0 ? time_text::date_text(a.scheduled) : std::nullopt)
    line += " t:" + *start;
  return line;
}

bool is_date(std::string_view word) {
  return time_text::read_date_text(word).has_value();
}

// Runs of blanks and tabs separate words and make no empty word: "a \t b" gives "a" and "b".
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// A name from a "+word" or "@word": '_' as a blank, in stored bytes.
std::string name_of_word(std::string_view word) {
  std::string bytes;
  cp1252_of_utf8(word, bytes);  // the whole text was checked
  for (char& c : bytes)
    if (c == '_') c = ' ';
  return bytes;
}

// The batch being read, and the contexts and projects its lines name, each once.
class ListReader {
 public:
  // m_batch is declared before the two NamedRecords, so its record lists exist when they are bound
  // here. Actions match by their origin mark; projects and contexts match by name.
  ListReader()
      : m_projects(m_batch.of<Project>().records), m_contexts(m_batch.of<Context>().records) {
    m_batch.of<Action>().match = ImportBatch::Match::Origin;
    m_batch.of<Project>().match = ImportBatch::Match::Name;
    m_batch.of<Context>().match = ImportBatch::Match::Name;
  }

  void read_line(std::string_view line, std::size_t number);
  ImportBatch take() { return std::move(m_batch); }

 private:
  // The line number is %1 and the detail, when there is one, is %2. Callers return right after
  // this, so the line makes no action.
  void bad_line(const char* why, std::size_t number, std::string detail = {}) {
    ExchangeMessage m(why);
    m.arg(std::to_string(number));
    if (!detail.empty()) m.arg(std::move(detail));
    m_batch.problems.push_back(std::move(m));
  }

  ImportBatch m_batch;
  NamedRecords<Project> m_projects;
  NamedRecords<Context> m_contexts;
};

void ListReader::read_line(std::string_view line, std::size_t number) {
  std::vector<std::string_view> words = words_of(line);
  if (words.empty()) return;
  Action a;
  // Ids count down from -1 by the number of actions already read, so each new action gets its own
  // negative id.
  a.id = -static_cast<int32_t>(m_batch.of<Action>().records.size()) - 1;
  a.status = kStatusNotStarted;
  a.priority_flags = with_priority(0, kPriorityNormal);
  a.created = a.modified = now();
  std::size_t at = 0;
  // A date after "x" is when the action was done; without one, the completion is the time of
  // import. "x 2026-03-05 2026-03-01 Buy tiles" gives completed 2026-03-05 and made 2026-03-01.
  if (words[0] == "x") {
    a.status = kStatusCompleted;
    a.completed = now();
    ++at;
    if (at < words.size() && is_date(words[at]))
      a.completed = *time_text::read_date_text(words[at++]);
  } else if (words[0].size() == 3 && words[0][0] == '(' && words[0][2] == ')' &&
             words[0][1] >= 'A' && words[0][1] <= 'Z') {
    const char p = words[0][1];
    // Letters C through Z all count as Low.
    a.priority_flags = with_priority(0, p == 'A'   ? kPriorityHigh
                                        : p == 'B' ? kPriorityNormal
                                                   : kPriorityLow);
    ++at;
  }
  if (at < words.size() && is_date(words[at])) a.created = *time_text::read_date_text(words[at++]);
  std::string description;
  for (; at < words.size(); ++at) {
    const std::string_view w = words[at];
    // Only the first "+word" and "@word" are taken. A later one, or a lone "+" or "@", falls to
    // the description.
    if (w.size() > 1 && w[0] == '+' && a.project_id == 0) {
      a.project_id = m_projects.id_of(name_of_word(w.substr(1)));
    } else if (w.size() > 1 && w[0] == '@' && a.context_id == 0) {
      // Contexts are named with a leading "@", so "@Calls" finds a stored "@Calls".
      a.context_id = m_contexts.id_of("@" + name_of_word(w.substr(1)));
    } else if (w.starts_with("due:") || w.starts_with("t:")) {
      const bool due = w[0] == 'd';
      const std::string_view date = w.substr(due ? 4 : 2);
      // A due date means the end of that day (23:59); a start date means its midnight.
      const auto value = time_text::read_date_text(date, due ? kEndOfDay : 0);
      // One tag that is not a date drops the whole line, not just the tag.
      if (!value)
        return bad_line(
            ZORVO_TR_NOOP("Exchange", "Line %1 is left out: \"%2\" is not a date (YYYY-MM-DD)."),
            number, std::string(w));
      (due ? a.due : a.scheduled) = *value;
      // A start date also makes the action scheduled.
      if (!due) a.action_type = kTypeScheduled;
    } else {
      // Words are joined by single blanks, so runs of blanks in the line are not kept.
      if (!description.empty()) description += ' ';
      description += w;
    }
  }
  std::string name;
  // The length limit below counts the stored bytes, not the UTF-8 ones.
  cp1252_of_utf8(description, name);
  if (name.empty())
    return bad_line(ZORVO_TR_NOOP("Exchange", "Line %1 is left out: it has no description."),
                    number);
  if (name.size() > decltype(Action::name)::max_length) {
    return bad_line(ZORVO_TR_NOOP("Exchange",
                                  "Line %1 is left out: its description is longer than the %2 "
                                  "characters an action's holds."),
                    number, std::to_string(decltype(Action::name)::max_length));
  }
  a.name = name;
  // The mark is made from the trimmed line, so the origin match can find this action on a second
  // import.
  import_origin::set_mark(a, import_origin::todo_txt_mark(line));
  m_batch.of<Action>().records.push_back(std::move(a));
}

}  // namespace

void write_todo_txt(const ExportSource& source, TextOut& out) {
  const auto projects = names_by_id(source.projects);
  const auto contexts = names_by_id(source.contexts);
  std::string text;
  for (const Action* a : source.actions.records()) {
    // Actions that is_open_status refuses are not written.
    if (!is_open_status(a->status)) continue;
    text += line_of(*a, projects, contexts);
    text += '\n';
    // The text is written out each time 64 KiB or more has built up, so a large list never stands
    // whole in memory.
    if (text.size() >= (1u << 16)) {
      out.write(text);
      text.clear();
    }
  }
  // The rest goes out even when it is empty.
  out.write(text);
}

std::variant<ImportBatch, ExchangeMessage> read_todo_txt(std::string_view text) {
  std::string unused;
  // The whole text is checked once here, so the later conversion of each line cannot meet bytes
  // that are not UTF-8.
  if (text.find('\0') != std::string_view::npos || !cp1252_of_utf8(text, unused))
    return ExchangeMessage(
        ZORVO_TR_NOOP("Exchange", "The file is not a todo.txt list: it is not text (UTF-8)."));
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
  ListReader reader;
  std::size_t number = 0;
  while (!text.empty()) {
    // A line ends at the first '\r' or '\n'. "\r\n" counts as one break, and a lone '\r' or '\n'
    // counts as one each.
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end);
    if (text.starts_with("\r\n"))
      text.remove_prefix(2);
    else if (!text.empty())
      text.remove_prefix(1);
    // Every break counts, blank lines included, so the numbers in messages match the file's lines.
    // A final '\n' makes no further line.
    ++number;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    reader.read_line(line, number);
  }
  return reader.take();
}
