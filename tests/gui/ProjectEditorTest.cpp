/*
 * Tests the project editor page with the program started and the action editor replaced by a stub,
 * so what Modify and Add hand over is read from the stub. The fixture's helpers put projects and
 * actions straight into the stores, then open the editor either on an existing project or through
 * the review page's add button, and read its fields back. The tests cover how a project's actions
 * are listed, when a new project is stored, how long texts are cut, how deleting works, and a
 * project removed while its editor is not shown.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/AddRecord.h"
#include "support/ProgramFixture.h"
#include "ui/PageIds.h"

namespace {

class ProjectEditorTest : public ExitingProgramFixture {
 protected:
  void SetUp() override { start(pages_with_stubs({kPageOneAction})); }
  // The id is derived from the store's count plus 10, so it is never 0, the value add_step uses
  // for an action without a project.
  Project* add_project(const char* name) {
    Project* p = add_record(g().projects, name, 0);
    p->id = static_cast<int32_t>(g().projects.count()) + 10;
    return p;
  }
  Action* add_step(Project* project, const char* name, int32_t status, int32_t priority) {
    Action* a = add_record(g().actions, name, status);
    // A null project leaves project_id at 0, which makes an action that belongs to no project.
    a->project_id = project ? project->id : 0;
    a->priority_flags = priority;
    return a;
  }
  // The review page is shown first so that the editor is opened with the review page as the page
  // it returns to.
  void open(Project* project) {
    main().show_page(kPageReview, true);
    main().open_editor(kPageOneProject, project, kPageReview);
    ASSERT_EQ(current_page(), kPageOneProject);
  }
  void open_new() {
    main().show_page(kPageReview, true);
    click(kPageReview, "btnAddProject");
    ASSERT_EQ(current_page(), kPageOneProject);
  }
  QString field(const char* name) {
    return control<QLineEdit>(page(kPageOneProject), name)->text();
  }
  StubPage* action_editor() { return stub(kPageOneAction); }
};

TEST_F(ProjectEditorTest, ListsTheProjectsActionsWithStatusAndPriority) {
  Project* garden = add_project("Garden");
  garden->outcome = "Vegetables all summer";
  garden->notes = "Raised beds\r\nby the fence";
  Project* other = add_project("Other");
  add_step(garden, "Dig the beds", kStatusRunning, kPriorityHigh);
  add_step(other, "of another project", 0, 0);
  add_step(nullptr, "simple", 0, 0);
  add_step(garden, "Buy seeds", kStatusDisabled, kPriorityNormal | kPriorityLow);
  add_step(garden, "Water", kStatusCompleted, 0);
  open(garden);
  EXPECT_EQ(field("edtName"), "Garden");
  EXPECT_EQ(field("edtOutcome"), "Vegetables all summer");
  EXPECT_EQ(control<QPlainTextEdit>(page(kPageOneProject), "memNotes")->toPlainText(),
            "Raised beds\nby the fence");
  // Only Garden's three steps are listed, in the order they were added; the step of Other and the
  // one without a project are left out. The expected table shows a disabled step as "Not Started",
  // Normal plus Low as "Low", and no priority flags as "Normal".
  ASSERT_EQ(rows(kPageOneProject), 3);
  const char* expected[3][3] = {{"Dig the beds", "Running", "High"},
                                {"Buy seeds", "Not Started", "Low"},
                                {"Water", "Completed", "Normal"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(cell(kPageOneProject, r, c), expected[r][c]) << r << c;
  EXPECT_EQ(list(kPageOneProject)->selected_row(), 0);
  EXPECT_TRUE(enabled(kPageOneProject, "btnModify"));
  EXPECT_TRUE(enabled(kPageOneProject, "btnDelete"));
  click(kPageOneProject, "btnModify");
  ASSERT_EQ(current_page(), kPageOneAction);
  EXPECT_EQ(action_editor()->edited_action()->name, "Dig the beds");
  EXPECT_EQ(action_editor()->return_page(), kPageOneProject);
}

TEST_F(ProjectEditorTest, ANewProjectIsStoredOnlyWhenCommitted) {
  open_new();
  EXPECT_EQ(rows(kPageOneProject), 0);
  EXPECT_FALSE(enabled(kPageOneProject, "btnModify"));
  EXPECT_FALSE(enabled(kPageOneProject, "btnDelete"));
  type(kPageOneProject, "edtName", "Move house");
  click(kPageOneProject, "btnCancel");
  EXPECT_EQ(current_page(), kPageReview);
  EXPECT_EQ(g().projects.count(), 0u);

  // Without a description neither Save nor Add goes anywhere.
  click(kPageReview, "btnAddProject");
  // Each button is tried on the same empty description; forget() clears the one error message, so
  // the next pass again expects exactly one.
  for (const char* button : {"btnSave", "btnAdd"}) {
    prompts.answer(Prompts::Ok);
    click(kPageOneProject, button);
    ASSERT_EQ(prompts.messages().size(), 1u) << button;
    EXPECT_EQ(prompts.messages().back().caption, "Error");
    EXPECT_EQ(prompts.messages().back().text, "The project description field can not be empty.");
    EXPECT_EQ(current_page(), kPageOneProject);
    EXPECT_EQ(action_editor()->edited_action(), nullptr) << button;
    EXPECT_EQ(g().projects.count(), 0u);
    prompts.forget();
  }

  // Add stores the project first; the action editor's Cancel leaves it stored, without a step.
  type(kPageOneProject, "edtName", "Move house");
  // Add stores the project, marked changed, before the action editor opens, so the new action can
  // already carry the project's id.
  click(kPageOneProject, "btnAdd");
  ASSERT_EQ(current_page(), kPageOneAction);
  ASSERT_EQ(g().projects.count(), 1u);
  Project* stored = g().projects.first();
  EXPECT_EQ(stored->name, "Move house");
  EXPECT_EQ(stored->state, kStateChanged);
  EXPECT_EQ(action_editor()->edited_action()->project_id, stored->id);
  EXPECT_EQ(action_editor()->edited_action()->state, kStateNew);
  // Coming back to the project page from the stub, with nothing saved there, leaves no action
  // stored.
  main().show_page(kPageOneProject, false);
  EXPECT_EQ(g().actions.count(), 0u);
  EXPECT_EQ(field("edtName"), "Move house");
  click(kPageOneProject, "btnSave");
  EXPECT_EQ(g().projects.count(), 1u);
}

TEST_F(ProjectEditorTest, TextsAreCutToWhatTheRecordHolds) {
  Project* p = add_project("p");
  const struct {
    int typed;
    std::size_t stored;
  } outcomes[] = {{300, 300}, {600, 511}};
  for (const auto& o : outcomes) {
    open(p);
    type(kPageOneProject, "edtOutcome", QString(o.typed, 'o'));
    type(kPageOneProject, "edtName", QString(300, 'n'));
    click(kPageOneProject, "btnSave");
    EXPECT_EQ(p->outcome.size(), o.stored);
    EXPECT_EQ(p->name.size(), 255u);
  }
}

// AlertDeletion is on, yet the delete asks nothing. The deleted action is selected row 0, the
// active paused one with a reminder, so the alarm goes and no action stays active.
TEST_F(ProjectEditorTest, DeleteRemovesTheActionAtOnceWithItsReminderAndItsRun) {
  g().settings.AlertDeletion = true;  // asked nothing all the same
  Project* p = add_project("Trip");
  Action* running = add_step(p, "Book flights", 0, 0);
  running->due = 46001.5;
  running->remind = 1;
  running->remind_lead = 1;
  running->remind_unit = kUnitHours;
  add_step(p, "Pack", 0, 0);
  g().actions.set_active(running, kStatusPaused);
  g().alarms.collect_action_reminders();
  ASSERT_EQ(g().alarms.count(), 1u);
  open(p);
  click(kPageOneProject, "btnDelete");
  EXPECT_TRUE(prompts.messages().empty());
  EXPECT_EQ(g().actions.count(), 1u);
  EXPECT_EQ(g().alarms.count(), 0u);
  EXPECT_EQ(g().actions.active_action(), nullptr);
  ASSERT_EQ(rows(kPageOneProject), 1);
  EXPECT_EQ(cell(kPageOneProject, 0, 0), "Pack");
  click(kPageOneProject, "btnCancel");
  EXPECT_EQ(g().actions.count(), 1u);  // Cancel brings nothing back
}

// Two clicks on Delete in quick succession delete one action: after a delete no row is selected,
// and the buttons follow.
TEST_F(ProjectEditorTest, ADoubleClickOnDeleteDeletesOneAction) {
  Project* p = add_project("Trip");
  for (const char* step : {"Book flights", "Pack", "Water the plants"}) add_step(p, step, 0, 0);
  open(p);
  auto* del = control<QPushButton>(page(kPageOneProject), "btnDelete");
  // The double click deletes row 0 and leaves no row selected, which disables Delete, so the click
  // after it does nothing. Of the two actions left, row 1 is "Water the plants", so the last
  // delete leaves only "Pack".
  QTest::mouseDClick(del, Qt::LeftButton);
  QTest::mouseClick(del, Qt::LeftButton);
  EXPECT_EQ(g().actions.count(), 2u);
  EXPECT_EQ(list(kPageOneProject)->selected_row(), -1);
  EXPECT_FALSE(del->isEnabled());
  EXPECT_FALSE(enabled(kPageOneProject, "btnModify"));
  select(kPageOneProject, 1);
  EXPECT_TRUE(del->isEnabled());
  click(del);
  ASSERT_EQ(rows(kPageOneProject), 1);
  EXPECT_EQ(cell(kPageOneProject, 0, 0), "Pack");
}

TEST_F(ProjectEditorTest, AProjectRemovedMeanwhileIsNotTouched) {
  Project* p = add_project("Gone soon");
  open(p);
  main().show_page(kPageReview, false);
  // The project leaves the store while another page is shown; Back returns to its editor, where
  // Save then leaves the store as it was.
  g().projects.remove(p);
  click("btnBack");
  ASSERT_EQ(current_page(), kPageOneProject);
  click(kPageOneProject, "btnSave");  // does what Cancel does
  EXPECT_EQ(current_page(), kPageReview);
  EXPECT_EQ(g().projects.count(), 0u);
}

}  // namespace
