// What the check-box list pages and their editors share, checked on each of them.

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "app/WorkSession.h"
#include "stores/EditedRecord.h"
#include "support/ProgramFixture.h"
#include "ui/PageIds.h"

namespace {

// One list page, its editor, and its store seen through the common store operations.
struct ListPage {
  // The page's name, used as the test's name and by PrintTo.
  const char* what;
  int32_t list_page;
  int32_t editor_page;
  QStringList columns;
  const char* details;
  QStringList menu;
  // The confirmation texts expected when one and when two rows are ticked.
  const char* one_question;
  const char* two_question;
  // The error text when the editor is saved with an empty name.
  const char* empty_message;
  // A column ordered by a value whose text orders otherwise (a date, a duration), and how a
  // record of the list gets its value; none for a list without one.
  int value_column = -1;
  // Sets the value behind value_column of the record at a position of the store.
  std::function<void(Globals&, int at, double value)> set_value;
  // The store operations a test needs, as functions, so one test body can drive five stores of
  // different types.
  struct StoreOps {
    std::function<uint32_t(Globals&)> count;
    std::function<void(Globals&, const char*)> add;
    // Adds or renames a record the way an editor stores it, through the work session.
    std::function<void(Globals&, WorkSession&, const char*)> add_through_session;
    std::function<void(Globals&, WorkSession&, int at, const char*)> rename_through_session;
    std::function<void(Globals&, int at, const char*)> set_notes;
    std::function<std::vector<std::string>(Globals&)> names;
    std::function<uint32_t(Globals&)> id_counter;
    std::function<double(Globals&, int)> modified;  // of the record at a position
    std::function<void(Globals&)> clear;
  } store;
};

// Lets googletest print a parameter by its name instead of its bytes.
void PrintTo(const ListPage& page, std::ostream* os) {
  *os << page.what;
}

// Fills the page's StoreOps with lambdas that hold a pointer to one member of Globals, so each
// reaches the store of the Globals it is called with.
template <class Store>
void with_store(ListPage& page, Store Globals::*store) {
  ListPage::StoreOps& p = page.store;
  p.count = [store](Globals& g) { return (g.*store).count(); };
  // The store keeps a copy of the record; the created one is handed back with discard.
  p.add = [store](Globals& g, const char* name) {
    auto r = (g.*store).create();
    r->name = name;
    (g.*store).add_copy(r.get());
    (g.*store).discard(std::move(r));
  };
  p.names = [store](Globals& g) {
    std::vector<std::string> names;
    // Walks the store's first/next cursor, so the names come in stored order.
    for (auto* r = (g.*store).first(); r; r = (g.*store).next()) names.emplace_back(r->name.view());
    return names;
  };
  p.id_counter = [store](Globals& g) { return (g.*store).id_counter(); };
  // Steps at times from the first record; at must be below the count.
  p.modified = [store](Globals& g, int at) {
    auto* r = (g.*store).first();
    for (int i = 0; i < at; ++i) r = (g.*store).next();
    return r->modified;
  };
  p.clear = [store](Globals& g) { (g.*store).clear(); };
  using R = typename Store::Record;
  // Advances an iterator of records() by i without a bounds check; i must be below the count.
  auto at = [store](Globals& g, int i) {
    auto it = (g.*store).records().begin();
    std::advance(it, i);
    return *it;
  };
  // Creates the record through the session and stores it with store_edit, whose lambda sets the
  // name, as an editor saves.
  p.add_through_session = [store](Globals& g, WorkSession& s, const char* name) {
    EditedRecord<Store> edit(g.*store);
    edit.edit(s.create<R>());
    s.store_edit(edit, [name](R& r) { r.name = name; });
  };
  // Edits the existing record at position i, renaming it through the same path.
  p.rename_through_session = [store, at](Globals& g, WorkSession& s, int i, const char* name) {
    EditedRecord<Store> edit(g.*store);
    edit.edit(static_cast<const R*>(at(g, i)));
    s.store_edit(edit, [name](R& r) { r.name = name; });
  };
  // Writes the notes straight into the record, without the session.
  p.set_notes = [at](Globals& g, int i, const char* notes) { at(g, i)->notes = notes; };
}

// The record at a position of a store, to give it a value.
template <class Store>
typename Store::Record* nth(Store& store, int at) {
  auto it = store.records().begin();
  std::advance(it, at);
  return *it;
}

// One entry per list page, in field order: the texts expected on the page and in its menu, then -1
// and empty functions for the value column and the store, filled in below.
std::vector<ListPage> list_pages() {
  std::vector<ListPage> pages = {
      {"Inbox",
       kPageInbox,
       kPageOneItem,
       {"Description", "Update Time", "Status", "Notes"},
       "Properties",
       {"Select All", "Clear", "-", "Add Item", "Item Properties", "Delete Item", "-",
        "Process Now"},
       "Are you sure to delete the 1 selected inbox item?",
       "Are you sure to delete the 2 selected inbox items?",
       "The stuff name field can not be empty.",
       -1,
       {},
       {}},
      {"Contexts",
       kPageContexts,
       kPageOneContext,
       {"Name", "Notes"},
       "Properties",
       {"Select All", "Clear", "-", "Add Context", "Context Properties", "Delete Context"},
       "Are you sure to delete the 1 selected context record?",
       "Are you sure to delete the 2 selected context records?",
       "Context name field can not be empty.",
       -1,
       {},
       {}},
      {"Someday",
       kPageSomeday,
       kPageOneSomeday,
       {"Description", "Context", "When", "Notes"},
       "Details",
       {"Select All", "Clear", "-", "Add Someday/Maybe", "Someday/Maybe Details",
        "Delete Someday/Maybe"},
       "Are you sure to delete the 1 selected Someday/Maybe record?",
       "Are you sure to delete the 2 selected Someday/Maybe records?",
       "The description field can not be empty.",
       -1,
       {},
       {}},
      {"Reference",
       kPageRef,
       kPageOneRef,
       {"Description", "Context", "Notes"},
       "Details",
       {"Select All", "Clear", "-", "Add Reference", "Reference Details", "Delete Reference"},
       "Are you sure to delete the 1 selected Reference record?",
       "Are you sure to delete the 2 selected Reference records?",
       "The description field can not be empty.",
       -1,
       {},
       {}},
      {"Actions",
       kPageActions,
       kPageOneAction,
       {"Description", "Priority", "Ran Time", "Status", "Due Time", "Note"},
       "Details",
       {"Select All", "Clear", "-", "Add Action", "Action Properties", "Delete Action", "-",
        "Start Action", "Complete Action"},
       "Are you sure to delete the 1 selected Action record?",
       "Are you sure to delete the 2 selected Action records?",
       "The description field can not be empty.",
       -1,
       {},
       {}},
  };
  // Each call fills the StoreOps of the entry at the same index, so the order must follow the
  // entries.
  with_store(pages[0], &Globals::inbox);
  with_store(pages[1], &Globals::contexts);
  with_store(pages[2], &Globals::someday);
  with_store(pages[3], &Globals::refs);
  with_store(pages[4], &Globals::actions);
  // Dates as MM/DD/YYYY texts, and durations as hours without wrapping, read in another order
  // than their values.
  pages[0].value_column = 1;
  pages[0].set_value = [](Globals& g, int at, double v) { nth(g.inbox, at)->modified = v; };
  pages[2].value_column = 2;
  pages[2].set_value = [](Globals& g, int at, double v) { nth(g.someday, at)->when = v; };
  pages[4].value_column = 2;
  pages[4].set_value = [](Globals& g, int at, double v) {
    nth(g.actions, at)->spent_seconds = static_cast<int32_t>(v);
  };
  return pages;
}

class ListPageTest : public ExitingProgramFixture, public ::testing::WithParamInterface<ListPage> {
 protected:
  void SetUp() override {
    start();
    // Every store is cleared, so each test starts from an empty list.
    p().store.clear(g());  // the contexts start with their default set
  }
  const ListPage& p() const { return GetParam(); }
  int32_t list_id() const { return p().list_page; }
  int32_t editor_id() const { return p().editor_page; }
  // The list is always reached from the Home page, then events are processed so the view has its
  // size before a test clicks in it.
  void show_list() {
    main().show_page(kPageHome, true);
    main().show_page(list_id(), true);
    QApplication::processEvents();  // laid out, as the user sees it
  }
  // The records go straight into the store before the list is shown, so the rows are built from
  // them.
  void fill(std::initializer_list<const char*> names) {
    for (const char* n : names) p().store.add(g(), n);
    show_list();
  }
  std::vector<std::string> names() { return p().store.names(g()); }
  QAction* menu_entry(const char* name) {
    return control<QMenu>(page(list_id()), "pmAction")->findChild<QAction*>(name);
  }
  // Separators appear as "-", as in the expected menu of each page.
  QStringList menu_captions() {
    QStringList captions;
    for (QAction* a : control<QMenu>(page(list_id()), "pmAction")->actions())
      captions << (a->isSeparator() ? "-" : a->text());
    return captions;
  }
};

TEST_P(ListPageTest, AnEmptyListOffersOnlyAdd) {
  show_list();
  // With no rows, only Add works, on the page and in its menu.
  EXPECT_EQ(rows(list_id()), 0);
  QStringList titles;
  for (int c = 0; c < list(list_id())->model()->columnCount(); ++c)
    titles << list(list_id())->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titles, p().columns);
  EXPECT_EQ(control<QPushButton>(page(list_id()), "btnProp")->text(), p().details);
  EXPECT_EQ(menu_captions(), p().menu);
  for (const char* name : {"btnSelAll", "btnClear", "btnProp", "btnDelete"})
    EXPECT_FALSE(enabled(list_id(), name)) << name;
  for (const char* name : {"pmiSelAll", "pmiClear", "pmiProp", "pmiDelete"})
    EXPECT_FALSE(menu_entry(name)->isEnabled()) << name;
  EXPECT_TRUE(enabled(list_id(), "btnAdd"));
  EXPECT_TRUE(menu_entry("pmiAdd")->isEnabled());
}

TEST_P(ListPageTest, TicksAndTheSelectionEnableTheButtons) {
  fill({"first", "second", "third"});
  ASSERT_EQ(rows(list_id()), 3);
  EXPECT_EQ(cell(list_id(), 1, 0), "second");
  auto state = [&] {
    return std::vector<bool>{
        enabled(list_id(), "btnSelAll"),      enabled(list_id(), "btnClear"),
        enabled(list_id(), "btnProp"),        enabled(list_id(), "btnDelete"),
        menu_entry("pmiSelAll")->isEnabled(), menu_entry("pmiClear")->isEnabled(),
        menu_entry("pmiProp")->isEnabled(),   menu_entry("pmiDelete")->isEnabled()};
  };
  // In order: Select All, Clear, Properties, Delete as buttons, then as menu entries; with nothing
  // selected or ticked only Select All is on.
  EXPECT_EQ(state(), (std::vector<bool>{true, false, false, false, true, false, false, false}));
  select(list_id(), 1);
  // A selected row turns on Properties; a ticked one turns on Clear and Delete as well.
  EXPECT_EQ(state(), (std::vector<bool>{true, false, true, false, true, false, true, false}));
  tick(list_id(), 2);
  EXPECT_EQ(state(), (std::vector<bool>{true, true, true, true, true, true, true, true}));
  click(list_id(), "btnClear");
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(ticked(list_id(), r));
  menu_entry("pmiSelAll")->trigger();
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(ticked(list_id(), r));
}

// Space flips the tick of the selected row, and Delete follows whether any row is ticked.
TEST_P(ListPageTest, SpaceTicksTheSelectedRow) {
  fill({"a", "b"});
  select(list_id(), 1);
  list(list_id())->setFocus();
  QTest::keyClick(list(list_id()), Qt::Key_Space);
  EXPECT_TRUE(ticked(list_id(), 1));
  EXPECT_FALSE(ticked(list_id(), 0));
  EXPECT_TRUE(enabled(list_id(), "btnDelete"));
  QTest::keyClick(list(list_id()), Qt::Key_Space);
  EXPECT_FALSE(ticked(list_id(), 1));
  EXPECT_FALSE(enabled(list_id(), "btnDelete"));
}

TEST_P(ListPageTest, DeleteAsksWithTheCountAndRemovesExactlyTheTickedRows) {
  fill({"keep me", "delete me", "selected only", "delete me too"});
  tick(list_id(), 1);
  // The answer No is given before the click, for the prompt it opens.
  prompts.answer(Prompts::No);
  click(list_id(), "btnDelete");
  ASSERT_EQ(prompts.messages().size(), 1u);
  const auto& question = prompts.messages()[0];
  EXPECT_EQ(question.caption, "Confirmation");
  EXPECT_EQ(question.text, p().one_question);
  EXPECT_EQ(question.icon, Prompts::Icon::Question);
  EXPECT_EQ(question.buttons, Prompts::Yes | Prompts::No | Prompts::Cancel);
  // Row 1 stays ticked after the refusal.
  EXPECT_EQ(p().store.count(g()), 4u);  // declined: nothing changes, the tick stays
  EXPECT_TRUE(ticked(list_id(), 1));

  tick(list_id(), 3);
  // Row 2 is selected but not ticked, and is not deleted.
  select(list_id(), 2);  // selected but not ticked: stays
  prompts.answer(Prompts::Yes);
  click(list_id(), "btnDelete");
  EXPECT_EQ(prompts.messages()[1].text, p().two_question);
  EXPECT_EQ(names(), (std::vector<std::string>{"keep me", "selected only"}));
  EXPECT_EQ(rows(list_id()), 2);
  EXPECT_FALSE(enabled(list_id(), "btnDelete"));
}

TEST_P(ListPageTest, WithoutTheAlertDeleteAndTheDeleteKeyAskNothing) {
  fill({"a", "b", "c"});
  // With AlertDeletion off no question is asked.
  g().settings.AlertDeletion = false;
  tick(list_id(), 0);
  tick(list_id(), 2);
  list(list_id())->setFocus();
  // The Delete key removes rows 0 and 2, the ticked ones, leaving "b".
  QTest::keyClick(list(list_id()), Qt::Key_Delete);
  EXPECT_TRUE(prompts.messages().empty());
  EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
  QTest::keyClick(list(list_id()), Qt::Key_Delete);  // nothing ticked: nothing happens
  EXPECT_EQ(p().store.count(g()), 1u);
}

TEST_P(ListPageTest, AddAndSaveAppendsTheNewRecord) {
  fill({"older"});
  // The clock runs in days: 90 seconds later the stamp is 46000.5 + 90/86400, so modified is taken
  // at the save, not when the editor opened.
  clock.set(46000.5);
  click(list_id(), "btnAdd");
  ASSERT_EQ(current_page(), editor_id());
  EXPECT_TRUE(control<QLineEdit>(page(editor_id()), "edtName")->text().isEmpty());
  type(editor_id(), "edtName", "Newer entry");
  clock.advance_seconds(90);
  click(editor_id(), "btnSave");
  EXPECT_EQ(current_page(), list_id());
  EXPECT_EQ(names(), (std::vector<std::string>{"older", "Newer entry"}));
  ASSERT_EQ(rows(list_id()), 2);
  EXPECT_EQ(cell(list_id(), 1, 0), "Newer entry");
  EXPECT_DOUBLE_EQ(p().store.modified(g(), 1), 46000.5 + 90.0 / 86400);
}

// The cancelled record is never stored, but its identifier is not given again.
TEST_P(ListPageTest, AddAndCancelStoresNothingAndSkipsTheIdentifier) {
  fill({"only"});
  const uint32_t counter = p().store.id_counter(g());
  menu_entry("pmiAdd")->trigger();
  ASSERT_EQ(current_page(), editor_id());
  type(editor_id(), "edtName", "never stored");
  click(editor_id(), "btnCancel");
  EXPECT_EQ(current_page(), list_id());
  EXPECT_EQ(names(), (std::vector<std::string>{"only"}));
  click(list_id(), "btnAdd");
  // Two Adds raise the counter by two, one of them cancelled.
  EXPECT_EQ(p().store.id_counter(g()), counter + 2);
  // Escape in the editor is Cancel too.
  EXPECT_EQ(QApplication::focusWidget(), control(page(editor_id()), "edtName"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(current_page(), list_id());
  EXPECT_EQ(p().store.count(g()), 1u);
}

TEST_P(ListPageTest, EditingARecordChangesItInPlace) {
  fill({"one", "two", "three"});
  // An hour passes, so the new stamp differs from the stamp the record got when it was added.
  clock.advance_seconds(3600);
  RecordListView* l = list(list_id());
  QPoint row = l->visualRect(l->model()->index(1, 0)).center();
  // One click selects the row, the double click opens it in the editor.
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, row);
  QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, row);
  ASSERT_EQ(current_page(), editor_id());
  EXPECT_EQ(control<QLineEdit>(page(editor_id()), "edtName")->text(), "two");
  type(editor_id(), "edtName", "two, changed");
  QTest::keyClick(control(page(editor_id()), "edtName"), Qt::Key_Return);  // Enter saves
  EXPECT_EQ(current_page(), list_id());
  EXPECT_EQ(names(), (std::vector<std::string>{"one", "two, changed", "three"}));
  // The edited record gets the clock's moment of the save.
  EXPECT_DOUBLE_EQ(p().store.modified(g(), 1), clock.moment());
  EXPECT_EQ(cell(list_id(), 1, 0), "two, changed");
}

// A save with an empty name shows an error, stays in the editor and gives the name the focus back;
// leaving by Home is refused too.
TEST_P(ListPageTest, AnEmptyDescriptionIsRefusedWhereverTheUserGoes) {
  show_list();
  click(list_id(), "btnAdd");
  prompts.answer(Prompts::Ok);
  click(editor_id(), "btnSave");
  ASSERT_EQ(prompts.messages().size(), 1u);
  EXPECT_EQ(prompts.messages()[0].caption, "Error");
  EXPECT_EQ(prompts.messages()[0].text, p().empty_message);
  EXPECT_EQ(prompts.messages()[0].icon, Prompts::Icon::Error);
  EXPECT_EQ(prompts.messages()[0].buttons, Prompts::Ok);
  EXPECT_EQ(current_page(), editor_id());
  EXPECT_EQ(QApplication::focusWidget(), control(page(editor_id()), "edtName"));
  prompts.answer(Prompts::Ok);
  click("lblHome");
  EXPECT_EQ(current_page(), editor_id());
  // One blank is enough, and leaving by Home then stores the record: count 1.
  type(editor_id(), "edtName", " ");  // a blank is a description
  click("lblHome");
  EXPECT_EQ(current_page(), kPageHome);
  EXPECT_EQ(p().store.count(g()), 1u);
}

TEST_P(ListPageTest, AnEditorWhoseRecordWasDeletedNeitherReadsNorWritesIt) {
  fill({"doomed", "other"});
  select(list_id(), 0);
  click(list_id(), "btnProp");
  ASSERT_EQ(current_page(), editor_id());
  type(editor_id(), "edtName", "typed, not saved");
  // Back leaves the editor with its typing unsaved; the record is then deleted from the list.
  click("btnBack");
  ASSERT_EQ(current_page(), list_id());
  tick(list_id(), 0);
  prompts.answer(Prompts::Yes);
  click(list_id(), "btnDelete");
  // Forward returns to the same editor through the page history.
  click("btnForward");
  ASSERT_EQ(current_page(), editor_id());
  // Reached again without a refill, the editor already shows that its record is gone: nothing
  // to type into. Save does what Cancel does, and nothing keeps the user here.
  EXPECT_TRUE(control<QLineEdit>(page(editor_id()), "edtName")->text().isEmpty());
  EXPECT_FALSE(control(page(editor_id()), "edtName")->isEnabled());
  EXPECT_FALSE(control(page(editor_id()), "memNotes")->isEnabled());
  // Save leaves without writing, as Cancel does, and the store keeps only "other".
  click(editor_id(), "btnSave");
  EXPECT_EQ(current_page(), list_id());
  EXPECT_EQ(names(), (std::vector<std::string>{"other"}));
  click("btnBack");
  ASSERT_EQ(current_page(), editor_id());
  click("lblHome");
  EXPECT_EQ(current_page(), kPageHome);
  // Shown again this way the editor still shows nothing and accepts no typing.
  main().show_page(editor_id(), false);
  EXPECT_TRUE(control<QLineEdit>(page(editor_id()), "edtName")->text().isEmpty());
  EXPECT_FALSE(control(page(editor_id()), "edtName")->isEnabled());
  EXPECT_EQ(names(), (std::vector<std::string>{"other"}));
}

TEST_P(ListPageTest, ARecordRemovedElsewhereLeavesTheListAtOnce) {
  fill({"a", "b"});
  select(list_id(), 1);
  // Clearing the store empties the list at once, and with no row left Properties is off.
  p().store.clear(g());
  EXPECT_EQ(rows(list_id()), 0);
  EXPECT_FALSE(enabled(list_id(), "btnProp"));
}

// Added and changed elsewhere (a capture from outside, a sync) while the list is in sight: the
// new record gets a row at the end and the changed one shows its change in place, the selected
// row stays selected, and the models pass Qt's own checks throughout.
TEST_P(ListPageTest, RecordsAddedAndChangedElsewhereShowInPlace) {
  fill({"a", "b", "c"});
  // The testers check both models on every change made below.
  QAbstractItemModelTester source(&list(list_id())->rows(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester shown(list(list_id())->model(),
                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
  select(list_id(), 1);
  tick(list_id(), 2);
  // The new record goes to the end, row 3, while the selection and the tick keep their rows.
  p().store.add_through_session(g(), session(), "d");
  p().store.rename_through_session(g(), session(), 2, "c, changed");
  ASSERT_EQ(rows(list_id()), 4);
  EXPECT_EQ(cell(list_id(), 3, 0), "d");
  EXPECT_EQ(cell(list_id(), 2, 0), "c, changed");
  EXPECT_EQ(list(list_id())->selected_row(), 1);
  EXPECT_TRUE(ticked(list_id(), 2));
  EXPECT_TRUE(enabled(list_id(), "btnProp"));
  p().store.add(g(), "e");  // straight into the store, as a loader or an import puts it
  EXPECT_EQ(rows(list_id()), 5);
}

// A click on a column header orders the rows by that column (a value column by its value, not
// its text; a second click reverses; a third gives back the stored order), and the filter
// narrows the rows to those whose description or notes hold what is typed, ignoring case.
TEST_P(ListPageTest, ColumnsSortByValueAndTheFilterNarrowsTheRows) {
  // Stored order banana, Cherry, apple; only apple gets notes.
  for (const char* n : {"banana", "Cherry", "apple"}) p().store.add(g(), n);
  p().store.set_notes(g(), 2, "bought at the MARKET");
  // The values give banana 100, Cherry 20, apple 3: days after 46000.5 for the dates, and for
  // Actions hours in seconds, set again below.
  if (p().set_value) {
    // banana 100 (the largest), Cherry 20, apple 3: their texts order otherwise.
    p().set_value(g(), 0, 46100.5);
    p().set_value(g(), 1, 46020.5);
    p().set_value(g(), 2, 46003.5);
    if (p().list_page == kPageActions) {
      p().set_value(g(), 0, 100 * 3600);
      p().set_value(g(), 1, 20 * 3600);
      p().set_value(g(), 2, 3 * 3600);
    }
  }
  show_list();
  auto shown = [this] {
    QStringList names;
    for (int r = 0; r < rows(list_id()); ++r) names << cell(list_id(), r, 0);
    return names;
  };
  auto click_header = [this](int column) {
    QHeaderView* header = list(list_id())->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      {header->sectionViewportPosition(column) + 4, header->height() / 2});
  };
  // Case is ignored: in ASCII "Cherry" would sort before "apple".
  click_header(0);
  EXPECT_EQ(shown(), (QStringList{"apple", "banana", "Cherry"}));
  click_header(0);
  EXPECT_EQ(shown(), (QStringList{"Cherry", "banana", "apple"}));
  click_header(0);
  // The third click gives back the stored order.
  EXPECT_EQ(shown(), (QStringList{"banana", "Cherry", "apple"}));
  if (p().value_column >= 0) {
    click_header(p().value_column);
    // By value: apple 3, Cherry 20, banana 100.
    EXPECT_EQ(shown(), (QStringList{"apple", "Cherry", "banana"}));
  }
  auto* filter = control<QLineEdit>(page(list_id()), "edtFilter");
  // "AN" matches only banana, ignoring case.
  QTest::keyClicks(filter, "AN");
  EXPECT_EQ(shown(), QStringList{"banana"});
  filter->clear();
  // Only apple's notes hold "MARKET"; the filter ignores case.
  QTest::keyClicks(filter, "market");  // in the notes only
  EXPECT_EQ(shown(), QStringList{"apple"});
  // Select All ticks what is shown; what the filter hides keeps its tick.
  click(list_id(), "btnSelAll");
  filter->clear();
  // Only apple was shown, so only apple is ticked after the filter is cleared.
  EXPECT_EQ(list(list_id())->rows().ticked_count(), 1);
}

// The buttons act on the record of the row the user picked, wherever the order shows it.
TEST_P(ListPageTest, TheButtonsActOnTheRecordsShownWhereverTheyStand) {
  // Without the alert the deletion below asks nothing.
  g().settings.AlertDeletion = false;
  fill({"first", "second", "third"});
  QHeaderView* header = list(list_id())->header();
  const QPoint first_header{header->sectionViewportPosition(0) + 4, header->height() / 2};
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first_header);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first_header);  // descending
  // The first click sorts ascending, the second descending, so "third" is on top.
  ASSERT_EQ(cell(list_id(), 0, 0), "third");
  select(list_id(), 0);
  click(list_id(), "btnProp");
  ASSERT_EQ(current_page(), editor_id());
  EXPECT_EQ(control<QLineEdit>(page(editor_id()), "edtName")->text(), "third");
  click(editor_id(), "btnCancel");
  ASSERT_EQ(current_page(), list_id());
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first_header);  // stored order
  // Ascending again, after the stored order; the next click makes it descending.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first_header);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first_header);  // descending again
  tick(list_id(), 1);                                                       // "second"
  tick(list_id(), 2);                                                       // "first"
  click(list_id(), "btnDelete");
  // Rows 1 and 2 of the descending order are "second" and "first", and those are deleted.
  EXPECT_EQ(names(), std::vector<std::string>{"third"});
}

// Each page's name becomes the suffix of its test names.
INSTANTIATE_TEST_SUITE_P(Pages, ListPageTest, ::testing::ValuesIn(list_pages()),
                         [](const auto& page) { return std::string(page.param.what); });

}  // namespace
