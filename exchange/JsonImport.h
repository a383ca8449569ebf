#pragma once

#include <string_view>
#include <variant>

#include "exchange/ExchangeMessage.h"
#include "exchange/ImportBatch.h"

// Reads a JSON export of ours (JsonExport.h) into a batch to import, a whole export. A file
// that is not one (not JSON, JSON of another kind, a later version than this program reads) is
// refused: why, and nothing read. A record that cannot be read (a field of the wrong kind, a
// text longer than its field, an identifier another record of its store has) is left out and
// named among the batch's problems. A field a record leaves out has the value of a new, empty
// record; members the program does not know are passed over.
std::variant<ImportBatch, ExchangeMessage> read_json(std::string_view text);
