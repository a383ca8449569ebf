// Snapshots of the data folder in the running program: the one taken at start-up, the daily
// one, the Restore page (restore, and undo of the restore, with the pages following), and the
// backup command through the running program and on its own.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QSpinBox>
#include <QTreeView>
#include <filesystem>

#include "stores/Snapshots.h"
#include "support/CommandRun.h"
#include "support/ProgramFixture.h"
#include "ui/PageIds.h"
#include "ui/Restore.h"

namespace {

namespace fs = std::filesystem;

// Fixture for snapshot tests on a running program. Its helpers read the inbox store, collect items
// through the session rather than the pages, and drive the Restore page reached from Tools.
class RestoreTest : public ExitingProgramFixture {
 protected:
  // Returns the inbox record names in store order, so a test can compare the whole inbox after a
  // restore with one vector.
  std::vector<std::string> inbox_names() {
    std::vector<std::string> names;
    for (const InboxItem* i : session().inbox().records()) names.emplace_back(i->name.view());
    return names;
  }
  // Collects through the session with ASSERT_TRUE inside a void helper, so a failed collect
  // returns from this helper only; the calling test goes on unless it checks for fatal failures.
  void collect(const char* name) {
    CollectedText text;
    text.name = name;
    ASSERT_TRUE(session().collect(text));
  }
  TfmRestore* restore_page() { return dynamic_cast<TfmRestore*>(page(kPageRestore)); }
  QTreeView* snapshot_list() { return control<QTreeView>(page(kPageRestore), "lvSnapshots"); }
  // Reads a cell's display text from the snapshot list. Columns are SnapshotListModel constants,
  // with store counts from kFirstStore on: the tests read kFirstStore as the inbox and kFirstStore
  // + 3 as the actions.
  QString restore_cell(int row, int column) {
    QAbstractItemModel* m = snapshot_list()->model();
    return m->index(row, column).data().toString();
  }
  // Reaches the Restore page the way a user does, through the Tools label. The assertion ends the
  // helper if the page did not open.
  void show_restore_page() {
    click("lblTools");
    click(kPageTools, "lblRestore");
    ASSERT_EQ(current_page(), kPageRestore);
  }
  // Selects the snapshot of that name in the page's list.
  void select_snapshot(const std::string& name) {
    // Matches on Qt::UserRole of column 0, which holds the snapshot name, not on the shown text.
    // With no match it records a failure and leaves the selection as it was.
    QAbstractItemModel* m = snapshot_list()->model();
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 0).data(Qt::UserRole).toString().toStdString() == name) {
        snapshot_list()->setCurrentIndex(m->index(r, 0));
        return;
      }
    ADD_FAILURE() << "no snapshot " << name << " listed";
  }

  // Runs the command-line program against the fixture's home folder, so it sees the same data
  // folder as the running program.
  Ran run(const QStringList& arguments) { return run_command(home.path(), arguments); }
};

TEST_F(RestoreTest, AStartTakesASnapshotOfTheFilesAsTheLastRunLeftThem) {
  start();
  collect("Buy tiles");
  exit_program();
  // This is the inbox file as the exit left it; the snapshot taken by the next start must hold
  // these same bytes.
  const std::string saved = read_file(data_file("ZorvoInbox.dat"));
  start();
  const auto list = session().list_snapshots();
  ASSERT_EQ(list.size(), 1u);  // thinned: the newest of the day
  EXPECT_TRUE(list[0].good) << list[0].problem;
  EXPECT_EQ(list[0].records("ZorvoInbox.dat"), 1);
  EXPECT_EQ(read_file(list[0].path + "ZorvoInbox.dat"), saved);
}

TEST_F(RestoreTest, ADailySnapshotComesWithTheFirstTickOfANewDay) {
  start();
  // With the session clock stopped, run_seconds moves time by hand, so the day change falls where
  // the test puts it.
  session().clock().stop();
  collect("Buy tiles");
  // The stores are saved first, so the daily snapshot has the collected item to count.
  ASSERT_TRUE(session().save_stores().empty());
  clock.set(46001.0 - 2.0 / 86400);  // two seconds before midnight
  run_seconds(1);
  // Each check of the list first waits for a pending snapshot, so the count is not read before the
  // snapshot is written.
  session().wait_for_snapshot();
  // One second later it is still the same day, so only the start-up snapshot is listed.
  EXPECT_EQ(session().list_snapshots().size(), 1u);
  // Two more seconds cross midnight, and the first tick of the new day adds a snapshot named for
  // midnight.
  run_seconds(2);
  session().wait_for_snapshot();
  const auto list = session().list_snapshots();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "20251210-000000");
  EXPECT_EQ(list[0].records("ZorvoInbox.dat"), 1);
  // Later ticks of the same day add none.
  run_seconds(5);
  session().wait_for_snapshot();
  EXPECT_EQ(session().list_snapshots().size(), 2u);  // one a day
}

TEST_F(RestoreTest, RestoreAndItsUndoWithThePagesShown) {
  start();
  session().clock().stop();
  collect("Before the snapshot");
  ASSERT_TRUE(session().save_stores().empty());
  show_restore_page();
  // The tester checks the list model's signals and index rules on every change below, through the
  // snapshot, both restores and the refreshes, and fails the test at once.
  QAbstractItemModelTester tester(snapshot_list()->model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  click(kPageRestore, "btnSnapshot");
  // btnSnapshot takes one by hand; the list is newest first, so front() is the snapshot just
  // taken.
  const std::string first = session().list_snapshots().front().name;
  // The start-up one of the same day gave way to it.
  EXPECT_EQ(snapshot_list()->model()->rowCount(), 1);
  EXPECT_EQ(restore_cell(0, SnapshotListModel::kFirstStore), "1");  // inbox
  EXPECT_EQ(restore_cell(0, SnapshotListModel::kState), "Good");

  // Changes after it: an item, and an action that runs.
  collect("After the snapshot");
  // An action is built through an edit, stored under a name and started, so the restore has a
  // running action to drop.
  EditedRecord<ZorvoActionMgr> edit(session().actions());
  edit.edit(session().create<Action>());
  const Action* stored = session().store_edit(edit, [](Action& a) { a.name = "Paint the door"; });
  ASSERT_NE(stored, nullptr);
  session().start_or_pause(*stored);
  ASSERT_NE(session().actions().active_action(), nullptr);

  select_snapshot(first);
  // The answer is queued for the next question; No must leave the stores as they are.
  prompts.answer(Prompts::No);
  click(kPageRestore, "btnRestore");
  EXPECT_EQ(inbox_names().size(), 2u);  // declined: nothing changed

  prompts.answer(Prompts::Yes);
  click(kPageRestore, "btnRestore");
  // Yes brings the stores back to the snapshot: one inbox item, no actions and no active action.
  EXPECT_EQ(inbox_names(), std::vector<std::string>{"Before the snapshot"});
  EXPECT_EQ(session().actions().count(), 0u);
  EXPECT_EQ(session().actions().active_action(), nullptr);
  // The page points the user to the snapshot of the state just replaced.
  const QString undo = control<QLabel>(page(kPageRestore), "lblUndo")->text();
  EXPECT_TRUE(undo.contains("restore that one to undo")) << undo.toStdString();
  // The clock goes on over the restored stores: nothing runs, nothing is counted.
  run_seconds(3);
  // The pages are shown again so their rows come from the restored stores.
  main().show_page(kPageInbox, true);
  EXPECT_EQ(rows(kPageInbox), 1);
  main().show_page(kPageActions, true);
  EXPECT_EQ(rows(kPageActions), 0);

  // The snapshot taken before the restore is listed, selected, and undoes it.
  show_restore_page();
  const auto list = session().list_snapshots();
  // The restore took a snapshot of the replaced state first. It is marked before_restore and is
  // the newest, so it sits at row 0 and counts the one action that was running.
  ASSERT_TRUE(list.front().before_restore);
  EXPECT_EQ(restore_cell(0, SnapshotListModel::kState), "Before a restore");
  EXPECT_EQ(restore_cell(0, SnapshotListModel::kFirstStore + 3), "1");  // actions
  select_snapshot(list.front().name);
  prompts.answer(Prompts::Yes);
  click(kPageRestore, "btnRestore");
  // Restoring it brings back both items and the running action by name.
  EXPECT_EQ(inbox_names(), (std::vector<std::string>{"Before the snapshot", "After the snapshot"}));
  ASSERT_NE(session().actions().active_action(), nullptr);
  EXPECT_EQ(std::string(session().actions().active_action()->name.view()), "Paint the door");
  main().show_page(kPageActions, true);
  EXPECT_EQ(rows(kPageActions), 1);
  EXPECT_EQ(prompts.messages().size(), 3u);  // the three questions, no error
}

TEST_F(RestoreTest, ADamagedSnapshotIsShownAndCannotBeRestored) {
  start();
  collect("Kept");
  ASSERT_EQ(session().take_snapshot().outcome, snapshots::Outcome::Done);
  const snapshots::SnapshotInfo s = session().list_snapshots().front();
  std::string bytes = read_file(s.path + "ZorvoInbox.dat");
  // Cutting the last three bytes of the inbox file is enough for the listing to mark the snapshot
  // Damaged.
  write_file(s.path + "ZorvoInbox.dat", bytes.substr(0, bytes.size() - 3));
  show_restore_page();
  select_snapshot(s.name);
  EXPECT_EQ(restore_cell(0, SnapshotListModel::kState), "Damaged");
  // A damaged snapshot leaves Restore disabled.
  EXPECT_FALSE(enabled(kPageRestore, "btnRestore"));
  // Enter on the list does what the button does: nothing here.
  QTest::keyClick(snapshot_list(), Qt::Key_Return);
  EXPECT_TRUE(prompts.messages().empty());
  // The session refuses it as well, with the Damaged outcome, and the inbox keeps its item.
  EXPECT_EQ(session().restore(s.name).outcome, snapshots::Outcome::Damaged);
  EXPECT_EQ(inbox_names(), std::vector<std::string>{"Kept"});
}

TEST_F(RestoreTest, HowManySnapshotsAreKeptIsAnOptionThinningFollows) {
  start();
  session().clock().stop();
  click("lblTools");
  click(kPageTools, "lblOption");
  auto* days = control<QSpinBox>(page(kPageOptions), "edtSnapshotDays");
  auto* weeks = control<QSpinBox>(page(kPageOptions), "edtSnapshotWeeks");
  EXPECT_EQ(days->value(), 7);
  EXPECT_EQ(weeks->value(), 4);
  EXPECT_EQ(days->minimum(), 1);
  EXPECT_EQ(weeks->minimum(), 0);
  // The spin box values reach the settings when the page is left through lblHome, which the next
  // checks read.
  days->setValue(2);
  weeks->setValue(0);
  click("lblHome");
  EXPECT_EQ(g().settings.SnapshotDays, 2);
  EXPECT_EQ(g().settings.SnapshotWeeks, 0);
  // A snapshot on each of three days: the first of them goes.
  for (int day = 1; day <= 3; ++day) {
    // Adding half a day puts each snapshot at noon, as the names show. With SnapshotDays 2 and
    // SnapshotWeeks 0, only the two newest days stay, so day 1 goes and so does the older start-up
    // snapshot.
    clock.set(46000.5 + day);
    ASSERT_EQ(session().take_snapshot().outcome, snapshots::Outcome::Done);
  }
  std::vector<std::string> names;
  for (const auto& s : session().list_snapshots()) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"20251212-120000", "20251211-120000"}));
  exit_program();
  // The setting is written to morvane.ini when the program exits.
  EXPECT_NE(read_file(data_file("morvane.ini")).find("SnapshotDays=2"), std::string::npos);
}

TEST_F(RestoreTest, TheBackupCommandThroughTheRunningProgram) {
  start();
  collect("Before");
  ASSERT_TRUE(session().save_stores().empty());
  // The backup command reaches the running program and succeeds with code 0; its snapshot is then
  // the newest in the session's list.
  Ran ran = run({"backup"});
  ASSERT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  const std::string taken = session().list_snapshots().front().name;
  collect("After");
  main().show_page(kPageInbox, true);

  ran = run({"backup", "--list"});
  EXPECT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  // Each listed snapshot is one line: its name, date and time, then the store counts. Thinning
  // keeps one line for the day, and it still counts a single inbox item.
  const QStringList lines = ran.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1);  // the newest of the day
  EXPECT_TRUE(lines[0].startsWith(QString::fromStdString(taken) + "  12/09/2025 12:00:00  inbox 1"))
      << lines[0].toStdString();

  // A restore through the command changes the running program's stores, and its inbox page at
  // once.
  ran = run({"backup", "--restore", QString::fromStdString(taken)});
  EXPECT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  EXPECT_EQ(inbox_names(), std::vector<std::string>{"Before"});
  EXPECT_EQ(rows(kPageInbox), 1);

  // An unknown name fails with exit code 2 and a message on stderr.
  ran = run({"backup", "--restore", "20990101-000000"});
  EXPECT_EQ(ran.exit_code, 2);
  EXPECT_TRUE(ran.err.contains("There is no snapshot 20990101-000000")) << ran.err.toStdString();
}

TEST_F(RestoreTest, TheBackupCommandOnItsOwn) {
  start();
  collect("Before");
  exit_program();
  // With the program gone, the backup command works on the data folder by itself.
  program.reset();
  Ran ran = run({"backup"});
  ASSERT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  const std::string inbox = read_file(data_file("ZorvoInbox.dat"));
  // snapshots::list_snapshots reads the folder directly, newest first, without a session.
  std::vector<snapshots::SnapshotInfo> list = snapshots::list_snapshots(data_folder());
  ASSERT_FALSE(list.empty());
  const std::string taken = list.front().name;
  // --capture adds an item on disk, so the restore has a change to undo.
  ran = run({"--capture", "After"});
  ASSERT_EQ(ran.exit_code, 0) << ran.err.toStdString();

  ran = run({"backup", "--restore", QString::fromStdString(taken)});
  EXPECT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  // The inbox file matches the bytes read right after the backup.
  EXPECT_EQ(read_file(data_file("ZorvoInbox.dat")), inbox);

  // Damaged since: refused, and the files stay.
  list = snapshots::list_snapshots(data_folder());
  const snapshots::SnapshotInfo* kept = nullptr;
  for (const auto& s : list)
    if (s.name == taken) kept = &s;
  ASSERT_NE(kept, nullptr);
  // Removing one store file from the snapshot is enough for it to be listed as damaged.
  fs::remove(kept->path + "ZorvoCtx.dat");
  ran = run({"backup", "--list"});
  EXPECT_TRUE(ran.out.contains("damaged")) << ran.out.toStdString();
  ran = run({"backup", "--restore", QString::fromStdString(taken)});
  // A damaged snapshot is refused with exit code 1, and the data files stay as they were.
  EXPECT_EQ(ran.exit_code, 1);
  EXPECT_TRUE(ran.err.contains("is damaged")) << ran.err.toStdString();
  EXPECT_EQ(read_file(data_file("ZorvoInbox.dat")), inbox);

  // The two options together are refused with exit code 2, the same code as an unknown name.
  ran = run({"backup", "--list", "--restore", "x"});
  EXPECT_EQ(ran.exit_code, 2);
}

}  // namespace
