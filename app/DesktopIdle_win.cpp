// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include "app/DesktopIdle.h"

namespace {

// The time since the last input of this session, from the system's count of milliseconds
// since start-up (which wraps after 49.7 days: the difference of two counts does not mind).
class WindowsIdle : public IdleSource {
 public:
  IdleReading read() override {
    IdleReading seen;
    LASTINPUTINFO last{};
    last.cbSize = sizeof last;
    if (GetLastInputInfo(&last)) seen.idle_seconds = (GetTickCount() - last.dwTime) / 1000;
    return seen;
  }
};

}  // namespace

std::unique_ptr<IdleSource> make_desktop_idle_source() {
  return std::make_unique<WindowsIdle>();
}
