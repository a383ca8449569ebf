/*
 * Fills a message's numbered places with its arguments, each rendered by the caller's function;
 * english() uses each argument's own text.
 */
#include "exchange/ExchangeMessage.h"

std::string ExchangeMessage::filled(std::string_view translated,
                                    const std::function<std::string(const Arg&)>& shown) const {
  std::string out;
  for (std::size_t i = 0; i < translated.size(); ++i) {
    // %1 to %9, as the program's texts number their places.
    if (translated[i] == '%' && i + 1 < translated.size() && translated[i + 1] >= '1' &&
        translated[i + 1] <= '9') {
      // "%1" is args[0]. Only one digit is read, so "%12" is the first argument then '2', and a
      // place past the arguments stays as written.
      const auto index = static_cast<std::size_t>(translated[i + 1] - '1');
      if (index < args.size()) {
        out += shown(args[index]);
        ++i;
        continue;
      }
    }
    out += translated[i];
  }
  return out;
}

std::string ExchangeMessage::english() const {
  return filled(text, [](const Arg& a) { return a.text; });
}
