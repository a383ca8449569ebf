#include "exchange/CsvExport.h"

#include <charconv>

#include "common/misc/Cp1252.h"
#include "exchange/TimeText.h"
#include "stores/RecordIo.h"

namespace {

constexpr const char* kRowEnd = "\r\n";
constexpr std::size_t kFlushAt = 1 << 16;

std::string real_cell(double v) {
  if (std::bit_cast<uint64_t>(v) == 0) return {};
  if (std::optional<std::string> text = time_text::local_text(v)) {
    (*text)[10] = ' ';
    return *text;
  }
  return time_text::number_text(v).value_or(time_text::bits_text(v));
}

// The header of a record type: its fields' names, a run's with their place after them.
class HeaderRow {
 public:
  explicit HeaderRow(std::string& row) : m_row(row) {}

  template <class T>
  void operator()(const char* name, const T& field) {
    if constexpr (record_io::FieldRun<T>) {
      for (std::size_t i = 0; i < field.size(); ++i)
        cell(std::string(name) + "_" + std::to_string(i + 1));
    } else {
      cell(name);
    }
  }

 private:
  void cell(std::string_view name) {
    if (!m_first) m_row += ',';
    m_first = false;
    append_csv_field(name, m_row);
  }

  std::string& m_row;
  bool m_first = true;
};

// A record's row: its stored fields in file order.
class RecordRow {
 public:
  explicit RecordRow(std::string& row) : m_row(row) {}

  template <class T>
  void operator()(const char* /*name*/, const T& field) {
    value(field);
  }

 private:
  void next() {
    if (!m_first) m_row += ',';
    m_first = false;
  }
  void value(int32_t v) {
    next();
    char buf[16];
    m_row.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
  }
  void value(double v) {
    next();
    append_csv_field(real_cell(v), m_row);
  }
  template <std::size_t N>
  void value(const Text<N>& t) {
    next();
    m_utf8.clear();
    cp1252::append_utf8(t.view(), m_utf8);
    append_csv_field(m_utf8, m_row);
  }
  template <record_io::FieldRun A>
  void value(const A& run) {
    for (std::size_t i = 0; i < run.size(); ++i) value(run[i]);
  }

  std::string& m_row;
  std::string m_utf8;
  bool m_first = true;
};

template <class R>
void write_store(const ZorvoStore<R>& store, TextOut& out) {
  std::string text;
  const R shape;
  HeaderRow header(text);
  R::stored_fields(shape, header);
  text += kRowEnd;
  for (const R* r : store.records()) {
    RecordRow row(text);
    R::stored_fields(*r, row);
    text += kRowEnd;
    if (text.size() >= kFlushAt) {
      out.write(text);
      text.clear();
    }
  }
  out.write(text);
}

std::string moment_cell(CxZonedTime t) {
  if (std::optional<std::string> text = time_text::zoned_text(t)) return *text;
  return real_cell(ole_of_local_seconds(t.local()));
}

void write_ledger(const ZorvoLedgerMgr& ledger, TextOut& out) {
  std::string text = "id,action_id,start,end,seconds,flags,counts";
  text += kRowEnd;
  for (const Stretch& s : ledger.stretches()) {
    text += std::to_string(s.id) + ',' + std::to_string(s.action_id) + ',' + moment_cell(s.start) +
            ',' + moment_cell(s.end) + ',' + std::to_string(s.seconds) + ',' +
            std::to_string(s.flags) + ',' + (ledger.counts(s) ? "1" : "0") + kRowEnd;
    if (text.size() >= kFlushAt) {
      out.write(text);
      text.clear();
    }
  }
  out.write(text);
}

}  // namespace

void append_csv_field(std::string_view utf8, std::string& row) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += utf8;
    return;
  }
  row += '"';
  for (const char c : utf8) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

std::vector<std::string> csv_keys(const ExportSource& source) {
  std::vector<std::string> keys;
  each_record_type([&keys]<class R>() { keys.emplace_back(store_key<R>()); });
  if (source.ledger) keys.emplace_back(kLedgerKey);
  return keys;
}

bool write_csv(const ExportSource& source, std::string_view key, TextOut& out) {
  bool written = false;
  each_record_type([&]<class R>() {
    if (key != store_key<R>()) return;
    write_store(source.of<R>(), out);
    written = true;
  });
  if (source.ledger && key == kLedgerKey) {
    write_ledger(*source.ledger, out);
    written = true;
  }
  return written;
}
