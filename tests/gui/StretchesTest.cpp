/*
 * GUI tests of the Stretches page, which lists the timed stretches of one action and keeps the
 * action's spent time equal to their sum. The fixture writes an action with 600 seconds spent to
 * the data folder before the program starts, so that time shows as a first row "before the
 * ledger". It then adds two stretches through the session and opens the page. The session's clock
 * is stopped, so tests move time on themselves with run_seconds. Both the row model and the view's
 * model are checked by model testers for the whole test. The tests cover adding, editing,
 * splitting and deleting through the page's time fields, the refusals with their messages and
 * focus, the running stretch following the clock, header sorting, keys, and the trip from the
 * action editor and back.
 */
#include <QAbstractItemModelTester>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTimeEdit>
#include <memory>
#include <optional>

#include "common/misc/CxDateTime.h"
#include "stores/ActionRules.h"
#include "support/ProgramFixture.h"
#include "ui/PageIds.h"
#include "ui/StretchRows.h"
#include "ui/StretchTimes.h"
#include "ui/Stretches.h"

namespace {

constexpr double kToday = 46000.0;  // 12/09/2025; the fixture's clock stands at noon

// A moment of today on the local clock (the fixture's offset from UTC is 0).
CxZonedTime today_at(int hour, int minute) {
  // The minutes become a fraction of the day, e.g. 10:30 gives 630 / 1440 = 0.4375, so the moment
  // is day 46000.4375. With an offset of 0, local and UTC seconds are the same.
  return zoned_of_local(local_seconds_of_ole(kToday + (hour * 60 + minute) / 1440.0));
}

QString text_of(int hour, int minute) {
  // Built in the list's own format, month/day/year with seconds at zero, so it can be compared
  // with a cell's text.
  return QString::asprintf("12/09/2025 %02d:%02d:00", hour, minute);
}

// An action with ten minutes counted before the ledger kept stretches (the ledger carries them
// over at start-up), then worked on from 9:00 to 10:00 and from 10:30 to 11:00.
class StretchesTest : public ExitingProgramFixture {
 protected:
  void SetUp() override {
    // Saved before start(), so the program loads the action with 600 spent seconds, and the ledger
    // carries them over as time without a start or end.
    ZorvoActionMgr before;
    before.set_folder(data_folder());
    Action a;
    a.id = 7;
    a.name = "Write the report";
    a.status = kStatusPaused;
    a.spent_seconds = 600;
    before.add_copy(&a);
    ASSERT_TRUE(before.save());
    start();
    session().clock().stop();  // the test counts the seconds
    action = session().actions().find(7);
    ASSERT_NE(action, nullptr);
    // 600 + 3600 + 1800 = 6000 seconds, the 01 : 40 : 00 that the tests expect to start from.
    ASSERT_EQ(session().add_stretch(*action, today_at(9, 0), today_at(10, 0)),
              ZorvoLedgerMgr::Problem::None);
    ASSERT_EQ(session().add_stretch(*action, today_at(10, 30), today_at(11, 0)),
              ZorvoLedgerMgr::Problem::None);
    // kPageActions is the page that Escape and Return lead back to.
    TfmStretches::open(main(), *action, kPageActions);
    ASSERT_EQ(current_page(), kPageStretches);
    // Fatal mode stops the test at the first model signal that breaks Qt's model rules. The
    // testers are kept as members so they watch every later change.
    rows_tester = std::make_unique<QAbstractItemModelTester>(
        &list(kPageStretches)->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    order_tester = std::make_unique<QAbstractItemModelTester>(
        list(kPageStretches)->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  QWidget* control_of_page(const char* name) { return control(page(kPageStretches), name); }
  QString label(const char* name) { return control<QLabel>(page(kPageStretches), name)->text(); }
  QString cell_of(int row, int column) { return cell(kPageStretches, row, column); }
  // Every row as "start - end counted note", in the order shown.
  std::vector<QString> shown() {
    std::vector<QString> lines;
    lines.reserve(static_cast<std::size_t>(rows(kPageStretches)));
    for (int r = 0; r < rows(kPageStretches); ++r)
      lines.push_back(cell_of(r, StretchRows::kStart) + " - " + cell_of(r, StretchRows::kEnd) +
                      " " + cell_of(r, StretchRows::kCounted) + " " +
                      cell_of(r, StretchRows::kNote));
    return lines;
  }
  void press(const char* button) { click(kPageStretches, button); }
  void choose_row(int row) { select(kPageStretches, row); }
  // The time fields are shown only while an add, edit or split is being typed, so their visibility
  // tells whether one is in progress.
  bool typing() { return control_of_page("pTimes")->isVisible(); }
  // Types into the times below the list: the start (or the moment of a split), then the end.
  void type_time(const char* date_field, const char* time_field, double day, int hour, int minute) {
    CxSystemTime st;
    // Turns the day number into a calendar date for the date field; the time field gets the hour
    // and minute apart.
    ASSERT_TRUE(ole_to_system_time(day, st));
    control<QDateEdit>(page(kPageStretches), date_field)
        ->setDate(QDate(st.wYear, st.wMonth, st.wDay));
    control<QTimeEdit>(page(kPageStretches), time_field)->setTime(QTime(hour, minute));
  }
  // Only the start can fall on another day; the end always falls on kToday.
  void type_times(int h1, int m1, int h2, int m2, double start_day = kToday) {
    type_time("pkStartDate", "pkStartTime", start_day, h1, m1);
    type_time("pkEndDate", "pkEndTime", kToday, h2, m2);
  }
  QString spent() { return label("lblSpentTime"); }

  const Action* action = nullptr;
  std::unique_ptr<QAbstractItemModelTester> rows_tester;
  std::unique_ptr<QAbstractItemModelTester> order_tester;
};

TEST_F(StretchesTest, ListsTheStretchesUnderTheActionAndItsSpentTime) {
  EXPECT_EQ(label("lblAction"), "Action: Write the report");
  EXPECT_EQ(spent(), "Actually Spent Time: 01 : 40 : 00");
  EXPECT_EQ(shown(), (std::vector<QString>{
                         " -  00 : 10 : 00 before the ledger",
                         text_of(9, 0) + " - " + text_of(10, 0) + " 01 : 00 : 00 ",
                         text_of(10, 30) + " - " + text_of(11, 0) + " 00 : 30 : 00 ",
                     }));
  // A stretch recorded under another offset from UTC says so; a reset greys what it cleared.
  ASSERT_EQ(session().add_stretch(*action, {today_at(6, 0).utc, 7200}, {today_at(7, 0).utc, 7200}),
            ZorvoLedgerMgr::Problem::None);
  EXPECT_EQ(cell_of(1, StretchRows::kStart), "12/09/2025 08:00:00 (UTC+02:00)");
  g().ledger.reset(action->id);
  main().show_page(kPageActions, true);
  TfmStretches::open(main(), *action, kPageActions);
  EXPECT_EQ(cell_of(0, StretchRows::kNote), "before the ledger, cleared by a reset");
  EXPECT_EQ(cell_of(3, StretchRows::kNote), "cleared by a reset");
}

TEST_F(StretchesTest, EachEditKeepsTheSpentTimeTheSumOfTheStretches) {
  // Add one the clock did not count, from 11:15 to 11:45: it is listed in its place, chosen.
  press("btnAdd");
  ASSERT_TRUE(typing());
  // 1800 seconds more makes 7800, or 02 : 10 : 00. Sorted by start, the new stretch follows 10:30
  // and lands in row 3.
  type_times(11, 15, 11, 45);
  press("btnOk");
  EXPECT_FALSE(typing());
  EXPECT_EQ(rows(kPageStretches), 4);
  EXPECT_EQ(cell_of(3, StretchRows::kStart), text_of(11, 15));
  EXPECT_EQ(list(kPageStretches)->selected_row(), 3);
  EXPECT_EQ(spent(), "Actually Spent Time: 02 : 10 : 00");
  EXPECT_EQ(action->spent_seconds, 7800);

  // Edit the first stretch of the day to end at 9:30.
  choose_row(1);
  press("btnEdit");
  // Cutting 9:00–10:00 to end at 9:30 removes 1800 seconds, back to 6000.
  type_times(9, 0, 9, 30);
  press("btnOk");
  EXPECT_EQ(cell_of(1, StretchRows::kEnd), text_of(9, 30));
  EXPECT_EQ(cell_of(1, StretchRows::kCounted), "00 : 30 : 00");
  EXPECT_EQ(spent(), "Actually Spent Time: 01 : 40 : 00");

  // Split the one of 10:30 at 10:40 (offered halfway, at 10:45).
  choose_row(2);
  // The offered moment is the middle of 10:30–11:00. Splitting at 10:40 gives 10 and 20 minutes,
  // and the total stays the same.
  press("btnSplit");
  EXPECT_EQ(control<QTimeEdit>(page(kPageStretches), "pkStartTime")->time(), QTime(10, 45));
  type_time("pkStartDate", "pkStartTime", kToday, 10, 40);
  press("btnOk");
  EXPECT_EQ(rows(kPageStretches), 5);
  EXPECT_EQ(cell_of(2, StretchRows::kCounted), "00 : 10 : 00");
  EXPECT_EQ(cell_of(3, StretchRows::kStart), text_of(10, 40));
  EXPECT_EQ(cell_of(3, StretchRows::kCounted), "00 : 20 : 00");
  EXPECT_EQ(spent(), "Actually Spent Time: 01 : 40 : 00");

  // Delete the one of 11:15, asked first.
  choose_row(4);
  prompts.answer(Prompts::Yes);
  // Deleting the 30 minutes from 11:15 leaves 6000 − 1800 = 4200 seconds, 01 : 10 : 00, which the
  // file read back must hold too.
  press("btnDelete");
  EXPECT_EQ(rows(kPageStretches), 4);
  EXPECT_EQ(spent(), "Actually Spent Time: 01 : 10 : 00");
  EXPECT_EQ(action->spent_seconds, g().ledger.counted_seconds(action->id));
  // The ledger's file holds the same.
  ZorvoLedgerMgr reread;
  reread.set_folder(data_folder());
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.counted_seconds(action->id), 4200);
}

TEST_F(StretchesTest, DeleteAsksFirstWhenTheUserWantsToBeAsked) {
  choose_row(1);
  // Answering No keeps the row. The one message is checked for its caption, text and its three
  // buttons.
  prompts.answer(Prompts::No);
  press("btnDelete");
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].caption, "Confirmation");
  EXPECT_EQ(prompts.messages()[0].text, "Are you sure to delete this stretch?");
  EXPECT_EQ(prompts.messages()[0].buttons, Prompts::Yes | Prompts::No | Prompts::Cancel);
  EXPECT_EQ(rows(kPageStretches), 3);
  // With AlertDeletion off, the stretch from 9:00 goes without a question, leaving 600 + 1800 =
  // 2400 seconds.
  g().settings.AlertDeletion = false;
  press("btnDelete");
  EXPECT_EQ(prompts.messages().size(), 1u);  // not asked
  EXPECT_EQ(rows(kPageStretches), 2);
  EXPECT_EQ(spent(), "Actually Spent Time: 00 : 40 : 00");
}

TEST_F(StretchesTest, ARefusalIsSaidInWordsWithTheFocusOnTheFieldAtFault) {
  // Each case must raise one Error message, move the focus to the named control and leave the
  // ledger's count unchanged. Escape then closes the time fields if they are open.
  const struct {
    const char* name;
    std::function<void()> attempt;
    const char* message;
    const char* focus;
  } cases[] = {
      {"overlapping another",
       [&] {
         press("btnAdd");
         type_times(9, 30, 10, 15);
         press("btnOk");
       },
       "The stretch would overlap another stretch of this action. Choose a start and an end "
       "outside the others.",
       "pkStartDate"},
      {"ending before it starts",
       [&] {
         press("btnAdd");
         type_times(11, 45, 11, 15);
         press("btnOk");
       },
       "The end must come after the start.", "pkEndDate"},
      {"longer than a year",
       [&] {
         press("btnAdd");
         // The start is 400 days before the end, both at 9:00.
         type_times(9, 0, 9, 0, kToday - 400);
         press("btnOk");
       },
       "A stretch cannot last longer than a year.", "pkEndDate"},
      {"split outside the stretch",
       [&] {
         choose_row(2);
         press("btnSplit");
         // 11:30 lies after the end of the 10:30–11:00 stretch in row 2.
         type_time("pkStartDate", "pkStartTime", kToday, 11, 30);
         press("btnOk");
       },
       "The moment to split at must lie between the start and the end of the stretch.",
       "pkStartDate"},
      {"time from before the ledger",
       [&] {
         choose_row(0);
         press("btnEdit");
       },
       "This time was counted before stretches were kept: it has no start or end to change.",
       "lvStretches"},
      {"the running stretch",
       [&] {
         choose_row(3);
         press("btnSplit");
       },
       "The stretch is running: pause the action first.", "lvStretches"},
      {"deleting the running stretch",
       [&] {
         choose_row(3);
         press("btnDelete");  // not asked first: it cannot be deleted
       },
       "The stretch is running: pause the action first.", "lvStretches"},
  };
  // The action runs since noon: its stretch is the fourth row.
  session().start_or_pause(*action);
  // The running stretch starts at noon and follows 10:30, so it is row 3.
  run_seconds(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t before = g().ledger.counted_seconds(action->id);
    const std::size_t asked = prompts.messages().size();
    prompts.answer(Prompts::Ok);
    c.attempt();
    ASSERT_EQ(prompts.messages().size(), asked + 1);
    const ScriptedPrompts::Message& m = prompts.messages().back();
    EXPECT_EQ(m.caption, "Error");
    EXPECT_EQ(m.icon, Prompts::Icon::Error);
    EXPECT_EQ(m.text, c.message);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
    EXPECT_EQ(g().ledger.counted_seconds(action->id), before);
    if (typing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(typing());
    EXPECT_EQ(current_page(), kPageStretches);
  }
}

TEST_F(StretchesTest, TheListFollowsTheClock) {
  session().start_or_pause(*action);
  // One second after the start the row appears. Nine more seconds give a running end of 12:00:10
  // and add 10 seconds to 01 : 40 : 00.
  run_seconds(1);
  ASSERT_EQ(rows(kPageStretches), 4);
  EXPECT_EQ(cell_of(3, StretchRows::kStart), text_of(12, 0));
  EXPECT_EQ(cell_of(3, StretchRows::kNote), "running");
  run_seconds(9);
  EXPECT_EQ(cell_of(3, StretchRows::kEnd), "12/09/2025 12:00:10");
  EXPECT_EQ(cell_of(3, StretchRows::kCounted), "00 : 00 : 10");
  EXPECT_EQ(spent(), "Actually Spent Time: 01 : 40 : 10");
  session().start_or_pause(*action);  // paused: the stretch ends
  run_seconds(1);
  EXPECT_EQ(rows(kPageStretches), 4);
  EXPECT_EQ(cell_of(3, StretchRows::kNote), "");
  // Deleted elsewhere, the action takes its list with it.
  session().remove(action);
  EXPECT_EQ(rows(kPageStretches), 0);
  EXPECT_EQ(label("lblAction"), "The action is no longer there.");
  EXPECT_FALSE(control_of_page("btnAdd")->isEnabled());
}

TEST_F(StretchesTest, AHeaderClickSortsTheList) {
  QHeaderView* header = list(kPageStretches)->header();
  auto click_title = [&](int column) {
    // Clicks 5 pixels into the column's title, halfway down the header.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
  };
  auto counted = [&] {
    std::vector<QString> times;
    times.reserve(static_cast<std::size_t>(rows(kPageStretches)));
    for (int r = 0; r < rows(kPageStretches); ++r)
      times.push_back(cell_of(r, StretchRows::kCounted));
    return times;
  };
  // The first click sorts by counted time in ascending order; the second click reverses it.
  click_title(StretchRows::kCounted);
  EXPECT_EQ(counted(), (std::vector<QString>{"00 : 10 : 00", "00 : 30 : 00", "01 : 00 : 00"}));
  click_title(StretchRows::kCounted);
  EXPECT_EQ(counted(), (std::vector<QString>{"01 : 00 : 00", "00 : 30 : 00", "00 : 10 : 00"}));
  // A stretch added meanwhile takes its place in that order.
  ASSERT_EQ(session().add_stretch(*action, today_at(11, 10), today_at(11, 30)),
            ZorvoLedgerMgr::Problem::None);
  EXPECT_EQ(counted(),
            (std::vector<QString>{"01 : 00 : 00", "00 : 30 : 00", "00 : 20 : 00", "00 : 10 : 00"}));
}

TEST_F(StretchesTest, TheKeyboard) {
  QWidget* list_view = list(kPageStretches);
  list_view->setFocus();
  // Insert opens the time fields as Add would, and Escape closes them without leaving the page.
  QTest::keyClick(list_view, Qt::Key_Insert);
  EXPECT_TRUE(typing());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(typing());
  EXPECT_EQ(current_page(), kPageStretches);
  // Enter edits the chosen stretch; Enter in its times is OK.
  choose_row(1);
  list_view->setFocus();
  QTest::keyClick(list_view, Qt::Key_Return);
  ASSERT_TRUE(typing());
  auto* end_time = control<QTimeEdit>(page(kPageStretches), "pkEndTime");
  end_time->setTime(QTime(9, 45));
  end_time->setFocus();
  QTest::keyClick(end_time, Qt::Key_Return);
  EXPECT_FALSE(typing());
  EXPECT_EQ(cell_of(1, StretchRows::kEnd), text_of(9, 45));
  // Delete asks first; Escape goes back to the page it came from.
  list_view->setFocus();
  // Cancel keeps the row. Escape in the list then returns to the page given when the Stretches
  // page was opened.
  prompts.answer(Prompts::Cancel);
  QTest::keyClick(list_view, Qt::Key_Delete);
  EXPECT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(rows(kPageStretches), 3);
  QTest::keyClick(list_view, Qt::Key_Escape);
  EXPECT_EQ(current_page(), kPageActions);
}

TEST_F(StretchesTest, ReachedFromTheActionEditorWhichShowsTheNewSpentTimeAfter) {
  main().open_editor(kPageOneAction, action, kPageActions);
  QWidget* editor = page(kPageOneAction);
  control<QTabWidget>(editor, "pMain")->setCurrentIndex(1);
  EXPECT_EQ(control<QLabel>(editor, "lblActualTime")->text(), "01 : 40 : 00");
  // The editor keeps what was typed, as for any page it opens.
  type(kPageOneAction, "edtName", "Write the annual report");
  click(kPageOneAction, "btnStretches");
  ASSERT_EQ(current_page(), kPageStretches);
  EXPECT_EQ(label("lblAction"), "Action: Write the annual report");
  press("btnAdd");
  type_times(11, 15, 11, 45);
  press("btnOk");
  press("btnReturn");
  ASSERT_EQ(current_page(), kPageOneAction);
  // Adding 11:15–11:45 adds 1800 seconds, and the editor's label shows the new 7800 seconds on
  // return.
  EXPECT_EQ(control<QLabel>(editor, "lblActualTime")->text(), "02 : 10 : 00");
  click(kPageOneAction, "btnSave");
  EXPECT_EQ(current_page(), kPageActions);
  EXPECT_EQ(action->spent_seconds, 7800);

  // A new action is stored first; its stretches are none yet.
  main().open_editor(kPageOneAction, session().create<Action>(), kPageActions);
  type(kPageOneAction, "edtName", "Call the plumber");
  click(kPageOneAction, "btnStretches");
  ASSERT_EQ(current_page(), kPageStretches);
  EXPECT_EQ(label("lblAction"), "Action: Call the plumber");
  EXPECT_EQ(rows(kPageStretches), 0);
  EXPECT_TRUE(control_of_page("btnAdd")->isEnabled());
  press("btnReturn");
  EXPECT_EQ(current_page(), kPageOneAction);
  EXPECT_EQ(session().actions().count(), 2u);
  // An empty description keeps the user in the editor.
  type(kPageOneAction, "edtName", "");
  prompts.answer(Prompts::Ok);
  click(kPageOneAction, "btnStretches");
  EXPECT_EQ(current_page(), kPageOneAction);
  type(kPageOneAction, "edtName", "Call the plumber");
}

}  // namespace
