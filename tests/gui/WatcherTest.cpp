/*
 * Drives the running program's watcher window through its accessors, its context menu and mouse
 * clicks, checking where it sits, what it shows for the active action, its menu entries, where a
 * click leads and how often it repaints. The fixture starts the program with a stub for the
 * one-action page, so a click on the running action can be checked by what that stub was handed.
 * run_action stores a copy of an action and makes it the active one, paused, which the watcher
 * then shows. menu_captions and choose both emit aboutToShow before reading or triggering entries,
 * as a real opening of the menu would.
 */
#include <QMenu>
#include <QTest>

#include "support/ProgramFixture.h"
#include "ui/PageIds.h"
#include "watcher/ZorvoActionWatcher.h"

namespace {

class WatcherTest : public ExitingProgramFixture {
 protected:
  // The one-action page is a stub so that the click test can read which action and which return
  // page it was given.
  void SetUp() override { start(pages_with_stubs({kPageOneAction})); }
  ZorvoActionWatcher& watcher() { return *main().watcher(); }
  // Returns the store's own copy rather than the local record, because that pointer is what the
  // page stub is compared with later.
  Action* run_action(const std::string& name, int32_t seconds) {
    Action a;
    a.name = name;
    a.spent_seconds = seconds;
    Action* stored = g().actions.add_copy(&a);
    g().actions.set_active(stored, kStatusPaused);
    return stored;
  }
  QStringList menu_captions() {
    emit watcher().menu()->aboutToShow();
    QStringList captions;
    // Separators become "-" so the expected lists can mark where they fall.
    for (QAction* a : watcher().menu()->actions()) captions << (a->isSeparator() ? "-" : a->text());
    return captions;
  }
  // The index counts separators too: in the menu shown, 0 is hide or show, 1 opens the main
  // window, 3 is the separator and 4 exits.
  void choose(int index) {
    emit watcher().menu()->aboutToShow();
    watcher().menu()->actions()[index]->trigger();
  }
};

TEST_F(WatcherTest, ATopmostToolWindowInTheTopRightCorner) {
  EXPECT_TRUE(watcher().isVisible());
  EXPECT_EQ(watcher().size(), QSize(200, 160));
  EXPECT_TRUE(watcher().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(watcher().windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ((watcher().windowFlags() & Qt::Tool), Qt::Tool);
  EXPECT_EQ(watcher().y(), 40);
}

TEST_F(WatcherTest, ShowsTheRunningActionAndItsTime) {
  EXPECT_EQ(ZorvoActionWatcher::title_text(), "Vantrel Active Action");
  EXPECT_EQ(watcher().name_text(), "None");
  EXPECT_EQ(watcher().time_text(), "Running Time: 00:00:00");
  // 3725 seconds are 1 h 2 min 5 s, so 01:02:05, and one tick of the session adds a second.
  run_action("Draft the budget", 3725);
  EXPECT_EQ(watcher().name_text(), "Draft the budget");
  EXPECT_EQ(watcher().time_text(), "Running Time: 01:02:05");
  session().tick();
  EXPECT_EQ(watcher().time_text(), "Running Time: 01:02:06");
  // A 300-character name is shown cut to its first 254 characters.
  run_action(std::string(300, 'n'), 0);
  EXPECT_EQ(watcher().name_text(), QString(254, 'n'));
  // refresh answers true while the watcher is visible and false once it is hidden.
  EXPECT_TRUE(watcher().refresh());
  QImage shot = watcher().grab().toImage();
  EXPECT_EQ(shot.pixelColor(5, 100), QColor(255, 255, 160));  // the yellow background
}

TEST_F(WatcherTest, TheMenuHidesAndShowsTheWatcher) {
  EXPECT_EQ(menu_captions(), QStringList({"Hide Action Watcher", "Open Vantrel Wizard", "Collect…",
                                          "-", "Exit Vantrel Wizard"}));
  choose(0);
  EXPECT_FALSE(watcher().isVisible());
  EXPECT_FALSE(watcher().refresh());
  EXPECT_EQ(menu_captions()[0], "Show Action Watcher");
  choose(0);
  EXPECT_TRUE(watcher().isVisible());
  EXPECT_EQ(menu_captions()[0], "Hide Action Watcher");
}

TEST_F(WatcherTest, TheMenuOpensAndEndsTheProgram) {
  // Closing the main window leaves the program running with the watcher up, so entry 1 has to
  // bring the window back, not minimized.
  main().close();
  choose(1);
  EXPECT_TRUE(main().isVisible());
  EXPECT_FALSE(main().isMinimized());
  main().close();
  choose(4);  // exit while the window is away
  EXPECT_TRUE(ended());
}

TEST_F(WatcherTest, AClickBelowTheTopStripOpensTheRunningAction) {
  main().close();
  // The same x with y at 10 lands in the top strip and leaves the home page; at y 80 a click opens
  // the actions list while nothing runs, and the running action's page once one does, with the
  // actions list as its return page.
  QTest::mouseClick(&watcher(), Qt::LeftButton, {}, QPoint(100, 10));  // the strip: a title bar
  EXPECT_EQ(current_page(), kPageHome);
  QTest::mouseClick(&watcher(), Qt::LeftButton, {}, QPoint(100, 80));
  EXPECT_EQ(current_page(), kPageActions);
  EXPECT_TRUE(main().isVisible());
  Action* running = run_action("call", 0);
  QTest::mouseClick(&watcher(), Qt::LeftButton, {}, QPoint(100, 80));
  EXPECT_EQ(current_page(), kPageOneAction);
  EXPECT_EQ(stub(kPageOneAction)->edited_action(), running);
  EXPECT_EQ(stub(kPageOneAction)->return_page(), kPageActions);
}

// The watcher paints when what it shows changes, once a second while an action runs, and not
// at all while nothing runs.
TEST_F(WatcherTest, ItPaintsOnlyWhatChanges) {
  int paints = 0;
  // Counts paint events reaching the watcher; returning false lets each paint go on.
  struct Counter : QObject {
    explicit Counter(int& n) : count(n) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++count;
      return false;
    }
    int& count;
  } counter(paints);
  watcher().installEventFilter(&counter);
  // Pending paints from showing the window are flushed and the count reset, so only what the ticks
  // cause is counted.
  QApplication::processEvents();
  paints = 0;
  for (int i = 0; i < 5; ++i) {
    session().tick();
    QApplication::processEvents();
  }
  EXPECT_EQ(paints, 0);  // idle: nothing to paint
  run_action("Draft the budget", 10);
  for (int i = 0; i < 3; ++i) {
    session().tick();
    QApplication::processEvents();
  }
  // Three ticks with an action running give exactly three paints, one a second.
  EXPECT_EQ(paints, 3);
  // Ending the program hides the watcher.
  exit_program();
  EXPECT_FALSE(watcher().isVisible());
}

}  // namespace
