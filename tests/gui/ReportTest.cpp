// Where the time went: the Reports page with its choices, list, total, chart, CSV files and
// clipboard, following the ledger as stretches come and grow; and the report command through the
// running program and on its own.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBarSet>
#include <QChart>
#include <QClipboard>
#include <QDateEdit>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <fstream>

#include "stores/ReportTable.h"
#include "support/CommandRun.h"
#include "support/ProgramFixture.h"
#include "ui/HoursChart.h"
#include "ui/PageIds.h"
#include "ui/Report.h"

namespace {

// The program's clock stands at 2025-12-09 12:00, a Tuesday: this week runs from Monday
// 2025-12-08 to Sunday 2025-12-14.
constexpr int64_t kMonday = 20430;  // 2025-12-08, in days since 1970-01-01
constexpr int32_t kCet = 3600;

CxZonedTime at(int64_t day, int hour, int minute = 0) {
  return {day * 86400 + hour * 3600 + minute * 60 - kCet, kCet};
}

class ReportTest : public ExitingProgramFixture {
 protected:
  // Two projects, contexts, four actions, and stretches of this week and of the last.
  void start_with_a_week() {
    start();
    session().clock().stop();  // the test counts the seconds itself
    const int32_t kitchen = add(g().projects, "Kitchen, upstairs")->id;
    const int32_t holiday = add(g().projects, "Holiday")->id;
    const int32_t garden = add(g().contexts, "@Garden")->id;
    tiles = action("Choose the tiles", kitchen, garden, 120);
    sink = action("Order the sink", kitchen, 0, 0);
    flights = action("Compare flights", holiday, 0, 0);
    fence = action("Reply about the fence", 0, garden, 0);
    stretch(tiles, at(kMonday, 9), at(kMonday, 10));
    stretch(sink, at(kMonday, 10), at(kMonday, 10, 30));
    stretch(fence, at(kMonday, 14), at(kMonday, 14, 20));
    stretch(flights, at(kMonday + 1, 8), at(kMonday + 1, 10));
    stretch(tiles, at(kMonday - 4, 9), at(kMonday - 4, 10));  // last week's Thursday
  }
  template <class Store>
  typename Store::Record* add(Store& store, const char* name) {
    auto r = store.create();
    r->name = name;
    return store.add_copy(r.get());
  }
  const Action* action(const char* name, int32_t project, int32_t context, int32_t estimate) {
    auto a = g().actions.create();
    a->name = name;
    a->project_id = project;
    a->context_id = context;
    a->estimate_minutes = estimate;
    return g().actions.add_copy(a.get());
  }
  void stretch(const Action* of, CxZonedTime start, CxZonedTime end) {
    ASSERT_EQ(session().add_stretch(*of, start, end), ZorvoLedgerMgr::Problem::None);
  }
  void show_reports() {
    main().show_page(kPageTools, true);
    click(kPageTools, "lblReports");
    ASSERT_EQ(current_page(), kPageReports);
  }
  TfmReport& report_page() { return *dynamic_cast<TfmReport*>(page(kPageReports)); }
  template <class W = QWidget>
  W* field(const char* name) {
    return control<W>(page(kPageReports), name);
  }
  // Picks an entry of a drop-down list with the keyboard, as the user does.
  void choose(const char* list, const QString& entry) {
    auto* box = field<QComboBox>(list);
    const int wanted = box->findText(entry);
    ASSERT_GE(wanted, 0) << entry.toStdString();
    box->setFocus();
    while (box->currentIndex() != wanted)
      QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
  }
  // The rows as shown: each row's cells.
  std::vector<QStringList> shown() {
    std::vector<QStringList> found;
    QAbstractItemModel* m = list(kPageReports)->model();
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < m->columnCount(); ++c)
        if (!list(kPageReports)->isColumnHidden(c)) cells << m->index(r, c).data().toString();
      found.push_back(cells);
    }
    return found;
  }
  void click_header(int column) {
    QHeaderView* header = list(kPageReports)->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    QApplication::processEvents();
  }
  QString total() { return field<QLabel>("lblTotal")->text(); }
  // The chart's bars: each group's label and its hours a day.
  std::vector<std::pair<QString, QList<double>>> bars() {
    std::vector<std::pair<QString, QList<double>>> found;
    const auto series = field<HoursChart>("chtHours")->chart()->series();
    if (series.isEmpty()) return found;
    for (QBarSet* set : qobject_cast<QStackedBarSeries*>(series.first())->barSets()) {
      QList<double> hours;
      for (int i = 0; i < set->count(); ++i) hours << set->at(i);
      found.emplace_back(set->label(), hours);
    }
    return found;
  }
  std::string read(const QString& file) { return read_file(file.toStdString()); }
  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  const Action* tiles = nullptr;
  const Action* sink = nullptr;
  const Action* flights = nullptr;
  const Action* fence = nullptr;
};

using Rows = std::vector<QStringList>;

TEST_F(ReportTest, ReachedFromTheToolsAndTheHomePage) {
  start_with_a_week();
  show_reports();
  main().show_page(kPageHome, true);
  click(kPageHome, "lblReports");
  EXPECT_EQ(current_page(), kPageReports);
  main().show_page(kPageTools, true);
  click(kPageTools, "btnReports");
  EXPECT_EQ(current_page(), kPageReports);
  // This week, by project, at first.
  EXPECT_EQ(field<QComboBox>("cbRange")->currentText(), "This Week");
  EXPECT_EQ(field<QDateEdit>("pkFrom")->date(), QDate(2025, 12, 8));
  EXPECT_EQ(field<QDateEdit>("pkTo")->date(), QDate(2025, 12, 14));
  EXPECT_EQ(field<QComboBox>("cbGroupBy")->currentText(), "Project");
  EXPECT_EQ(shown(), (Rows{{"Holiday", "2:00", "2.00"},
                           {"Kitchen, upstairs", "1:30", "1.50"},
                           {"No Project", "0:20", "0.33"}}));
  EXPECT_EQ(total(), "Total: 3:50 (3.83 hours)");
  EXPECT_TRUE(field<QLabel>("lblNote")->isHidden());
}

TEST_F(ReportTest, TheChoicesTheOrderAndTheTotal) {
  start_with_a_week();
  show_reports();
  RecordListView* view = list(kPageReports);
  QAbstractItemModelTester proxy_tester(view->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester rows_tester(&view->rows(),
                                       QAbstractItemModelTester::FailureReportingMode::Fatal);

  // The most time first; a click on the header turns it round, another gives the report's own
  // order; the names order by their letters.
  click_header(kColumnTime);
  EXPECT_EQ(shown().front()[0], "No Project");
  click_header(kColumnTime);
  EXPECT_EQ(list(kPageReports)->header()->sortIndicatorSection(), -1);
  EXPECT_EQ(shown().front()[0], "Holiday");
  click_header(kColumnGroup);
  EXPECT_EQ(shown(), (Rows{{"Holiday", "2:00", "2.00"},
                           {"Kitchen, upstairs", "1:30", "1.50"},
                           {"No Project", "0:20", "0.33"}}));

  // By action: the estimate against the time in the range and in all.
  choose("cbGroupBy", "Action");
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Action");
  EXPECT_EQ(shown(), (Rows{{"Compare flights", "2:00", "2.00", "", "2:00", ""},
                           {"Choose the tiles", "1:00", "1.00", "2:00", "2:00", "100%"},
                           {"Order the sink", "0:30", "0.50", "", "0:30", ""},
                           {"Reply about the fence", "0:20", "0.33", "", "0:20", ""}}));
  // Figures order the most first at the first click.
  click_header(kColumnEstimate);
  EXPECT_EQ(shown().front()[0], "Choose the tiles");

  choose("cbGroupBy", "Context");
  EXPECT_EQ(shown(), (Rows{{"Not Specified", "2:30", "2.50"}, {"@Garden", "1:20", "1.33"}}));
  choose("cbGroupBy", "Day");
  EXPECT_EQ(shown(), (Rows{{"2025-12-08", "1:50", "1.83"}, {"2025-12-09", "2:00", "2.00"}}));

  // Last week; then a range of the user's own, from picking a date.
  choose("cbGroupBy", "Project");
  choose("cbRange", "Last Week");
  EXPECT_EQ(field<QDateEdit>("pkFrom")->date(), QDate(2025, 12, 1));
  EXPECT_EQ(field<QDateEdit>("pkTo")->date(), QDate(2025, 12, 7));
  EXPECT_EQ(shown(), (Rows{{"Kitchen, upstairs", "1:00", "1.00"}}));
  EXPECT_EQ(total(), "Total: 1:00 (1.00 hours)");
  field<QDateEdit>("pkTo")->setDate(QDate(2025, 12, 8));
  QApplication::processEvents();
  EXPECT_EQ(field<QComboBox>("cbRange")->currentText(), "Custom");
  EXPECT_EQ(total(), "Total: 2:50 (2.83 hours)");
  // A start after the end takes the end with it: the range is never empty.
  field<QDateEdit>("pkFrom")->setDate(QDate(2025, 12, 9));
  QApplication::processEvents();
  EXPECT_EQ(field<QDateEdit>("pkTo")->date(), QDate(2025, 12, 9));
  EXPECT_EQ(total(), "Total: 2:00 (2.00 hours)");
  choose("cbRange", "Today");
  EXPECT_EQ(field<QDateEdit>("pkFrom")->date(), QDate(2025, 12, 9));
  EXPECT_EQ(shown(), (Rows{{"Holiday", "2:00", "2.00"}}));
  choose("cbRange", "This Month");
  EXPECT_EQ(field<QDateEdit>("pkTo")->date(), QDate(2025, 12, 31));
  EXPECT_EQ(total(), "Total: 4:50 (4.83 hours)");

  // Today moves on at midnight, with the next change the page follows.
  choose("cbRange", "Today");
  clock.set(46001.25);  // 2025-12-10 06:00
  stretch(fence, at(kMonday + 2, 5), at(kMonday + 2, 5, 30));
  QApplication::processEvents();
  EXPECT_EQ(field<QDateEdit>("pkFrom")->date(), QDate(2025, 12, 10));
  EXPECT_EQ(shown(), (Rows{{"No Project", "0:30", "0.50"}}));
}

TEST_F(ReportTest, TheChartStacksTheHoursOfEachDay) {
  start_with_a_week();
  show_reports();
  using Bars = std::vector<std::pair<QString, QList<double>>>;
  EXPECT_EQ(bars(), (Bars{{"Holiday", {0, 2, 0, 0, 0, 0, 0}},
                          {"Kitchen, upstairs", {1.5, 0, 0, 0, 0, 0, 0}},
                          {"No Project", {1.0 / 3, 0, 0, 0, 0, 0, 0}}}));
  choose("cbStackBy", "Context");
  EXPECT_EQ(bars(), (Bars{{"Not Specified", {0.5, 2, 0, 0, 0, 0, 0}},
                          {"@Garden", {4.0 / 3, 0, 0, 0, 0, 0, 0}}}));
  // Longer than a year: no bars, and the chart says why.
  field<QDateEdit>("pkFrom")->setDate(QDate(2024, 1, 1));
  QApplication::processEvents();
  EXPECT_TRUE(bars().empty());
  EXPECT_FALSE(field<HoursChart>("chtHours")->chart()->title().isEmpty());
}

TEST_F(ReportTest, ThePageFollowsTheLedgerWithoutCountingEverySecond) {
  start_with_a_week();
  show_reports();
  choose("cbGroupBy", "Action");
  RecordListView* view = list(kPageReports);
  QAbstractItemModelTester tester(view->model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  select(kPageReports, 1);
  ASSERT_EQ(cell(kPageReports, 1, 0), "Choose the tiles");

  // A stretch added through the session shows in place: the row stays selected.
  stretch(tiles, at(kMonday + 1, 13), at(kMonday + 1, 14, 30));
  QApplication::processEvents();
  EXPECT_EQ(shown().front(),
            (QStringList{"Choose the tiles", "2:30", "2.50", "2:00", "3:30", "175%"}));
  EXPECT_EQ(view->model()->index(view->currentIndex().row(), 0).data().toString(),
            "Choose the tiles");
  EXPECT_EQ(total(), "Total: 5:20 (5.33 hours)");

  // An action that runs: its stretch comes with its first second and is written once a minute;
  // the report follows the minute, not each second.
  session().start_or_pause(*sink);
  run_seconds(1);
  EXPECT_EQ(total(), "Total: 5:20 (5.33 hours)");
  QSignalSpy changes(&view->rows(), &QAbstractItemModel::dataChanged);
  run_seconds(59);
  EXPECT_EQ(changes.count(), 0);
  run_seconds(1);
  EXPECT_GT(changes.count(), 0);
  EXPECT_EQ(total(), "Total: 5:21 (5.35 hours)");

  // A stretch removed; an action that had no time gets a row; a renamed one shows its name.
  int32_t fence_stretch = 0;
  for (const Stretch* s : session().ledger().of_action(fence->id)) fence_stretch = s->id;
  ASSERT_EQ(session().remove_stretch(fence_stretch), ZorvoLedgerMgr::Problem::None);
  const Action* gate = action("Paint the gate", 0, 0, 0);
  stretch(gate, at(kMonday + 2, 9), at(kMonday + 2, 9, 5));
  QApplication::processEvents();
  QStringList names;
  for (const QStringList& row : shown()) names << row[0];
  EXPECT_EQ(names, (QStringList{"Choose the tiles", "Compare flights", "Order the sink",
                                "Paint the gate"}));

  // Out of sight, the page counts again when it is shown again (by Back, which does not fill).
  main().show_page(kPageHome, true);
  stretch(gate, at(kMonday + 3, 9), at(kMonday + 3, 10));
  QApplication::processEvents();
  click("btnBack");
  ASSERT_EQ(current_page(), kPageReports);
  EXPECT_EQ(shown()[2], (QStringList{"Paint the gate", "1:05", "1.08", "", "1:05", ""}));
}

TEST_F(ReportTest, CsvFilesThroughTheFileChoiceAndTheClipboard) {
  start_with_a_week();
  show_reports();
  const std::string file = home.path() + "week.csv";
  const std::string expected =
      "Project,Time,Hours\r\n"
      "Holiday,2:00,2.00\r\n"
      "\"Kitchen, upstairs\",1:30,1.50\r\n"
      "No Project,0:20,0.33\r\n"
      "Total,3:50,3.83\r\n";
  prompts.answer_file(QString::fromStdString(file));
  click(kPageReports, "btnExportReport");
  EXPECT_EQ(read_file(file), expected);
  ASSERT_EQ(prompts.file_captions().size(), 1u);
  EXPECT_EQ(prompts.file_captions()[0], "Export the Report");

  // A cancelled choice writes nothing.
  std::remove(file.c_str());
  prompts.answer_file(std::nullopt);
  click(kPageReports, "btnExportReport");
  EXPECT_EQ(read_file(file), "");

  // Every stretch, last week's too, with its start and end and their offsets.
  prompts.answer_file(QString::fromStdString(file));
  click(kPageReports, "btnExportStretches");
  const std::string stretches = read_file(file);
  EXPECT_EQ(stretches.substr(0, stretches.find("\r\n") + 2),
            "Action,Project,Context,Start,End,Seconds,Carried\r\n");
  EXPECT_NE(stretches.find("Choose the tiles,\"Kitchen, upstairs\",@Garden,"
                           "2025-12-04T09:00:00+01:00,2025-12-04T10:00:00+01:00,3600,no\r\n"),
            std::string::npos)
      << stretches;
  EXPECT_EQ(std::count(stretches.begin(), stretches.end(), '\n'), 6);

  // A file that cannot be written is said, and nothing is left behind.
  const std::string nowhere = home.path() + "no-such-folder/week.csv";
  prompts.answer_file(QString::fromStdString(nowhere));
  prompts.answer(Prompts::Ok);
  click(kPageReports, "btnExportReport");
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].caption, "Error");
  EXPECT_TRUE(prompts.messages()[0].text.contains(QString::fromStdString(nowhere)));

  // Copy: tabs for a spreadsheet, and the CSV beside them.
  click(kPageReports, "btnCopy");
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text(),
            "Project\tTime\tHours\nHoliday\t2:00\t2.00\nKitchen, upstairs\t1:30\t1.50\n"
            "No Project\t0:20\t0.33\nTotal\t3:50\t3.83\n");
  EXPECT_EQ(copied->data("text/csv").toStdString(), expected);
}

TEST_F(ReportTest, AnActionsRowOpensItsStretchesAndComesBack) {
  start_with_a_week();
  show_reports();
  RecordListView* view = list(kPageReports);
  // By project a row is no action.
  select(kPageReports, 0);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(current_page(), kPageReports);
  choose("cbGroupBy", "Action");
  const QModelIndex second = view->model()->index(1, 0);
  ASSERT_EQ(second.data().toString(), "Choose the tiles");
  view->scrollTo(second);
  const QPoint row = view->visualRect(second).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
  ASSERT_EQ(current_page(), kPageStretches);
  EXPECT_EQ(list(kPageStretches)->model()->rowCount(),
            static_cast<int>(session().ledger().of_action(tiles->id).size()));
  click(kPageStretches, "btnReturn");
  ASSERT_EQ(current_page(), kPageReports);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Enter);
  EXPECT_EQ(current_page(), kPageStretches);
}

// The report command, through the running program and on its own, and what it refuses.
TEST_F(ReportTest, TheReportCommand) {
  start_with_a_week();
  const QString table =
      "Where the time went, 2025-12-08 to 2025-12-14\n"
      "\n"
      "Project            Time  Hours\n"
      "Holiday            2:00   2.00\n"
      "Kitchen, upstairs  1:30   1.50\n"
      "No Project         0:20   0.33\n"
      "Total              3:50   3.83\n";
  Ran ran = run_command(home.path(), {"report", "--from", "2025-12-08", "--to", "2025-12-14"});
  EXPECT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  EXPECT_EQ(ran.out, table);
  // Without dates: this week, by the running program's clock.
  EXPECT_EQ(run_command(home.path(), {"report"}).out, table);
  ran = run_command(home.path(), {"report", "--to", "2025-12-07", "--by", "action", "--csv"});
  EXPECT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  EXPECT_EQ(ran.out,
            "Action,Time,Hours,Estimate,Spent in All,Of Estimate\r\n"
            "Choose the tiles,1:00,1.00,2:00,2:00,100%\r\n"
            "Total,1:00,1.00,,,\r\n");
  ran = run_command(home.path(), {"report", "--from", "2099-01-01"});
  EXPECT_EQ(ran.exit_code, 2);
  EXPECT_TRUE(ran.err.contains("comes after today")) << ran.err.toStdString();

  // On its own, under the folder's lock.
  exit_program();
  program.reset();
  ran = run_command(home.path(), {"report", "--from", "2025-12-08", "--to", "2025-12-14"});
  EXPECT_EQ(ran.exit_code, 0) << ran.err.toStdString();
  EXPECT_EQ(ran.out, table);
  ran = run_command(home.path(),
                    {"report", "--from", "2025-12-08", "--to", "2025-12-14", "--by", "day"});
  EXPECT_TRUE(ran.out.contains("2025-12-09  2:00   2.00\n")) << ran.out.toStdString();

  const struct {
    const char* what;
    QStringList arguments;
    const char* message;
  } refused[] = {
      {"no such date", {"report", "--from", "2025-02-30"}, "is not a date"},
      {"the program's own order", {"report", "--to", "12/08/2025"}, "write it as YYYY-MM-DD"},
      {"no such grouping", {"report", "--by", "week"}, "is not a grouping"},
      {"backwards", {"report", "--from", "2025-12-10", "--to", "2025-12-08"}, "comes after --to"},
      {"a word too many", {"report", "now"}, "Unexpected argument: now"},
      {"a date left out", {"report", "--from"}, "Missing value"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    ran = run_command(home.path(), c.arguments);
    EXPECT_EQ(ran.exit_code, 2);
    EXPECT_TRUE(ran.err.contains(c.message)) << ran.err.toStdString();
    EXPECT_TRUE(ran.out.isEmpty());
  }
  // No data folder at all: where it would be is a file.
  const std::string not_a_folder = home.path() + "a-file";
  std::ofstream(not_a_folder) << "x";
  ran = run_command(not_a_folder, {"report"});
  EXPECT_EQ(ran.exit_code, 1);
  EXPECT_TRUE(ran.err.contains("cannot use its data folder")) << ran.err.toStdString();

  ran = run_command(home.path(), {"report", "--help"});
  EXPECT_EQ(ran.exit_code, 0);
  for (const char* option : {"--from", "--to", "--by", "--csv"})
    EXPECT_TRUE(ran.out.contains(option)) << option;
}

}  // namespace
