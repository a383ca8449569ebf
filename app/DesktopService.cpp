/*
 * Offers the host's capture and window actions as D-Bus slots. publish registers the object, then
 * the service name, and removes the object again if the name cannot be taken. Capture reuses
 * CaptureVerb, whose run calls `done` before returning for a text request.
 */
#include "app/DesktopService.h"

#include "app/CaptureVerb.h"

DesktopService::DesktopService(VerbHost& host, QObject* parent) : QObject(parent), m_host(host) {}

bool DesktopService::publish(QDBusConnection bus) {
  if (!bus.isConnected()) return false;
  if (!bus.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots)) return false;
  if (bus.registerService(kName)) return true;
  bus.unregisterObject(kPath);
  return false;
}

QString DesktopService::Capture(const QString& text) {
  QString problem;
  CaptureVerb().run(m_host, CaptureVerb::request_for(&text),
                    [&problem](const VerbResult& result) { problem = result.err; });
  return problem;
}

void DesktopService::ShowWindow() {
  m_host.show_window({});
}

bool DesktopService::ShowPage(const QString& page) {
  return m_host.show_window(page);
}

void DesktopService::OpenCaptureWindow() {
  m_host.open_capture_window();
}
