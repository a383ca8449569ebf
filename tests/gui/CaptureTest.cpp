// Collecting from outside the window: the command line's --capture, through the running program
// or on its own, the desktop's session bus, and the small capture window.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "app/DesktopService.h"
#include "app/Verbs.h"
#include "support/CommandRun.h"
#include "support/ProgramFixture.h"
#include "ui/CaptureWindow.h"
#include "ui/PageIds.h"
#include "watcher/ZorvoActionWatcher.h"

namespace {

// Runs the program as a separate process against a data home, and reads back from the inbox file.
// The process is the fixture's own program in some tests and stands alone in others.
class CaptureTest : public ProgramFixture {
 protected:
  // An empty data_home means the fixture's home; any other path replaces it. The process is
  // returned still running, so a test can start several before waiting on any.
  QProcess* launch(const QStringList& arguments, const QByteArray& input = {},
                   const std::string& data_home = {}) {
    return launch_command(data_home.empty() ? home.path() : data_home, arguments, input);
  }
  Ran finish(QProcess* p) { return finish_command(p); }
  Ran run(const QStringList& arguments, const QByteArray& input = {},
          const std::string& data_home = {}) {
    return finish(launch(arguments, input, data_home));
  }
  // Reads a fresh inbox store from the data folder rather than g().inbox, so it shows only what
  // reached the file, in the store's record order.
  std::vector<std::string> names_on_disk() {
    ZorvoInboxItemMgr inbox;
    inbox.set_folder(data_folder());
    inbox.reload();
    std::vector<std::string> names;
    for (const InboxItem* i : std::as_const(inbox).records()) names.emplace_back(i->name.view());
    return names;
  }
};

// The program is started here, so the command-line capture is handed to it, and the open inbox
// page must show the new row without a reload.
TEST_F(CaptureTest, ThroughTheRunningProgramTheShownInboxListsItAtOnce) {
  start();
  main().show_page(kPageInbox, true);
  const Ran ran = run({"--capture", "Call Sam about the tiles"});
  EXPECT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  EXPECT_TRUE(ran.out.isEmpty());
  EXPECT_TRUE(ran.err.isEmpty());
  ASSERT_EQ(rows(kPageInbox), 1);
  EXPECT_EQ(cell(kPageInbox, 0, 0), "Call Sam about the tiles");
  // Column 2 holds the item's state, which starts as "Not Processed".
  EXPECT_EQ(cell(kPageInbox, 0, 2), "Not Processed");
  // Standard input: the first line the description, the rest the notes.
  EXPECT_EQ(run({"--capture", "-"}, "Buy paint\nwhite, satin\ntwo litres\n").exit_code, 0);
  ASSERT_EQ(rows(kPageInbox), 2);
  EXPECT_EQ(g().inbox.count(), 2u);
  // The second record in the store's order, taken here to be the one just captured from standard
  // input.
  const InboxItem* paint = *std::next(std::as_const(g().inbox).records().begin());
  EXPECT_EQ(paint->name.view(), "Buy paint");
  // From "white, satin\ntwo litres\n": the lines after the first are joined with "\r\n" and the
  // final newline is dropped.
  EXPECT_EQ(paint->notes.view(), "white, satin\r\ntwo litres");
  main().show_page(kPageHome, true);
  EXPECT_EQ(control<QLabel>(page(kPageHome), "lblInboxNum")->text(), "2");
  run({"--capture", "a third"});
  // Lets the queued change reach the home page's label before it is read.
  QApplication::processEvents();  // the count follows once the change is in
  EXPECT_EQ(control<QLabel>(page(kPageHome), "lblInboxNum")->text(), "3");
}

// No program is running, so the capture has to write the inbox file itself and leave every other
// file byte for byte as it was.
TEST_F(CaptureTest, WithoutTheProgramTheFileHoldsItAndNothingElseChanged) {
  {
    // A folder the program has used: its files are there.
    Globals before;
    before.use_folder(data_folder());
    load_all_stores(before);
    ASSERT_TRUE(save_stores_and_settings(before).empty());
  }
  // Snapshot of each file's contents by name, to compare after the capture.
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(data_folder()))
    files[e.path().filename().string()] = read_file(e.path().string());
  const Ran ran = run({"--capture", "Renew", "the", "passport"});
  EXPECT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  EXPECT_EQ(names_on_disk(), std::vector<std::string>{"Renew the passport"});
  for (const auto& e : std::filesystem::directory_iterator(data_folder())) {
    const std::string name = e.path().filename().string();
    // The inbox file is the only one allowed to change.
    if (name == "ZorvoInbox.dat") continue;
    EXPECT_EQ(read_file(e.path().string()), files[name]) << name << " changed";
  }
  // The capture took the folder's lock and must release it by removing the lock file.
  EXPECT_FALSE(file_exists(data_file("ZorvoWizard.lock")));
}

TEST_F(CaptureTest, TwoCapturesAtTheSameMomentAreBothStored) {
  // Both processes are launched before either is waited on, so they compete for the folder at the
  // same time.
  QProcess* first = launch({"--capture", "first"});
  QProcess* second = launch({"--capture", "second"});
  EXPECT_EQ(finish(first).exit_code, 0);
  EXPECT_EQ(finish(second).exit_code, 0);
  std::vector<std::string> names = names_on_disk();
  // Sorted because which capture lands first depends on timing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"first", "second"}));
}

// Every bad input is said on standard error and ends with an exit code that is not 0; nothing
// is stored.
TEST_F(CaptureTest, BadInputIsRefusedWithAMessage) {
  // Each case gives the arguments, standard input, expected exit code and a fragment of the error
  // text. The long cases are one character over their limits: 256 against 255, and 2048 note
  // characters against 2047.
  const struct {
    const char* what;
    QStringList arguments;
    QByteArray input;
    int exit_code;
    const char* message;
  } cases[] = {
      {"empty", {"--capture", ""}, {}, 2, "the text is empty"},
      {"blanks only", {"--capture", "   "}, {}, 2, "the text is empty"},
      {"empty input", {"--capture", "-"}, "\n\n", 2, "the text is empty"},
      {"too long", {"--capture", QString(256, 'x')}, {}, 2, "holds at most 255 characters"},
      {"notes too long",
       {"--capture", "-"},
       "a\n" + QByteArray(2048, 'n'),
       2,
       "notes hold at most 2047 characters"},
      {"no such command", {"frobnicate"}, {}, 2, "there is no command \"frobnicate\""},
      {"no such option", {"--frobnicate"}, {}, 2, "Unknown option"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Ran ran = run(c.arguments, c.input);
    EXPECT_EQ(ran.exit_code, c.exit_code);
    EXPECT_TRUE(ran.err.contains(c.message)) << ran.err.toStdString();
    EXPECT_TRUE(ran.out.isEmpty());
  }
  // Not one of the refused captures created the inbox file.
  EXPECT_TRUE(names_on_disk().empty());
  EXPECT_FALSE(file_exists(data_file("ZorvoInbox.dat")));
}

TEST_F(CaptureTest, AFolderThatCannotBeUsedIsSaid) {
  // Locked by a copy that is alive (this test) but does not answer.
  QLockFile held(QString::fromStdString(data_file("ZorvoWizard.lock")));
  // This process stays alive holding the lock, so the child finds a live holder that never answers
  // it.
  ASSERT_TRUE(held.tryLock());
  Ran ran = run({"--capture", "anything"});
  EXPECT_EQ(ran.exit_code, 1);
  EXPECT_TRUE(ran.err.contains("locked by a copy of Vantrel Wizard that does not answer"))
      << ran.err.toStdString();
  // Released so that only the folder's permissions matter in the next case.
  held.unlock();
  // A folder in which no lock file can be made.
  ASSERT_EQ(::chmod(data_folder().c_str(), 0500), 0);
  ran = run({"--capture", "anything"});
  ::chmod(data_folder().c_str(), 0700);
  EXPECT_EQ(ran.exit_code, 1);
  EXPECT_TRUE(ran.err.contains("cannot be made there")) << ran.err.toStdString();
  // No folder at all: where it would be is a file.
  const std::string not_a_folder = home.path() + "a-file";
  write_file(not_a_folder, "x");
  // The data home given is a plain file, so no data folder can exist under it.
  ran = run({"--capture", "anything"}, {}, not_a_folder);
  EXPECT_EQ(ran.exit_code, 1);
  EXPECT_TRUE(ran.err.contains("cannot use its data folder")) << ran.err.toStdString();
  EXPECT_TRUE(names_on_disk().empty());
}

TEST_F(CaptureTest, HelpAndVersionSayWhatTheyShould) {
  Ran ran = run({"--version"});
  EXPECT_EQ(ran.exit_code, 0);
  EXPECT_TRUE(ran.out.startsWith("zorvo-wizard ")) << ran.out.toStdString();
  ran = run({"--help"});
  EXPECT_EQ(ran.exit_code, 0);
  // Only the first 20 characters of each verb's summary are looked for, so that line wrapping in
  // the help cannot split them.
  for (const Verb* v : all_verbs()) EXPECT_TRUE(ran.out.contains(v->summary().left(20)));
  EXPECT_TRUE(ran.out.contains("--capture"));
}

// The desktop's way in: the session bus service, on a bus of the test's own.
TEST_F(CaptureTest, TheSessionBusServiceCollectsAndShows) {
  QProcess bus;
  // A private session bus; --print-address writes its address as the first line of output.
  bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
  if (!bus.waitForStarted(5000)) GTEST_SKIP() << "no dbus-daemon on this machine";
  ASSERT_TRUE(bus.waitForReadyRead(5000));
  const QString address = QString::fromUtf8(bus.readLine()).trimmed();
  start();
  {
    QDBusConnection connection = QDBusConnection::connectToBus(address, "capture-test");
    ASSERT_TRUE(connection.isConnected());
    DesktopService service(*program);
    ASSERT_TRUE(service.publish(connection));
    DesktopService second(*program);
    // The service name is already taken on this connection, so a second publish fails.
    EXPECT_FALSE(second.publish(connection));  // one program a session
    QDBusInterface remote(DesktopService::kName, DesktopService::kPath,
                          "example.vantrel_wizard.VantrelWizard", connection);
    // The call is answered by this process while it waits: the test asks from a thread.
    QString stored, refused;
    // The calls are answered by this process's event loop, which the main thread keeps turning
    // with qWait below. Calling from the main thread would block that loop.
    std::thread caller([&] {
      QDBusConnection own = QDBusConnection::connectToBus(address, "capture-test-caller");
      QDBusInterface r(DesktopService::kName, DesktopService::kPath,
                       "example.vantrel_wizard.VantrelWizard", own);
      // An empty reply means the text was stored; a refusal comes back as a message.
      stored = QDBusReply<QString>(r.call("Capture", "Water the plants")).value();
      refused = QDBusReply<QString>(r.call("Capture", "")).value();
      r.call("ShowPage", "Inbox");
      QDBusConnection::disconnectFromBus("capture-test-caller");
    });
    // Waits up to 10 seconds for both the item and the page change. A timeout breaks out rather
    // than failing, so the thread is still joined and the checks below report.
    QElapsedTimer t;
    t.start();
    while (g().inbox.count() == 0 || current_page() != kPageInbox) {
      QTest::qWait(5);
      if (t.elapsed() > 10000) break;
    }
    // Joined before stored and refused are read, since the thread writes them.
    caller.join();
    EXPECT_EQ(stored, "");
    EXPECT_TRUE(refused.contains("empty")) << refused.toStdString();
    ASSERT_EQ(g().inbox.count(), 1u);
    EXPECT_EQ(g().inbox.first()->name.view(), "Water the plants");
    EXPECT_EQ(current_page(), kPageInbox);
  }
  // Disconnected after the scope, so the service and interface using the connection are already
  // destroyed.
  QDBusConnection::disconnectFromBus("capture-test");
  bus.kill();
  bus.waitForFinished();
  exit_program();
}

TEST_F(CaptureTest, TheCaptureWindowStoresOnEnterAndClosesOnEscape) {
  start();
  main().show_page(kPageInbox, true);
  main().open_capture_window();
  TfmCapture* window = main().capture_window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  auto* line = window->findChild<QLineEdit*>("edtCapture");
  ASSERT_NE(line, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));  // in front, with the keyboard
  EXPECT_TRUE(line->hasFocus());
  // Enter with nothing typed shows a problem in the window and keeps it open.
  QTest::keyClick(line, Qt::Key_Return);  // nothing typed: said, and the window stays
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->findChild<QLabel*>("lblProblem")->text().contains("empty"));
  QTest::keyClicks(line, "Book the dentist");
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(rows(kPageInbox), 1);
  EXPECT_EQ(cell(kPageInbox, 0, 0), "Book the dentist");
  // The tray's Collect… opens it again, empty; Escape closes it and stores nothing.
  main().watcher()->menu()->actions()[2]->trigger();
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_TRUE(line->text().isEmpty());
  QTest::keyClicks(line, "never mind");
  QTest::keyClick(line, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  // Escape discarded "never mind": the count is still the one item stored by Enter.
  EXPECT_EQ(g().inbox.count(), 1u);
  exit_program();
}

}  // namespace
