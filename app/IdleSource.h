#pragma once

#include "stores/AwayWatch.h"

// Where the program learns how long the user has left the keyboard and the mouse alone, and
// whether the screen is locked: the desktop's (app/DesktopIdle.h), or a test's own.
class IdleSource {
 public:
  virtual ~IdleSource() = default;
  // What is known now, at once: a source whose platform answers slowly says what it last
  // heard (the idle time grown by the time since) and asks again for the next look.
  virtual IdleReading read() = 0;
};
