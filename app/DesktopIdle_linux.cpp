#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <functional>
#include <optional>

#include "app/DesktopIdle.h"

// Last: Xlib's macros (None, Bool, Status...) would change the words of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

// One thing the desktop tells over D-Bus. It is asked at a look and its answer heard whenever
// it comes, so that a look never waits on the bus; a look uses the last answer heard. A service
// that is not there (an error for an answer) is not asked again.
struct BusQuestion {
  QDBusConnection bus;
  QDBusMessage call;
  std::function<void(const QVariant&)> heard;
  bool waiting = false;
  bool unanswerable = false;
};

class DesktopIdle : public QObject, public IdleSource {
 public:
  explicit DesktopIdle(Display* x11);
  ~DesktopIdle() override;
  DesktopIdle(const DesktopIdle&) = delete;
  DesktopIdle& operator=(const DesktopIdle&) = delete;

  IdleReading read() override;

 private:
  void ask(BusQuestion& q);

  Display* m_x11 = nullptr;
  XScreenSaverInfo* m_info = nullptr;
  // GNOME's idle monitor (Wayland): the idle milliseconds last heard, and since when.
  BusQuestion m_idle_monitor;
  std::optional<int64_t> m_idle_ms;
  QElapsedTimer m_idle_heard;
  // The lock: the login manager's view of this session, else the desktop's screen saver.
  BusQuestion m_logind;
  BusQuestion m_screen_saver;
  std::optional<bool> m_locked;
};

DesktopIdle::DesktopIdle(Display* x11)
    : m_idle_monitor{QDBusConnection::sessionBus(),
                     QDBusMessage::createMethodCall("org.gnome.Mutter.IdleMonitor",
                                                    "/org/gnome/Mutter/IdleMonitor/Core",
                                                    "org.gnome.Mutter.IdleMonitor", "GetIdletime"),
                     {}},
      m_logind{QDBusConnection::systemBus(),
               QDBusMessage::createMethodCall("org.freedesktop.login1",
                                              "/org/freedesktop/login1/session/auto",
                                              "org.freedesktop.DBus.Properties", "Get"),
               {}},
      m_screen_saver{QDBusConnection::sessionBus(),
                     QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver",
                                                    "/org/freedesktop/ScreenSaver",
                                                    "org.freedesktop.ScreenSaver", "GetActive"),
                     {}} {
  int event_base = 0;
  int error_base = 0;
  if (x11 && XScreenSaverQueryExtension(x11, &event_base, &error_base)) {
    m_x11 = x11;
    m_info = XScreenSaverAllocInfo();
  }
  m_idle_monitor.heard = [this](const QVariant& ms) {
    m_idle_ms = static_cast<int64_t>(ms.toULongLong());
    m_idle_heard.start();
  };
  m_logind.call << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("LockedHint");
  m_logind.heard = [this](const QVariant& v) {
    m_locked = v.value<QDBusVariant>().variant().toBool();
  };
  m_screen_saver.heard = [this](const QVariant& active) { m_locked = active.toBool(); };
}

DesktopIdle::~DesktopIdle() {
  if (m_info) XFree(m_info);
}

IdleReading DesktopIdle::read() {
  IdleReading seen;
  std::optional<bool> blank;
  if (m_info && XScreenSaverQueryInfo(m_x11, XDefaultRootWindow(m_x11), m_info)) {
    seen.idle_seconds = static_cast<int64_t>(m_info->idle / 1000);
    blank = m_info->state == ScreenSaverOn;
  } else if (m_idle_ms) {
    seen.idle_seconds = (*m_idle_ms + m_idle_heard.elapsed()) / 1000;
  }
  // What the desktop says of the lock; else whether X11's screen saver has the screen.
  seen.locked = m_locked ? m_locked : blank;
  if (!m_info) ask(m_idle_monitor);
  ask(m_logind.unanswerable ? m_screen_saver : m_logind);
  return seen;
}

void DesktopIdle::ask(BusQuestion& q) {
  if (q.waiting || q.unanswerable) return;
  if (!q.bus.isConnected()) {
    q.unanswerable = true;
    return;
  }
  q.waiting = true;
  auto* answer = new QDBusPendingCallWatcher(q.bus.asyncCall(q.call), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this, [this, &q](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    q.waiting = false;
    const QDBusMessage reply = w->reply();
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      q.heard(reply.arguments().constFirst());
      return;
    }
    q.unanswerable = true;
    if (&q != &m_idle_monitor) m_locked.reset();  // the next one asked tells it, if any
  });
}

}  // namespace

std::unique_ptr<IdleSource> make_desktop_idle_source() {
  // Only a desktop has a user to watch: under X11 its display, under Wayland its services.
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return std::make_unique<DesktopIdle>(x11 ? x11->display() : nullptr);
  }
  if (platform.startsWith(QLatin1String("wayland"))) return std::make_unique<DesktopIdle>(nullptr);
  return nullptr;
}
