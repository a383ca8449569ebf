/*
 * Tests plan_sync. It compares what the last sync recorded (SyncState entries holding an etag and
 * base fields) with the local actions and the server's changes. It returns steps saying what to do
 * on the server and locally, plus the entries it leaves untouched. A table of cases runs one
 * previously synced action through each mix of unchanged, changed and deleted on either side.
 * Further tests cover new items on both sides, a task found by its identifier with no entry, and
 * entries_after, which rebuilds the entries from the steps marked done.
 */
#include "sync/SyncPlan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "stores/ZorvoActionMgr.h"

namespace {

constexpr double kDay = 46090.0;
const std::string kList = "/user/tasks/";

// Only summary and priority are set, so the cases differ by summary alone.
SyncedFields fields_named(const std::string& summary) {
  SyncedFields f;
  f.summary = summary;
  f.priority = kPriorityNormal;
  return f;
}

// One action synced before, as "Base"; each side then leaves it, changes it or deletes it.
enum class Side { Absent, Same, Changed, Gone };

// The expected outcome of one case: the step's server and local actions, and whether the sync
// entry survives.
struct PlanCase {
  const char* name;
  Side here;
  Side there;  // Absent: the server's listing does not name it (unchanged)
  SyncStep::Server server;
  SyncStep::Local local;
  bool keeps_entry;
  const char* summary_after;  // the fields both sides end with; null: none
};

class SyncPlanCaseTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(SyncPlanCaseTest, EachSideChangeGoesToTheOther) {
  const PlanCase& c = GetParam();
  SyncState state;
  state.origin = "zorvo-test";
  // The entry links action 7 to etag "e1" with base summary "Base". With Gone here, action 7 is
  // left out of the local list.
  state.entries.push_back(
      {7, "uid-7", kList + "uid-7.ics", "\"e1\"", fields_named("Base"), "BEGIN:VCALENDAR..."});
  std::vector<LocalAction> actions;
  if (c.here == Side::Same) actions.push_back({7, fields_named("Base"), kDay});
  if (c.here == Side::Changed) actions.push_back({7, fields_named("Here"), kDay});
  RemoteChanges remote;
  // A remote copy with summary "Base" stands for a new etag only. It arrives at kDay + 0.1, after
  // the local change at kDay, so in ChangedBothLaterThere the server side is the later one.
  if (c.there == Side::Same || c.there == Side::Changed)
    remote.changed.push_back({kList + "uid-7.ics", "\"e2\"", "uid-7", "BEGIN:VCALENDAR...2",
                              fields_named(c.there == Side::Same ? "Base" : "There"), kDay + 0.1});
  if (c.there == Side::Gone) remote.removed.push_back(kList + "uid-7.ics");

  SyncPlan plan = plan_sync(state, actions, remote, kList, kDay + 1);
  // Each case yields exactly one outcome for action 7, either a step or an untouched entry. No
  // step means both expected actions are None.
  ASSERT_EQ(plan.steps.size() + plan.untouched.size(), 1u);
  if (plan.steps.empty()) {
    EXPECT_EQ(c.server, SyncStep::Server::None);
    EXPECT_EQ(c.local, SyncStep::Local::None);
    return;
  }
  const SyncStep& s = plan.steps[0];
  EXPECT_EQ(s.server, c.server);
  EXPECT_EQ(s.local, c.local);
  EXPECT_EQ(s.keeps_entry, c.keeps_entry);
  if (c.summary_after) {
    EXPECT_EQ(s.fields.summary, c.summary_after);
  }
  // An update carries the etag the server last gave: "e1" from the entry when the server listed
  // nothing, "e2" when it sent a new copy.
  if (s.server == SyncStep::Server::Update) {
    EXPECT_EQ(s.if_match, c.there == Side::Absent ? "\"e1\"" : "\"e2\"");
  }
  if (s.server == SyncStep::Server::Create) {
    // A task deleted on the server but changed here is created again at its old href.
    EXPECT_EQ(s.entry.href, kList + "uid-7.ics");
  }
}

using S = SyncStep::Server;
using L = SyncStep::Local;
// DeletedHereTagOnlyThere shows that a new etag with unchanged fields is not a change, so the
// local deletion goes through. A real change on the server brings the action back instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncPlanCaseTest,
    ::testing::Values(
        PlanCase{"NothingChanged", Side::Same, Side::Absent, S::None, L::None, true, nullptr},
        PlanCase{"ChangedHere", Side::Changed, Side::Absent, S::Update, L::None, true, "Here"},
        PlanCase{"ChangedThere", Side::Same, Side::Changed, S::None, L::Change, true, "There"},
        PlanCase{"OnlyTagChangedThere", Side::Same, Side::Same, S::None, L::None, true, "Base"},
        PlanCase{"DeletedHere", Side::Gone, Side::Absent, S::Delete, L::None, false, nullptr},
        PlanCase{"DeletedThere", Side::Same, Side::Gone, S::None, L::Remove, false, nullptr},
        PlanCase{"DeletedBoth", Side::Gone, Side::Gone, S::None, L::None, false, nullptr},
        PlanCase{"DeletedHereChangedThere", Side::Gone, Side::Changed, S::None, L::Add, true,
                 "There"},
        PlanCase{"DeletedHereTagOnlyThere", Side::Gone, Side::Same, S::Delete, L::None, false,
                 nullptr},
        PlanCase{"ChangedHereDeletedThere", Side::Changed, Side::Gone, S::Create, L::None, true,
                 "Here"},
        PlanCase{"ChangedBothLaterThere", Side::Changed, Side::Changed, S::Update, L::Change, true,
                 "There"}),
    [](const auto& tested) { return tested.param.name; });

TEST(SyncPlanTest, NewOnEachSideGoesToTheOther) {
  SyncState state;
  state.origin = "zorvo-abc";
  std::vector<LocalAction> actions{{3, fields_named("Written here"), kDay}};
  RemoteChanges remote;
  remote.changed.push_back({kList + "phone.ics", "\"p1\"", "phone-uid", "BEGIN:VCALENDAR...",
                            fields_named("Typed on the phone"), kDay});
  SyncPlan plan = plan_sync(state, actions, remote, kList, kDay);
  ASSERT_EQ(plan.steps.size(), 2u);
  EXPECT_EQ(plan.steps[0].server, S::Create);
  // A new local action's uid is built from the state's origin and the action id, and its href is
  // that uid plus ".ics" under the list.
  EXPECT_EQ(plan.steps[0].entry.uid, "zorvo-abc-action-3");
  EXPECT_EQ(plan.steps[0].entry.href, kList + "zorvo-abc-action-3.ics");
  EXPECT_EQ(plan.steps[1].local, L::Add);
  EXPECT_EQ(plan.steps[1].fields.summary, "Typed on the phone");
  // Each direction gets one step: the local action goes up, and the phone's task comes down.
  EXPECT_EQ(plan.to_server(), 1);
  EXPECT_EQ(plan.to_here(), 1);
}

// A sync sent the action's task and was cut short before it noted it: the next one finds the
// task by its identifier and takes it as the action's, rather than making a second task and
// bringing the first in as a second action.
TEST(SyncPlanTest, TaskSentByAnInterruptedSyncIsTakenBackNotDuplicated) {
  SyncState state;
  state.origin = "zorvo-abc";
  std::vector<LocalAction> actions{{3, fields_named("Written here"), kDay}};
  RemoteChanges remote;
  remote.changed.push_back({kList + "zorvo-abc-action-3.ics", "\"x\"", "zorvo-abc-action-3",
                            "BEGIN:VCALENDAR...", fields_named("Written here"), kDay});
  SyncPlan plan = plan_sync(state, actions, remote, kList, kDay);
  ASSERT_EQ(plan.steps.size(), 1u);
  EXPECT_EQ(plan.steps[0].server, S::None);
  EXPECT_EQ(plan.steps[0].local, L::None);
  // The step takes the server's etag "x", so a later update matches the copy already on the
  // server.
  EXPECT_EQ(plan.steps[0].entry.etag, "\"x\"");

  // Marking the step done makes entries_after keep it, which links action 3 to the found task.
  plan.steps[0].done = true;
  const std::vector<SyncEntry> after = entries_after(std::move(plan));
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].action_id, 3);
}

// The same task found with nothing known of it (the sync's file lost) after both sides
// changed: what differs is merged, the later change winning and the other kept in the notes.
TEST(SyncPlanTest, ATaskFoundByItsIdentifierMergesWithTheAction) {
  SyncState state;
  state.origin = "zorvo-abc";
  SyncedFields here = fields_named("Buy tiles");
  here.notes = "blue ones";
  SyncedFields there = fields_named("Buy tiles for the bathroom");
  there.priority = kPriorityHigh;
  std::vector<LocalAction> actions{{3, here, kDay}};
  RemoteChanges remote;
  remote.changed.push_back({kList + "zorvo-abc-action-3.ics", "\"x\"", "zorvo-abc-action-3",
                            "BEGIN:VCALENDAR...", there, kDay + 1});
  // The remote copy is later (kDay + 1 against kDay), so its summary wins and the local summary
  // goes into the notes. The update carries the found task's etag "x".
  SyncPlan plan = plan_sync(state, actions, remote, kList, kDay + 2);
  ASSERT_EQ(plan.steps.size(), 1u);
  const SyncStep& step = plan.steps[0];
  EXPECT_EQ(step.fields.summary, "Buy tiles for the bathroom");
  EXPECT_EQ(step.fields.priority, kPriorityHigh);
  EXPECT_EQ(step.fields.notes.rfind("blue ones\n[Sync conflict ", 0), 0u) << step.fields.notes;
  EXPECT_NE(step.fields.notes.find("Description on this computer: Buy tiles"), std::string::npos);
  ASSERT_EQ(step.conflicts.size(), 1u);
  EXPECT_EQ(step.conflicts[0], SyncedField::Summary);
  EXPECT_EQ(step.local, L::Change);
  EXPECT_EQ(step.server, S::Update);
  EXPECT_EQ(step.if_match, "\"x\"");
}

TEST(SyncPlanTest, StepsNotDoneKeepTheirOldEntry) {
  SyncState state;
  state.entries.push_back({7, "u7", kList + "u7.ics", "\"e1\"", fields_named("Base"), {}});
  state.entries.push_back({8, "u8", kList + "u8.ics", "\"e1\"", fields_named("Base"), {}});
  state.entries.push_back({9, "u9", kList + "u9.ics", "\"e1\"", fields_named("Base"), {}});
  std::vector<LocalAction> actions{{7, fields_named("Here"), kDay},
                                   {9, fields_named("Base"), kDay}};
  SyncPlan plan = plan_sync(state, actions, {}, kList, kDay);
  ASSERT_EQ(plan.steps.size(), 2u);  // 7 is sent, 8 deleted; 9 stays as it is
  plan.steps[0].entry.etag = "\"e2\"";
  plan.steps[0].done = true;  // the update went through; the deletion did not
  // entries_after lists the untouched entry first, then the steps in order. A done step takes its
  // new etag and uses its fields as the base, while a step not done keeps its old entry with etag
  // "e1".
  const std::vector<SyncEntry> after = entries_after(std::move(plan));
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].action_id, 9);
  EXPECT_EQ(after[1].etag, "\"e2\"");
  EXPECT_EQ(after[1].base.summary, "Here");
  EXPECT_EQ(after[2].action_id, 8);
  EXPECT_EQ(after[2].etag, "\"e1\"");
}

}  // namespace
