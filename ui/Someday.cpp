/*
 * Lists the someday/maybe items through the shared record-list page, giving it its texts and
 * columns and telling how each item fills and sorts each column.
 */
#include "ui/Someday.h"

#include "ui/ListCells.h"
#include "ui/PageIds.h"

namespace {

// The order of these columns is the order cell and sort_key switch on: description, context, when,
// notes.
const ListPageInfo kInfo{
    "TfmSomeday",
    QT_TRANSLATE_NOOP("TfmSomeday", "View Someday/Maybe List:"),
    "lvItem",
    {{QT_TRANSLATE_NOOP("TfmSomeday", "Description"), 260},
     {QT_TRANSLATE_NOOP("TfmSomeday", "Context"), 120},
     {QT_TRANSLATE_NOOP("TfmSomeday", "When"), 120},
     {QT_TRANSLATE_NOOP("TfmSomeday", "Notes"), 200}},
    QT_TRANSLATE_NOOP("TfmSomeday", "Details"),
    QT_TRANSLATE_NOOP("TfmSomeday", "Add Someday/Maybe"),
    QT_TRANSLATE_NOOP("TfmSomeday", "Someday/Maybe Details"),
    QT_TRANSLATE_NOOP("TfmSomeday", "Delete Someday/Maybe"),
    QT_TRANSLATE_NOOP("TfmSomeday", "Are you sure to delete the %1 selected Someday/Maybe %2?"),
    QT_TRANSLATE_NOOP("TfmSomeday", "record"),
    QT_TRANSLATE_NOOP("TfmSomeday", "records"),
    2,
};

}  // namespace

TfmSomeday::TfmSomeday(Navigator& nav, WorkSession& session)
    : TfmRecordList(nav, session, kInfo, session.someday(), kPageSomeday, kPageOneSomeday) {}

QString TfmSomeday::cell(const SomedayItem& item, int column) const {
  switch (column) {
    case 0:
      return cells::one_line(item.name.view());
    case 1:
      return cells::context_name(m_session.contexts(), item.context_id);
    case 2:
      return cells::date_time(item.when);
    // Column 3, and any column past it, shows the notes.
    default:
      return cells::one_line(item.notes.view());
  }
}

SortKey TfmSomeday::sort_key(const SomedayItem& item, int column) const {
  switch (column) {
    case 0:
      return item.name.view();
    case 1:
      // The context sorts by context_key rather than by the text cell shows.
      return cells::context_key(m_session.contexts(), item.context_id);
    case 2:
      // The date sorts by its value rather than by its formatted text.
      return item.when;
    default:
      return item.notes.view();
  }
}
