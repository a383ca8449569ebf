#pragma once

#include <memory>
#include <vector>

#include "app/Apputil.h"
#include "app/SingleInstance.h"
#include "app/Verb.h"
#include "app/WorkSession.h"
#include "ui/PageTable.h"

class DesktopService;
class TerminationSignals;
class TfmMain;

// One run of the program: the global objects, then the main window and what keeps the run
// safe (one copy per data folder, saving at session end and on termination signals). It is
// where the commands of the command line run while the program runs. Destruction runs the
// other way: the window goes before the stores it shows.
class Program : public VerbHost {
 public:
  explicit Program(std::vector<PageSlot> pages = standard_pages());
  ~Program() override;

  // Starts the program. False when it does not run: another copy already runs on this data
  // folder (that copy was asked to come forward, and nothing here touched a file), or the
  // folder cannot be used (the user was told why and what to do).
  bool start();
  // What the process ends with: 0, or 1 when the program could not start on its data folder
  // or its exit left files unsaved.
  int exit_code() const;

  Globals& globals() { return m_g; }
  WorkSession& session() override { return m_session; }
  TfmMain* main_window() { return m_main.get(); }

  bool has_window() const override { return m_main != nullptr; }
  bool show_window(const QString& page) override;
  void open_capture_window() override;

 private:
  // A note of what the last exit could not save, shown once.
  void tell_unsaved_at_last_exit();
  // A later start, or a command of the command line, asks this copy for something.
  void answer_request(const QJsonObject& request, const SingleInstance::Answer& answer);

  Globals m_g;
  WorkSession m_session{m_g};
  int m_exit_code = 0;
  std::vector<PageSlot> m_pages;
  std::unique_ptr<SingleInstance> m_instance;
  std::unique_ptr<TfmMain> m_main;
  std::unique_ptr<TerminationSignals> m_signals;
  std::unique_ptr<DesktopService> m_desktop;
};
