// Changes to a list of 100,000 inbox items while the Inbox page shows them, headless, each
// against a baseline measured in the same run:
//   - deleting all of them, ticked through the page's Select All and deleted through its Delete
//     button (the deletion question asked and answered Yes), against reading the same 100,000
//     items from their file (ZorvoInboxItemMgr::load): within 2x;
//   - storing an edit of one of them (WorkSession::store_edit, as its editor stores it), against
//     the page listing all 100,000 afresh (its refill): under 0.01x.
// Each measure ends with the events the change left for the view handled (its delayed layout
// and its paint), as the user sees it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTreeView>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "BenchApp.h"
#include "BenchMain.h"
#include "app/Main.h"
#include "app/Program.h"
#include "common/misc/WinUtil.h"
#include "stores/EditedRecord.h"
#include "ui/Page.h"
#include "ui/PageIds.h"
#include "ui/Prompts.h"

namespace {

constexpr int kItems = 100000;

// Says Yes to every question and counts them, so that a deletion asks as it does for the user.
class AnswerYes : public Prompts {
 public:
  int message(QWidget*, const QString&, const QString&, Icon, int buttons) override {
    ++asked;
    return buttons & Yes ? Yes : Ok;
  }
  int ask(QWidget*, const QString&, const QString&, const QStringList&, int if_closed) override {
    ++asked;
    return if_closed;
  }
  std::optional<QColor> choose_color(QWidget*, const QColor&) override { return {}; }
  std::optional<QString> choose_file_to_save(QWidget*, const QString&, const QString&,
                                             const QString&) override {
    return {};
  }
  std::optional<QString> choose_file_to_open(QWidget*, const QString&, const QString&) override {
    return {};
  }
  void open_url(const QString&) override {}
  std::optional<QString> ask_password(QWidget*, const QString&, const QString&) override {
    return std::nullopt;
  }
  int asked = 0;
};

// The program on a data folder of its own, removed when it ends, whose inbox file holds
// 100,000 items; the Inbox page is shown.
class Fixture {
 public:
  Fixture() {
    m_home = std::filesystem::temp_directory_path() /
             ("zorvo-inbox-changes-" + platform::unique_suffix());
    std::filesystem::create_directories(m_home);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(m_home.string()));
    set_prompts(&prompts);
    program = std::make_unique<Program>();
    program->start();
    // No counted second, save or reminder pass falls into a measure.
    program->session().clock().stop();
    Globals& g = program->globals();
    {
      ZorvoInboxItemMgr written;
      written.set_folder(g.folder);
      for (int i = 0; i < kItems; ++i) {
        InboxItem item;
        item.id = i + 1;
        item.name = "Inbox item number " + std::to_string(i) + ": call about the invoice";
        item.modified = 46000.25 + i / 1440.0;
        if (i % 10 == 0) item.notes = "Ask for the signed copy";
        written.add_copy(&item);
      }
      written.save();
    }
    TfmMain& main = *program->main_window();
    main.show_page(kPageInbox, true);
    page = main.page_by_id(kPageInbox);
    list = page->findChild<QTreeView*>("lvItem");
    select_all = page->findChild<QPushButton*>("btnSelAll");
    delete_ticked = page->findChild<QPushButton*>("btnDelete");
    refill();
  }
  ~Fixture() {
    program->main_window()->exit_without_questions();
    program.reset();
    set_prompts(nullptr);
    std::filesystem::remove_all(m_home);
  }

  // The inbox holds the 100,000 items of its file again, listed and painted.
  void refill() {
    Globals& g = program->globals();
    if (g.inbox.count() != kItems) g.inbox.reload();
    settle();
  }
  // The view does what the change left it to do: its delayed layout, then its paint.
  static void settle() { QApplication::processEvents(); }
  int rows() const { return list->model()->rowCount(); }

  AnswerYes prompts;
  std::unique_ptr<Program> program;
  TfmPage* page = nullptr;
  QTreeView* list = nullptr;
  QPushButton* select_all = nullptr;
  QPushButton* delete_ticked = nullptr;

 private:
  std::filesystem::path m_home;
};

Fixture& fixture() {
  return run_fixture<Fixture>();
}

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_InboxLoad(benchmark::State& state) {
  Fixture& f = fixture();
  const std::string folder = f.program->globals().folder;
  for (auto _ : state) {
    auto store = std::make_unique<ZorvoInboxItemMgr>();
    store->set_folder(folder);
    const auto start = Clock::now();
    store->load();
    state.SetIterationTime(seconds_since(start));
    if (store->count() != kItems) state.SkipWithError("the file did not read whole");
  }
  state.counters["items"] = kItems;
}

void BM_InboxDeleteAllTicked(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    f.refill();
    const int asked = f.prompts.asked;
    const auto start = Clock::now();
    f.select_all->click();
    f.delete_ticked->click();
    Fixture::settle();
    state.SetIterationTime(seconds_since(start));
    if (f.prompts.asked != asked + 1 || f.rows() != 0 || f.program->globals().inbox.count() != 0)
      state.SkipWithError("the ticked items were not deleted");
  }
  state.counters["items"] = kItems;
}

void BM_InboxRefill(benchmark::State& state) {
  Fixture& f = fixture();
  f.refill();
  for (auto _ : state) {
    const auto start = Clock::now();
    f.page->sync(false);
    Fixture::settle();
    state.SetIterationTime(seconds_since(start));
  }
  state.counters["rows"] = f.rows();
}

void BM_InboxEditOne(benchmark::State& state) {
  Fixture& f = fixture();
  f.refill();
  Globals& g = f.program->globals();
  // An item in sight, so that its row is painted afresh.
  const InboxItem* item = *std::next(std::as_const(g.inbox).records().begin(), 5);
  EditedRecord<ZorvoInboxItemMgr> edit(g.inbox);
  edit.edit(item);
  const std::string names[] = {"Call about the invoice, then file it", "Call about the invoice"};
  int64_t n = 0;
  for (auto _ : state) {
    const std::string& name = names[n++ % 2];
    const auto start = Clock::now();
    f.program->session().store_edit<ZorvoInboxItemMgr>(edit,
                                                       [&name](InboxItem& i) { i.name = name; });
    Fixture::settle();
    state.SetIterationTime(seconds_since(start));
  }
  if (f.rows() != kItems ||
      f.list->model()->index(5, 0).data().toString().toStdString() != names[(n - 1) % 2])
    state.SkipWithError("the edit did not show in its row");
  state.counters["rows"] = f.rows();
}

struct Registration {
  Registration() {
    compare_to_baseline("BM_InboxDeleteAllTicked", "BM_InboxLoad", 2.0);
    compare_to_baseline("BM_InboxEditOne", "BM_InboxRefill", 0.01);
  }
} registration;

}  // namespace

BENCHMARK(BM_InboxLoad)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_InboxDeleteAllTicked)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_InboxRefill)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_InboxEditOne)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The widgets need an application object before any benchmark runs.
static const int make_app = (make_bench_app("inbox_changes_bench"), 0);
