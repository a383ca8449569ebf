#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "exchange/ExchangeMessage.h"
#include "exchange/ImportBatch.h"
#include "exchange/StoreSet.h"

// The export and import formats, as the command line and the Export and Import page offer
// them: JSON (exchange/JsonExport.h), CSV (CsvExport.h), iCalendar (ical/) and todo.txt.

enum class ExportFormat { Json, Csv, ICalendar, TodoTxt };
// The format of a word of the command line: "json", "csv", "ics" or "todotxt".
std::optional<ExportFormat> export_format_named(std::string_view word);

// The files an export writes to `path`, each saved as safely as the stores: the file itself,
// or for CSV, one a store, named by `path` without its ".csv" and the store's key after a
// hyphen ("tasks.csv": "tasks-inbox.csv", "tasks-contexts.csv", ..., "tasks-ledger.csv").
std::vector<std::string> export_files(ExportFormat format, const ExportSource& source,
                                      const std::string& path);
// Writes them; the files written, or which could not be and why ("<file>: <reason>").
struct ExportResult {
  std::vector<std::string> written;
  std::string failure;
};
ExportResult export_to(ExportFormat format, const ExportSource& source, const std::string& path);
// The export as one text, for standard output; not for CSV, which is a file a store.
std::string export_text(ExportFormat format, const ExportSource& source);

enum class ImportFormat { Json, ICalendar, TodoTxt };
// What a file claims to be: by its name's ending (".json"; ".ics", ".ical", ".ifb"; ".txt"),
// else by its first bytes ("{", "BEGIN:VCALENDAR"), else todo.txt.
ImportFormat import_format_of(std::string_view file_name, std::string_view bytes);
// Reads it as that; a file that is not what it claims is refused.
std::variant<ImportBatch, ExchangeMessage> read_import(ImportFormat format, std::string_view bytes);
