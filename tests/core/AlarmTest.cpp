/*
 * Tests the reminder scheduler against an action store, a someday store and a fake clock. It
 * covers how a pass turns a record's due time and lead into a reminder time, which records it
 * skips, and when an entry is due. It covers how snooze, dismiss and dismiss_due move or switch
 * off reminders. Entries follow their records: removing or clearing a store drops them, and
 * listeners hear of each removal. It also checks the texts the reminder page shows. Times are days
 * as doubles, so a minute is 1/1440 and a second 1/86400.
 */
#include "stores/ZorvoAlarmMgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace {

constexpr double kToday = 45000.0;  // midnight
// Ten o'clock on the day after kToday: 45001 plus 10/24 of a day.
constexpr double kTomorrow10 = 45001.0 + 10.0 / 24;

// The clock starts at noon of kToday, and ids gives each record a distinct id; members are built
// in declaration order, so both stores exist before alarms, which is given them.
class AlarmTest : public ::testing::Test {
 protected:
  // Builds an action with its reminder on and adds a copy to the store; the pointer returned is
  // the stored copy, the one the scheduler writes reminder_time into.
  Action* action(int32_t lead, int32_t unit, double due, int32_t status = kStatusNotStarted) {
    Action a;
    a.id = ++ids;
    a.remind = 1;
    a.remind_lead = lead;
    a.remind_unit = unit;
    a.due = due;
    a.status = status;
    return actions.add_copy(&a);
  }
  // The same for a someday item, whose when takes the part of the due time.
  SomedayItem* someday(int32_t lead, int32_t unit, double when) {
    SomedayItem s;
    s.id = ++ids;
    s.remind = 1;
    s.remind_lead = lead;
    s.remind_unit = unit;
    s.when = when;
    return somedays.add_copy(&s);
  }
  // One full pass, actions first and then someday items; the snooze test relies on the action's
  // entry coming first.
  void collect() {
    alarms.collect_action_reminders();
    alarms.collect_someday_reminders();
  }

  FakeClock clock{kToday + 12.0 / 24};
  int32_t ids = 0;
  ZorvoActionMgr actions;
  ZorvoSomedayMgr somedays;
  ZorvoAlarmMgr alarms{actions, somedays};
};

// Two hours before tomorrow 10:00 is 08:00; the entry is not due one second earlier and is due
// exactly at its time, so due_count counts reminder times at or before now.
TEST_F(AlarmTest, TheLeadCountsBackFromTheDueTime) {
  Action* a = action(2, kUnitHours, kTomorrow10);
  collect();
  EXPECT_DOUBLE_EQ(a->reminder_time, 45001.0 + 8.0 / 24);
  ASSERT_EQ(alarms.count(), 1u);
  EXPECT_EQ(alarms.first()->action(), a);
  EXPECT_EQ(alarms.due_count(), 0u);
  clock.set(45001.0 + 8.0 / 24 - 1.0 / 86400);
  EXPECT_EQ(alarms.due_count(), 0u);
  clock.set(a->reminder_time);
  EXPECT_EQ(alarms.due_count(), 1u);
}

// A minute counts 1, an hour 60 and a day 1440; the result is int64, so INT32_MAX days times 1440
// does not overflow.
TEST_F(AlarmTest, LeadsInEveryUnit) {
  EXPECT_EQ(lead_minutes(5, kUnitMinutes), 5);
  EXPECT_EQ(lead_minutes(5, kUnitHours), 300);
  EXPECT_EQ(lead_minutes(5, kUnitDays), 7200);
  // The editors show any other unit as minutes, and so it counts.
  EXPECT_EQ(lead_minutes(5, 0), 5);
  EXPECT_EQ(lead_minutes(5, 4), 5);
  EXPECT_EQ(lead_minutes(INT32_MAX, kUnitDays), int64_t{INT32_MAX} * 1440);
}

// A pass skips records with no due time or date, completed or disabled actions, and reminders
// switched off. It also skips ones already holding a reminder_time, which it leaves at 5 rather
// than reset.
TEST_F(AlarmTest, WhatIsNeverScheduled) {
  action(10, kUnitMinutes, 0);  // no due time
  action(10, kUnitMinutes, kTomorrow10, kStatusCompleted);
  action(10, kUnitMinutes, kTomorrow10, kStatusDisabled);
  action(10, kUnitMinutes, kTomorrow10)->remind = 0;         // reminder off
  action(10, kUnitMinutes, kTomorrow10)->reminder_time = 5;  // already scheduled
  someday(1, kUnitDays, 0);                                  // no date
  someday(0, kUnitDays, 0);
  collect();
  EXPECT_EQ(alarms.count(), 0u);
  for (Action* a = actions.first(); a; a = actions.next()) {
    EXPECT_TRUE(a->reminder_time == 0 || a->reminder_time == 5) << a->id;
  }
}

// A reminder time already past is listed, not skipped, and is due at once.
TEST_F(AlarmTest, AReminderAlreadyPastIsDueInTheSamePass) {
  action(30, kUnitMinutes, kToday + 12.25 / 24);  // reminder at 11:45, now 12:00
  collect();
  EXPECT_EQ(alarms.due_count(), 1u);
}

// A lead of 0 (what a new action's reminder starts with) reminds at the moment itself, and a unit
// the editors show as minutes counts as minutes.
TEST_F(AlarmTest, ALeadOfNothingRemindsAtTheMomentItself) {
  const struct {
    int32_t lead, unit;
    double minutes_before;
  } cases[] = {{0, kUnitMinutes, 0}, {0, kUnitDays, 0}, {0, 0, 0}, {10, 0, 10}, {10, 7, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lead << " in unit " << c.unit);
    Action* a = action(c.lead, c.unit, kTomorrow10);
    SomedayItem* s = someday(c.lead, c.unit, kTomorrow10);
    collect();
    EXPECT_DOUBLE_EQ(a->reminder_time, kTomorrow10 - c.minutes_before / 1440);
    EXPECT_DOUBLE_EQ(s->reminder_time, kTomorrow10 - c.minutes_before / 1440);
    // One second before the moment neither the action nor the item is due; at the moment both are.
    clock.set(kTomorrow10 - c.minutes_before / 1440 - 1.0 / 86400);
    EXPECT_EQ(alarms.due_count(), 0u);
    clock.set(kTomorrow10 - c.minutes_before / 1440);
    EXPECT_EQ(alarms.due_count(), 2u);
    // Both stores are cleared and the clock is reset to noon, so each case starts alone.
    actions.clear();
    somedays.clear();
    clock.set(kToday + 12.0 / 24);
  }
}

// The action's reminder is 11:45, and the item's, an hour before 12:30, is 11:30, so both are due
// at noon. Snoozing the action 30 minutes from now gives 12:30. After 29:59 it is still not due;
// one more second and it is.
TEST_F(AlarmTest, SnoozeMovesTheReminderAndDismissSwitchesItOff) {
  Action* a = action(30, kUnitMinutes, kToday + 12.25 / 24);
  SomedayItem* s = someday(1, kUnitHours, kToday + 12.5 / 24);
  collect();
  ASSERT_EQ(alarms.due_count(), 2u);
  ReminderEntry* e = alarms.first();
  EXPECT_TRUE(alarms.snooze(e, 30));  // due since 11:45, now 12:00: back at 12:30
  EXPECT_DOUBLE_EQ(a->reminder_time, kToday + 12.5 / 24);
  EXPECT_EQ(alarms.count(), 2u);
  EXPECT_EQ(alarms.due_count(), 1u);
  clock.advance_seconds(29 * 60 + 59);
  EXPECT_EQ(alarms.due_count(), 1u);
  clock.advance_seconds(1);
  EXPECT_EQ(alarms.due_count(), 2u);

  ReminderEntry* second = alarms.first();
  // first() and then next() step to the second entry, the someday item's.
  second = alarms.next();
  ASSERT_EQ(second->someday(), s);
  // dismiss turns remind off as well as clearing reminder_time, so the next pass does not schedule
  // it again.
  EXPECT_TRUE(alarms.dismiss(second));
  EXPECT_EQ(s->remind, 0);
  EXPECT_EQ(s->reminder_time, 0);
  EXPECT_EQ(alarms.count(), 1u);
  collect();  // switched off: not scheduled again
  EXPECT_EQ(alarms.count(), 1u);
}

// An entry of kind 3 belongs to neither store: dismiss and snooze refuse it, as they refuse null,
// and it stays listed but is never due.
TEST_F(AlarmTest, EntriesOfAnUnknownKindAreRefused) {
  Action a;
  ReminderEntry* odd = alarms.add({3, &a});
  EXPECT_FALSE(alarms.dismiss(odd));
  EXPECT_FALSE(alarms.snooze(odd, 5));
  EXPECT_FALSE(alarms.dismiss(nullptr));
  EXPECT_FALSE(alarms.snooze(nullptr, 5));
  EXPECT_EQ(alarms.count(), 1u);
  EXPECT_EQ(alarms.due_count(), 0u);
}

// Repeated passes add no second entry for a record. Clearing reminder_time, as the editor's save
// does, makes the next pass schedule the item from its new date and replace its entry. The new
// time is tomorrow 10:00 plus one day, less an hour.
TEST_F(AlarmTest, OneEntryPerRecordAcrossPassesAndRescheduling) {
  SomedayItem* s = someday(1, kUnitHours, kTomorrow10);
  action(1, kUnitHours, kTomorrow10);
  collect();
  collect();
  EXPECT_EQ(alarms.count(), 2u);
  // The editor saves the item: its reminder is scheduled afresh, replacing the old entry.
  s->when = kTomorrow10 + 1;
  s->reminder_time = 0;
  collect();
  EXPECT_EQ(alarms.count(), 2u);
  int entries_for_s = 0;
  // Counts the entries that point at s.
  for (ReminderEntry* e = alarms.first(); e; e = alarms.next()) entries_for_s += e->record == s;
  EXPECT_EQ(entries_for_s, 1);
  EXPECT_DOUBLE_EQ(s->reminder_time, kTomorrow10 + 1 - 1.0 / 24);
}

// Snooze counts from the reminder time while it is still ahead, and from now once it is past.
TEST_F(AlarmTest, SnoozeCountsFromTheLaterOfTheReminderAndNow) {
  // With lead 0 the reminder is the due time itself. Snooze adds to the reminder time while it is
  // ahead, and to now once it is past or equal. For example, 10 ahead plus 5 gives 15, 60 ahead
  // plus 30 gives 90, and 600 past plus 5 gives 5.
  const struct {
    double reminder_minutes;  // from now (12:00)
    int32_t snooze;
    double back_minutes;  // from now
  } cases[] = {{-4, 5, 5}, {-600, 5, 5}, {-1, 1440, 1440}, {0, 5, 5}, {10, 5, 15}, {60, 30, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.reminder_minutes << " snoozed " << c.snooze);
    const double noon = kToday + 12.0 / 24;
    Action* a = action(0, kUnitMinutes, noon + c.reminder_minutes / 1440);
    collect();
    EXPECT_TRUE(alarms.snooze(alarms.first(), c.snooze));
    // EXPECT_NEAR, because minutes as fractions of a day are not exact in a double.
    EXPECT_NEAR(a->reminder_time, noon + c.back_minutes / 1440, 1e-9);
    actions.clear();
  }
}

// Completing or disabling an action after it is listed makes its entry not due; first() is still
// the completed action's entry, and is_due says no.
TEST_F(AlarmTest, ACompletedOrDisabledActionIsNotDue) {
  Action* completed = action(30, kUnitMinutes, kToday + 12.25 / 24);
  Action* disabled = action(30, kUnitMinutes, kToday + 12.25 / 24);
  action(30, kUnitMinutes, kToday + 12.25 / 24);
  collect();
  ASSERT_EQ(alarms.due_count(), 3u);
  completed->status = kStatusCompleted;
  disabled->status = kStatusDisabled;
  EXPECT_EQ(alarms.due_count(), 1u);
  EXPECT_FALSE(is_due(*alarms.first(), now()));
}

// Dismiss All switches off only what has come: a reminder for later stays scheduled.
TEST_F(AlarmTest, DismissingTheDueLeavesTheLaterScheduled) {
  // At noon, due reminds at 11:45 and later at 09:30 tomorrow. due_item reminds at 11:30, snoozed
  // moves from 11:00 to 12:10, and completed's entry is not due. So dismiss_due switches off only
  // two.
  Action* due = action(30, kUnitMinutes, kToday + 12.25 / 24);
  Action* later = action(30, kUnitMinutes, kTomorrow10);
  SomedayItem* due_item = someday(1, kUnitHours, kToday + 12.5 / 24);
  SomedayItem* snoozed = someday(0, kUnitHours, kToday + 11.0 / 24);
  Action* completed = action(30, kUnitMinutes, kToday + 12.25 / 24);
  collect();
  completed->status = kStatusCompleted;
  for (ReminderEntry* e : alarms.entries())
    if (e->record == snoozed) alarms.snooze(e, 10);  // due since 11:00, back at 12:10
  ASSERT_EQ(alarms.count(), 5u);
  std::vector<ReminderEntry*> all(alarms.entries().begin(), alarms.entries().end());
  EXPECT_EQ(alarms.dismiss_due(all), 2u);
  EXPECT_EQ(due->remind, 0);
  EXPECT_EQ(due_item->remind, 0);
  for (const auto* kept : {later, completed}) EXPECT_EQ(kept->remind, 1);
  EXPECT_EQ(snoozed->remind, 1);
  ASSERT_EQ(alarms.count(), 3u);
  // At 10:00 tomorrow, later (09:30) and snoozed (12:10 today) are due; the completed one still is
  // not.
  clock.set(kTomorrow10);
  EXPECT_EQ(alarms.due_count(), 2u);  // the later one and the snoozed one come in their time
}

// Removing one record, and then clearing each store, takes their entries with them.
TEST_F(AlarmTest, NoEntryOutlivesItsRecord) {
  Action* a = action(30, kUnitMinutes, kToday + 12.25 / 24);
  action(30, kUnitMinutes, kToday + 12.25 / 24);
  someday(30, kUnitMinutes, kToday + 12.25 / 24);
  collect();
  ASSERT_EQ(alarms.count(), 3u);
  actions.remove(a);
  EXPECT_EQ(alarms.count(), 2u);
  somedays.clear();
  ASSERT_EQ(alarms.count(), 1u);
  EXPECT_EQ(alarms.first()->kind, ReminderEntry::kAction);
  actions.clear();
  EXPECT_EQ(alarms.count(), 0u);
  EXPECT_EQ(alarms.due_count(), 0u);  // would read freed records if an entry had stayed
}

// Dismissing changes only remind and reminder_time: the stores turn dirty, but the records keep
// their state and modified time. The saved remind of 0 then survives a reload, so a new scheduler
// lists nothing.
TEST_F(AlarmTest, DismissIsSavedWithoutTouchingTheRecord) {
  TempFolder folder;
  actions.set_folder(folder.path());
  somedays.set_folder(folder.path());
  Action* a = action(30, kUnitMinutes, kToday + 12.25 / 24);
  SomedayItem* s = someday(30, kUnitMinutes, kToday + 12.25 / 24);
  // A known modified time, so any change to it would show.
  a->modified = s->modified = 44000.25;
  ASSERT_TRUE(actions.save());
  ASSERT_TRUE(somedays.save());
  collect();
  while (ReminderEntry* e = alarms.first()) ASSERT_TRUE(alarms.dismiss(e));
  EXPECT_TRUE(actions.dirty());
  EXPECT_TRUE(somedays.dirty());
  EXPECT_EQ(a->state, kStateStored);
  EXPECT_EQ(a->modified, 44000.25);
  EXPECT_EQ(s->state, kStateStored);
  EXPECT_EQ(s->modified, 44000.25);
  ASSERT_TRUE(actions.save_if_dirty());
  ASSERT_TRUE(somedays.save_if_dirty());

  // The next start does not schedule them again.
  ZorvoActionMgr actions_after;
  ZorvoSomedayMgr somedays_after;
  actions_after.set_folder(folder.path());
  somedays_after.set_folder(folder.path());
  actions_after.reload();
  somedays_after.reload();
  EXPECT_EQ(actions_after.first()->remind, 0);
  EXPECT_EQ(somedays_after.first()->remind, 0);
  ZorvoAlarmMgr alarms_after{actions_after, somedays_after};
  alarms_after.collect_action_reminders();
  alarms_after.collect_someday_reminders();
  EXPECT_EQ(alarms_after.count(), 0u);
}

// Records, while it is called, which entries the scheduler lets go, reading each one as it
// goes (it must still be whole).
struct RemovalLog {
  // Listens for Removed notices only; a notice with all set is logged as one null, and each entry
  // it names is read for its record.
  explicit RemovalLog(ZorvoAlarmMgr& alarms)
      : listening(alarms.listen([this](const ZorvoAlarmMgr::Notice& change) {
          if (change.kind != ZorvoAlarmMgr::Notice::Kind::Removed) return;
          if (change.all) gone.push_back(nullptr);
          for (const ReminderEntry* e : change.records) gone.push_back(e->record);
        })) {}
  // Declared before listening, so it is built before the subscription and destroyed after it.
  std::vector<const void*> gone;
  ZorvoAlarmMgr::Listeners::Subscription listening;
};

// Dismissing, removing from a store and rescheduling each report their removal in the order they
// happen, and snoozing reports none. Clearing the someday store names each of its entries, the
// rescheduled one last since its new entry was added last. Clearing the scheduler sends one notice
// for all.
TEST_F(AlarmTest, ListenersLearnOfEveryEntryThatGoes) {
  Action* dismissed = action(30, kUnitMinutes, kToday + 12.25 / 24);
  Action* removed = action(30, kUnitMinutes, kToday + 12.25 / 24);
  Action* snoozed = action(30, kUnitMinutes, kToday + 12.25 / 24);
  SomedayItem* rescheduled = someday(1, kUnitHours, kTomorrow10);
  SomedayItem* cleared = someday(1, kUnitHours, kTomorrow10);
  collect();
  ASSERT_EQ(alarms.count(), 5u);
  RemovalLog log(alarms);

  // first() is the dismissed action's entry here, and the snoozed action's once the first two are
  // gone.
  alarms.dismiss(alarms.first());
  actions.remove(removed);
  alarms.snooze(alarms.first(), 5);  // the entry stays: nothing goes
  rescheduled->reminder_time = 0;    // saved in its editor
  collect();
  const std::vector<const void*> one_by_one{dismissed, removed, rescheduled};
  EXPECT_EQ(log.gone, one_by_one);

  log.gone.clear();
  somedays.clear();  // each entry of the store's records, named
  const std::vector<const void*> items{cleared, rescheduled};
  EXPECT_EQ(log.gone, items);
  ASSERT_EQ(alarms.count(), 1u);
  EXPECT_EQ(alarms.first()->record, snoozed);
  log.gone.clear();
  alarms.clear();  // every entry at once
  EXPECT_EQ(log.gone, std::vector<const void*>{nullptr});
}

// due_in_text takes the due time minus now, in days. Within a minute either way it gives Now;
// otherwise days, hours and minutes truncated toward zero, with overdue for the past. Each case
// runs at three moments, so the rounding of each day fraction is tried. Example: -(90*60+59)
// seconds gives 1 hours 30 minutes overdue.
TEST_F(AlarmTest, DueInTexts) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double seconds;  // from now to the due moment
    const char* text;
  } cases[] = {
      {90 * 60, "1 hours 30 minutes"},
      {59, "Now"},
      {-59, "Now"},
      {0, "Now"},
      {-(2 * 86400 + 3 * 3600 + 4 * 60), "2 days 3 hours 4 minutes overdue"},
      {61 * 60, "1 hours 1 minutes"},  // not 60: subtracting two moments is not exact
      {60, "1 minutes"},
      {-60, "1 minutes overdue"},
      {119, "1 minutes"},                               // truncated toward zero,
      {-(90 * 60 + 59), "1 hours 30 minutes overdue"},  // in the past as well
      {3599, "59 minutes"},
      {86400, "1 days 0 hours 0 minutes"},
  };
  for (double moment : {kToday + 12.0 / 24, 46000.5, 46000.0 + 13.0 / 1440}) {
    for (const auto& c : cases) {
      const double due = moment + c.seconds / 86400;
      EXPECT_EQ(due_in_text(due - moment), c.text) << c.seconds << " at " << moment;
    }
  }
  // A someday/maybe item without a date counts back to the first day; a damaged date still
  // gives a text.
  EXPECT_EQ(due_in_text(0 - 46000.5), "46000 days 12 hours 0 minutes overdue");
  // Huge and infinite spans show as 1000000000 days, and NaN as Now.
  EXPECT_EQ(due_in_text(1e300), "1000000000 days 0 hours 0 minutes");
  EXPECT_EQ(due_in_text(-INFINITY), "1000000000 days 0 hours 0 minutes overdue");
  EXPECT_EQ(due_in_text(kNaN), "Now");
}

// details_of reads the name, due time, start time and a type text from an entry; a someday item
// has no start, and kind 3 gives a null type. start_time_text prints the start as a date and time,
// and N/A for 0, a negative time or one with no calendar date.
TEST_F(AlarmTest, WhatThePageShowsOfAnEntry) {
  Action* a = action(30, kUnitMinutes, kTomorrow10);
  a->name = "file the taxes";
  a->started = kToday + (9 + 5.0 / 60 + 7.0 / 3600) / 24;
  SomedayItem* s = someday(30, kUnitMinutes, kTomorrow10 + 1);
  s->name = "visit Iceland";
  ReminderDetails ad = details_of({ReminderEntry::kAction, a});
  EXPECT_EQ(ad.name, "file the taxes");
  EXPECT_EQ(ad.due, kTomorrow10);
  EXPECT_EQ(ad.started, a->started);
  EXPECT_STREQ(ad.type, "Action");
  ReminderDetails sd = details_of({ReminderEntry::kSomeday, s});
  EXPECT_EQ(sd.name, "visit Iceland");
  EXPECT_EQ(sd.due, kTomorrow10 + 1);
  EXPECT_EQ(sd.started, 0);
  EXPECT_STREQ(sd.type, "Someday");
  EXPECT_EQ(details_of({3, a}).type, nullptr);

  EXPECT_EQ(start_time_text(a->started), "2023/03/15 09:05:07");
  EXPECT_EQ(start_time_text(0), "N/A");
  EXPECT_EQ(start_time_text(-1), "N/A");
  EXPECT_EQ(start_time_text(1e9), "N/A");  // no calendar date
}

}  // namespace
