/*
 * Parses the text as JSON, refuses it outright unless it names our format, a version this program
 * reads and an object of stores, then reads each store and the ledger into an ImportBatch. Within
 * a store, every record object goes through R::stored_fields with a RecordReader, so its fields
 * are read in the record's own order and any member it lacks keeps a new record's value. A record
 * or stretch that fails is not fatal: it is dropped and a message naming its place, its member and
 * the reason joins batch.problems, and reading goes on with the next.
 */
#include "exchange/JsonImport.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <unordered_set>

#include "common/misc/CxCodePage.h"
#include "common/misc/TrNoop.h"
#include "exchange/JsonExport.h"
#include "exchange/TimeText.h"
#include "stores/RecordIo.h"

namespace {

using nlohmann::json;

// Why a field's value cannot be read; none when it was read.
using FieldProblem = const char*;

FieldProblem read_value(const json& v, int32_t& out) {
  // A number written with a fraction or exponent, such as 3.0, is refused even when whole; one
  // outside int32, such as 2147483648, is refused by the next check.
  if (!v.is_number_integer()) return ZORVO_TR_NOOP("Exchange", "is not a whole number");
  const auto n = v.get<int64_t>();
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    return ZORVO_TR_NOOP("Exchange", "is beyond the whole numbers a record holds");
  out = static_cast<int32_t>(n);
  return nullptr;
}

FieldProblem read_value(const json& v, double& out) {
  constexpr FieldProblem kNotDate = ZORVO_TR_NOOP(
      "Exchange",
      "is not a date-time (null, a text \"YYYY-MM-DDTHH:MM:SS\" or {\"value\": a number})");
  // The forms follow what JsonExport's date_time writes: null for an unset 0, an exact local text,
  // or an object whose "value" alone counts; any "local" member is passed over.
  if (v.is_null()) {
    out = 0;
    return nullptr;
  }
  if (v.is_string()) {
    const std::optional<double> d = time_text::read_local_text(v.get_ref<const std::string&>());
    if (!d) return kNotDate;
    out = *d;
    return nullptr;
  }
  if (!v.is_object()) return kNotDate;
  const auto value = v.find("value");
  if (value == v.end()) return kNotDate;
  // An integer is taken too: {"value": 45356} reads as 45356.0.
  if (value->is_number()) {
    out = value->get<double>();
    return nullptr;
  }
  const std::optional<double> bits =
      value->is_string() ? time_text::read_bits_text(value->get_ref<const std::string&>())
                         : std::nullopt;
  if (!bits) return kNotDate;
  out = *bits;
  return nullptr;
}

template <std::size_t N>
FieldProblem read_value(const json& v, Text<N>& out) {
  if (!v.is_string()) return ZORVO_TR_NOOP("Exchange", "is not a text");
  std::string bytes;
  // The length is checked after conversion, in Windows-1252 bytes: "é" is two UTF-8 bytes but
  // counts as one toward max_length.
  if (!cp1252_of_utf8(v.get_ref<const std::string&>(), bytes))
    return ZORVO_TR_NOOP("Exchange", "is not a text");  // the library lets none through
  if (bytes.size() > Text<N>::max_length)
    return ZORVO_TR_NOOP("Exchange", "is longer than its field holds");
  if (bytes.find('\0') != std::string::npos)
    return ZORVO_TR_NOOP("Exchange", "holds the character U+0000, which ends a stored text");
  out = bytes;
  return nullptr;
}

template <record_io::FieldRun A>
FieldProblem read_value(const json& v, A& run) {
  // The array must have exactly the run's length; on the first bad element its problem is returned
  // with earlier elements already written, which matters not, as the record is then dropped.
  if (!v.is_array() || v.size() != run.size())
    return ZORVO_TR_NOOP("Exchange", "is not a list of as many values as the field holds");
  for (std::size_t i = 0; i < run.size(); ++i)
    if (FieldProblem p = read_value(v[i], run[i])) return p;
  return nullptr;
}

template <class T, std::size_t K>
FieldProblem read_value(const json& v, SpareArray<T, K>& spares) {
  // Read whole, then kept only when not all empty, as the store's reader keeps them.
  std::array<T, K> values{};
  // Read into a plain array first so that spares gets its values only when every one of them was
  // read.
  if (FieldProblem p = read_value(v, values)) return p;
  spares.assign(std::move(values));
  return nullptr;
}

// Reads the named members of an object into a record's stored fields.
class RecordReader {
 public:
  // Stops at the first problem and keeps that field's name, so one message names one field; later
  // fields of the record are not read.
  explicit RecordReader(const json& object) : m_object(object) {}

  template <class T>
  void operator()(const char* name, T& field) {
    if (m_problem) return;
    const auto v = m_object.find(name);
    if (v == m_object.end()) return;  // as a new record has it
    if (FieldProblem p = read_value(*v, field)) {
      m_problem = p;
      m_field = name;
    }
  }

  FieldProblem problem() const { return m_problem; }
  const char* field() const { return m_field; }

 private:
  const json& m_object;
  FieldProblem m_problem = nullptr;
  // Starts as an empty text so that field() always yields a usable C string.
  const char* m_field = "";
};

// A problem with record `index` of a store: the record's number (from 1) and its store, then
// what the text names after them.
ExchangeMessage record_problem(const char* text, const char* key, std::size_t index) {
  ExchangeMessage m(text);
  // The index counts from 0 but is shown from 1: index 0 fills %1 with "1", then the store key
  // fills %2.
  m.arg(std::to_string(index + 1)).arg(key);
  return m;
}

template <class R>
void read_store(const json& stores, ImportBatch& batch) {
  const char* key = store_key<R>();
  const auto found = stores.find(key);
  // A store the file does not name adds nothing and no problem.
  if (found == stores.end()) return;
  ImportBatch::Incoming<R>& incoming = batch.of<R>();
  const json& store = *found;
  const auto store_problem = [&batch, key](const char* text) {
    batch.problems.push_back(ExchangeMessage(text).arg(key));
  };
  if (!store.is_object())
    return store_problem(ZORVO_TR_NOOP("Exchange", "The store \"%1\" is not an object: left out."));
  // A counter that fails to read leaves incoming.counter as it was and is only noted; the records
  // are still read.
  if (const auto counter = store.find("id_counter");
      counter != store.end() && read_value(*counter, incoming.counter))
    store_problem(ZORVO_TR_NOOP("Exchange",
                                "The \"id_counter\" of \"%1\" is not a whole number: the next "
                                "identifier follows the records' instead."));
  const auto records = store.find("records");
  if (records == store.end()) return;
  if (!records->is_array())
    return store_problem(
        ZORVO_TR_NOOP("Exchange", "The records of \"%1\" are not a list: left out."));
  // Ids seen in this store only, so two stores may share an id.
  std::unordered_set<int32_t> ids;
  incoming.records.reserve(records->size());
  for (std::size_t i = 0; i < records->size(); ++i) {
    const json& object = (*records)[i];
    int32_t id = 0;
    const auto id_member = object.is_object() ? object.find("id") : object.end();
    // The id is read on its own first so that a later message can name it, and because a record
    // without an id would otherwise keep a new record's id.
    if (!object.is_object() || id_member == object.end() || read_value(*id_member, id)) {
      batch.problems.push_back(record_problem(
          ZORVO_TR_NOOP("Exchange",
                        "Record %1 of \"%2\" is left out: it is not an object with an \"id\" (a "
                        "whole number)."),
          key, i));
      continue;
    }
    R record;
    RecordReader reader(object);
    R::stored_fields(record, reader);
    if (reader.problem()) {
      batch.problems.push_back(
          record_problem(
              ZORVO_TR_NOOP("Exchange", "Record %1 of \"%2\" (id %3) is left out: its \"%4\" %5."),
              key, i)
              .arg(std::to_string(id))
              .arg(reader.field())
              .phrase(reader.problem()));
      continue;
    }
    // The id is claimed only after the whole record has read, so a record dropped for a bad field
    // does not shut out a later one with its id; of ids 4 and 4, the second is "Record 2 … (id
    // 4)".
    if (!ids.insert(id).second) {
      batch.problems.push_back(
          record_problem(ZORVO_TR_NOOP("Exchange",
                                       "Record %1 of \"%2\" (id %3) is left out: a record before "
                                       "it has its id."),
                         key, i)
              .arg(std::to_string(id)));
      continue;
    }
    incoming.records.push_back(std::move(record));
  }
}

FieldProblem read_moment(const json& v, CxZonedTime& out) {
  constexpr FieldProblem kNotMoment =
      ZORVO_TR_NOOP("Exchange",
                    "is not a moment (a text \"YYYY-MM-DDTHH:MM:SS+HH:MM\" or {\"utc\": seconds, "
                    "\"offset\": seconds})");
  if (v.is_string()) {
    const auto t = time_text::read_zoned_text(v.get_ref<const std::string&>());
    if (!t) return kNotMoment;
    out = *t;
    return nullptr;
  }
  const auto utc = v.is_object() ? v.find("utc") : v.end();
  const auto offset = v.is_object() ? v.find("offset") : v.end();
  // The offset is read last, so out.offset is written only when utc has already proved a whole
  // number.
  if (utc == v.end() || offset == v.end() || !utc->is_number_integer() ||
      read_value(*offset, out.offset))
    return kNotMoment;
  out.utc = utc->get<int64_t>();
  return nullptr;
}

// A stretch of the ledger; why not, with the member at fault.
FieldProblem read_stretch(const json& object, ImportBatch::LedgerStretch& out,
                          const char*& member) {
  Stretch& s = out.stretch;
  // The member's name is set before the lookup so that on any failure the caller's `member` names
  // the one being read.
  const auto need = [&object, &member](const char* name) -> const json* {
    member = name;
    const auto v = object.find(name);
    return v == object.end() ? nullptr : &*v;
  };
  constexpr FieldProblem kMissing = ZORVO_TR_NOOP("Exchange", "is missing");
  const json* v = nullptr;
  if (!(v = need("id"))) return kMissing;
  if (FieldProblem p = read_value(*v, s.id)) return p;
  if (!(v = need("action_id"))) return kMissing;
  if (FieldProblem p = read_value(*v, s.action_id)) return p;
  if (!(v = need("start"))) return kMissing;
  if (FieldProblem p = read_moment(*v, s.start)) return p;
  if (!(v = need("end"))) return kMissing;
  if (FieldProblem p = read_moment(*v, s.end)) return p;
  if (!(v = need("seconds"))) return kMissing;
  if (FieldProblem p = read_value(*v, s.seconds)) return p;
  if (!(v = need("flags"))) return kMissing;
  // A negative value or one above 4294967295 is refused.
  if (!v->is_number_unsigned() || v->get<uint64_t>() > std::numeric_limits<uint32_t>::max())
    return ZORVO_TR_NOOP("Exchange", "is not a whole number");
  s.flags = static_cast<uint32_t>(v->get<uint64_t>());
  // "counts" may be missing: the stretch then keeps the default it was made with.
  if ((v = need("counts"))) {
    if (!v->is_boolean()) return ZORVO_TR_NOOP("Exchange", "is not true or false");
    out.counts = v->get<bool>();
  }
  return nullptr;
}

void read_ledger(const json& ledger, ImportBatch& batch) {
  const auto stretches = ledger.is_object() ? ledger.find("stretches") : ledger.end();
  // Without a list of stretches one problem is noted and no stretch is taken.
  if (stretches == ledger.end() || !stretches->is_array()) {
    batch.problems.push_back(ExchangeMessage(ZORVO_TR_NOOP(
        "Exchange", "The ledger has no list of \"stretches\": its time is left out.")));
    return;
  }
  std::unordered_set<int32_t> ids;
  for (std::size_t i = 0; i < stretches->size(); ++i) {
    const json& object = (*stretches)[i];
    ImportBatch::LedgerStretch stretch;
    const char* member = "";
    // A stretch that is not an object leaves `member` empty, so its message names an empty member.
    FieldProblem p = object.is_object() ? read_stretch(object, stretch, member)
                                        : ZORVO_TR_NOOP("Exchange", "is not an object");
    // Only a stretch that read in full claims its id, as records do.
    if (!p && !ids.insert(stretch.stretch.id).second)
      p = ZORVO_TR_NOOP("Exchange", "is the id of a stretch before it");
    if (p) {
      batch.problems.push_back(
          ExchangeMessage(
              ZORVO_TR_NOOP("Exchange", "Stretch %1 of the ledger is left out: its \"%2\" %3."))
              .arg(std::to_string(i + 1))
              .arg(member)
              .phrase(p));
      continue;
    }
    batch.stretches.push_back(stretch);
  }
}

}  // namespace

std::variant<ImportBatch, ExchangeMessage> read_json(std::string_view text) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // The library's own text after its "[json.exception...]" tag: where and what.
    std::string why = e.what();
    if (const auto tag_end = why.find("] "); why.starts_with("[json.") && tag_end != why.npos)
      why.erase(0, tag_end + 2);
    return ExchangeMessage(ZORVO_TR_NOOP("Exchange", "The file is not JSON: %1.")).arg(why);
  }
  const auto format = doc.is_object() ? doc.find("format") : doc.end();
  // Comparing the JSON value with the name is false for any non-string "format".
  if (format == doc.end() || *format != kJsonFormatName)
    return ExchangeMessage(ZORVO_TR_NOOP("Exchange",
                                         "The file is JSON, but not an export of Vantrel Wizard: "
                                         "it has no \"format\": \"vantrel-wizard\"."));
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() < 1)
    return ExchangeMessage(
        ZORVO_TR_NOOP("Exchange", "The export has no \"version\" (a whole number from 1)."));
  // Version 2 against kJsonVersion 1 is refused as "version 2 … reads version 1 and before".
  if (version->get<int64_t>() > kJsonVersion)
    return ExchangeMessage(ZORVO_TR_NOOP("Exchange",
                                         "The export is of version %1, made by a later Vantrel "
                                         "Wizard; this one reads version %2 and before."))
        .arg(std::to_string(version->get<int64_t>()))
        .arg(std::to_string(kJsonVersion));
  const auto stores = doc.find("stores");
  if (stores == doc.end() || !stores->is_object())
    return ExchangeMessage(
        ZORVO_TR_NOOP("Exchange", "The export has no \"stores\" (an object of the stores)."));

  ImportBatch batch;
  // Marks the batch as a whole export, which import_batch can put back as it was into a data
  // folder that holds nothing yet.
  batch.whole_export = true;
  each_record_type([&]<class R>() { read_store<R>(*stores, batch); });
  // A context is its name: the other folder's "@Calls" is this one's.
  batch.of<Context>().match = ImportBatch::Match::Name;
  // A file without "ledger" brings no stretches and no problem; a malformed one brings a problem
  // from read_ledger.
  if (const auto ledger = doc.find(kLedgerKey); ledger != doc.end()) read_ledger(*ledger, batch);
  return batch;
}
