/*
 * Turns a pasted or typed text into a new inbox item. split_collected trims the text and takes its
 * first line as the name and the rest as the notes, with every line break rewritten as CR LF. It
 * refuses the whole text when either part is too long. collect then stores the result through the
 * inbox manager.
 */
#include "stores/Collect.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

CollectProblem split_collected(std::string_view text, CollectedText& out, std::size_t& length) {
  text = trimmed(text);
  length = 0;
  if (text.empty()) return CollectProblem::Empty;
  const std::size_t end = text.find('\n');
  const std::string_view name = trimmed(text.substr(0, end));
  const std::string_view rest =
      end == std::string_view::npos ? std::string_view() : trimmed(text.substr(end + 1));
  std::string notes;
  notes.reserve(rest.size() + rest.size() / 16);
  for (char c : rest) {
    // Dropping every CR before adding one ahead of each LF makes CR LF and a lone LF alike come
    // out as exactly one CR LF; the reserve above allows about one such extra byte per sixteen.
    if (c == '\r') continue;
    if (c == '\n') notes += '\r';
    notes += c;
  }
  if (name.size() > kLongestCollectedName) {
    length = name.size();
    return CollectProblem::NameTooLong;
  }
  // The notes are measured after conversion, so each added CR counts toward the limit.
  if (notes.size() > kLongestCollectedNotes) {
    length = notes.size();
    return CollectProblem::NotesTooLong;
  }
  out.name = std::string(name);
  out.notes = std::move(notes);
  return CollectProblem::None;
}

InboxItem* collect(ZorvoInboxItemMgr& inbox, const CollectedText& text) {
  std::unique_ptr<InboxItem> item = inbox.create();
  if (!item) return nullptr;
  item->name = text.name;
  item->notes = text.notes;
  // The store keeps a copy, and the detached item is discarded whether or not the copy succeeded.
  InboxItem* stored = inbox.add_copy(item.get());
  inbox.discard(std::move(item));
  if (stored) inbox.touch(stored);
  return stored;
}
