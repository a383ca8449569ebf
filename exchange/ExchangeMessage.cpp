#include "exchange/ExchangeMessage.h"

std::string ExchangeMessage::english() const {
  std::string out;
  for (const char* p = text; *p; ++p) {
    // %1 to %9, as the program's texts number their places.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
      const auto index = static_cast<std::size_t>(p[1] - '1');
      if (index < args.size()) {
        out += args[index].text;
        ++p;
        continue;
      }
    }
    out += *p;
  }
  return out;
}
