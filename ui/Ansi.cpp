#include "ui/Ansi.h"

#include "common/misc/Cp1252.h"

QString from_ansi(std::string_view bytes) {
  if (bytes.empty()) return {};
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  // Every character of the code page is in the basic plane: one UTF-16 unit a byte.
  for (unsigned char b : bytes) *out++ = QChar(static_cast<char16_t>(cp1252::to_unicode(b)));
  return text;
}

std::string to_ansi(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    // A character outside the basic plane is two UTF-16 units but one character: one '?'.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    const int byte = c.isSurrogate() ? -1 : cp1252::to_byte(c.unicode());
    bytes += static_cast<char>(byte < 0 ? '?' : byte);
  }
  return bytes;
}
