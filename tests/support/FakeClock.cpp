/*
 * Pins the program's current time to a moment counted in days until the clock is destroyed.
 */
#include "support/FakeClock.h"

#include "common/misc/CxDateTime.h"

FakeClock::FakeClock(double moment) {
  set(moment);
}

FakeClock::~FakeClock() {
  set_now_for_testing(std::nullopt);
}

void FakeClock::set(double moment) {
  m_moment = moment;
  set_now_for_testing(moment);
}

// Seconds become days: 86400 seconds add 1.0.
void FakeClock::advance_seconds(double seconds) {
  set(m_moment + seconds / 86400.0);
}
