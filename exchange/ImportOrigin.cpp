/*
 * Makes the marks that tie an imported record to its origin, the keys that match contexts and
 * projects by name, and the iCalendar UIDs of the program's own records, which read_record_uid
 * takes apart again.
 */
#include "exchange/ImportOrigin.h"

#include <charconv>

#include "stores/TextMatch.h"

namespace {

constexpr std::string_view kUidDomain = "@vantrel-wizard";

}  // namespace

namespace import_origin {

std::string mark(std::string_view origin) {
  // FNV-1a, 64 bits, of which 48 are kept: eight characters of six bits each.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : origin) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text = "~";
  // The lowest six bits give the first character after "~", so eight rounds use 48 of the 64 bits
  // and every mark is nine characters long.
  for (int i = 0; i < 8; ++i) {
    text += kDigits[hash & 63];
    hash >>= 6;
  }
  return text;
}

std::string ical_mark(std::string_view uid) {
  return mark("ical:" + std::string(uid));
}

std::string todo_txt_mark(std::string_view line) {
  return mark("todo.txt:" + std::string(line));
}

std::string name_key(std::string_view name) {
  // Only one leading '@' is dropped: "@@Calls" keeps one.
  if (name.starts_with('@')) name.remove_prefix(1);
  return fold_for_search(name);
}

std::string record_uid(const char* kind, int32_t id, uint64_t stamp) {
  char bits[17];
  // A 64-bit stamp has at most 16 hex digits, so the 16 bytes always suffice; nothing is
  // terminated, the string takes the range up to r.ptr.
  const auto r = std::to_chars(bits, bits + 16, stamp, 16);
  return std::string(kind) + '-' + std::to_string(id) + '-' + std::string(bits, r.ptr) +
         std::string(kUidDomain);
}

std::optional<RecordUid> read_record_uid(std::string_view uid) {
  if (!uid.ends_with(kUidDomain)) return {};
  uid.remove_suffix(kUidDomain.size());
  const std::size_t first = uid.find('-');
  const std::size_t second = uid.find('-', first == uid.npos ? uid.npos : first + 1);
  // The kind ends at the first '-' and the id at the second, so a kind holding '-' or a negative
  // id ("action--5-1f…", an empty id) is refused; "action-7-1f@vantrel-wizard" gives kind
  // "action", id 7, stamp 0x1f.
  if (first == uid.npos || second == uid.npos || first == 0) return {};
  RecordUid parts;
  parts.kind = std::string(uid.substr(0, first));
  const char* id_end = uid.data() + second;
  const auto id = std::from_chars(uid.data() + first + 1, id_end, parts.id);
  const char* end = uid.data() + uid.size();
  const auto stamp = std::from_chars(id_end + 1, end, parts.stamp, 16);
  if (id.ec != std::errc() || id.ptr != id_end || stamp.ec != std::errc() || stamp.ptr != end ||
      parts.id <= 0)
    return {};
  return parts;
}

}  // namespace import_origin
