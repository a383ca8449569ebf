#include <QApplication>
#include <csignal>

#include "app/CommandLine.h"
#include "app/Main.h"
#include "app/Program.h"
#include "app/Translations.h"
#include "ui/Pictures.h"

namespace {

// A command that needs a display: none but the start of the program itself, and the capture
// window (`--capture` with nothing after it). Every other command runs without one, so that it
// works from a terminal, a script or a server.
bool needs_a_display(int argc, char** argv) {
  return argc == 1 || (argc == 2 && std::string_view(argv[1]) == "--capture");
}

int start_program() {
  QApplication::setApplicationName("Vantrel Wizard");
  // The desktop matches the window to its menu entry and icon by this name.
  QGuiApplication::setDesktopFileName("example.vantrel_wizard.VantrelWizard");
  QApplication::setWindowIcon(pictures::program_icon());
  // Closing the window only puts the program in the notification area.
  QApplication::setQuitOnLastWindowClosed(false);
  Program program;
  if (!program.start()) return program.exit_code();
  QObject::connect(program.main_window(), &TfmMain::ended, qApp, &QCoreApplication::quit);
  QApplication::exec();
  return program.exit_code();
}

int run_command(const QStringList& arguments) {
  const Invocation what = read_command_line(arguments);
  if (what.kind == Invocation::Kind::Done) return what.exit_code;
  if (what.kind == Invocation::Kind::StartProgram) return start_program();
  return run_verb(*what.verb, what.request);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file grown past the size the system allows must fail its write, which the save notices
  // and reports, instead of ending the program in the middle of saving.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  QCoreApplication::setApplicationVersion(ZORVO_VERSION);
  if (needs_a_display(argc, argv)) {
    QApplication app(argc, argv);
    Translations translations;
    translations.load(translations_folder(), QLocale());
    return run_command(QApplication::arguments());
  }
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("zorvo-wizard");
  Translations translations;
  translations.load(translations_folder(), QLocale());
  return run_command(QCoreApplication::arguments());
}
