#pragma once

#include <memory>

#include "app/IdleSource.h"

// The desktop's idle source. On Linux: under X11 the screen-saver extension for the idle time
// (and its state, when the desktop says nothing of a lock); under Wayland GNOME's idle
// monitor; and for the lock, the login manager's LockedHint of this session, else the
// freedesktop screen saver's GetActive, both over D-Bus and never waited for. On Windows:
// GetLastInputInfo (the lock is not known there). None where there is no desktop to ask (a
// run without a screen).
std::unique_ptr<IdleSource> make_desktop_idle_source();
