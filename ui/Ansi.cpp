#include "ui/Ansi.h"

#include "common/misc/CxCodePage.h"

QString from_ansi(std::string_view bytes) {
  if (bytes.empty()) return {};
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (unsigned char b : bytes) *out++ = QChar(unicode_of_cp1252(b));
  return text;
}

std::string to_ansi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    // A character outside the basic plane is two UTF-16 units but one character: one '?'.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    bytes += cp1252_of_unicode(c.unicode());
  }
  return bytes;
}
