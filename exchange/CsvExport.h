#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/StoreSet.h"
#include "exchange/TextOut.h"

// The export for spreadsheets: one CSV file per store, and one for the time ledger, each a
// header row of the fields' names and a row a record, as RFC 4180 has it (commas between the
// fields, CR LF after each row, a field that holds a comma, a quote or a line break in quotes
// with its quotes doubled), in UTF-8.
//
// Every stored field is a column, a run of fields one column each ("reserved_ints_1" to
// "reserved_ints_10"). A date-time is its local "YYYY-MM-DD HH:MM:SS", to the second, and empty
// when not set; one outside the years 100 to 9999 is its number. The ledger's start and end are
// "YYYY-MM-DDTHH:MM:SS+HH:MM", the local clock and its offset. For what a spreadsheet shows:
// the JSON export is the one that keeps every bit.

// The files of an export, by the key that names each ("inbox", ..., and "ledger" when the
// source has one), in order.
std::vector<std::string> csv_keys(const ExportSource& source);
// Writes the file of `key`; false for a key that names none.
bool write_csv(const ExportSource& source, std::string_view key, TextOut& out);
