/*
 * Turns stored byte texts and date values into list cell texts. Byte texts go through from_ansi. A
 * context identifier is resolved through the context store, giving an empty result when no context
 * has it.
 */
#include "ui/ListCells.h"

#include "common/misc/CxDateTime.h"
#include "stores/ZorvoCtxMgr.h"
#include "ui/Ansi.h"

namespace cells {

QString one_line(std::string_view bytes) {
  QString text = from_ansi(bytes);
  // A text with no CR or LF is returned as converted, with no replacing.
  if (bytes.find_first_of("\r\n") == std::string_view::npos) return text;
  // CR LF pairs go first, so one Windows line break becomes one blank: "a\r\nb" gives "a b", not
  // "a  b".
  text.replace("\r\n", " ");
  text.replace('\n', ' ');
  text.replace('\r', ' ');
  return text;
}

QString context_name(const ZorvoCtxMgr& contexts, int32_t context_id) {
  const Context* c = contexts.find(context_id);
  return c ? from_ansi(c->name.view()) : QString();
}

std::string_view context_key(const ZorvoCtxMgr& contexts, int32_t context_id) {
  const Context* c = contexts.find(context_id);
  return c ? c->name.view() : std::string_view();
}

QString date_time(double value) {
  // Lists show thousands of these: straight into the text, without a second copy.
  CxDateTime split(value);
  // An invalid value shows whatever CxDateTime formats for it.
  if (!split.IsValid()) return QString::fromStdString(split.Format());
  const CxSystemTime& t = split.Fields();
  // "MM/DD/YYYY hh:mm:ss", the same text as format_date_time, digit by digit.
  QString text(19, Qt::Uninitialized);
  QChar* out = text.data();
  auto put = [&out](int number, int digits) {
    // Digits are written from the right, padding with zeros: put(7, 2) writes "07".
    for (int i = digits - 1; i >= 0; --i, number /= 10) out[i] = QChar('0' + number % 10);
    out += digits;
  };
  auto sep = [&out](char c) { *out++ = QChar(c); };
  put(t.wMonth, 2), sep('/'), put(t.wDay, 2), sep('/'), put(t.wYear, 4), sep(' ');
  put(t.wHour, 2), sep(':'), put(t.wMinute, 2), sep(':'), put(t.wSecond, 2);
  return text;
}

}  // namespace cells
