// Saves a picture of every page, filled with a few realistic items, to look at what the user
// sees: page_screenshots <folder>. Run it under xvfb-run with QT_QPA_PLATFORM=xcb for the real
// window system's fonts and styles, or headless.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cmath>
#include <filesystem>
#include <iterator>

#include "app/IdleSource.h"
#include "app/Main.h"
#include "app/Program.h"
#include "app/SessionAway.h"
#include "stores/ActionRules.h"
#include "stores/TimeReport.h"
#include "support/TempFolder.h"
#include "ui/PageIds.h"
#include "ui/Prompts.h"
#include "ui/Stretches.h"
#include "watcher/ZorvoActionWatcher.h"

namespace {

template <class Store, class Fill>
void add(Store& store, const char* name, Fill fill) {
  auto r = store.create();
  r->name = name;
  fill(*r);
  store.add_copy(r.get());
  store.discard(std::move(r));
}

void add_projects(Globals& g) {
  add(g.projects, "Renovate the kitchen", [](Project& p) {
    p.outcome = "A kitchen we like to cook in, finished before the summer";
    p.notes = "Budget agreed with Sam.\r\nKeep the old oak table.";
  });
  add(g.projects, "Plan the summer holiday in Portugal", [](Project&) {});
  const struct {
    const char* name;
    int32_t project, status, priority, type;
  } steps[] = {
      {"Get three quotes for the new cupboards", 1, kStatusCompleted, kPriorityNormal, 0},
      {"Choose the tiles with Sam", 1, kStatusNotStarted, kPriorityHigh, 0},
      {"Book the electrician", 1, kStatusPaused, kPriorityNormal, kTypeScheduled},
      {"Order the sink and the taps", 1, kStatusDisabled, kPriorityLow, 0},
      {"Compare flights to Lisbon", 2, kStatusNotStarted, kPriorityNormal, 0},
      {"Ask Anna about the house in Sintra", 2, kStatusNotStarted, kPriorityNormal, kTypeDelegated},
      {"Renew the passports", 0, kStatusNotStarted, kPriorityHigh, 0},
      {"Reply to the neighbours about the fence", 0, kStatusNotStarted, kPriorityNormal, 0},
  };
  for (const auto& s : steps)
    add(g.actions, s.name, [&s](Action& a) {
      a.project_id = s.project;
      a.status = s.status;
      a.priority_flags = s.priority;
      a.action_type = s.type;
      if (s.type == kTypeDelegated) a.delegate = "Anna";
      if (s.type == kTypeScheduled) a.scheduled = 46010.375;
      a.notes = "Before the end of the month.";
    });
}

// Actions of every status and priority, a few of them overdue, beside the running one.
void add_actions(Globals& g) {
  const double today = std::floor(now());
  const struct {
    const char* name;
    int32_t status;
    int32_t priority;
    double due;  // days from today; 0: none
    int32_t spent_seconds;
    const char* notes;
  } actions[] = {
      {"Call the plumber about the leaking tap", kStatusNotStarted, kPriorityHigh, 0.4, 0, ""},
      {"Renew the car insurance", kStatusPaused, kPriorityNormal, -2.5, 1820,
       "Compare at least three offers."},
      {"Return the library books", kStatusNotStarted, kPriorityLow, -0.25, 0, ""},
      {"Book flights for the conference in Lisbon", kStatusStopped, kPriorityHigh, 6.75, 0,
       "Window seat"},
      {"Sort the photos of the summer trip", kStatusDisabled, kPriorityLow, 0, 5400, ""},
      {"Send the signed contract to Anna", kStatusNotStarted, kPriorityNormal, 1.5, 0, ""},
      {"Pay the electricity bill", kStatusCompleted, kPriorityNormal, -1, 300, "Paid online"},
  };
  for (const auto& a : actions) {
    add(g.actions, a.name, [&](Action& r) {
      r.status = a.status;
      r.priority_flags = with_priority(r.priority_flags, a.priority);
      r.due = a.due == 0 ? 0 : today + 0.5 + a.due;
      r.spent_seconds = a.spent_seconds;
      r.notes = a.notes;
      r.context_id = 4;
    });
  }
}

void fill_stores(Globals& g) {
  auto none = [](auto&) {};
  add(g.inbox, "Call the plumber about the leaking tap", none);
  add(g.inbox, "Renew the car insurance before March",
      [](InboxItem& i) { i.notes = "Compare at least three offers."; });
  add(g.inbox, "Idea: a reading corner in the living room",
      [](InboxItem& i) { i.process_status = kProcessing; });
  add(g.inbox, "Return the library books", none);
  add(g.inbox, "Book flights for the conference in Lisbon", none);
  for (Context* c : g.contexts.records())
    if (c->name == "@Calls") c->notes = "Phone calls I can make anywhere with my mobile.";
  add(g.someday, "Learn to play the cello", [](SomedayItem& s) { s.when = 46100.75; });
  add(g.someday, "Visit Iceland in winter", [](SomedayItem& s) {
    s.when = 46400.0;
    s.remind = 1;
    s.remind_lead = 2;
    s.remind_unit = kUnitDays;
    s.notes = "Northern lights season: November to February.";
  });
  add(g.someday, "Write a short story", [](SomedayItem& s) { s.when = 46210.5; });
  add(g.refs, "Tax return 2025, final version", [](RefItem& r) {
    r.context_id = 7;
    r.notes = "Filed on 15 April; copy in the blue folder.";
  });
  add(g.refs, "Wi-Fi password of the cottage", [](RefItem& r) { r.context_id = 6; });
  add(g.refs, "Warranty of the washing machine", [](RefItem& r) { r.notes = "Until 2028."; });
  add(g.actions, "Draft the quarterly budget review for the board",
      [](Action& a) { a.spent_seconds = 3725; });
  g.actions.set_active(*g.actions.records().begin(), kStatusPaused);
  add_projects(g);
  add_actions(g);
}

// The small capture window with a thought typed in, and with one too long to store.
void shoot_capture_window(TfmMain& main, const QDir& out) {
  main.open_capture_window();
  QWidget* window = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "TfmCapture") window = w;
  if (!window) return;
  auto* line = window->findChild<QLineEdit*>("edtCapture");
  line->setText("Ask Dana for the signed lease");
  QTest::qWait(50);
  window->grab().save(out.filePath("capture.png"));
  line->setText(QString(300, 'x'));
  QTest::keyClick(line, Qt::Key_Return);
  QTest::qWait(50);
  window->grab().save(out.filePath("capture-problem.png"));
  window->close();
}

// Answers every question Yes, opens `file_to_open` when asked for a file, and answers the rest as
// nobody at the screen would.
class YesPrompts : public Prompts {
 public:
  std::optional<QString> file_to_open;

  int message(QWidget*, const QString&, const QString&, Icon, int) override { return Yes; }
  int ask(QWidget*, const QString&, const QString&, const QStringList&, int if_closed) override {
    return if_closed;
  }
  std::optional<QColor> choose_color(QWidget*, const QColor&) override { return std::nullopt; }
  std::optional<QString> choose_file_to_save(QWidget*, const QString&, const QString&,
                                             const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> choose_file_to_open(QWidget*, const QString&, const QString&) override {
    return file_to_open;
  }
  void open_url(const QString&) override {}
  std::optional<QString> ask_password(QWidget*, const QString&, const QString&) override {
    return std::nullopt;
  }
};

// The Restore page after a restore: snapshots of three days, one of them damaged, and the line
// that tells how to undo the restore.
void shoot_restore_page(Program& program, TfmMain& main, const QDir& out) {
  WorkSession& session = program.session();
  session.wait_for_snapshot();
  session.save_stores();
  const double today = now();
  for (double days_ago : {3.0, 2.0, 1.0}) {
    set_now_for_testing(today - days_ago + 0.1 * days_ago);
    session.take_snapshot();
  }
  set_now_for_testing(std::nullopt);
  const auto list = session.list_snapshots();
  if (list.size() >= 2) std::filesystem::remove(list[1].path + "ZorvoRef.dat");
  main.show_page(kPageRestore, false);
  auto* view = main.page_by_id(kPageRestore)->findChild<QTreeView*>("lvSnapshots");
  view->setCurrentIndex(view->model()->index(view->model()->rowCount() - 1, 0));
  YesPrompts yes;
  set_prompts(&yes);
  main.page_by_id(kPageRestore)->findChild<QPushButton*>("btnRestore")->click();
  set_prompts(nullptr);
  // The reloaded reminders that are due come up first, as after a start; then back here.
  QTest::qWait(50);
  main.show_page(kPageRestore, false);
  view->setCurrentIndex(view->model()->index(2, 0));
  QTest::qWait(50);
  main.grab().save(out.filePath("restore.png"));
}

// The Reports page over a week of work on a few projects, by action with the estimates, and the
// chart of each day's hours stacked by project.
void shoot_report_page(Program& program, TfmMain& main, const QDir& out) {
  WorkSession& session = program.session();
  Globals& g = program.globals();
  const int32_t offset = now_zoned().offset;
  const LocalDay monday = monday_of(day_of(now()));
  auto when = [&](LocalDay day, double hour) {
    return CxZonedTime{day * 86400 + std::llround(hour * 3600) - offset, offset};
  };
  const struct {
    const char* action;
    int day;  // from Monday
    double start, hours;
    int32_t estimate_minutes;
  } work[] = {
      {"Get three quotes for the new cupboards", 0, 9, 1.5, 120},
      {"Choose the tiles with Sam", 0, 14, 2.25, 180},
      {"Compare flights to Lisbon", 1, 8.5, 1.25, 60},
      {"Draft the quarterly budget review for the board", 1, 10, 3.5, 240},
      {"Choose the tiles with Sam", 2, 9, 1.75, 180},
      {"Reply to the neighbours about the fence", 2, 13, 0.5, 0},
      {"Ask Anna about the house in Sintra", 3, 11, 0.75, 30},
      {"Draft the quarterly budget review for the board", 3, 14, 2.5, 240},
      {"Book the electrician", 4, 9.5, 1, 0},
      {"Renew the car insurance", 4, 11, 1.25, 45},
      {"Compare flights to Lisbon", 5, 10, 2, 60},
  };
  for (const auto& w : work)
    for (Action* a : g.actions.records())
      if (a->name == w.action) {
        a->estimate_minutes = w.estimate_minutes;
        session.add_stretch(*a, when(monday + w.day, w.start),
                            when(monday + w.day, w.start + w.hours));
        break;
      }
  main.show_page(kPageReports, false);
  main.page_by_id(kPageReports)->findChild<QComboBox*>("cbGroupBy")->setCurrentIndex(0);
  QTest::qWait(50);
  main.grab().save(out.filePath("report.png"));
}

// The Export and Import page after a todo.txt list was imported, one of its lines left out.
void shoot_exchange_page(Program& program, TfmMain& main, const QDir& out,
                         const std::string& folder) {
  // The reminders due, dismissed: the import brings up those that are.
  std::vector<const ReminderEntry*> due;
  for (const ReminderEntry* e : program.globals().alarms.entries()) due.push_back(e);
  program.session().dismiss_due(due);
  const std::string list = folder + "todo.txt";
  write_file(list,
             "(A) 2026-01-12 Call the tiler about the grout +Renovate_the_kitchen @Calls "
             "due:2026-01-16\n"
             "Buy a new watering can @Errands\n"
             "x 2026-01-10 Return the library books\n"
             "(B) +Renovate_the_kitchen due:2026-13-01\n");
  main.show_page(kPageExchange, false);
  YesPrompts prompts;
  prompts.file_to_open = QString::fromStdString(list);
  set_prompts(&prompts);
  main.page_by_id(kPageExchange)->findChild<QPushButton*>("btnImport")->click();
  set_prompts(nullptr);
  QTest::qWait(50);
  main.show_page(kPageExchange, false);
  QTest::qWait(50);
  main.grab().save(out.filePath("exchange.png"));
}

// The stretches of an action worked on over a few days, with time from before the ledger kept
// stretches, one recorded on a journey (another offset from UTC) and one running; then the
// times of one being changed.
void shoot_stretches_page(Program& program, TfmMain& main, const QDir& out) {
  WorkSession& session = program.session();
  Globals& g = program.globals();
  g.ledger.reconcile(g.actions);  // the time the actions had before: carried over
  const Action* action = nullptr;
  for (const Action* a : g.actions.records())
    if (a->name == "Renew the car insurance") action = a;
  if (!action) return;
  const CxZonedTime t = now_zoned();
  auto ago = [&t](int64_t minutes, int32_t offset_hours = 0) {
    return CxZonedTime{t.utc - minutes * 60, t.offset + offset_hours * 3600};
  };
  session.add_stretch(*action, ago(4 * 1440 + 130, -6), ago(4 * 1440 + 85, -6));
  session.add_stretch(*action, ago(2 * 1440 + 200), ago(2 * 1440 + 125));
  session.add_stretch(*action, ago(1440 + 95), ago(1440 + 50));
  session.add_stretch(*action, ago(75), ago(40));
  session.start_or_pause(*action);
  for (int i = 0; i < 3; ++i) session.tick();
  TfmStretches::open(main, *action, kPageActions);
  auto* list = main.page_by_id(kPageStretches)->findChild<QTreeView*>("lvStretches");
  list->setCurrentIndex(list->model()->index(3, 0));
  QTest::qWait(50);
  main.grab().save(out.filePath("stretches.png"));
  main.page_by_id(kPageStretches)->findChild<QPushButton*>("btnEdit")->click();
  QTest::qWait(50);
  main.grab().save(out.filePath("stretches-edit.png"));
  main.show_page(kPageActions, false);
}

// Says what the desk said: nobody touched it since `last_input`.
class IdleSince : public IdleSource {
 public:
  explicit IdleSince(const int64_t& last_input) : m_last_input(last_input) {}
  IdleReading read() override { return {now_zoned().utc - m_last_input, false}; }

 private:
  const int64_t& m_last_input;
};

// The question when the user comes back after 25 minutes away from the running action, in the
// program's own message box: the clock is moved on second by second, as the session's timer
// would, and the box is pictured and closed (keeping the time) once it is up.
void shoot_away_question(Program& program, const QDir& out) {
  WorkSession& session = program.session();
  int64_t last_input = now_zoned().utc;
  session.away().set_idle_source(std::make_unique<IdleSince>(last_input));
  double moment = now();
  auto run = [&](int seconds, bool at_work) {
    for (int i = 0; i < seconds; ++i) {
      moment += 1.0 / 86400;
      set_now_for_testing(moment);
      session.tick();
      if (at_work) last_input = now_zoned().utc;
    }
  };
  run(60, true);
  run(1500, false);
  QTimer::singleShot(500, [&out] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      box->grab().save(out.filePath("away-question.png"));
      box->close();
    }
  });
  run(30, true);
  QTest::qWait(1000);
  set_now_for_testing(std::nullopt);
  session.away().set_idle_source(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QDir out(argc > 1 ? argv[1] : ".");
  TempFolder home(true);
  Program program;
  if (!program.start()) return 1;
  TfmMain& main = *program.main_window();
  fill_stores(program.globals());
  auto shoot = [&](int32_t page, const char* file) {
    main.show_page(page, false);
    QTest::qWait(50);
    main.grab().save(out.filePath(file));
  };
  shoot(kPageInbox, "inbox.png");
  shoot(kPageHome, "home.png");
  shoot(kPageTools, "tools.png");
  shoot(kPageOptions, "options.png");
  shoot(kPageContexts, "contexts.png");
  shoot(kPageSomeday, "someday.png");
  shoot(kPageRef, "reference.png");
  shoot(kPageProcess, "process.png");
  shoot(kPageReview, "review.png");
  Globals& g = program.globals();
  auto edit = [&](int32_t editor, auto* record, int32_t back, const char* file) {
    main.open_editor(editor, record, back);
    QTest::qWait(50);
    main.grab().save(out.filePath(file));
  };
  auto second = [](const auto& store) { return *std::next(store.records().begin()); };
  edit(kPageOneItem, second(g.inbox), kPageInbox, "item-editor.png");
  edit(kPageOneContext, g.contexts.find(4), kPageContexts, "context-editor.png");
  edit(kPageOneSomeday, second(g.someday), kPageSomeday, "someday-editor.png");
  edit(kPageOneRef, *g.refs.records().begin(), kPageRef, "reference-editor.png");
  edit(kPageOneProject, *g.projects.records().begin(), kPageReview, "project-editor.png");
  main.show_page(kPageReview, false);
  auto* tree = main.page_by_id(kPageReview)->findChild<QTreeView*>("tvData");
  tree->setCurrentIndex(tree->model()->index(0, 0, tree->model()->index(0, 0)));
  QTest::qWait(50);
  main.grab().save(out.filePath("review-project.png"));
  tree->setCurrentIndex(
      tree->model()->index(1, 0, tree->model()->index(0, 0, tree->model()->index(0, 0))));
  QTest::qWait(50);
  main.grab().save(out.filePath("review-action.png"));
  // Reminders: two actions and an item due, beside the item of the winter trip.
  auto remind = [](auto& r, int32_t lead, int32_t unit) {
    r.remind = 1;
    r.remind_lead = lead;
    r.remind_unit = unit;
  };
  const double t = now();
  add(g.actions, "Send the signed contract to the notary", [&](Action& a) {
    a.due = t + 90.0 / 1440;
    a.started = t - 2.5 / 24;
    remind(a, 2, kUnitHours);
  });
  add(g.actions, "Pick up the dry cleaning", [&](Action& a) {
    a.due = t - 2.13;
    remind(a, 15, kUnitMinutes);
  });
  add(g.someday, "Look at the evening class catalogue", [&](SomedayItem& s) {
    s.when = t + 10.0 / 1440;
    remind(s, 15, kUnitMinutes);
  });
  g.alarms.collect_action_reminders();
  g.alarms.collect_someday_reminders();
  main.check_reminders();
  QTest::qWait(50);
  main.grab().save(out.filePath("reminders.png"));
  shoot_capture_window(main, out);
  g.settings.ShowActionMode = kShowAllActive;
  shoot(kPageActions, "actions.png");
  // The quick-add line with what it recognised under it, and with a line it refuses.
  auto quick_add = [&](const QString& line, const char* file) {
    auto* field = main.page_by_id(kPageActions)->findChild<QLineEdit*>("edtQuickAdd");
    field->setFocus();
    field->setText(line);
    QTest::qWait(50);
    main.grab().save(out.filePath(file));
  };
  quick_add("Call Sam about the tiles @Calls +Renovate due:fri 17:00 !high ~30m",
            "actions-quick-add.png");
  quick_add("Call Sam about the tiles @A due:fri", "actions-quick-add-problem.png");
  quick_add("", "actions-quick-add-empty.png");
  edit(kPageOneAction, second(g.actions), kPageActions, "action-editor.png");
  main.page_by_id(kPageOneAction)->findChild<QTabWidget*>("pMain")->setCurrentIndex(1);
  main.open_running_action();
  QTest::qWait(50);
  main.grab().save(out.filePath("action-editor-time.png"));
  main.watcher()->grab().save(out.filePath("watcher.png"));
  // Find, with records of several kinds found, one of them chosen.
  main.show_page(kPageFind, false);
  main.page_by_id(kPageFind)->findChild<QLineEdit*>("edtFind")->setText("the");
  QTest::qWait(50);
  auto* found = main.page_by_id(kPageFind)->findChild<QTreeView*>("tvResults");
  found->setCurrentIndex(found->model()->index(1, 0, found->model()->index(1, 0)));
  QTest::qWait(50);
  main.grab().save(out.filePath("find.png"));
  shoot_report_page(program, main, out);
  shoot_restore_page(program, main, out);
  shoot_exchange_page(program, main, out, home.path());
  shoot_stretches_page(program, main, out);
  shoot_away_question(program, out);
  // The Sync page set up, and the Home page's line about it.
  Settings synced = program.session().settings();
  synced.SyncUrl = "https://cloud.example.org/remote.php/dav";
  synced.SyncUser = "sam";
  synced.SyncList = "https://cloud.example.org/remote.php/dav/calendars/sam/tasks/";
  synced.SyncAtExit = false;
  program.session().change_settings(synced);
  shoot(kPageSync, "sync.png");
  shoot(kPageHome, "home-sync.png");
  main.exit_without_questions();
  return 0;
}
