/*
 * Maps format words and file names onto the export and import formats, and routes each format to
 * its writer or reader. An export goes either to one text in memory or to files. export_files
 * derives the file names, and export_to opens, writes and commits each file in turn, stopping at
 * the first failure. CSV is the one format split across files, one for each key that csv_keys
 * yields, so it does not go through write_whole. On import, import_format_of picks a format from
 * the name and then from the content, and read_import hands the bytes to that format's reader.
 */
#include "app/ExchangeFormats.h"

#include <algorithm>
#include <cctype>

#include "exchange/CsvExport.h"
#include "exchange/JsonExport.h"
#include "exchange/JsonImport.h"
#include "exchange/TodoTxt.h"
#include "ical/IcalExport.h"
#include "ical/IcalImport.h"

namespace {

// Each byte is cast to unsigned char before std::tolower, which keeps bytes above 127 from
// reaching it as negative values; non-ASCII text passes through byte by byte.
std::string lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Writes the formats that make a single text; CSV writes nothing here because export_to splits its
// output by store.
void write_whole(ExportFormat format, const ExportSource& source, TextOut& out) {
  switch (format) {
    case ExportFormat::Json:
      return write_json(source, out);
    case ExportFormat::ICalendar:
      return write_ical(source, out);
    case ExportFormat::TodoTxt:
      return write_todo_txt(source, out);
    case ExportFormat::Csv:
      return;  // a file a store
  }
}

}  // namespace

// Matching ignores case, so "JSON" and "Json" both give Json; an unknown or empty word gives an
// empty optional.
std::optional<ExportFormat> export_format_named(std::string_view word) {
  const std::string w = lowercase(word);
  if (w == "json") return ExportFormat::Json;
  if (w == "csv") return ExportFormat::Csv;
  if (w == "ics") return ExportFormat::ICalendar;
  if (w == "todotxt") return ExportFormat::TodoTxt;
  return {};
}

std::vector<std::string> export_files(ExportFormat format, const ExportSource& source,
                                      const std::string& path) {
  if (format != ExportFormat::Csv) return {path};
  // Only a trailing ".csv" is cut, in any case: "Tasks.CSV" with key "inbox" gives
  // "Tasks-inbox.csv", while "tasks.txt" gives "tasks.txt-inbox.csv".
  std::string start = path;
  if (lowercase(start).ends_with(".csv")) start.resize(start.size() - 4);
  std::vector<std::string> files;
  for (const std::string& key : csv_keys(source)) {
    std::string& file = files.emplace_back(start);
    file.append("-").append(key).append(".csv");
  }
  return files;
}

ExportResult export_to(ExportFormat format, const ExportSource& source, const std::string& path) {
  ExportResult result;
  // For CSV, files[i] and keys[i] both follow the order of csv_keys(source), so each file is
  // filled with the store its name carries.
  const std::vector<std::string> files = export_files(format, source, path);
  const std::vector<std::string> keys = csv_keys(source);
  for (std::size_t i = 0; i < files.size(); ++i) {
    FileOut out;
    if (out.open(files[i])) {
      if (format == ExportFormat::Csv)
        write_csv(source, keys[i], out);
      else
        write_whole(format, source, out);
      // A file counts as written only once commit succeeds; a failed open or commit records the
      // file and its reason and stops, so later files are not attempted and earlier ones stay
      // written.
      if (out.commit()) {
        result.written.push_back(files[i]);
        continue;
      }
    }
    result.failure = files[i] + ": " + out.error_text();
    break;
  }
  return result;
}

std::string export_text(ExportFormat format, const ExportSource& source) {
  StringOut out;
  write_whole(format, source, out);
  return std::move(out.text);
}

ImportFormat import_format_of(std::string_view file_name, std::string_view bytes) {
  const std::string name = lowercase(file_name);
  if (name.ends_with(".json")) return ImportFormat::Json;
  for (const char* ending : {".ics", ".ical", ".ifb"})
    if (name.ends_with(ending)) return ImportFormat::ICalendar;
  if (name.ends_with(".txt")) return ImportFormat::TodoTxt;
  // A UTF-8 byte-order mark is skipped before sniffing, so it cannot hide a leading "{" or
  // BEGIN:VCALENDAR.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos) {
    if (bytes[first] == '{') return ImportFormat::Json;
    if (lowercase(bytes.substr(first, 15)) == "begin:vcalendar") return ImportFormat::ICalendar;
  }
  return ImportFormat::TodoTxt;
}

std::variant<ImportBatch, ExchangeMessage> read_import(ImportFormat format,
                                                       std::string_view bytes) {
  switch (format) {
    case ImportFormat::Json:
      return read_json(bytes);
    case ImportFormat::ICalendar:
      return read_ical(bytes);
    case ImportFormat::TodoTxt:
      break;
  }
  return read_todo_txt(bytes);
}
