#include <QApplication>
#include <QPlainTextEdit>

#include "support/ProgramFixture.h"
#include "ui/PageIds.h"

namespace {

class TimerTest : public ProgramFixture {
 protected:
  void SetUp() override {
    start(pages_with_stubs({kPageProcess, kPageAlarm}));
    session().clock().stop();  // the test ticks by hand
  }
  void TearDown() override { exit_program(); }

  void add_inbox_item() {
    InboxItem item;
    item.name = "call back";
    g().inbox.add_copy(&item);
  }
};

TEST_F(TimerTest, AutoSaveComesEveryIntervalCountedFromStartUp) {
  for (int interval : {1, 5}) {
    g().settings.AutoSaveInterval = interval;
    uint32_t start_tick = session().tick_count();
    std::vector<uint32_t> saves;
    add_inbox_item();
    run_seconds(3600, [&](uint32_t tick) {
      if (!g().inbox.dirty()) {
        saves.push_back(tick - start_tick);
        add_inbox_item();
      }
    });
    ASSERT_EQ(saves.size(), 3600u / (60u * interval)) << interval;
    for (std::size_t i = 0; i < saves.size(); ++i)
      EXPECT_EQ(saves[i], (i + 1) * 60u * interval) << interval;
  }
  ZorvoInboxItemMgr on_disk;
  on_disk.set_folder(data_folder());
  on_disk.reload();
  EXPECT_EQ(on_disk.count(), g().inbox.count() - 1);  // all but the item added after the last save
}

TEST_F(TimerTest, WithoutAutoSaveNothingIsSavedBeforeExit) {
  g().settings.AutoSave = false;
  add_inbox_item();
  run_seconds(3600);
  EXPECT_TRUE(g().inbox.dirty());
  EXPECT_FALSE(file_exists(data_file("ZorvoInbox.dat")));
}

TEST_F(TimerTest, TheRunningActionGainsASecondEveryTickAlsoWhileHidden) {
  Action a;
  a.name = "write";
  Action* running = g().actions.add_copy(&a);
  g().actions.set_active(running, kStatusPaused);
  g().actions.save();
  main().close();
  EXPECT_FALSE(ended());
  run_seconds(3600);
  EXPECT_EQ(running->spent_seconds, 3600);
  EXPECT_TRUE(g().actions.dirty());
  EXPECT_EQ(running->state, kStateStored);  // counting does not touch the record
}

TEST_F(TimerTest, ADueReminderBringsTheWindowBackOnTheRemindersPage) {
  Action a;
  a.name = "pay the rent";
  a.remind = 1;
  a.remind_lead = 30;
  a.remind_unit = kUnitMinutes;
  a.due = clock.moment() + 45.0 / 1440;  // reminder 15 minutes from now
  g().actions.add_copy(&a);
  click("lblPlan");
  main().close();
  const uint32_t start_tick = session().tick_count();
  uint32_t shown_at = 0;
  run_seconds(3600, [&](uint32_t tick) {
    if (!shown_at && current_page() == kPageAlarm) shown_at = tick - start_tick;
  });
  // Checked once a minute; the reminder time is 15 minutes away.
  EXPECT_EQ(shown_at, 15u * 60u);
  EXPECT_EQ(stub(kPageAlarm)->return_page(), kPageProcess);
  EXPECT_TRUE(main().isVisible());
  EXPECT_FALSE(main().isMinimized());
}

TEST_F(TimerTest, AnEditorThatRefusesKeepsTheRemindersAwayButTheWindowComesBack) {
  Action a;
  a.remind = 1;
  a.remind_lead = 1;
  a.remind_unit = kUnitMinutes;
  a.due = clock.moment();  // due at once
  g().actions.add_copy(&a);
  click("lblPlan");
  stub(kPageProcess)->refuse = true;
  main().close();
  run_seconds(60);
  EXPECT_EQ(current_page(), kPageProcess);
  EXPECT_TRUE(main().isVisible());
  EXPECT_FALSE(main().isMinimized());
  stub(kPageProcess)->refuse = false;
  run_seconds(60);  // checked again the next minute
  EXPECT_EQ(current_page(), kPageAlarm);
}

// A reminder comes due while an editor holds an empty description: the editor's box opens after
// the tick, never inside it, and every tick that comes while it is open is counted.
TEST_F(TimerTest, TheClockGoesOnWhileAPromptIsOpen) {
  Action a;
  a.name = "write";
  a.remind = 1;
  a.due = clock.moment() + 30.0 / 86400;  // due within the first minute
  Action* running = g().actions.add_copy(&a);
  g().actions.set_active(running, kStatusPaused);
  click("lblInbox");
  click(kPageInbox, "btnAdd");
  ASSERT_EQ(current_page(), kPageOneItem);
  type(kPageOneItem, "edtName", "");
  control<QPlainTextEdit>(page(kPageOneItem), "memNotes")->setPlainText("a thought");
  run_seconds(59);
  clock.advance_seconds(1);
  session().tick();  // the minute's check, which the editor will refuse
  EXPECT_TRUE(prompts.messages().empty()) << "asked inside the tick";
  prompts.answer(Prompts::Ok);
  prompts.while_open([this] { run_seconds(150); });  // two more minutes' checks meanwhile
  QApplication::processEvents();
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].text, "The stuff name field can not be empty.");
  EXPECT_EQ(running->spent_seconds, 60 + 150);
  EXPECT_EQ(current_page(), kPageOneItem);
  // Once the editor is left, the next check brings the reminders up.
  click(kPageOneItem, "btnCancel");
  run_seconds(60);
  EXPECT_EQ(current_page(), kPageAlarm);
  EXPECT_EQ(running->spent_seconds, 60 + 150 + 60);
}

}  // namespace
