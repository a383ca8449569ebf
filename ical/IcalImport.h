#pragma once

#include <string_view>
#include <variant>

#include "exchange/ExchangeMessage.h"
#include "exchange/ImportBatch.h"

// Reads the to-dos of an iCalendar file (from a calendar or a task program, or an export of
// ours) into a batch to import, as VtodoMapping.h maps them: each an action, or the
// someday/maybe item or project an export of ours says it is; a to-do that others name as
// their parent (RELATED-TO) is a project, and they its actions. A to-do's first category is
// its context, made when none has that name. What the program has no field for goes into the
// notes, after the description. Events and the rest of the calendar are passed over.
//
// A file that is not iCalendar, or holds no to-do, is refused: why, and nothing read. A to-do
// that cannot be a record is left out and named. Every record made remembers its to-do's UID
// (ImportOrigin.h); one of ours comes back as the record it was.
std::variant<ImportBatch, ExchangeMessage> read_ical(std::string_view text);
