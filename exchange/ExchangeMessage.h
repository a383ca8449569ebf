#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A text for the user from the export and import code, which has no Qt: marked for translation
// in the context "Exchange" (ZORVO_TR_NOOP) and translated where it is shown; then its %1, %2,
// ... are filled in order with the arguments: values as they are (UTF-8), phrases (texts of
// ours, marked for translation in the same context) translated first.
struct ExchangeMessage {
  struct Arg {
    std::string text;
    bool phrase = false;
    bool operator==(const Arg&) const = default;
  };

  ExchangeMessage() = default;
  explicit ExchangeMessage(const char* message) : text(message) {}
  ExchangeMessage& arg(std::string value) {
    args.push_back({std::move(value), false});
    return *this;
  }
  ExchangeMessage& phrase(const char* our_text) {
    args.push_back({our_text, true});
    return *this;
  }

  // `translated` (the text, or its translation) with its %1, %2, ... filled in, each argument
  // as `shown` gives it (a phrase translated, say).
  std::string filled(std::string_view translated,
                     const std::function<std::string(const Arg&)>& shown) const;
  // Filled in as it is, untranslated (the core's tests, and whoever has no translator).
  std::string english() const;
  bool operator==(const ExchangeMessage&) const = default;

  const char* text = "";
  std::vector<Arg> args;
};
