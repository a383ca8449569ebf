/*
 * The inbox page is a TfmRecordList over the inbox store, shaped by kInfo. It lists items whose
 * status is not kProcessed, in four columns. It also adds a Process Now button and menu entry that
 * hand the selected item to the Process page.
 */
#include "ui/Inbox.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "ui/ListCells.h"
#include "ui/PageIds.h"

namespace {

// The final 1 is date_column: Update Time is widened to show its dates whole. buttons and
// check_boxes keep their defaults. The question gets the count for %1 and "item" or "items" for
// %2.
const ListPageInfo kInfo{
    "TfmInbox",
    QT_TRANSLATE_NOOP("TfmInbox", "Collect Stuff to Inbox:"),
    "lvItem",
    {{QT_TRANSLATE_NOOP("TfmInbox", "Description"), 220},
     {QT_TRANSLATE_NOOP("TfmInbox", "Update Time"), 120},
     {QT_TRANSLATE_NOOP("TfmInbox", "Status"), 100},
     {QT_TRANSLATE_NOOP("TfmInbox", "Notes"), 260}},
    QT_TRANSLATE_NOOP("TfmInbox", "Properties"),
    QT_TRANSLATE_NOOP("TfmInbox", "Add Item"),
    QT_TRANSLATE_NOOP("TfmInbox", "Item Properties"),
    QT_TRANSLATE_NOOP("TfmInbox", "Delete Item"),
    QT_TRANSLATE_NOOP("TfmInbox", "Are you sure to delete the %1 selected inbox %2?"),
    QT_TRANSLATE_NOOP("TfmInbox", "item"),
    QT_TRANSLATE_NOOP("TfmInbox", "items"),
    1,
};

}  // namespace

TfmInbox::TfmInbox(Navigator& nav, WorkSession& session)
    : TfmRecordList(nav, session, kInfo, session.inbox(), kPageInbox, kPageOneItem) {
  // Placed after the standard buttons, with its menu entry after a separator, since new_menu_group
  // defaults to true.
  btnProcess = add_extra_button("btnProcess", tr("Process Now"), "pmiProcess", tr("Process Now"));
  QFont bold = btnProcess->font();
  bold.setBold(true);
  btnProcess->setFont(bold);
  QPalette blue = btnProcess->palette();
  blue.setColor(QPalette::ButtonText, QColor(0, 0, 0xCC));
  btnProcess->setPalette(blue);
  connect(btnProcess, &QPushButton::clicked, this, &TfmInbox::process_now);
}

bool TfmInbox::listed(const InboxItem& item) const {
  // Items still being processed stay listed.
  return item.process_status != kProcessed;
}

QString TfmInbox::cell(const InboxItem& item, int column) const {
  switch (column) {
    case 0:
      return cells::one_line(item.name.view());
    case 1:
      return cells::date_time(item.modified);
    case 2:
      // Processed items are never listed, so any status other than kProcessing reads as Not
      // Processed.
      return item.process_status == kProcessing ? tr("Processing") : tr("Not Processed");
    default:
      return cells::one_line(item.notes.view());
  }
}

SortKey TfmInbox::sort_key(const InboxItem& item, int column) const {
  switch (column) {
    case 0:
      return item.name.view();
    case 1:
      return item.modified;
    case 2:
      return {};  // by the text shown
    default:
      return item.notes.view();
  }
}

// The base rule runs first. Process Now then depends on a selected row, not on ticks.
void TfmInbox::update_buttons() {
  TfmRecordList::update_buttons();
  const bool selected = selected_row() >= 0;
  btnProcess->setEnabled(selected);
  // Found by the object name add_extra_button gave the menu entry.
  pmAction->findChild<QAction*>("pmiProcess")->setEnabled(selected);
}

void TfmInbox::process_now() {
  // Does nothing when no row is selected, since selected() then returns null.
  if (const InboxItem* item = selected()) m_nav.show_with(kPageProcess, item, true);
}
