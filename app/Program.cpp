#include "app/Program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>

#include "app/DesktopIdle.h"
#include "app/DesktopService.h"
#include "app/Main.h"
#include "app/SessionAway.h"
#include "app/SingleInstance.h"
#include "app/SyncSession.h"
#include "app/TerminationSignals.h"
#include "app/UnsavedNote.h"
#include "app/Verbs.h"
#include "common/misc/CxFile.h"
#include "ui/Prompts.h"
#include "watcher/ZorvoActionWatcher.h"

namespace {

// Why the program cannot start on `folder`, and what the user can do about it.
QString unusable_folder_text(const QString& folder, const SingleInstance& instance,
                             SingleInstance::Lock lock) {
  // Filled in one pass: a folder whose name holds "%2" stays as it is.
  if (lock == SingleInstance::Lock::HeldElsewhere)
    return QCoreApplication::translate(
               "Program",
               "Vantrel Wizard cannot use its data folder:\n\n%1\n\nThe file %2 there keeps it "
               "locked, but no copy of Vantrel Wizard answers. If a copy is running, end it; "
               "otherwise delete that file. Then start Vantrel Wizard again.")
        .arg(folder, instance.lock_file());
  return QCoreApplication::translate(
             "Program",
             "Vantrel Wizard cannot use its data folder:\n\n%1\n\nIt cannot create the file %2 "
             "there, which keeps a second copy of Vantrel Wizard from overwriting this one's "
             "files. Make sure that you may write in the folder and that its disk is not full, "
             "then start Vantrel Wizard again.")
      .arg(folder, instance.lock_file());
}

}  // namespace

Program::Program(std::vector<PageSlot> pages) : m_pages(std::move(pages)) {}

Program::~Program() {
  m_signals.reset();
  m_desktop.reset();
  m_main.reset();
}

bool Program::start() {
  // Caught from the very start: a signal that comes before the window exists waits in the
  // pipe until the window can end the program properly.
  m_signals = std::make_unique<TerminationSignals>();
  std::string folder;
  if (data_folder(folder)) {
    m_instance = std::make_unique<SingleInstance>(QString::fromStdString(folder));
    SingleInstance::Lock lock = m_instance->acquire();
    if (lock == SingleInstance::Lock::HeldElsewhere) {
      if (m_instance->wake_running_copy()) return false;
      // A command of the command line holds the lock for a moment while it saves.
      lock = m_instance->acquire(3000);
    }
    if (lock != SingleInstance::Lock::Acquired) {
      prompts().message(nullptr, QCoreApplication::translate("Program", "Error"),
                        unusable_folder_text(QString::fromStdString(folder), *m_instance, lock),
                        Prompts::Icon::Error, Prompts::Ok);
      m_exit_code = 1;
      return false;
    }
    // No other copy saves here now: what a save that was cut short left behind can go.
    CxFile::remove_leftovers(folder);
    m_g.use_folder(folder);
  }
  // The stores are read from here on, on a thread of their own, while the window and its
  // pages are built; nothing touches them until they are handed over.
  m_session.begin_loading();
  m_main = std::make_unique<TfmMain>(m_session, m_pages);
  m_session.finish_loading();
  m_main->start();
  m_session.sync().start_up(m_main.get());
  m_session.away().set_idle_source(make_desktop_idle_source());
  if (m_instance)
    m_instance->set_handler(
        [this](const QJsonObject& request, const SingleInstance::Answer& answer) {
          answer_request(request, answer);
        });
  m_desktop = std::make_unique<DesktopService>(*this);
  m_desktop->publish(QDBusConnection::sessionBus());
  QObject::connect(m_signals.get(), &TerminationSignals::received, m_main.get(),
                   &TfmMain::exit_without_questions);
  QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, m_main.get(),
                   [this](QSessionManager&) { m_main->save_at_session_end(); });
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = m_main->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    m_main->move(r.topLeft());
  }
  m_main->show();
  tell_unsaved_at_last_exit();
  return true;
}

void Program::answer_request(const QJsonObject& request, const SingleInstance::Answer& answer) {
  const QString name = request.value("verb").toString();
  if (!m_main || m_main->has_ended())
    return answer(
        VerbResult::fail(QCoreApplication::translate(
                             "Program", "Vantrel Wizard is ending; try again in a moment."))
            .to_json());
  if (name == "show") {
    show_window({});
    return answer(VerbResult::ok().to_json());
  }
  const Verb* verb = verb_named(name);
  if (!verb)
    return answer(
        VerbResult::fail(QCoreApplication::translate("Program", "Unknown command: %1").arg(name), 2)
            .to_json());
  verb->run(*this, request, [answer](const VerbResult& result) { answer(result.to_json()); });
}

bool Program::show_window(const QString& page) {
  if (!m_main || m_main->has_ended()) return false;
  m_main->restore_main_window();
  return page.isEmpty() || m_main->show_page_named(page);
}

void Program::open_capture_window() {
  if (m_main) m_main->open_capture_window();
}

int Program::exit_code() const {
  return m_exit_code != 0 || (m_main && m_main->unsaved_at_exit()) ? 1 : 0;
}

void Program::tell_unsaved_at_last_exit() {
  std::vector<std::string> unsaved = take_unsaved_note(m_g.folder);
  if (unsaved.empty()) return;
  QStringList files;
  for (const std::string& line : unsaved) files << QString::fromStdString(line);
  const QString text =
      QCoreApplication::translate(
          "Program",
          "When Vantrel Wizard last ended, it could not save these files:\n\n%1\n\nThey hold "
          "what was saved before; the changes made after that were lost. Check the files and the "
          "space left on their disk.")
          .arg(files.join('\n'));
  prompts().message(m_main.get(), QCoreApplication::translate("Program", "Error"), text,
                    Prompts::Icon::Error, Prompts::Ok);
}
