// Collecting from the command line while the program runs, as a desktop shortcut does it:
// `zorvo-wizard --capture TEXT`, a fresh process that hands the text to the running copy and
// ends once the item is stored, against `zorvo-wizard --version`, a fresh process that only
// starts and ends (within 3x). The running copy is this process, with the Inbox page shown;
// its event loop answers while a measure waits for the command to end.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QProcess>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchApp.h"
#include "BenchMain.h"
#include "app/Main.h"
#include "app/Program.h"
#include "common/misc/WinUtil.h"
#include "ui/PageIds.h"

namespace {

// The program on a data folder of its own, removed when it ends.
class Fixture {
 public:
  Fixture() {
    m_home =
        std::filesystem::temp_directory_path() / ("zorvo-capture-" + platform::unique_suffix());
    std::filesystem::create_directories(m_home);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(m_home.string()));
    program = std::make_unique<Program>();
    program->start();
    program->session().clock().stop();
    program->main_window()->show_page(kPageInbox, true);
    QApplication::processEvents();
  }
  ~Fixture() {
    program->main_window()->exit_without_questions();
    program.reset();
    std::filesystem::remove_all(m_home);
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  // Runs the program's command with `arguments` and waits, serving this copy's events, for it
  // to end; false when it failed.
  bool run(const QStringList& arguments) {
    QProcess command;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    command.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&command, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&command, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    command.start(ZORVO_PROGRAM_PATH, arguments);
    loop.exec();
    return command.exitStatus() == QProcess::NormalExit && command.exitCode() == 0;
  }

  std::unique_ptr<Program> program;

 private:
  std::filesystem::path m_home;
};

Fixture& fixture() {
  return run_fixture<Fixture>();
}

void measure(benchmark::State& state, const QStringList& arguments) {
  Fixture& f = fixture();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!f.run(arguments)) state.SkipWithError("the command failed");
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_Version(benchmark::State& state) {
  measure(state, {"--version"});
}

void BM_CaptureRunning(benchmark::State& state) {
  measure(state, {"--capture", "Call Sam about the tiles"});
  const auto stored = fixture().program->globals().inbox.count();
  state.counters["stored"] = static_cast<double>(stored);
}

struct Registration {
  Registration() { compare_to_baseline("BM_CaptureRunning", "BM_Version", 3.0); }
} registration;

}  // namespace

BENCHMARK(BM_Version)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
BENCHMARK(BM_CaptureRunning)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// The widgets need an application object before any benchmark runs.
static const int make_app = (make_bench_app("capture_bench"), 0);
