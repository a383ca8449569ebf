#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

class VerbHost;

// The running program's service on the desktop's session bus, named after its desktop entry, so
// that a desktop shortcut, a launcher or a script reaches it: collect a text into the inbox,
// bring the window forward or one of its pages, or open the small capture window.
class DesktopService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "example.vantrel_wizard.VantrelWizard")

 public:
  static constexpr const char* kName = "example.vantrel_wizard.VantrelWizard";
  static constexpr const char* kPath = "/example/vantrel_wizard/VantrelWizard";

  explicit DesktopService(VerbHost& host, QObject* parent = nullptr);
  // Offers the service on `bus`; false when the bus is not there or another copy (on another
  // data folder) offers it already.
  bool publish(QDBusConnection bus);

 public slots:
  // Collects the text as `--capture` does: an empty answer when it was stored, else why not.
  Q_SCRIPTABLE QString Capture(const QString& text);
  Q_SCRIPTABLE void ShowWindow();
  // A page by its name ("Inbox", "Actions", ...); false when the name names no page.
  Q_SCRIPTABLE bool ShowPage(const QString& page);
  Q_SCRIPTABLE void OpenCaptureWindow();

 private:
  VerbHost& m_host;
};
