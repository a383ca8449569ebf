#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "stores/Text.h"

// Where a record made by an import came from, so that importing the same file again adds
// nothing. A record made from a calendar's to-do or a todo.txt line keeps a mark of its origin
// in the last of its reserved texts, which no operation of the program uses: "~" and eight
// characters of a 48-bit fingerprint of "ical:" and the to-do's UID, or of "todo.txt:" and the
// line. The store files keep their form; only a reserved text holds something.
namespace import_origin {

std::string mark(std::string_view origin);
std::string ical_mark(std::string_view uid);
std::string todo_txt_mark(std::string_view line);

// The mark a record carries; empty when it carries none.
template <class R>
std::string_view mark_of(const R& record) {
  const std::string_view text = record.reserved_texts[record.reserved_texts.size() - 1].view();
  return text.starts_with('~') ? text : std::string_view();
}
template <class R>
void set_mark(R& record, const std::string& mark) {
  record.reserved_texts[record.reserved_texts.size() - 1] = mark;
}

// What finds a context or a project named by a word or a category: its name with capitals
// and accents aside, and without a leading '@' ("@Calls" and "calls" are one).
std::string name_key(std::string_view name);

// The UID the iCalendar export gives one of the program's records, stable for as long as the
// record lives: "<kind>-<id>-<stamp>@vantrel-wizard", the kind a word ("action", "project",
// "someday", "stretch") and the stamp, in hexadecimal, what tells records of two data folders
// apart: the raw bits of a record's creation time, a stretch's start.
std::string record_uid(const char* kind, int32_t id, uint64_t stamp);
template <class R>
std::string record_uid(const char* kind, const R& record) {
  return record_uid(kind, record.id, std::bit_cast<uint64_t>(record.created));
}
// The parts of a UID of ours; none for another program's.
struct RecordUid {
  std::string kind;
  int32_t id = 0;
  uint64_t stamp = 0;
};
std::optional<RecordUid> read_record_uid(std::string_view uid);

}  // namespace import_origin
