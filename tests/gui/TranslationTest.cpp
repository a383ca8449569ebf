#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeView>
#include <QXmlStreamReader>
#include <set>

#include "app/Translations.h"
#include "common/misc/CxFile.h"
#include "support/ProgramFixture.h"
#include "ui/AwayQuestion.h"
#include "ui/PageIds.h"
#include "ui/Stretches.h"
#include "watcher/ZorvoActionWatcher.h"

// Every text the user sees goes through a translation, in the context in which the build's
// translation template holds it. The program runs with a translator that "translates" every
// text of the template into itself in brackets: a text shown without them was never
// translated, and a text the program asks for that the template does not hold (in that
// context) would never be translated by a real translation.

namespace {

constexpr double kDay = 1.0;
constexpr double kMinute = 1.0 / 1440;

// The records' own texts are in brackets too, so that every text with a letter in it must be.
bool looks_translated(const QString& text) {
  return text.startsWith('[') && text.endsWith(']');
}

bool has_letter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

class BracketTranslator : public QTranslator {
 public:
  explicit BracketTranslator(const QString& template_file) {
    QFile file(template_file);
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
      if (!xml.readNextStartElement()) continue;
      if (xml.name() == u"name")
        context = xml.readElementText();
      else if (xml.name() == u"source")
        m_texts.insert(context + '\n' + xml.readElementText());
    }
  }

  bool isEmpty() const override { return m_texts.isEmpty(); }
  QString translate(const char* context, const char* source, const char* = nullptr,
                    int = -1) const override {
    if (!source || !*source) return {};
    const QString key = QString::fromUtf8(context) + '\n' + QString::fromUtf8(source);
    if (m_texts.contains(key)) return '[' + QString::fromUtf8(source) + ']';
    // Qt's own classes ask for their own texts (a line edit's context menu, say).
    if (context && context[0] != 'Q') m_unknown.insert(key.toStdString());
    return {};
  }

  int count() const { return static_cast<int>(m_texts.size()); }
  // What the program asked for that the template does not hold: context, newline, text.
  const std::set<std::string>& unknown() const { return m_unknown; }

 private:
  QSet<QString> m_texts;
  mutable std::set<std::string> m_unknown;
};

class TranslationTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ASSERT_GT(m_translator.count(), 100) << "no template read from " ZORVO_TRANSLATION_TEMPLATE;
    QApplication::installTranslator(&m_translator);
    // The contexts a new data folder starts with are the user's records, not texts of the
    // program: the folder starts with one of the test's own instead.
    ZorvoCtxMgr contexts;
    contexts.set_folder(data_folder());
    Context c;
    c.name = "[@Calls]";
    contexts.add_copy(&c);
    ASSERT_TRUE(contexts.save());
    start();
    session().clock().stop();  // nothing moves while the pages are looked at
    add_records();
  }
  void TearDown() override {
    if (program && !ended()) exit_program();
    CxFile::fail_step_for_testing(nullptr);
    QApplication::removeTranslator(&m_translator);
    std::string unknown;
    for (const std::string& key : m_translator.unknown()) unknown += "  " + key + "\n";
    EXPECT_TRUE(m_translator.unknown().empty())
        << "asked for texts the template does not hold in that context:\n"
        << unknown;
  }

  // A record of every kind, with what makes each list show its texts: an item being processed
  // and one not yet, a project with a step, a running action, an action without a due time,
  // and reminders of both kinds, one overdue.
  void add_records() {
    context_id = g().contexts.first()->id;
    InboxItem item;
    item.name = "[call the plumber]";
    item.process_status = kProcessing;
    item.actionable = 1;
    g().inbox.add_copy(&item);
    item.name = "[fix the gate]";
    item.process_status = kNotProcessed;
    g().inbox.add_copy(&item);
    Project p;
    p.name = "[fix the bathroom]";
    project = g().projects.add_copy(&p);
    Action a;
    a.id = 1;
    a.name = "[buy a tap]";
    a.project_id = project->id;
    a.priority_flags = kPriorityHigh;
    g().actions.add_copy(&a);
    a.id = 2;
    a.name = "[pay the rent]";
    a.project_id = 0;
    a.context_id = context_id;
    a.due = clock.moment() + 2 * kDay + 90 * kMinute;
    a.remind = 1;
    a.remind_lead = 3;
    a.remind_unit = kUnitDays;
    action = g().actions.add_copy(&a);
    a.id = 3;
    a.name = "[water the plants]";
    a.due = 0;
    a.remind = 0;
    g().actions.set_active(g().actions.add_copy(&a), kStatusPaused);
    SomedayItem s;
    s.name = "[learn the cello]";
    s.when = clock.moment() - 2 * kDay;
    s.remind = 1;
    g().someday.add_copy(&s);
    RefItem r;
    r.name = "[the plumber's number]";
    g().refs.add_copy(&r);
    g().alarms.collect_action_reminders();
    g().alarms.collect_someday_reminders();
  }

  // Every text a page (or any widget) shows: captions, tab titles, list entries, column
  // titles, cells, fields and their placeholders, popup menus. Qt's own inner widgets (named
  // qt_...) are left out; so are texts without a letter (numbers, dates, times).
  void check_texts(QWidget* top) {
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.push_back(top);
    for (QWidget* w : widgets) {
      const QString name = w->objectName();
      if (name.isEmpty() || name.startsWith("qt_")) continue;
      const std::string where = top->objectName().toStdString() + "/" + name.toStdString();
      if (auto* l = qobject_cast<QLabel*>(w)) check(l->text(), where);
      if (auto* b = qobject_cast<QAbstractButton*>(w)) check(b->text(), where);
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        check(e->text(), where);
        check(e->placeholderText(), where + " placeholder");
      }
      if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) check(c->itemText(i), where);
      if (auto* t = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < t->count(); ++i) check(t->tabText(i), where + " tab");
      if (auto* m = qobject_cast<QMenu*>(w)) check_menu(m, where);
      if (auto* v = qobject_cast<QAbstractItemView*>(w)) check_view(v, where);
    }
  }
  void check_menu(QMenu* menu, const std::string& where) {
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) check(a->text(), where + " entry");
  }
  void check_view(QAbstractItemView* view, const std::string& where) {
    QAbstractItemModel* m = view->model();
    auto* tree = qobject_cast<QTreeView*>(view);
    if (tree && !tree->isHeaderHidden())
      for (int c = 0; c < m->columnCount(); ++c)
        check(m->headerData(c, Qt::Horizontal).toString(), where + " column");
    std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
      for (int r = 0; r < m->rowCount(parent); ++r) {
        for (int c = 0; c < m->columnCount(parent); ++c)
          check(m->index(r, c, parent).data().toString(), where + " cell");
        rows(m->index(r, 0, parent));
      }
    };
    rows({});
  }
  void check(const QString& text, const std::string& where) {
    ++checked;
    if (has_letter(text)) {
      EXPECT_TRUE(looks_translated(text)) << where << ": " << text.toStdString();
    }
  }

  // Shows every page in turn, the editors on a record, and checks what each shows.
  void check_every_page() {
    // A stretch of work today, for the Reports page to list.
    const CxZonedTime today = now_zoned();
    ASSERT_EQ(session().add_stretch(*action, {today.utc - 3600, 0}, {today.utc - 60, 0}),
              ZorvoLedgerMgr::Problem::None);
    for (int32_t id : {kPageHome, kPageInbox, kPageProcess, kPageReview, kPageActions, kPageTools,
                       kPageOptions, kPageContexts, kPageSomeday, kPageRef, kPageAlarm,
                       kPageRestore, kPageReports, kPageExchange, kPageSync}) {
      main().show_page(id, true);
      ASSERT_EQ(current_page(), id);
      check_texts(page(id));
    }
    // Find, with records found: the groups, the rows and what the page says of them.
    main().show_page(kPageFind, true);
    ASSERT_EQ(current_page(), kPageFind);
    check_texts(page(kPageFind));
    // "[" begins every record's name here, and has no letter to be translated itself.
    control<QLineEdit>(page(kPageFind), "edtFind")->setText("[");
    QApplication::processEvents();
    check_texts(page(kPageFind));
    EXPECT_GT(control<QTreeView>(page(kPageFind), "tvResults")->model()->rowCount(), 3);
    const struct {
      int32_t id;
      std::function<void()> open;
    } editors[] = {
        {kPageOneItem, [this] { main().open_editor(kPageOneItem, g().inbox.first(), kPageInbox); }},
        {kPageOneAction, [this] { main().open_editor(kPageOneAction, action, kPageActions); }},
        {kPageOneProject, [this] { main().open_editor(kPageOneProject, project, kPageReview); }},
        {kPageOneContext,
         [this] { main().open_editor(kPageOneContext, g().contexts.first(), kPageContexts); }},
        {kPageOneSomeday,
         [this] { main().open_editor(kPageOneSomeday, g().someday.first(), kPageSomeday); }},
        {kPageOneRef, [this] { main().open_editor(kPageOneRef, g().refs.first(), kPageRef); }},
    };
    for (const auto& e : editors) {
      e.open();
      ASSERT_EQ(current_page(), e.id);
      check_texts(page(e.id));
    }
    // An action's stretches: one recorded an hour east of here, cleared by a reset since, and
    // the times of it being changed.
    const CxZonedTime now = now_zoned();
    const int32_t east = now.offset + 3600;
    ASSERT_EQ(session().add_stretch(*action, {now.utc - 7200, east}, {now.utc - 5400, east}),
              ZorvoLedgerMgr::Problem::None);
    g().ledger.reset(action->id);
    TfmStretches::open(main(), *action, kPageActions);
    ASSERT_EQ(current_page(), kPageStretches);
    select(kPageStretches, 0);
    click(kPageStretches, "btnEdit");
    check_texts(page(kPageStretches));
  }

  BracketTranslator m_translator{ZORVO_TRANSLATION_TEMPLATE};
  int32_t context_id = 0;
  Project* project = nullptr;
  Action* action = nullptr;
  int checked = 0;
};

TEST_F(TranslationTest, EveryPageShowsItsTextsTranslated) {
  check_every_page();
  check_texts(&main());
  check(main().windowTitle(), "main window title");
  ZorvoActionWatcher* watcher = main().watcher();
  check_menu(watcher->menu(), "watcher menu");
  for (const QString& shown :
       {watcher->windowTitle(), watcher->title_text(), watcher->name_text(), watcher->time_text()})
    check(shown, "watcher");
  EXPECT_GT(checked, 200);  // the walk reached the pages' texts
}

TEST_F(TranslationTest, TheTextsOfTheListsAreTranslatedWhereverTheyComeFrom) {
  // Cells put together from pieces: the core's "Due in" texts, a status, a type.
  main().show_page(kPageAlarm, true);
  ASSERT_EQ(rows(kPageAlarm), 2);
  EXPECT_EQ(cell(kPageAlarm, 0, 1), "[2 days 1 hours 30 minutes]");
  EXPECT_EQ(cell(kPageAlarm, 1, 1), "[[2 days 0 hours 0 minutes] overdue]");
  EXPECT_EQ(cell(kPageAlarm, 0, 2), "[Action]");
  EXPECT_EQ(cell(kPageAlarm, 1, 2), "[Someday]");
  // How long the user was away, in words.
  EXPECT_EQ(away_duration_text(3900), "[[1 hour] [5 minutes]]");
}

TEST_F(TranslationTest, MessagesAreTranslated) {
  // A list page's delete question, filled with the count and its word; an editor's refusal of
  // an empty description; the exit's report of a file it could not save.
  g().settings.AlertDeletion = 1;
  main().show_page(kPageInbox, true);
  tick(kPageInbox, 0);
  prompts.answer(Prompts::No);
  click(kPageInbox, "btnDelete");
  main().open_editor(kPageOneRef, g().refs.first(), kPageRef);
  type(kPageOneRef, "edtName", "");
  prompts.answer(Prompts::Ok);
  click(kPageOneRef, "btnSave");
  type(kPageOneRef, "edtName", "[renamed]");
  static const CxFile::Step step = CxFile::Step::Replace;
  CxFile::fail_step_for_testing(&step);
  prompts.answer(Prompts::Cancel);
  click("btnExit");
  CxFile::fail_step_for_testing(nullptr);
  // The stretches page's refusal of a change the ledger cannot make: time from before the
  // ledger kept stretches has no start or end.
  action->spent_seconds = 600;
  g().ledger.reconcile(g().actions);
  TfmStretches::open(main(), *action, kPageActions);
  select(kPageStretches, 0);
  prompts.answer(Prompts::Ok);
  click(kPageStretches, "btnSplit");
  ASSERT_EQ(prompts.messages().size(), 4u);
  for (const auto& m : prompts.messages()) {
    EXPECT_TRUE(looks_translated(m.caption)) << m.caption.toStdString();
    EXPECT_TRUE(looks_translated(m.text)) << m.text.toStdString();
  }
  EXPECT_EQ(prompts.messages()[0].text, "[Are you sure to delete the 1 selected inbox [item]?]");
}

TEST_F(TranslationTest, TheQuickAddLineSaysWhatItReadTranslated) {
  // Its preview, part by part; a problem the core tells; the offer of a new context; and the
  // note of what it made.
  main().show_page(kPageActions, true);
  auto* line = control<QLineEdit>(page(kPageActions), "edtQuickAdd");
  auto* preview = control<QLabel>(page(kPageActions), "lblQuickAddPreview");
  line->setFocus();
  line->setText("[call Sam] @Nowhere +Garden due:tomorrow 17:00 !h ~1h30m");
  const QStringList parts = preview->text().split(QStringLiteral(" \u00B7 "));
  EXPECT_EQ(parts.size(), 6);
  for (const QString& part : parts) check(part, "quick-add preview");
  line->setText("[call Sam] ~30");
  check(preview->text(), "quick-add problem");
  line->setText("[call Sam] @Nowhere");
  prompts.answer(Prompts::Cancel);
  QTest::keyClick(line, Qt::Key_Return);
  ASSERT_EQ(prompts.messages().size(), 1u);
  check(prompts.messages()[0].caption, "quick-add offer");
  check(prompts.messages()[0].text, "quick-add offer");
  line->setText("[call Sam]");
  QTest::keyClick(line, Qt::Key_Return);
  check(preview->text(), "quick-add note");
}

// The program in a language it has a translation for, loaded as the program loads it.
class LoadedTranslationTest : public ProgramFixture {
 protected:
  void TearDown() override {
    if (program && !ended()) exit_program();
  }
  const QString folder = ZORVO_SAMPLE_TRANSLATIONS;
};

TEST_F(LoadedTranslationTest, TheUsersLanguageIsLoadedWhenTheProgramHasIt) {
  {
    Translations none;
    EXPECT_FALSE(none.load(folder, QLocale(QLocale::German)));
    EXPECT_EQ(QCoreApplication::translate("TfmMain", "Tools"), "Tools");
  }
  {
    Translations esperanto;
    ASSERT_TRUE(esperanto.load(folder, QLocale(QLocale::Esperanto)));
    start();
    EXPECT_EQ(control<QLabel>("lblTools")->text(), "Iloj");
    EXPECT_EQ(control<QLabel>(page(kPageHome), "Label4")->text(), "Nuna ago:");
    // A text the translation leaves out is the program's own.
    EXPECT_EQ(control<QLabel>("lblHelp")->text(), "Help");
    exit_program();
  }
  // Gone with the object: what is made afterwards is in the program's own language again.
  EXPECT_EQ(QCoreApplication::translate("TfmMain", "Tools"), "Tools");
}

}  // namespace
