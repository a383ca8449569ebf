// The time ledger as the program keeps it: stretches counted by the clock, closed at the exit,
// read again at the next start, and the actions' spent times in agreement with them throughout.

#include <QComboBox>

#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"
#include "stores/ZorvoLedgerMgr.h"
#include "support/ProgramFixture.h"
#include "ui/PageIds.h"

namespace {

// Fixes the UTC offset and stops the program's clock once started, so time moves only by
// run_seconds and every stretch start carries the same offset; then adds the two actions the tests
// run.
class LedgerSessionTest : public ProgramFixture {
 protected:
  void SetUp() override {
    // Set before start, so the ledger and the actions see the offset from the first moment.
    set_utc_offset_for_testing(kOffset);
    start();
    session().clock().stop();  // the test ticks by hand
    write = add_action("Write the report");
    call = add_action("Call the plumber");
  }
  void TearDown() override {
    if (program && !ended()) exit_program();
    // Cleared so the offset does not reach tests that run later.
    set_utc_offset_for_testing(std::nullopt);
  }

  // Stores a new action the way an editor does, through an EditedRecord and the session, with a
  // change that sets nothing, and returns the record the store keeps.
  const Action* add_action(const char* name) {
    auto a = session().create<Action>();
    a->name = name;
    EditedRecord<ZorvoActionMgr> edit(g().actions);
    edit.edit(std::move(a));
    return session().store_edit(edit, [](Action&) {});
  }
  // The moment the fake clock shows now, as the ledger keeps it.
  CxZonedTime moment() const { return now_zoned(); }
  // What the files hold: the ledger, and the spent time of every action.
  struct OnDisk {
    std::vector<Stretch> stretches;
    std::map<int32_t, int32_t> spent;
  };
  // Reads the files with fresh managers of its own, apart from the running program's stores, so it
  // sees only what was saved.
  OnDisk on_disk() const {
    OnDisk d;
    ZorvoLedgerMgr ledger;
    ledger.set_folder(data_folder());
    ledger.load();
    d.stretches.assign(ledger.stretches().begin(), ledger.stretches().end());
    ZorvoActionMgr actions;
    actions.set_folder(data_folder());
    actions.load();
    for (const Action* a : actions.records()) d.spent[a->id] = a->spent_seconds;
    return d;
  }
  // For every action, the seconds the ledger counts for it must equal its spent_seconds.
  void expect_agreement() {
    for (const Action* a : g().actions.records())
      EXPECT_EQ(session().ledger().counted_seconds(a->id), a->spent_seconds) << a->name.view();
  }

  // Five hours west of UTC: -18000 seconds.
  static constexpr int32_t kOffset = -5 * 3600;
  const Action* write = nullptr;
  const Action* call = nullptr;
};

TEST_F(LedgerSessionTest, TheClockKeepsAStretchOfEachRunAndTheExitClosesIt) {
  // The first stretch starts here, before the action begins to run.
  const CxZonedTime began = moment();
  session().start_or_pause(*write);
  run_seconds(90);
  session().start_or_pause(*write);  // pause
  run_seconds(10);
  session().start_or_pause(*call);
  run_seconds(30);
  const CxZonedTime switched = moment();
  session().start_or_pause(*write);  // call pauses, write runs again
  run_seconds(20);
  expect_agreement();
  // The exit closes the running stretch of write, so the file holds three closed stretches: 90 s
  // of write, 30 s of call, 20 s of write.
  exit_program();

  const OnDisk d = on_disk();
  ASSERT_EQ(d.stretches.size(), 3u);
  EXPECT_EQ(d.stretches[0].start, began);
  EXPECT_EQ(d.stretches[0].seconds, 90);
  EXPECT_EQ(d.stretches[0].start.offset, kOffset);
  EXPECT_EQ(d.stretches[1].action_id, call->id);
  EXPECT_EQ(d.stretches[2].start, switched);
  EXPECT_EQ(d.stretches[2].end.utc - d.stretches[2].start.utc, 20);
  for (const Stretch& s : d.stretches) EXPECT_FALSE(s.open());
  // 90 + 20 = 110 seconds for write, 30 for call.
  EXPECT_EQ(d.spent.at(write->id), 110);
  EXPECT_EQ(d.spent.at(call->id), 30);

  // The next start goes on with the action that ran, in a stretch of its own.
  const int32_t write_id = write->id;
  // write was running at the exit, so it runs again: a fourth, open stretch, and 110 + 5 = 115
  // seconds.
  start();
  session().clock().stop();
  run_seconds(5);
  const auto& ledger = session().ledger();
  ASSERT_EQ(ledger.stretches().size(), 4u);
  EXPECT_TRUE(ledger.stretches()[3].open());
  EXPECT_EQ(ledger.counted_seconds(write_id), 115);
  expect_agreement();
}

// Stopping write in the editor sets its time to 0 and ends its counting: after 5 more seconds it
// still has its one stretch.
TEST_F(LedgerSessionTest, StoppedInTheEditorClearsTheTimeAndTheStretchesStopCounting) {
  session().start_or_pause(*write);
  run_seconds(40);
  main().open_editor(kPageOneAction, write, kPageActions);
  auto* status = control<QComboBox>(page(kPageOneAction), "cbStatus");
  status->setCurrentIndex(status->findText("Stopped"));
  click(kPageOneAction, "btnSave");
  run_seconds(5);
  EXPECT_EQ(write->spent_seconds, 0);
  EXPECT_EQ(session().ledger().of_action(write->id).size(), 1u);
  expect_agreement();
  const int32_t id = write->id;
  exit_program();
  EXPECT_EQ(on_disk().spent.at(id), 0);
  start();
  session().clock().stop();
  expect_agreement();
}

// Every stretch edit goes through the session, which sets the action's spent time at once.
TEST_F(LedgerSessionTest, EditsOfStretchesSetTheActionsTimeAndShowAtOnce) {
  const CxZonedTime t = moment();
  using P = ZorvoLedgerMgr::Problem;
  // From an hour before now to half an hour before: 1800 seconds.
  EXPECT_EQ(session().add_stretch(*write, {t.utc - 3600, kOffset}, {t.utc - 1800, kOffset}),
            P::None);
  EXPECT_EQ(write->spent_seconds, 1800);
  const int32_t id = session().ledger().of_action(write->id).front()->id;
  // The split cuts the stretch at 3000 s before now into 600 + 1200, still 1800 in all.
  EXPECT_EQ(session().split_stretch(id, {t.utc - 3000, kOffset}), P::None);
  EXPECT_EQ(write->spent_seconds, 1800);
  // The first piece becomes 3300 to 3000 s before now, 300 seconds; with the 1200 of the other
  // piece, 1500.
  EXPECT_EQ(session().change_stretch(id, {t.utc - 3300, kOffset}, {t.utc - 3000, kOffset}),
            P::None);
  EXPECT_EQ(write->spent_seconds, 1500);
  // Removing that 300-second piece leaves 1200; a second removal of the same id finds nothing.
  EXPECT_EQ(session().remove_stretch(id), P::None);
  EXPECT_EQ(write->spent_seconds, 1200);
  EXPECT_EQ(session().remove_stretch(id), P::NoSuchStretch);
  expect_agreement();
  const int32_t write_id = write->id;
  // Exits without the questions; the spent time on disk is still 1200.
  main().exit_without_questions();
  EXPECT_EQ(on_disk().spent.at(write_id), 1200);
}

// Ran 600 s; the user left 500 s ago and came back 100 s ago. The pause takes off the 500 s since
// leaving, not only the 400 s away, leaving 100.
TEST_F(LedgerSessionTest, AwayTimeIsTakenOffAndPauseStopsTheAction) {
  session().start_or_pause(*write);
  run_seconds(600);
  const CxZonedTime left{moment().utc - 500, kOffset};
  const CxZonedTime back{moment().utc - 100, kOffset};
  // Pausing takes off everything since the user left.
  EXPECT_EQ(session().take_off_away_time(left, back, true), 500);
  EXPECT_EQ(write->status, kStatusPaused);
  EXPECT_EQ(write->spent_seconds, 100);
  expect_agreement();
}

// 30 s counted and saved, then a snapshot; 50 s more are dropped by the restore, which gives back
// 30 with no open stretch.
TEST_F(LedgerSessionTest, ARestoreClosesTheStretchAndTheRestoredLedgerIsSettled) {
  session().start_or_pause(*write);
  run_seconds(30);
  // A save writes the running stretch as it stands, before the action that holds its time.
  ASSERT_TRUE(session().save_stores().empty());
  EXPECT_EQ(on_disk().stretches.back().seconds, 30);
  clock.advance_seconds(1);
  ASSERT_EQ(session().take_snapshot().outcome, snapshots::Outcome::Done);
  const std::string name = session().list_snapshots().front().name;
  run_seconds(50);
  const int32_t id = write->id;
  ASSERT_EQ(session().restore(name).outcome, snapshots::Outcome::Done);
  const Action* restored = g().actions.find(id);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->spent_seconds, 30);
  EXPECT_EQ(session().ledger().open_stretch(), nullptr);
  expect_agreement();
  // After the restore the clock counts on: 30 + 3 = 33, and the ledger agrees.
  run_seconds(3);
  EXPECT_EQ(restored->spent_seconds, 33);
  expect_agreement();
}

}  // namespace
