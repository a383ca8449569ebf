#pragma once

#include <libical/ical.h>

#include <memory>
#include <string>

// Owners of what libical hands over: a component (with everything in it) and a text it made.
struct IcalComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

// A text libical made for the caller ("_r" functions), as a string; it is freed here.
inline std::string take_ical_text(char* text) {
  if (!text) return {};
  std::string s(text);
  icalmemory_free_buffer(text);
  return s;
}
