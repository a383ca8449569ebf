#include "exchange/JsonExport.h"

#include <charconv>

#include "common/misc/CxCodePage.h"
#include "exchange/TimeText.h"
#include "stores/RecordIo.h"

namespace {

// The JSON text of values, appended to a string. Written here rather than through a document
// model: an export of 600,000 records built as one costs tens of times a save of the stores,
// and the text streams to its file a record at a time. What it writes is read back by the
// JSON library (JsonImport.cpp) and checked so in the tests.
class JsonText {
 public:
  explicit JsonText(std::string& out) : m_out(out) {}

  void number(int64_t v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_out.append(buf, r.ptr);
  }

  // A stored text: Windows-1252 bytes as a JSON string of their characters.
  void text(std::string_view bytes) {
    m_out += '"';
    std::size_t plain = 0;  // where the bytes that go out as they are begin
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b >= 0x20 && b < 0x80 && b != '"' && b != '\\') continue;
      m_out.append(bytes.data() + plain, i - plain);
      plain = i + 1;
      if (b >= 0x80)
        append_utf8_of_cp1252(bytes.substr(i, 1), m_out);
      else
        escape(static_cast<char>(b));
    }
    m_out.append(bytes.data() + plain, bytes.size() - plain);
    m_out += '"';
  }

  void ascii(std::string_view text) {
    m_out += '"';
    m_out += text;
    m_out += '"';
  }

  void date_time(double v) {
    if (std::bit_cast<uint64_t>(v) == 0) {
      m_out += "null";
    } else if (const auto exact = time_text::exact_local_text(v)) {
      ascii(*exact);
    } else {
      m_out += "{\"value\":";
      if (const auto number_text = time_text::number_text(v))
        m_out += *number_text;
      else
        ascii(time_text::bits_text(v));
      if (const auto local = time_text::local_text(v)) {
        m_out += ",\"local\":";
        ascii(*local);
      }
      m_out += '}';
    }
  }

  void moment(CxZonedTime t) {
    if (const auto text = time_text::zoned_text(t)) return ascii(*text);
    m_out += "{\"utc\":";
    number(t.utc);
    m_out += ",\"offset\":";
    number(t.offset);
    m_out += '}';
  }

  // Starts the member `name` of an object; `first` is the object's first member.
  void member(const char* name, bool first) {
    if (!first) m_out += ',';
    m_out += '"';
    m_out += name;
    m_out += "\":";
  }

 private:
  void escape(char c) {
    switch (c) {
      case '"':
        m_out += "\\\"";
        return;
      case '\\':
        m_out += "\\\\";
        return;
      case '\n':
        m_out += "\\n";
        return;
      case '\r':
        m_out += "\\r";
        return;
      case '\t':
        m_out += "\\t";
        return;
      default:
        break;
    }
    constexpr char kHex[] = "0123456789abcdef";
    m_out += "\\u00";
    m_out += kHex[(c >> 4) & 0xF];
    m_out += kHex[c & 0xF];
  }

  std::string& m_out;
};

// A record as a JSON object of its stored fields, by their names, in file order.
class RecordObject {
 public:
  explicit RecordObject(std::string& out) : m_json(out), m_out(out) {}

  template <class T>
  void operator()(const char* name, const T& field) {
    m_json.member(name, m_first);
    m_first = false;
    value(field);
  }

 private:
  void value(int32_t v) { m_json.number(v); }
  void value(double v) { m_json.date_time(v); }
  template <std::size_t N>
  void value(const Text<N>& t) {
    m_json.text(t.view());
  }
  template <record_io::FieldRun A>
  void value(const A& run) {
    m_out += '[';
    for (std::size_t i = 0; i < run.size(); ++i) {
      if (i > 0) m_out += ',';
      value(run[i]);
    }
    m_out += ']';
  }

  JsonText m_json;
  std::string& m_out;
  bool m_first = true;
};

// Pieces of text go out once they make a good part of a file system block, not byte by byte.
constexpr std::size_t kFlushAt = 1 << 16;

template <class R>
void write_store(const ZorvoStore<R>& store, bool last, std::string& text, TextOut& out) {
  text += "    \"";
  text += store_key<R>();
  text += "\": {\n      \"id_counter\": ";
  JsonText(text).number(store.id_counter());
  text += ",\n      \"records\": [";
  bool first = true;
  for (const R* r : store.records()) {
    text += first ? "\n        {" : ",\n        {";
    first = false;
    RecordObject object(text);
    R::stored_fields(*r, object);
    text += '}';
    if (text.size() >= kFlushAt) {
      out.write(text);
      text.clear();
    }
  }
  text += first ? "]\n    }" : "\n      ]\n    }";
  text += last ? "\n" : ",\n";
}

void write_ledger(const ZorvoLedgerMgr& ledger, std::string& text, TextOut& out) {
  text += ",\n  \"";
  text += kLedgerKey;
  text += "\": {\n    \"stretches\": [";
  bool first = true;
  JsonText json(text);
  for (const Stretch& s : ledger.stretches()) {
    text += first ? "\n      {" : ",\n      {";
    first = false;
    json.member("id", true);
    json.number(s.id);
    json.member("action_id", false);
    json.number(s.action_id);
    json.member("start", false);
    json.moment(s.start);
    json.member("end", false);
    json.moment(s.end);
    json.member("seconds", false);
    json.number(s.seconds);
    json.member("flags", false);
    json.number(s.flags);
    json.member("counts", false);
    text += ledger.counts(s) ? "true" : "false";
    text += '}';
    if (text.size() >= kFlushAt) {
      out.write(text);
      text.clear();
    }
  }
  text += first ? "]\n  }" : "\n    ]\n  }";
}

}  // namespace

void write_json(const ExportSource& source, TextOut& out) {
  std::string text = "{\n  \"format\": \"";
  text += kJsonFormatName;
  text += "\",\n  \"version\": ";
  JsonText(text).number(kJsonVersion);
  text += ",\n  \"stores\": {\n";
  int left = 6;
  each_record_type([&]<class R>() { write_store(source.of<R>(), --left == 0, text, out); });
  text += "  }";
  if (source.ledger) write_ledger(*source.ledger, text, out);
  text += "\n}\n";
  out.write(text);
}
