/*
 * Tests merge_fields, which combines a base copy of an action's synced fields with a local and a
 * remote copy. Each copy comes with its change time, and the current time is passed in to stamp
 * conflict notes. A field changed on one side only takes that side's value, and a field changed
 * alike on both sides is no conflict. A field changed differently on both sides goes to the later
 * change, is listed in conflicts, and the losing text goes into the notes. The file also checks
 * that same_field compares times to the second and how action statuses map to sync progress.
 */
#include "sync/FieldMerge.h"

#include <gtest/gtest.h>

#include <string>

#include "common/misc/CxDateTime.h"
#include "stores/ZorvoActionMgr.h"

namespace {

constexpr double kMonday = 46090.0;  // a day of 2026, at midnight
constexpr double kNow = kMonday + 0.5;

SyncedFields base_fields() {
  SyncedFields f;
  f.summary = "Call the plumber";
  f.notes = "about the tap";
  f.due = kMonday + 3;
  f.priority = kPriorityNormal;
  f.context = "@Calls";
  return f;
}

TEST(SyncMergeTest, EachSideChangingOtherFieldsMerges) {
  const SyncedFields base = base_fields();
  SyncedFields local = base;
  local.summary = "Call the plumber today";
  local.priority = kPriorityHigh;
  SyncedFields remote = base;
  remote.due = kMonday + 5;
  remote.context = "@Phone";

  // The local change is at +0.1 and the remote one at +0.2. Each field changed on one side only,
  // so the times decide nothing here.
  const MergedFields m = merge_fields(base, local, kMonday + 0.1, remote, kMonday + 0.2, kNow);
  EXPECT_TRUE(m.conflicts.empty());
  EXPECT_EQ(m.fields.summary, "Call the plumber today");
  EXPECT_EQ(m.fields.priority, kPriorityHigh);
  EXPECT_EQ(m.fields.due, kMonday + 5);
  EXPECT_EQ(m.fields.context, "@Phone");
  EXPECT_EQ(m.fields.notes, "about the tap");
}

TEST(SyncMergeTest, OneSideOnlyTakesThatSide) {
  const SyncedFields base = base_fields();
  SyncedFields remote = base;
  remote.progress = SyncedFields::Progress::Completed;
  remote.completed = kMonday + 0.3;
  // Swapping which side made the one-sided change gives the same merged fields.
  EXPECT_TRUE(same_fields(merge_fields(base, base, kMonday, remote, kMonday, kNow).fields, remote));
  EXPECT_TRUE(same_fields(merge_fields(base, remote, kMonday, base, kMonday, kNow).fields, remote));
}

TEST(SyncMergeTest, BothChangingOneFieldAlikeIsNoConflict) {
  const SyncedFields base = base_fields();
  SyncedFields both = base;
  both.percent = 50;
  const MergedFields m = merge_fields(base, both, kMonday, both, kMonday + 0.2, kNow);
  EXPECT_TRUE(m.conflicts.empty());
  EXPECT_TRUE(same_fields(m.fields, both));
}

struct SameFieldCase {
  const char* name;
  bool local_later;
  const char* kept_summary;
  const char* note_line;
};

class SyncConflictTest : public ::testing::TestWithParam<SameFieldCase> {};

// Both sides changed the description: the later one wins, the other is kept, marked, in the
// notes, which both sides then get.
TEST_P(SyncConflictTest, LaterChangeWinsAndTheOtherIsKeptInTheNotes) {
  const SameFieldCase& c = GetParam();
  const SyncedFields base = base_fields();
  SyncedFields local = base;
  local.summary = "Call Sam the plumber";
  SyncedFields remote = base;
  remote.summary = "Email the plumber";
  const double early = kMonday + 0.1;
  const double late = kMonday + 0.2;
  // local_later decides which side gets the later time. The expected note line names the losing
  // side and its text, placed after the base notes and a stamp built from kNow.
  const MergedFields m = merge_fields(base, local, c.local_later ? late : early, remote,
                                      c.local_later ? early : late, kNow);
  ASSERT_EQ(m.conflicts.size(), 1u);
  EXPECT_EQ(m.conflicts[0], SyncedField::Summary);
  EXPECT_EQ(m.fields.summary, c.kept_summary);
  EXPECT_EQ(m.fields.notes, std::string("about the tap\n[Sync conflict ") + format_date_time(kNow) +
                                "] " + c.note_line);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, SyncConflictTest,
    ::testing::Values(SameFieldCase{"LocalLater", true, "Call Sam the plumber",
                                    "Description on the server: Email the plumber"},
                      SameFieldCase{"RemoteLater", false, "Email the plumber",
                                    "Description on this computer: Call Sam the plumber"}),
    [](const auto& tested) { return tested.param.name; });

TEST(SyncMergeTest, NotesChangedOnBothSidesKeepBothTexts) {
  const SyncedFields base = base_fields();
  SyncedFields local = base;
  local.notes = "ask about the boiler too";
  SyncedFields remote = base;
  remote.notes = "he called back";
  // The remote change is later, so its notes come first. The local text follows under a marked
  // line, so neither text is lost.
  const MergedFields m = merge_fields(base, local, kMonday + 0.1, remote, kMonday + 0.2, kNow);
  EXPECT_EQ(m.fields.notes, "he called back\n[Sync conflict " + format_date_time(kNow) +
                                "] Notes on this computer:\nask about the boiler too");
}

TEST(SyncMergeTest, TimesCountToTheSecondAndRunningEqualsInProcess) {
  SyncedFields a = base_fields();
  SyncedFields b = a;
  b.due += 0.2 / 86400;  // a fifth of a second: the same second on the server
  EXPECT_TRUE(same_field(SyncedField::Due, a, b));
  // Running and Paused give the same progress value, so the sync cannot tell them apart.
  EXPECT_EQ(progress_of_status(kStatusRunning), progress_of_status(kStatusPaused));
  EXPECT_EQ(progress_of_status(kStatusStopped), SyncedFields::Progress::InProcess);
  EXPECT_EQ(status_of_progress(SyncedFields::Progress::Cancelled), kStatusDisabled);
  a.remind = 0;
  a.remind_lead = 5;
  b.remind = 0;
  b.remind_lead = 10;
  EXPECT_TRUE(same_field(SyncedField::Reminder, a, b)) << "a lead without a reminder is not one";
}

}  // namespace
