#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "stores/ZorvoInboxItemMgr.h"

// A text collected from outside the pages (the command line, a desktop shortcut, the small
// capture window) becomes an inbox item: its first line the description, the lines after it the
// notes, as the item editor would store them. A text that does not fit is refused whole rather
// than cut, since whoever typed it may not see what was lost.
struct CollectedText {
  std::string name;
  std::string notes;  // line breaks as the notes field stores them: CR LF
};

enum class CollectProblem {
  None,
  Empty,         // nothing but blanks
  NameTooLong,   // the first line is longer than a description holds
  NotesTooLong,  // the lines after it are longer than the notes hold
};

// The longest description and notes an inbox item holds, in characters (single bytes).
constexpr std::size_t kLongestCollectedName = decltype(InboxItem::name)::max_length;
constexpr std::size_t kLongestCollectedNotes = decltype(InboxItem::notes)::max_length;

// Splits `text` (stored bytes) into a description and notes; what is wrong with it, if anything.
// `length` is set to the length of the part that is too long.
CollectProblem split_collected(std::string_view text, CollectedText& out, std::size_t& length);

// Stores the text as a new inbox item, as the item editor stores one, and returns it.
InboxItem* collect(ZorvoInboxItemMgr& inbox, const CollectedText& text);
