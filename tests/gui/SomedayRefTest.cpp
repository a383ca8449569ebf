/*
 * GUI tests of the Someday list and its one-item editor, and of the Reference list and its editor,
 * all run against a started program. The fixture puts items straight into the store, then reaches
 * the editor the way a user would: it shows the list, selects a row and presses the Properties
 * button. Each test then reads the editor's controls, changes some of them, saves, and checks the
 * stored record, the reminder list or the list's cells. ReferenceTest reuses the same fixture
 * unchanged.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>

#include "support/ProgramFixture.h"
#include "ui/PageIds.h"

namespace {

class SomedayTest : public ExitingProgramFixture {
 protected:
  void SetUp() override { start(); }
  template <class W>
  W* field(const char* name) {
    return control<W>(page(kPageOneSomeday), name);
  }
  // Stores a copy of a fresh item and returns the stored copy, so a test that changes fields
  // afterwards changes what the list and the editor will show.
  SomedayItem* add(const char* name, double when) {
    SomedayItem s;
    s.name = name;
    s.when = when;
    return g().someday.add_copy(&s);
  }
  // A failing ASSERT here only leaves this helper; the calling test goes on and fails at its next
  // check.
  void open(int row) {
    main().show_page(kPageSomeday, true);
    select(kPageSomeday, row);
    click(kPageSomeday, "btnProp");
    ASSERT_EQ(current_page(), kPageOneSomeday);
  }
};

// 14.5 / 24 turns 14 hours 30 minutes into a fraction of a day, added to the whole day number.
constexpr double kMay1At1430 = 45413.0 + 14.5 / 24;  // 2024-05-01 14:30

// The fixture's day is 2025-12-09, day number 46000. A new item takes that day at time 00:00, so
// the stored value is exactly 46000.0, and the list shows it month first.
TEST_F(SomedayTest, ANewItemComesUpTodayAtMidnight) {
  main().show_page(kPageSomeday, true);
  click(kPageSomeday, "btnAdd");
  EXPECT_EQ(field<QDateEdit>("pkDate")->date(), QDate(2025, 12, 9));
  EXPECT_EQ(field<QTimeEdit>("pkTime")->time(), QTime(0, 0));
  EXPECT_FALSE(field<QCheckBox>("cbRemind")->isChecked());
  EXPECT_FALSE(field<QSpinBox>("edtAlarmInterval")->isEnabled());
  EXPECT_EQ(field<QComboBox>("cbAlarmUnit")->currentText(), "Minutes");
  EXPECT_EQ(control<QLabel>(page(kPageOneSomeday), "lblCreateTime")->text(),
            control<QLabel>(page(kPageOneSomeday), "lblUpdateTime")->text());
  type(kPageOneSomeday, "edtName", "Learn the cello");
  click(kPageOneSomeday, "btnSave");
  ASSERT_EQ(g().someday.count(), 1u);
  EXPECT_EQ(g().someday.first()->when, 46000.0);
  EXPECT_EQ(cell(kPageSomeday, 0, 2), "12/09/2025 00:00:00");
}

TEST_F(SomedayTest, DateAndTimeAreEditedApart) {
  add("trip", kMay1At1430);
  open(0);
  EXPECT_EQ(field<QDateEdit>("pkDate")->date(), QDate(2024, 5, 1));
  EXPECT_EQ(field<QTimeEdit>("pkTime")->time(), QTime(14, 30));
  // Only the date changes, from May 1 to May 3, so the 14:30 is kept and the stored value grows by
  // exactly 2.
  field<QDateEdit>("pkDate")->setDate(QDate(2024, 5, 3));
  click(kPageOneSomeday, "btnSave");
  EXPECT_DOUBLE_EQ(g().someday.first()->when, kMay1At1430 + 2);
}

TEST_F(SomedayTest, TheReminderIsStoredWhetherOrNotItIsTicked) {
  SomedayItem* item = add("concert", kMay1At1430);
  item->remind = 1;
  item->remind_lead = 3;
  item->remind_unit = kUnitHours;
  item->spare_a = 9;
  item->spare_b = "old";
  open(0);
  EXPECT_TRUE(field<QCheckBox>("cbRemind")->isChecked());
  EXPECT_TRUE(field<QSpinBox>("edtAlarmInterval")->isEnabled());
  EXPECT_EQ(field<QSpinBox>("edtAlarmInterval")->value(), 3);
  EXPECT_EQ(field<QComboBox>("cbAlarmUnit")->currentText(), "Hours");
  // Unticking disables the lead and unit fields, yet setValue and setCurrentIndex still change
  // them. The save stores both, with unit index 2 stored as kUnitDays, and clears the two spare
  // fields.
  field<QCheckBox>("cbRemind")->click();
  EXPECT_FALSE(field<QSpinBox>("edtAlarmInterval")->isEnabled());
  EXPECT_FALSE(field<QComboBox>("cbAlarmUnit")->isEnabled());
  field<QSpinBox>("edtAlarmInterval")->setValue(2);
  field<QComboBox>("cbAlarmUnit")->setCurrentIndex(2);
  click(kPageOneSomeday, "btnSave");
  EXPECT_EQ(item->remind, 0);
  EXPECT_EQ(item->remind_lead, 2);
  EXPECT_EQ(item->remind_unit, kUnitDays);
  EXPECT_EQ(item->spare_a, 0);
  EXPECT_TRUE(item->spare_b.empty());
}

TEST_F(SomedayTest, SavingReschedulesTheReminderWithOneEntry) {
  SomedayItem* item = add("dentist", 46001.5);
  item->remind = 1;
  item->remind_lead = 1;
  item->remind_unit = kUnitDays;
  g().alarms.collect_someday_reminders();
  ASSERT_EQ(g().alarms.count(), 1u);
  g().alarms.snooze(g().alarms.first(), 60);
  open(0);
  // 2025-12-20 is 11 days after day 46000 and keeps the 12:00 of 46001.5, so the item moves to
  // 46011.5 and its reminder, one day ahead, to 46010.5. A count of 1 after collecting again shows
  // the snoozed entry was replaced, not joined by a second one.
  field<QDateEdit>("pkDate")->setDate(QDate(2025, 12, 20));
  click(kPageOneSomeday, "btnSave");
  EXPECT_EQ(item->reminder_time, 0);  // scheduled afresh at the next pass
  g().alarms.collect_someday_reminders();
  ASSERT_EQ(g().alarms.count(), 1u);
  EXPECT_DOUBLE_EQ(item->reminder_time, 46011.5 - 1);
  // Deleting the item takes its reminder with it.
  main().show_page(kPageSomeday, true);
  tick(kPageSomeday, 0);
  prompts.answer(Prompts::Yes);
  click(kPageSomeday, "btnDelete");
  EXPECT_EQ(g().alarms.count(), 0u);
}

TEST_F(SomedayTest, AContextThatIsGoneShowsAnEmptyCell) {
  add("a", 46000)->context_id = 4;    // "@Calls", one of the default contexts
  add("b", 46000)->context_id = 999;  // no such context
  main().show_page(kPageSomeday, true);
  EXPECT_EQ(cell(kPageSomeday, 0, 1), "@Calls");
  EXPECT_EQ(cell(kPageSomeday, 1, 1), "");
}

using ReferenceTest = SomedayTest;

// Unlike the Someday editor, saving a reference keeps spare_a and the context. The new-item
// editor's times come from the fixture's clock, which stands at noon.
TEST_F(ReferenceTest, TheListShowsTheContextAndTheEditorTheTimes) {
  RefItem r;
  r.name = "warranty";
  r.context_id = 7;  // "@Office"
  r.spare_a = "kept as it was";
  g().refs.add_copy(&r);
  r.context_id = 404;
  g().refs.add_copy(&r);
  main().show_page(kPageRef, true);
  EXPECT_EQ(cell(kPageRef, 0, 1), "@Office");
  EXPECT_EQ(cell(kPageRef, 1, 1), "");
  click(kPageRef, "btnAdd");
  const QString created = control<QLabel>(page(kPageOneRef), "lblCreateTime")->text();
  EXPECT_EQ(created, "12/09/2025 12:00:00");
  EXPECT_EQ(control<QLabel>(page(kPageOneRef), "lblUpdateTime")->text(), created);
  click(kPageOneRef, "btnCancel");
  select(kPageRef, 0);
  click(kPageRef, "btnProp");
  type(kPageOneRef, "edtName", "warranty of the washer");
  click(kPageOneRef, "btnSave");
  EXPECT_EQ(g().refs.first()->spare_a, "kept as it was");
  EXPECT_EQ(g().refs.first()->context_id, 7);
}

}  // namespace
