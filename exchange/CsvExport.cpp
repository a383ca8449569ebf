/*
 * Turns each store, and the time ledger, into CSV text written to a TextOut. csv_keys lists the
 * files in each_record_type order with the ledger last, and write_csv picks the store by key.
 * write_store renders that store through two visitors given to R::stored_fields: HeaderRow for the
 * column names and RecordRow for each record's cells. Text collects in one string and is handed to
 * the output in chunks of at least kFlushAt bytes, then once more at the end.
 */
#include "exchange/CsvExport.h"

#include <bit>
#include <string>
#include <vector>

#include "common/misc/CxCodePage.h"
#include "exchange/TimeText.h"
#include "stores/Csv.h"
#include "stores/RecordIo.h"
#include "stores/TimeReport.h"

namespace {

// 64 KiB: a chunk is written once the text reaches this size, so memory stays bounded however many
// records there are.
constexpr std::size_t kFlushAt = 1 << 16;

std::string real_cell(double v) {
  // A value whose bits are all zero is a date-time not set and gives an empty cell; -0.0 has other
  // bits and does not.
  if (std::bit_cast<uint64_t>(v) == 0) return {};
  if (std::optional<std::string> text = time_text::local_text(v)) {
    (*text)[10] = ' ';
    return *text;
  }
  // Outside local_text's range, the number's text, or its bits when even that fails.
  return time_text::number_text(v).value_or(time_text::bits_text(v));
}

// The header of a record type: its fields' names, a run's with their place after them.
class HeaderRow {
 public:
  template <class T>
  void operator()(const char* name, const T& field) {
    if constexpr (record_io::FieldRun<T>) {
      for (std::size_t i = 0; i < field.size(); ++i)
        fields.push_back(std::string(name) + "_" + std::to_string(i + 1));
    } else {
      fields.emplace_back(name);
    }
  }

  std::vector<std::string> fields;
};

// A record's row: its stored fields in file order.
class RecordRow {
 public:
  template <class T>
  void operator()(const char* /*name*/, const T& field) {
    value(field);
  }

  std::vector<std::string> fields;

 private:
  void value(int32_t v) { fields.push_back(std::to_string(v)); }
  void value(double v) { fields.push_back(real_cell(v)); }
  template <std::size_t N>
  void value(const Text<N>& t) {
    fields.push_back(utf8_of_cp1252(t.view()));
  }
  template <record_io::FieldRun A>
  void value(const A& run) {
    for (std::size_t i = 0; i < run.size(); ++i) value(run[i]);
  }
};

template <class R>
void write_store(const ZorvoStore<R>& store, TextOut& out) {
  // A default record serves only to name the columns and count each run's places.
  const R shape;
  HeaderRow header;
  R::stored_fields(shape, header);
  std::string text = csv::row(header.fields);
  for (const R* r : store.records()) {
    RecordRow row;
    R::stored_fields(*r, row);
    text += csv::row(row.fields);
    if (text.size() >= kFlushAt) {
      out.write(text);
      text.clear();
    }
  }
  out.write(text);
}

void write_ledger(const ZorvoLedgerMgr& ledger, TextOut& out) {
  std::string text = csv::row(
      std::vector<std::string>{"id", "action_id", "start", "end", "seconds", "flags", "counts"});
  std::vector<std::string> fields(7);
  for (const Stretch& s : ledger.stretches()) {
    fields[0] = std::to_string(s.id);
    fields[1] = std::to_string(s.action_id);
    // Time carried from before the ledger has neither a start nor an end.
    fields[2] = s.carried() ? std::string() : iso_date_time(s.start);
    fields[3] = s.carried() ? std::string() : iso_date_time(s.end);
    fields[4] = std::to_string(s.seconds);
    fields[5] = std::to_string(s.flags);
    // 1 when the stretch counts toward its action's time, else 0.
    fields[6] = ledger.counts(s) ? "1" : "0";
    text += csv::row(fields);
    if (text.size() >= kFlushAt) {
      out.write(text);
      text.clear();
    }
  }
  out.write(text);
}

}  // namespace

std::vector<std::string> csv_keys(const ExportSource& source) {
  std::vector<std::string> keys;
  each_record_type([&keys]<class R>() { keys.emplace_back(store_key<R>()); });
  // The ledger's key comes after every store's.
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
