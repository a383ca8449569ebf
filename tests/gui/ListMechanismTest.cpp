// The list mechanism every list page is built on: a model of the store's records under a view,
// pages that leave out buttons and add controls above the list, and the model's one-cell
// updates, row colours, ticks and removals.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <span>

#include "app/WorkSession.h"
#include "support/FakeClock.h"
#include "support/FakeNavigator.h"
#include "support/ScriptedPrompts.h"
#include "support/ToolTips.h"
#include "ui/Ansi.h"
#include "ui/ListPage.h"
#include "ui/Oneref.h"
#include "ui/PageIds.h"

namespace {

constexpr int32_t kTestPage = 2000;

// A list of the test's own: no check boxes, only a Details button, a choice above the list.
const ListPageInfo kInfo{"TfmTestList", "Test heading", "lvTest", {{"Name", 200}, {"Notes", 100}},
                         "Open Item",   nullptr,        "Open",   nullptr,
                         nullptr,       nullptr,        nullptr,  -1,
                         kDetails,      false};

class TestList : public TfmRecordList<ZorvoRefMgr> {
 public:
  TestList(Navigator& nav, WorkSession& session)
      : TfmRecordList(nav, session, kInfo, session.refs(), kTestPage, kPageOneRef) {
    auto* controls = new QHBoxLayout;
    auto* choice = new QComboBox(this);
    choice->setObjectName("cbChoice");
    controls->addWidget(choice);
    add_above_list(controls);
  }

 protected:
  QString cell(const RefItem& item, int column) const override {
    return column == 0 ? from_ansi(item.name.view()) : QStringLiteral("note");
  }
};

class ListMechanismTest : public ::testing::Test {
 protected:
  ListMechanismTest() {
    nav.add(kTestPage, page = new TestList(nav, session));
    nav.add(kPageOneRef, new TfmOneRef(nav, session));
    for (const char* name : {"manual", "warranty", "receipt"}) {
      RefItem r;
      r.name = name;
      g.refs.add_copy(&r);
    }
    page->resize(600, 400);
    nav.show_page(kTestPage, true);
    list = page->findChild<RecordListView*>("lvTest");
  }

  FakeClock clock{46000.5};
  ScriptedPrompts prompts;
  Globals g;
  WorkSession session{g};
  FakeNavigator nav;
  TestList* page;
  RecordListView* list;
};

TEST_F(ListMechanismTest, APageLeavesOutTheButtonsItDoesNotHave) {
  for (const char* absent : {"btnSelAll", "btnClear", "btnAdd", "btnDelete"})
    EXPECT_EQ(page->findChild<QPushButton*>(absent), nullptr) << absent;
  auto* open = page->findChild<QPushButton*>("btnProp");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->text(), "Open Item");
  QStringList menu;
  for (QAction* a : page->findChild<QMenu*>("pmAction")->actions()) menu << a->text();
  EXPECT_EQ(menu, QStringList{"Open"});
  auto* choice = page->findChild<QComboBox*>("cbChoice");
  ASSERT_NE(choice, nullptr);
  EXPECT_LT(choice->geometry().bottom(), list->geometry().top());  // above the list

  // Without check boxes, Space and Delete do nothing; Details still opens the record.
  ASSERT_EQ(list->rows().count(), 3);
  EXPECT_FALSE(list->model()->index(0, 0).data(Qt::CheckStateRole).isValid());
  list->select_row(1);
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Space);
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(list->rows().ticked_count(), 0);
  EXPECT_EQ(g.refs.count(), 3u);
  EXPECT_TRUE(prompts.messages().empty());
  open->click();
  EXPECT_EQ(nav.current, kPageOneRef);
  nav.page_by_id(kPageOneRef)->findChild<QPushButton*>("btnCancel")->click();
  EXPECT_EQ(nav.current, kTestPage);
}

TEST_F(ListMechanismTest, CellsAreReadFromTheRecordsAndReachTheAccessibilityBus) {
  RefItem* second = *std::next(g.refs.records().begin());
  second->name = "warranty of the washer";  // a row shows what its record holds now
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(view, nullptr);
  QAccessibleTableInterface* table = view->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->columnCount(), 2);
  EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), "warranty of the washer");
  EXPECT_EQ(table->cellAt(2, 1)->text(QAccessible::Name), "note");
  EXPECT_EQ(table->columnDescription(1), "Notes");
}

// A text cut to fit its column can be read whole in its tool tip; one that fits has none.
TEST_F(ListMechanismTest, ACutTextShowsWholeAsItsToolTip) {
  const QString whole = "the warranty of the washing machine, " + QString(200, 'w') + " & more";
  (*std::next(g.refs.records().begin()))->name = to_ansi(whole);
  const QString tip = tip_at(list, list->model()->index(1, 0));
  EXPECT_TRUE(tip.contains(whole.toHtmlEscaped())) << tip.toStdString();
  EXPECT_EQ(tip_at(list, list->model()->index(0, 0)), "");  // "manual" fits
  EXPECT_EQ(tip_at(list, list->model()->index(1, 1)), "");  // "note" fits
  list->setColumnWidth(0, 20);
  EXPECT_FALSE(tip_at(list, list->model()->index(0, 0)).isEmpty());
}

// Numbers as records: the model of a list, on its own.
struct Numbers {
  explicit Numbers(bool check_boxes = true) {
    RowLook<int> look;
    look.text = [](const int& n, int column) { return QString::number(column == 0 ? n : 2 * n); };
    look.key = [](const int& n, int) -> SortKey { return static_cast<double>(n); };
    look.color = [this](const int& n) { return &n == red ? QColor(Qt::red) : QColor(); };
    model = std::make_unique<RecordRows<int>>(QStringList{"Number", "Twice"}, check_boxes, look,
                                              nullptr);
    tester = std::make_unique<QAbstractItemModelTester>(
        model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  std::vector<const int*> all() const {
    std::vector<const int*> rows;
    for (const int& n : values) rows.push_back(&n);
    return rows;
  }
  std::vector<int> shown() const {
    std::vector<int> rows;
    for (int r = 0; r < model->count(); ++r) rows.push_back(*model->record(r));
    return rows;
  }

  std::vector<int> values;
  const int* red = nullptr;
  std::unique_ptr<RecordRows<int>> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST(RecordRowsTest, CellsColoursTicksAndOneCellAtATime) {
  Numbers n;
  n.values = {1, 2, 3};
  n.red = &n.values[1];
  n.model->set_records(n.all());
  RecordRows<int>& model = *n.model;
  EXPECT_EQ(model.index(2, 1).data().toString(), "6");
  EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_FALSE(model.index(0, 0).data(Qt::ForegroundRole).isValid());  // the view's own colour

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  n.values[1] = 21;
  model.update_cell(1, 1);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 1));
  EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, 1));
  EXPECT_EQ(model.index(1, 1).data().toString(), "42");

  model.set_ticked(0, true);
  model.set_ticked(2, true);
  model.set_ticked(2, true);
  EXPECT_EQ(model.ticked_count(), 2);
  model.remove(&n.values[2]);  // a ticked row leaves with its tick
  EXPECT_EQ(model.count(), 2);
  EXPECT_EQ(model.ticked_count(), 1);
  EXPECT_EQ(model.ticked_records(), std::vector<const int*>{&n.values[0]});
  EXPECT_EQ(model.row_of(&n.values[1]), 1);
  model.remove(&n.values[2]);  // not listed: nothing happens
  model.insert(0, &n.values[2]);
  EXPECT_EQ(n.shown(), (std::vector<int>{3, 1, 21}));
  EXPECT_EQ(model.row_of(&n.values[1]), 2);
  EXPECT_TRUE(model.is_ticked(1));  // the ticks move with their rows
}

// Many rows at once leave in a few removals when they lie together, or in one new start of the
// rows when they lie all over: either way the rest keep their order, their ticks and their
// index, in a time that grows with the list, not with the list times the rows removed.
TEST(RecordRowsTest, ManyRowsLeaveAtOnceKeepingTheRestInOrder) {
  const struct {
    const char* what;
    std::function<bool(int)> gone;
    bool reset;
  } cases[] = {
      {"one run", [](int v) { return v >= 10 && v < 60; }, false},
      {"three runs", [](int v) { return v < 5 || (v >= 40 && v < 45) || v >= 95; }, false},
      {"every other row", [](int v) { return v % 2 == 1; }, true},
      {"all of them", [](int) { return true; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Numbers n;
    for (int v = 0; v < 100; ++v) n.values.push_back(v);
    n.model->set_records(n.all());
    for (int r = 0; r < 100; r += 3) n.model->set_ticked(r, true);
    QSignalSpy resets(n.model.get(), &QAbstractItemModel::modelReset);
    std::vector<int*> gone;
    std::vector<int> kept, kept_ticked;
    for (int& v : n.values) {
      if (c.gone(v)) {
        gone.push_back(&v);
      } else {
        kept.push_back(v);
        if (v % 3 == 0) kept_ticked.push_back(v);
      }
    }
    n.model->remove_many(std::span<int* const>(gone));
    EXPECT_EQ(resets.size(), c.reset ? 1 : 0);
    EXPECT_EQ(n.shown(), kept);
    std::vector<int> ticked;
    for (const int* t : n.model->ticked_records()) ticked.push_back(*t);
    EXPECT_EQ(ticked, kept_ticked);
    for (int r = 0; r < n.model->count(); ++r) EXPECT_EQ(n.model->row_of(n.model->record(r)), r);
  }
}

// A list that follows a store shows what is added, changed and removed there in place: the
// selected row stays selected, what is in sight stays in sight, and every model passes Qt's own
// checks throughout.
TEST_F(ListMechanismTest, ChangesElsewhereShowInPlace) {
  QAbstractItemModelTester source(&list->rows(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester shown(list->model(),
                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
  list->select_row(1);  // "warranty"
  auto* warranty = *std::next(g.refs.records().begin());
  RefItem added;
  added.name = "guarantee";
  g.refs.add_copy(&added);
  ASSERT_EQ(list->rows().count(), 4);
  EXPECT_EQ(list->model()->index(3, 0).data().toString(), "guarantee");
  warranty->name = "warranty of the washer";
  g.refs.touch(warranty);
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), "warranty of the washer");
  g.refs.remove(g.refs.first());
  EXPECT_EQ(list->rows().count(), 3);
  ASSERT_EQ(list->selected_row(), 0);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), "warranty of the washer");
}

// A click on a column header orders the rows by it, a second click reverses the order and a
// third gives back the stored order; the filter narrows the rows to those whose description
// holds the text, ignoring case; the buttons act on the record of the row selected, wherever it
// is shown.
TEST_F(ListMechanismTest, SortingAndFilteringMapTheRowsToTheirRecords) {
  auto names = [this] {
    QStringList shown;
    for (int r = 0; r < list->model()->rowCount(); ++r)
      shown << list->model()->index(r, 0).data().toString();
    return shown;
  };
  QHeaderView* header = list->header();
  const QPoint first = {header->sectionViewportPosition(0) + 5, header->height() / 2};
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first);
  EXPECT_EQ(names(), (QStringList{"manual", "receipt", "warranty"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first);
  EXPECT_EQ(names(), (QStringList{"warranty", "receipt", "manual"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first);
  EXPECT_EQ(names(), (QStringList{"manual", "warranty", "receipt"}));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, first);  // ascending again

  auto* filter = page->findChild<QLineEdit*>("edtFilter");
  ASSERT_NE(filter, nullptr);
  QTest::keyClicks(filter, "RE");
  EXPECT_EQ(names(), (QStringList{"receipt"}));
  list->setCurrentIndex(list->model()->index(0, 0));
  EXPECT_EQ(list->selected_row(), 2);  // the store's third
  page->findChild<QPushButton*>("btnProp")->click();
  ASSERT_EQ(nav.current, kPageOneRef);
  EXPECT_EQ(nav.page_by_id(kPageOneRef)->findChild<QLineEdit*>("edtName")->text(), "receipt");
  nav.page_by_id(kPageOneRef)->findChild<QPushButton*>("btnCancel")->click();
  QTest::keyClick(filter, Qt::Key_Escape);
  EXPECT_EQ(names(), (QStringList{"manual", "receipt", "warranty"}));
}

}  // namespace
