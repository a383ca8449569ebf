/*
 * Tests the inbox-processing helpers against a fixture holding an inbox store that saves into a
 * temporary folder, a fake clock, and empty action, project, someday/maybe and reference stores.
 * The cases check how an item's fields map to an outcome, and how committing a decision or giving
 * an answer changes its status, links, modified stamp and the store's dirty flag. They also check
 * how linked records are found again, or handed to an editor as new ones. The looped tests remove
 * each item after its case, so the inbox holds one item at a time.
 */
#include "stores/InboxProcessing.h"

#include <gtest/gtest.h>

#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace {

class InboxProcessingTest : public ::testing::Test {
 protected:
  // Stores a copy of a local item with the given id, marked actionable, and returns the store's
  // copy; tests must change that pointer, not the local.
  InboxItem* item(int32_t id) {
    InboxItem i;
    i.id = id;
    i.actionable = 1;
    return inbox.add_copy(&i);
  }
  // Adds to any of the four record stores a record that points back to an inbox item through
  // source_item_id, in call order, which the "first in store order" check relies on.
  template <class Store>
  typename Store::Record* record(Store& store, int32_t id, int32_t source_item_id) {
    typename Store::Record r;
    r.id = id;
    r.source_item_id = source_item_id;
    return store.add_copy(&r);
  }

  // Only the inbox is given a folder, since only the inbox is saved in these tests.
  void SetUp() override { inbox.set_folder(dir.path()); }

  TempFolder dir;
  // The clock is what commit_decision stamps into modified; tests advance it before a change, so a
  // stamp left from the save would not match.
  FakeClock clock{45000.5};
  ZorvoInboxItemMgr inbox;
  ZorvoActionMgr actions;
  ZorvoProjectMgr projects;
  ZorvoSomedayMgr someday;
  ZorvoRefMgr refs;
};

TEST_F(InboxProcessingTest, TheOutcomeAnItemRecords) {
  // Not actionable and linked to nothing is the trash only when the user chose the trash: an
  // item sent to the someday/maybe list whose record was never made is undecided, not trashed.
  const struct {
    // Row {7, 2, ...} shows that any nonzero actionable counts as actionable, while only
    // is_project 1 makes a project; row {0, 1, 4, 5, 0} shows that a someday link outranks a
    // reference link.
    int32_t actionable, is_project, someday_id, reference_id, trashed;
    // not_actionable_outcome reads only the link and trash fields: in the first two rows an
    // actionable item still yields Undecided or Someday.
    Outcome outcome, not_actionable;
  } cases[] = {
      {1, 0, 0, 0, 0, Outcome::NextAction, Outcome::Undecided},
      {1, 1, 4, 0, 0, Outcome::Project, Outcome::Someday},
      {7, 2, 0, 0, 0, Outcome::NextAction, Outcome::Undecided},
      {0, 1, 4, 5, 0, Outcome::Someday, Outcome::Someday},
      {0, 0, 0, 5, 0, Outcome::Reference, Outcome::Reference},
      {0, 0, 0, 0, 1, Outcome::Trash, Outcome::Trash},
      {0, 0, 0, 0, 0, Outcome::Undecided, Outcome::Undecided},
  };
  for (const auto& c : cases) {
    InboxItem i;
    i.actionable = c.actionable;
    i.is_project = c.is_project;
    i.someday_id = c.someday_id;
    i.reference_id = c.reference_id;
    i.trashed = c.trashed;
    // The five values are streamed with no separator, so the first row is traced as "10000".
    SCOPED_TRACE(testing::Message()
                 << c.actionable << c.is_project << c.someday_id << c.reference_id << c.trashed);
    EXPECT_EQ(recorded_outcome(i), c.outcome);
    EXPECT_EQ(not_actionable_outcome(i), c.not_actionable);
  }
}

TEST_F(InboxProcessingTest, CommittingADecision) {
  const struct {
    const char* what;
    // Going by the case labels: whether the item is actionable, the chosen outcome, and the done
    // box.
    ProcessDecision decision;
    // Actionable rows keep both links and ignore the Trash outcome; trash clears both links and
    // forces kProcessed; someday/maybe keeps only the someday link; reference keeps only the
    // reference link.
    int32_t process_status, trashed, someday_id, reference_id;
  } cases[] = {
      {"actionable, looked at", {true, Outcome::Trash, false}, kProcessing, 0, 4, 5},
      {"actionable, done", {true, Outcome::Trash, true}, kProcessed, 0, 4, 5},
      {"trash, whatever the box says", {false, Outcome::Trash, false}, kProcessed, 1, 0, 0},
      {"someday/maybe", {false, Outcome::Someday, false}, kProcessing, 0, 4, 0},
      {"someday/maybe, done", {false, Outcome::Someday, true}, kProcessed, 0, 4, 0},
      {"reference", {false, Outcome::Reference, true}, kProcessed, 0, 0, 5},
      {"no option chosen keeps the links",
       {false, Outcome::Undecided, false},
       kProcessing,
       0,
       4,
       5},
  };
  for (const auto& c : cases) {
    // Each case starts from a saved item linked to both 4 and 5, so any change of state, links or
    // dirty flag comes from commit_decision alone.
    InboxItem* i = item(1);
    i->trashed = 0;
    i->someday_id = 4;
    i->reference_id = 5;
    ASSERT_TRUE(inbox.save());
    // Sixty seconds on, modified can equal clock.moment() only if the commit stamped it anew.
    clock.advance_seconds(60);
    commit_decision(inbox, *i, c.decision);
    EXPECT_EQ(i->process_status, c.process_status) << c.what;
    EXPECT_EQ(i->trashed, c.trashed) << c.what;
    EXPECT_EQ(i->someday_id, c.someday_id) << c.what;
    EXPECT_EQ(i->reference_id, c.reference_id) << c.what;
    EXPECT_EQ(i->state, kStateChanged) << c.what;
    EXPECT_EQ(i->modified, clock.moment()) << c.what;
    EXPECT_TRUE(inbox.dirty()) << c.what;
    // item(1) reuses id 1 in every case, so the previous item is removed first.
    inbox.remove(i);
  }
}

// An answer the page keeps in the item at once marks it changed, so that any save keeps it; the
// same answer again changes nothing.
TEST_F(InboxProcessingTest, AnswersMarkTheItemChangedWhenTheyChangeIt) {
  const struct {
    const char* what;
    void (*answer)(ZorvoInboxItemMgr&, InboxItem&);
    // Whether the answer should leave the item changed and the store dirty; answering actionable
    // on an item that already is actionable leaves both untouched.
    bool changed;
  } cases[] = {
      {"not actionable", [](ZorvoInboxItemMgr& s, InboxItem& i) { answer_actionable(s, i, false); },
       true},
      {"actionable again",
       [](ZorvoInboxItemMgr& s, InboxItem& i) { answer_actionable(s, i, true); }, false},
      {"checked off", [](ZorvoInboxItemMgr& s, InboxItem& i) { answer_processed(s, i, true); },
       true},
      {"being processed", [](ZorvoInboxItemMgr& s, InboxItem& i) { answer_processed(s, i, false); },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InboxItem* i = item(1);
    i->actionable = 1;
    ASSERT_TRUE(inbox.save());
    clock.advance_seconds(60);
    c.answer(inbox, *i);
    EXPECT_EQ(inbox.dirty(), c.changed);
    // A save sets kStateStored, so the state stays stored unless the answer changed something.
    EXPECT_EQ(i->state, c.changed ? kStateChanged : kStateStored);
    inbox.remove(i);
  }
  // An item that was never saved still takes both answers into its fields.
  InboxItem* i = item(2);
  answer_processed(inbox, *i, true);
  EXPECT_EQ(i->process_status, kProcessed);
  answer_actionable(inbox, *i, false);
  EXPECT_EQ(i->actionable, 0);
}

TEST_F(InboxProcessingTest, LinkedRecordsAreLookedUpAfresh) {
  InboxItem* i = item(3);
  EXPECT_EQ(linked_action(actions, *i), nullptr);
  EXPECT_EQ(linked_project(projects, *i), nullptr);
  EXPECT_EQ(linked_someday(someday, *i), nullptr);
  EXPECT_EQ(linked_reference(refs, *i), nullptr);

  // The record with source 9 is skipped; of the two with source 3, the earlier one is returned.
  record(actions, 1, 9);
  Action* first = record(actions, 2, 3);
  record(actions, 3, 3);
  EXPECT_EQ(linked_action(actions, *i), first);  // the first in store order
  Project* project = record(projects, 1, 3);
  EXPECT_EQ(linked_project(projects, *i), project);

  // Someday/maybe and reference records: the identifier the item holds comes first.
  SomedayItem* by_source = record(someday, 1, 3);
  // With source 0 this record can be found only through the item's someday_id.
  SomedayItem* by_id = record(someday, 2, 0);
  EXPECT_EQ(linked_someday(someday, *i), by_source);
  i->someday_id = 2;
  EXPECT_EQ(linked_someday(someday, *i), by_id);
  i->someday_id = 99;  // gone: the source is tried next
  EXPECT_EQ(linked_someday(someday, *i), by_source);
  RefItem* ref = record(refs, 6, 0);
  i->reference_id = 6;
  EXPECT_EQ(linked_reference(refs, *i), ref);
  // The lookup runs again on each call, so after the removal there is no source match and the
  // result is null.
  refs.remove(ref);
  EXPECT_EQ(linked_reference(refs, *i), nullptr);
}

TEST_F(InboxProcessingTest, EditButtonsHandOverTheLinkedRecordOrANewOne) {
  InboxItem* i = item(3);
  i->is_project = 1;
  // Choosing a next action clears is_project, and the editor gets an unstored action that carries
  // only the source id.
  RecordToEdit<Action> action = next_action_for(actions, *i);
  EXPECT_EQ(i->is_project, 0);
  ASSERT_TRUE(action.is_new());
  EXPECT_EQ(action.get()->source_item_id, 3);
  EXPECT_EQ(action.get()->name, "");  // nothing of the item is copied
  EXPECT_EQ(actions.count(), 0u);     // stored only by its editor
  Action* stored = actions.add_copy(action.get());
  // Once a copy is stored, the same call hands over that stored action instead of a new one.
  RecordToEdit<Action> again = next_action_for(actions, *i);
  EXPECT_FALSE(again.is_new());
  EXPECT_EQ(again.get(), stored);

  // Choosing a project sets is_project back to 1.
  RecordToEdit<Project> project = project_for(projects, *i);
  EXPECT_EQ(i->is_project, 1);
  ASSERT_TRUE(project.is_new());
  EXPECT_EQ(project.get()->source_item_id, 3);
}

TEST_F(InboxProcessingTest, ANewSomedayOrReferenceRecordIsLinkedAtOnceEvenIfNeverStored) {
  InboxItem* i = item(3);
  int32_t first_id = 0;
  {
    // A new someday record gets an identifier, and that identifier goes into the item at once; it
    // is linked by id, so its source_item_id stays 0.
    RecordToEdit<SomedayItem> fresh = someday_for(someday, *i);
    ASSERT_TRUE(fresh.is_new());
    first_id = fresh.get()->id;
    EXPECT_EQ(i->someday_id, first_id);
    EXPECT_EQ(fresh.get()->source_item_id, 0);
  }  // the editor was cancelled: the record is gone, its identifier stays in the item
  EXPECT_EQ(i->someday_id, first_id);
  // The cancelled record's identifier is not reused, so the next one is first_id + 1, and the item
  // now points to it.
  RecordToEdit<SomedayItem> next = someday_for(someday, *i);
  EXPECT_EQ(next.get()->id, first_id + 1);
  EXPECT_EQ(i->someday_id, first_id + 1);
  SomedayItem* stored = someday.add_copy(next.get());
  // Found through the stored identifier, the stored record comes back rather than a new one.
  EXPECT_EQ(someday_for(someday, *i).get(), stored);

  // The reference, chosen after the someday/maybe record, is the item's only link from now on:
  // with both, the item would show (and stay) someday/maybe.
  i->actionable = 0;
  RecordToEdit<RefItem> ref = reference_for(refs, *i);
  EXPECT_EQ(i->reference_id, ref.get()->id);
  // reference_for clears the someday link it replaces.
  EXPECT_EQ(i->someday_id, 0);
  EXPECT_EQ(recorded_outcome(*i), Outcome::Reference);
  EXPECT_EQ(someday.count(), 1u);  // what was made stays
}

TEST_F(InboxProcessingTest, TheDescriptionOfWhatTheItemBecame) {
  InboxItem* i = item(3);
  ProcessingStores stores{actions, projects, someday, refs};
  const struct {
    Outcome outcome;
    const char* before;  // nothing made yet
  } cases[] = {
      {Outcome::NextAction, "<Create New Action>"},
      {Outcome::Project, "<Create New Project>"},
      {Outcome::Someday, ""},
      {Outcome::Reference, ""},
      {Outcome::Trash, ""},
  };
  // A dangling someday_id gives the empty text, like no link at all.
  i->someday_id = 40;  // a record that was never stored
  for (const auto& c : cases)
    EXPECT_EQ(linked_description(stores, *i, c.outcome), c.before) << static_cast<int>(c.outcome);

  record(actions, 1, 3)->name = "Call the plumber";
  record(projects, 1, 3)->name = "Fix the bathroom";
  // Source 0, so it is found only after someday_id is set to 2 on the next line.
  record(someday, 2, 0)->name = "Learn the cello";
  i->someday_id = 2;
  // The item's reference_id is 0, so this record is found by its source 3.
  record(refs, 1, 3)->name = "Plumber's number";
  EXPECT_EQ(linked_description(stores, *i, Outcome::NextAction), "Call the plumber");
  EXPECT_EQ(linked_description(stores, *i, Outcome::Project), "Fix the bathroom");
  EXPECT_EQ(linked_description(stores, *i, Outcome::Someday), "Learn the cello");
  EXPECT_EQ(linked_description(stores, *i, Outcome::Reference), "Plumber's number");
  // Trash has no linked record, so its text is empty even with every store filled.
  EXPECT_EQ(linked_description(stores, *i, Outcome::Trash), "");
}

}  // namespace
