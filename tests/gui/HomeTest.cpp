/*
 * Checks the Home page of the running program: each test starts it through ProgramFixture, puts
 * records into the stores and reads the texts of the page's labels by object name. The counts are
 * read when the Home page is shown, so a test that changes the stores shows it again before it
 * checks them. Other tests click the page's links and read current_page, and the last one writes
 * the inbox to the data folder before the program starts.
 */
#include <QLabel>

#include "support/AddRecord.h"
#include "support/ProgramFixture.h"
#include "ui/PageIds.h"

namespace {

class HomeTest : public ProgramFixture {
 protected:
  // exit_program runs only while a program is set, so teardown never asks a program that is not
  // there to exit.
  void TearDown() override {
    if (program) exit_program();
  }
  QString text(const char* name) { return control<QLabel>(page(kPageHome), name)->text(); }
  // Leaving for the Inbox and coming back shows the Home page anew, which is when it counts the
  // stores again.
  void show_home() {
    click("lblInbox");
    click("lblHome");
  }
};

TEST_F(HomeTest, EmptyStoresShowNothingWaiting) {
  start();
  EXPECT_EQ(text("lblInboxNum"), "0");
  EXPECT_EQ(text("lblNumProjects"), "0");
  EXPECT_EQ(text("lblNumActions"), "0");
  EXPECT_EQ(text("lblCurAction"), "N/A");
  EXPECT_EQ(text("lblToday"), "Current Status :");
  EXPECT_EQ(text("Label1"), "Items in the Inbox.");
  EXPECT_EQ(text("Label5"), "Process Now!");
  EXPECT_EQ(text("Label4"), "Current Action:");
}

TEST_F(HomeTest, CountsWhatIsOpen) {
  start();
  // Three inbox items but only two are waiting: the processed one is not counted.
  add_record(g().inbox, "new", kNotProcessed);
  add_record(g().inbox, "half", kProcessing);
  add_record(g().inbox, "done", kProcessed);
  // Of three projects only the first is open; the completed and the disabled one are left out.
  add_record(g().projects, "house", 0);
  add_record(g().projects, "finished", kStatusCompleted);
  add_record(g().projects, "dropped", kStatusDisabled);
  // Six actions of which four are counted: the completed and the disabled one are not.
  for (int32_t s :
       {kStatusNotStarted, kStatusPaused, kStatusStopped, kStatusCompleted, kStatusDisabled, 0})
    add_record(g().actions, "step", s);
  EXPECT_EQ(text("lblInboxNum"), "0");  // not refreshed while shown
  show_home();
  EXPECT_EQ(text("lblInboxNum"), "2");
  EXPECT_EQ(text("lblNumProjects"), "1");
  EXPECT_EQ(text("lblNumActions"), "4");
  EXPECT_EQ(text("lblCurAction"), "N/A");
  // The name is 300 characters long and the label shows only its first 255.
  Action* running = add_record(g().actions, std::string(300, 'w').c_str(), 0);
  // Making it the active action puts it in lblCurAction and adds it to the action count, from four
  // to five.
  g().actions.set_active(running, kStatusPaused);
  show_home();
  EXPECT_EQ(text("lblCurAction"), QString(255, 'w'));
  EXPECT_EQ(text("lblNumActions"), "5");
}

// Put away in the notification area, the window still holds the Home page: what changed
// meanwhile shows when the window comes back.
TEST_F(HomeTest, CountsWhatChangedWhileTheWindowWasPutAway) {
  start();
  // The window is hidden, not closed, so the Home page stays the current page while the inbox
  // changes.
  main().hide();
  add_record(g().inbox, "new", kNotProcessed);
  QApplication::processEvents();
  main().show();
  QApplication::processEvents();
  EXPECT_EQ(text("lblInboxNum"), "1");
}

TEST_F(HomeTest, LinksLeadToTheirPages) {
  start();
  // Each link with the page it must open; several labels lead where their buttons do.
  const std::pair<const char*, int32_t> links[] = {
      {"btnCollect", kPageInbox},    {"btnProcess", kPageProcess},
      {"btnOrganize", kPageProcess}, {"btnReview", kPageReview},
      {"btnDo", kPageActions},       {"lblInboxNum", kPageInbox},
      {"Label5", kPageInbox},        {"lblNumProjects", kPageReview},
      {"Label6", kPageReview},       {"lblNumActions", kPageActions},
      {"Label7", kPageActions},
  };
  for (auto [name, target] : links) {
    click(kPageHome, name);
    EXPECT_EQ(current_page(), target) << name;
    // Back to Home before the next link, so each click starts from the same page.
    click("lblHome");
  }
}

TEST_F(HomeTest, TheCurrentActionOpensInTheEditorOrTheActionsPage) {
  // The one-action editor is a stub here, so the test can read which action it was given and where
  // it returns.
  start(pages_with_stubs({kPageOneAction}));
  // With no running action the label leads to the Actions page.
  click(kPageHome, "lblCurAction");
  EXPECT_EQ(current_page(), kPageActions);
  Action* running = add_record(g().actions, "write report", 0);
  g().actions.set_active(running, kStatusPaused);
  show_home();
  click(kPageHome, "lblCurAction");
  EXPECT_EQ(current_page(), kPageOneAction);
  StubPage* editor = stub(kPageOneAction);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->edited_action(), running);
  EXPECT_EQ(editor->return_page(), kPageActions);
}

TEST_F(HomeTest, StoresOnDiskAreCountedAtStart) {
  {
    // The store is written and goes out of scope before start, so the count comes only from what
    // the program reads from the folder.
    ZorvoInboxItemMgr inbox;
    inbox.set_folder(data_folder());
    add_record(inbox, "a", kNotProcessed);
    add_record(inbox, "b", kNotProcessed);
    ASSERT_TRUE(inbox.save());
  }
  start();
  EXPECT_EQ(text("lblInboxNum"), "2");
}

}  // namespace
