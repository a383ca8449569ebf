// The Find page: what typing finds, grouped and marked; the results following the stores; the
// ways to it (Ctrl+F, the Home page's field); and the road into a record's editor and back.

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <algorithm>

#include "stores/Collect.h"
#include "support/ProgramFixture.h"
#include "ui/Find.h"
#include "ui/PageIds.h"

namespace {

class FindTest : public ExitingProgramFixture {
 protected:
  void SetUp() override {
    start();
    add(g().inbox, "Call the Plumber", "about the tap");
    add(g().actions, "Fix the tap", "Ask the PLUMBER first, then the plumber's mate.");
    add(g().projects, "Bathroom", "");
    add(g().someday, "Learn Espa\xF1ol", "");
    add(g().refs, "Caf\xE9 receipts", "");
    add(g().contexts, "@Caf\xE9", "");
    InboxItem processed;
    processed.name = "Plumber, processed already";
    processed.process_status = kProcessed;
    g().inbox.add_copy(&processed);
  }

  template <class Store>
  typename Store::Record* add(Store& store, const char* name, const char* notes) {
    typename Store::Record r;
    r.name = name;
    r.notes = notes;
    return store.add_copy(&r);
  }

  QLineEdit* field() { return control<QLineEdit>(page(kPageFind), "edtFind"); }
  QTreeView* tree() { return control<QTreeView>(page(kPageFind), "tvResults"); }
  QString hint() { return control<QLabel>(page(kPageFind), "lblFindHint")->text(); }

  // Types into the Find field as the user does, and lets the page catch up.
  void find(const QString& text) {
    field()->setFocus();
    field()->selectAll();
    // Key by key where the test's keyboard has the keys; what an input method commits else.
    const bool keys =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (keys)
      QTest::keyClicks(field(), text);
    else
      field()->insert(text);
    QApplication::processEvents();
  }

  // A cell's text with the places it marks in brackets.
  static QString marked(const QModelIndex& cell) {
    QString text = cell.data().toString();
    const QVariantList marks = cell.data(FindResultsModel::kMarksRole).toList();
    for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
      const QPoint at = m->toPoint();
      text.insert(at.x() + at.y(), ']');
      text.insert(at.x(), '[');
    }
    return text;
  }

  // What the results show: each group, then each of its rows as "description | notes".
  QStringList shown() {
    QStringList lines;
    QAbstractItemModel* m = tree()->model();
    for (int g = 0; g < m->rowCount(); ++g) {
      const QModelIndex group = m->index(g, 0);
      lines << group.data().toString();
      for (int r = 0; r < m->rowCount(group); ++r)
        lines << "  " + marked(m->index(r, 0, group)) + " | " + marked(m->index(r, 1, group));
    }
    return lines;
  }
  QString current_row() {
    const QModelIndex at = tree()->currentIndex();
    return at.isValid() ? at.siblingAtColumn(0).data().toString() : QString();
  }
};

TEST_F(FindTest, TypingFindsEveryKindGroupedAndMarked) {
  main().show_page(kPageFind, true);
  QAbstractItemModelTester tester(tree()->model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(QApplication::focusWidget(), field());
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_TRUE(hint().startsWith("Type what to find")) << hint().toStdString();

  const struct {
    QString typed;
    QStringList shown;
  } cases[] = {
      // Capitals do not count; every place is marked; the processed inbox item is not listed.
      {"plumber",
       {"Inbox items (1)", "  Call the [Plumber] | about the tap", "Actions (1)",
        "  Fix the tap | Ask the [PLUMBER] first, then the [plumber]'s mate."}},
      // Nor do accents, typed or stored; each kind in its group, in the order of the kinds.
      {"CAFE", {"Reference (1)", "  [Caf\u00E9] receipts | ", "Contexts (1)", "  @[Caf\u00E9] | "}},
      {"espa\u00D1ol", {"Someday/maybe (1)", "  Learn [Espa\u00F1ol] | "}},
      // A letter the stores' code page lacks is looked for without its accent.
      {"Espa\u0144ol", {"Someday/maybe (1)", "  Learn [Espa\u00F1ol] | "}},
      // One it has no bare form of either cannot be in any record.
      {"Caf\u4E00", {}},
      {"zebra", {}},
  };
  for (const auto& c : cases) {
    find(c.typed);
    EXPECT_EQ(shown(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(hint(), c.shown.isEmpty() ? QString("Nothing found.")
                                        : QString("Found: %1. Enter or a double click opens the "
                                                  "one chosen.")
                                              .arg(c.shown.size() / 2))
        << c.typed.toStdString();
  }

  // Escape in the field empties it, and the results with it.
  QTest::keyClick(field(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(field()->text(), "");
  EXPECT_TRUE(shown().isEmpty());
  EXPECT_EQ(current_page(), kPageFind);
}

TEST_F(FindTest, ANoteFoundFarInShowsASnippetAroundIt) {
  std::string notes(400, 'x');
  notes.replace(150, 5, "tulip");
  add(g().refs, "Garden", notes.c_str());
  main().show_page(kPageFind, true);
  find("TULIP");
  const QModelIndex row = tree()->model()->index(0, 1, tree()->model()->index(0, 0));
  const QString snippet = marked(row);
  EXPECT_TRUE(snippet.startsWith(QChar(0x2026) + QString(30, 'x') + "[tulip]"))
      << snippet.toStdString();
  EXPECT_TRUE(snippet.endsWith(QChar(0x2026))) << snippet.toStdString();
  EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), QString::fromStdString(notes));
}

TEST_F(FindTest, ResultsFollowTheStoresWhileShown) {
  main().show_page(kPageFind, true);
  QAbstractItemModelTester tester(tree()->model(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  find("plumb");
  ASSERT_EQ(shown().size(), 4);

  // A capture from the command line or the capture window comes in through the session.
  ASSERT_NE(session().collect({"Plumber's invoice", ""}), nullptr);
  QApplication::processEvents();
  EXPECT_EQ(shown().mid(0, 3),
            (QStringList{"Inbox items (2)", "  Call the [Plumb]er | about the tap",
                         "  [Plumb]er's invoice | "}));

  // A record changed elsewhere, and one removed: the row chosen stays chosen meanwhile.
  Action* fix = g().actions.first();
  tree()->setCurrentIndex(tree()->model()->index(0, 0, tree()->model()->index(1, 0)));
  ASSERT_EQ(current_row(), "Fix the tap");
  InboxItem* call = g().inbox.first();
  session().remove(call);
  EXPECT_EQ(shown().mid(0, 2), (QStringList{"Inbox items (1)", "  [Plumb]er's invoice | "}));
  fix->notes = "Ask the plumber";
  g().actions.touch(fix);
  QApplication::processEvents();
  EXPECT_EQ(shown().mid(2), (QStringList{"Actions (1)", "  Fix the tap | Ask the [plumb]er"}));
  EXPECT_EQ(current_row(), "Fix the tap");

  // Every record of a store going at once (a new set read from the file) leaves no row behind.
  g().inbox.clear();
  EXPECT_EQ(shown(), (QStringList{"Actions (1)", "  Fix the tap | Ask the [plumb]er"}));
}

TEST_F(FindTest, ChangesWhileAwayShowWhenBack) {
  main().show_page(kPageFind, true);
  find("tap");
  ASSERT_EQ(shown().size(), 4);
  main().show_page(kPageHome, true);
  add(g().someday, "Tap dancing", "");
  session().remove(g().actions.first());
  click("btnBack");
  EXPECT_EQ(current_page(), kPageFind);
  EXPECT_EQ(shown(), (QStringList{"Inbox items (1)", "  Call the Plumber | about the [tap]",
                                  "Someday/maybe (1)", "  [Tap] dancing | "}));
  EXPECT_EQ(field()->text(), "tap");  // the text is kept
}

TEST_F(FindTest, CtrlFFromAnyPageAndTheHomeField) {
  main().show_page(kPageFind, true);
  find("plumber");
  main().show_page(kPageActions, true);
  QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(current_page(), kPageFind);
  EXPECT_EQ(QApplication::focusWidget(), field());
  EXPECT_EQ(field()->selectedText(), "plumber");  // ready to be typed over
  // On the Find page itself, back into the field.
  tree()->setFocus();
  QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), field());

  main().show_page(kPageHome, true);
  auto* home_field = control<QLineEdit>(page(kPageHome), "edtHomeFind");
  home_field->setFocus();
  home_field->insert("caf\u00C9");
  QTest::keyClick(home_field, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(current_page(), kPageFind);
  EXPECT_EQ(field()->text(), "caf\u00C9");
  EXPECT_EQ(shown().size(), 4);
  EXPECT_EQ(home_field->text(), "");
}

TEST_F(FindTest, OpenAndComeBackToTheSameRow) {
  main().show_page(kPageFind, true);
  find("tap");
  // Down goes from the field to the first record found, Down again to the next.
  QTest::keyClick(field(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), tree());
  EXPECT_EQ(current_row(), "Call the Plumber");
  QTest::keyClick(tree(), Qt::Key_Down);
  QTest::keyClick(tree(), Qt::Key_Down);
  ASSERT_EQ(current_row(), "Fix the tap");

  // Enter opens the action in its editor; saving it comes back to the results, on its row.
  QTest::keyClick(tree(), Qt::Key_Return);
  ASSERT_EQ(current_page(), kPageOneAction);
  EXPECT_EQ(control<QLineEdit>(page(kPageOneAction), "edtName")->text(), "Fix the tap");
  type(kPageOneAction, "edtName", "Fix the tap for good");
  click(kPageOneAction, "btnSave");
  EXPECT_EQ(current_page(), kPageFind);
  EXPECT_EQ(field()->text(), "tap");
  EXPECT_EQ(current_row(), "Fix the tap for good");
  EXPECT_EQ(QApplication::focusWidget(), tree());

  // A double click opens a record too; Cancel, and Back, come back the same way.
  const QModelIndex inbox_row = tree()->model()->index(0, 0, tree()->model()->index(0, 0));
  const QPoint at = tree()->visualRect(inbox_row).center();
  QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(current_page(), kPageOneItem);
  EXPECT_EQ(control<QLineEdit>(page(kPageOneItem), "edtName")->text(), "Call the Plumber");
  click(kPageOneItem, "btnCancel");
  EXPECT_EQ(current_page(), kPageFind);
  EXPECT_EQ(current_row(), "Call the Plumber");
  QTest::keyClick(tree(), Qt::Key_Return);
  ASSERT_EQ(current_page(), kPageOneItem);
  click("btnBack");
  EXPECT_EQ(current_page(), kPageFind);
  EXPECT_EQ(current_row(), "Call the Plumber");

  // Each kind opens in its own editor.
  const struct {
    const char* typed;
    int32_t editor;
  } kinds[] = {{"bathroom", kPageOneProject},
               {"espanol", kPageOneSomeday},
               {"receipts", kPageOneRef},
               {"@caf", kPageOneContext}};
  for (const auto& k : kinds) {
    find(k.typed);
    QTest::keyClick(field(), Qt::Key_Return);
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_EQ(current_page(), k.editor) << k.typed;
    click(k.editor, "btnCancel");
    EXPECT_EQ(current_page(), kPageFind) << k.typed;
  }
}

}  // namespace
