/*
 * Gives each page benchmark program a page fixture and two pairs of measures. register_page_fill
 * makes the application object and installs a lazily made PageFixture, and register_page_second
 * calls that same fixture. So register_page_fill must run first, or the empty std::function is
 * called. The fixture starts the program on a fresh folder, fills its stores and shows the page.
 * It then copies the page's cell texts, first-column colours, headers and widths, and a bare
 * QTreeWidget is rebuilt from that copy.
 */
#include "PageBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMetaObject>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchApp.h"
#include "BenchMain.h"
#include "app/Main.h"
#include "app/Program.h"
#include "common/misc/WinUtil.h"
#include "ui/Page.h"
#include "watcher/ZorvoActionWatcher.h"

namespace {

// The program on an empty data folder, removed when it ends, with one page shown over the
// records `fill` stores, and the bare list beside it.
class PageFixture {
 public:
  // XDG_DATA_HOME is set before the Program is made, so the program's data lands in this temporary
  // folder.
  PageFixture(const std::string& name, int32_t page_id, const std::function<void(Globals&)>& fill) {
    m_home = std::filesystem::temp_directory_path() /
             ("zorvo-" + name + "-" + platform::unique_suffix());
    std::filesystem::create_directories(m_home);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(m_home.string()));
    m_program = std::make_unique<Program>();
    m_program->start();
    // The stores are filled before the page is shown, so the page lists the filled records from
    // its first showing.
    fill(m_program->globals());
    TfmMain& main = *m_program->main_window();
    main.show_page(page_id, true);
    page = main.page_by_id(page_id);
    // The list is the page's first QTreeView child.
    list = page->findChild<QTreeView*>();
    // The rows are copied once, here. Later store changes never reach the bare list.
    copy_rows();
  }
  ~PageFixture() {
    m_program->main_window()->exit_without_questions();
    m_program.reset();
    std::filesystem::remove_all(m_home);
  }

  // Each call clears the list and makes every item again, so one fill iteration pays for every
  // row. repaint paints at once, as the page's fill measure does.
  void fill_bare_list() {
    m_bare.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_rows.size()));
    for (const Row& row : m_rows) {
      QStringList cells;
      for (const std::string& text : row.texts) cells << QString::fromStdString(text);
      auto* item = new QTreeWidgetItem(cells);
      item->setCheckState(0, Qt::Unchecked);
      // Rows whose first column gives no valid foreground keep the list's default colour.
      if (row.color.isValid())
        for (int c = 0; c < cells.size(); ++c) item->setForeground(c, row.color);
      items.append(item);
    }
    m_bare.addTopLevelItems(items);
    m_bare.repaint();
  }
  int bare_rows() const { return m_bare.topLevelItemCount(); }

  // Makes the running action the one `make_running` chooses, then finds the cell that a
  // counted second rewrites by counting one, and brings it into sight in both lists; false when
  // a second rewrites no cell of the list.
  bool find_clock_cell(const std::function<void(Globals&)>& make_running) {
    if (ZorvoActionWatcher* watcher = m_program->main_window()->watcher()) watcher->hide();
    make_running(m_program->globals());
    // Lets the page take in the new running action before the probe second.
    QApplication::processEvents();
    m_clock_cell = QPersistentModelIndex();
    // During one counted second, the top-left index of the last dataChanged becomes the clock
    // cell.
    QMetaObject::Connection seen =
        QObject::connect(list->model(), &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& top_left) { m_clock_cell = top_left; });
    count_second();
    QObject::disconnect(seen);
    if (!m_clock_cell.isValid()) return false;
    list->scrollTo(m_clock_cell, QAbstractItemView::PositionAtCenter);
    // The bare list is filled only when empty, so a fill benchmark that ran earlier leaves its
    // rows for reuse.
    if (bare_rows() == 0) fill_bare_list();
    // The bare cell is found by row number alone. This relies on the bare rows having been copied
    // in the page's order.
    m_bare_cell = m_bare.topLevelItem(m_clock_cell.row());
    m_bare.scrollToItem(m_bare_cell, QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    return true;
  }
  // One second of the running action, as the work session's clock counts it.
  void count_second() {
    WorkSession& session = m_program->session();
    // The actions store counts the second, and its result is emitted as the session's signal, as
    // if the clock had counted it.
    emit session.second_counted(m_program->globals().actions.count_second());
  }
  // For example, 3725 seconds gives "01 : 02 : 05".
  void set_bare_clock_text(int seconds) {
    m_bare_cell->setText(
        m_clock_cell.column(),
        QString::asprintf("%02d : %02d : %02d", seconds / 3600, seconds % 3600 / 60, seconds % 60));
  }

  TfmPage* page;
  QTreeView* list;

 private:
  struct Row {
    std::vector<std::string> texts;
    QColor color;
  };

  // Headers, column widths and the widget size are copied so that both lists lay out the same
  // cells. Every cell's text is copied, along with the first column's foreground for each row.
  void copy_rows() {
    const QAbstractItemModel* shown = list->model();
    QStringList titles;
    for (int c = 0; c < shown->columnCount(); ++c)
      titles << shown->headerData(c, Qt::Horizontal).toString();
    m_bare.setColumnCount(static_cast<int>(titles.size()));
    m_bare.setHeaderLabels(titles);
    for (int c = 0; c < shown->columnCount(); ++c) m_bare.setColumnWidth(c, list->columnWidth(c));
    m_bare.resize(list->size());
    m_bare.show();
    for (int r = 0; r < shown->rowCount(); ++r) {
      Row row;
      for (int c = 0; c < shown->columnCount(); ++c)
        row.texts.push_back(shown->index(r, c).data().toString().toStdString());
      row.color = shown->index(r, 0).data(Qt::ForegroundRole).value<QColor>();
      m_rows.push_back(std::move(row));
    }
  }

  std::filesystem::path m_home;
  std::unique_ptr<Program> m_program;
  QTreeWidget m_bare;
  std::vector<Row> m_rows;
  QPersistentModelIndex m_clock_cell;
  QTreeWidgetItem* m_bare_cell = nullptr;
};

// The page's fixture, shared by the benchmarks of one program.
std::function<PageFixture*()>& fixture() {
  // Empty until register_page_fill installs the maker.
  static std::function<PageFixture*()> made;
  return made;
}

}  // namespace

void register_page_fill(const char* program_name, const char* page_bench, int32_t page_id,
                        std::function<void(Globals&)> fill, double target) {
  // The name is static so its c_str stays valid for the application's kept argv. Because it is set
  // only at the first call, a later call keeps the first name.
  static std::string name = program_name;
  make_bench_app(name.c_str());

  // Made at the first benchmark, after the application object, and ended after the run.
  fixture() = [=] {
    // Static inside the lambda, so each copy of the lambda returns the same fixture, reset once
    // after the run.
    static std::unique_ptr<PageFixture> f;
    if (!f) {
      f = std::make_unique<PageFixture>(name, page_id, fill);
      at_end_of_run([] { f.reset(); });
    }
    return f.get();
  };
  benchmark::RegisterBenchmark("BM_BareTreeFill", [=](benchmark::State& state) {
    PageFixture& f = *fixture()();
    for (auto _ : state) f.fill_bare_list();
    state.counters["rows"] = f.bare_rows();
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(page_bench, [=](benchmark::State& state) {
    PageFixture& f = *fixture()();
    for (auto _ : state) {
      // Each iteration refills the page and paints it at once, matching the bare fill's repaint.
      f.page->sync(false);
      f.list->repaint();
    }
    state.counters["rows"] = f.list->model()->rowCount();
  })->Unit(benchmark::kMillisecond);
  compare_to_baseline(page_bench, "BM_BareTreeFill", target);
}

void register_page_second(const char* second_bench, const char* bare_bench,
                          std::function<void(Globals&)> make_running, double target) {
  benchmark::RegisterBenchmark(bare_bench, [=](benchmark::State& state) {
    PageFixture& f = *fixture()();
    if (!f.find_clock_cell(make_running)) return state.SkipWithError("a second rewrites no cell");
    // The counter starts at zero and rises by one each iteration, so the bare cell gets a new text
    // every time, as the page's clock cell does.
    int seconds = 0;
    for (auto _ : state) {
      f.set_bare_clock_text(++seconds);
      QApplication::processEvents();
    }
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(second_bench, [=](benchmark::State& state) {
    PageFixture& f = *fixture()();
    if (!f.find_clock_cell(make_running)) return state.SkipWithError("a second rewrites no cell");
    for (auto _ : state) {
      f.count_second();
      QApplication::processEvents();
    }
  })->Unit(benchmark::kMicrosecond);
  compare_to_baseline(second_bench, bare_bench, target);
}
