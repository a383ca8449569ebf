/*
 * Parses iCalendar text with libical, gathers every VTODO from the calendars in it, and turns each
 * into a record of an ImportBatch through read_vtodo. CalendarReader makes two passes over the
 * read to-dos so that projects, including any to-do another names as its parent, are added and
 * their ids noted before the actions look them up by UID. FileIds gives each record its
 * identifier, and a to-do that cannot become a record is listed among the batch's problems
 * instead.
 */
#include "ical/IcalImport.h"

#include <libical/ical.h>

#include <bit>
#include <cctype>
#include <set>
#include <unordered_map>

#include "common/misc/CxCodePage.h"
#include "common/misc/TrNoop.h"
#include "exchange/ImportOrigin.h"
#include "exchange/NamedRecords.h"
#include "ical/IcalPtr.h"
#include "ical/VtodoMapping.h"

namespace {

constexpr std::size_t kLongestNotes = decltype(Action::notes)::max_length;

// Descends only through calendars and the root that holds several; a VTODO is not searched
// further, and any other component, such as a VEVENT, is skipped with all it holds.
void collect_todos(icalcomponent* c, std::vector<icalcomponent*>& todos) {
  if (icalcomponent_isa(c) == ICAL_VTODO_COMPONENT) {
    todos.push_back(c);
    return;
  }
  // A calendar, or several of them in one file (libical's XROOT holds them).
  if (icalcomponent_isa(c) != ICAL_VCALENDAR_COMPONENT &&
      icalcomponent_isa(c) != ICAL_XROOT_COMPONENT)
    return;
  for (icalcomponent* sub = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); sub;
       sub = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
    collect_todos(sub, todos);
}

// The opening is checked before parsing so that other text is refused with its own message;
// leading whitespace is skipped and the keyword compared without regard to case.
bool begins_a_calendar(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  constexpr std::string_view kBegin = "BEGIN:VCALENDAR";
  if (text.size() < kBegin.size()) return false;
  for (std::size_t i = 0; i < kBegin.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != kBegin[i]) return false;
  return true;
}

// The notes of a to-do: its description, then what the program keeps no field for, line by
// line as far as the notes hold them. None when the description alone is too long.
std::optional<std::string> notes_of(const ReadTodo& read) {
  std::string notes = read.description;
  if (notes.size() > kLongestNotes) return {};
  const std::string extra = describe_kept(read.kept);
  if (extra.empty()) return notes;
  std::string bytes;
  if (!cp1252_of_utf8(extra, bytes)) bytes = extra;
  if (!notes.empty()) notes += "\r\n\r\n";
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\n', at);
    const std::string line = bytes.substr(at, end - at);
    // Each line costs its bytes plus two for CR LF, and the first line that would overflow ends
    // the loop, so it and every later line are dropped whole rather than cut. Example: with 10
    // bytes free, a 9-byte line is refused because 9 + 2 > 10.
    if (notes.size() + line.size() + 2 > kLongestNotes) break;
    notes += line + "\r\n";
    at = end == std::string::npos ? bytes.size() : end + 1;
  }
  while (notes.ends_with("\r\n")) notes.resize(notes.size() - 2);
  return notes;
}

// Identifiers of the file's own for records of one kind: a record of ours keeps the one its
// UID gives (and its creation time), any other takes the next negative one.
class FileIds {
 public:
  // Only a UID of the same kind whose id this file has not used yet is honoured, its stamp's bits
  // read back as the creation time; a second to-do with the same id, or a UID of another kind,
  // gets the next negative id: -1, then -2, and so on.
  template <class R>
  void give(R& record, const std::string& uid, const char* kind) {
    const auto own = import_origin::read_record_uid(uid);
    if (own && own->kind == kind && m_used.insert(own->id).second) {
      record.id = own->id;
      record.created = std::bit_cast<double>(own->stamp);
    } else {
      record.id = --m_next_foreign;
    }
  }

 private:
  std::set<int32_t> m_used;
  int32_t m_next_foreign = 0;
};

class CalendarReader {
 public:
  // m_contexts is made from the batch's context records, which is why m_batch is declared first:
  // members are built in declaration order. Records of the three kinds are matched by origin,
  // contexts by name.
  CalendarReader() : m_contexts(m_batch.of<Context>().records) {
    m_batch.of<Action>().match = ImportBatch::Match::Origin;
    m_batch.of<SomedayItem>().match = ImportBatch::Match::Origin;
    m_batch.of<Project>().match = ImportBatch::Match::Origin;
    m_batch.of<Context>().match = ImportBatch::Match::Name;
  }

  void read(const std::vector<icalcomponent*>& todos);
  ImportBatch take() { return std::move(m_batch); }

 private:
  template <class R>
  void add(R record, ReadTodo& read, std::size_t number, icalcomponent* todo, const char* kind);

  ImportBatch m_batch;
  NamedRecords<Context> m_contexts;
  std::unordered_map<std::string, int32_t> m_project_ids;  // by UID
  FileIds m_action_ids, m_someday_ids, m_project_file_ids;
};

template <class R>
void CalendarReader::add(R record, ReadTodo& read, std::size_t number, icalcomponent* todo,
                         const char* kind) {
  if constexpr (std::is_same_v<R, Project>) {
    // A project has neither a context nor a project of its own: the notes say what it had.
    if (!read.context.empty()) read.kept.push_back("CATEGORIES:" + utf8_of_cp1252(read.context));
    if (!read.parent_uid.empty()) read.kept.push_back("RELATED-TO:" + read.parent_uid);
  } else {
    // A parent that is one of the file's projects becomes an action's project_id and is dropped
    // for a someday item; a parent that is no project read is kept as text for the notes.
    if (!read.parent_uid.empty()) {
      if (const auto p = m_project_ids.find(read.parent_uid); p != m_project_ids.end()) {
        if constexpr (std::is_same_v<R, Action>) record.project_id = p->second;
      } else {
        read.kept.push_back("RELATED-TO;RELTYPE=PARENT:" + read.parent_uid);
      }
    }
    if (!read.context.empty()) record.context_id = m_contexts.id_of(read.context);
  }
  // Worked out after the kept lines above, so a project's context and an unknown parent count
  // against the notes' length.
  const std::optional<std::string> notes = notes_of(read);
  if (!notes) {
    m_batch.problems.push_back(
        ExchangeMessage(ZORVO_TR_NOOP("Exchange",
                                      "To-do %1 (%2) is left out: its description is longer "
                                      "than the %3 characters of its notes."))
            .arg(std::to_string(number))
            .arg(read.uid)
            .arg(std::to_string(kLongestNotes)));
    return;
  }
  record.notes = *notes;
  record.state = kStateChanged;
  // Each kind has its own FileIds, so an action and a project may have the same id.
  FileIds& ids = std::is_same_v<R, Action>        ? m_action_ids
                 : std::is_same_v<R, SomedayItem> ? m_someday_ids
                                                  : m_project_file_ids;
  ids.give(record, read.uid, kind);
  import_origin::set_mark(
      record, import_origin::ical_mark(read.uid.empty()
                                           ? take_ical_text(icalcomponent_as_ical_string_r(todo))
                                           : read.uid));
  // Only projects are noted by UID, for the actions of the second pass; of projects sharing a UID
  // only the first is found.
  if constexpr (std::is_same_v<R, Project>) m_project_ids.emplace(read.uid, record.id);
  m_batch.of<R>().records.push_back(std::move(record));
}

void CalendarReader::read(const std::vector<icalcomponent*>& todos) {
  std::vector<ReadTodo> read;
  std::set<std::string> parents;
  for (icalcomponent* todo : todos) {
    read.push_back(read_vtodo(todo));
    if (!read.back().parent_uid.empty()) parents.insert(read.back().parent_uid);
  }
  // Projects first, so that the actions find theirs: those that say they are, and any to-do
  // another names as its parent.
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < read.size(); ++i) {
      ReadTodo& r = read[i];
      const bool parent = !r.uid.empty() && parents.count(r.uid) > 0;
      // An action that another to-do names as its parent becomes a project with its name and
      // times; only a completed or disabled status carries over, anything else becomes 0.
      if (Action* a = std::get_if<Action>(&r.record); a && parent) {
        Project p;
        p.name = a->name;
        p.status = a->status == kStatusCompleted || a->status == kStatusDisabled ? a->status : 0;
        p.created = a->created;
        p.modified = a->modified;
        r.record = p;
      }
      const bool is_project = std::holds_alternative<Project>(r.record);
      // Pass 0 takes only projects, pass 1 everything else.
      if (is_project != (pass == 0)) continue;
      if (r.problem) {
        m_batch.problems.push_back(
            ExchangeMessage(r.problem).arg(std::to_string(i + 1)).arg(r.uid).arg(r.problem_detail));
        continue;
      }
      std::visit(
          [&](auto& record) {
            using R = std::decay_t<decltype(record)>;
            const char* kind = std::is_same_v<R, Action>        ? "action"
                               : std::is_same_v<R, SomedayItem> ? "someday"
                                                                : "project";
            // Moving the record out of the variant is harmless because each to-do is added in one
            // pass only.
            add(std::move(record), r, i + 1, todos[i], kind);
          },
          r.record);
    }
  }
}

}  // namespace

std::variant<ImportBatch, ExchangeMessage> read_ical(std::string_view text) {
  icalerror_set_errors_are_fatal(0);
  if (!begins_a_calendar(text))
    return ExchangeMessage(ZORVO_TR_NOOP(
        "Exchange", "The file is not iCalendar: it does not begin with BEGIN:VCALENDAR."));
  IcalComponentPtr root(icalparser_parse_string(std::string(text).c_str()));
  if (!root)
    return ExchangeMessage(ZORVO_TR_NOOP(
        "Exchange", "The file is not iCalendar: the calendar's reader could not read it."));
  std::vector<icalcomponent*> todos;
  collect_todos(root.get(), todos);
  // A calendar holding only events is refused here, before any reader is made.
  if (todos.empty())
    return ExchangeMessage(
        ZORVO_TR_NOOP("Exchange", "The calendar holds no to-do (VTODO) to import."));
  CalendarReader reader;
  reader.read(todos);
  return reader.take();
}
