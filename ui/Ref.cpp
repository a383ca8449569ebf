/*
 * Fills the reference list page. A fixed page description goes to the generic record list base
 * along with the session's reference store and the two page ids: the title, three columns with
 * their widths, and the button and delete-prompt texts. The two overrides give each column's shown
 * text and its sort key.
 */
#include "ui/Ref.h"

#include "ui/ListCells.h"
#include "ui/PageIds.h"

namespace {

const ListPageInfo kInfo{
    "TfmRef",
    QT_TRANSLATE_NOOP("TfmRef", "View Reference List:"),
    "lvRef",
    {{QT_TRANSLATE_NOOP("TfmRef", "Description"), 260},
     {QT_TRANSLATE_NOOP("TfmRef", "Context"), 120},
     {QT_TRANSLATE_NOOP("TfmRef", "Notes"), 320}},
    QT_TRANSLATE_NOOP("TfmRef", "Details"),
    QT_TRANSLATE_NOOP("TfmRef", "Add Reference"),
    QT_TRANSLATE_NOOP("TfmRef", "Reference Details"),
    QT_TRANSLATE_NOOP("TfmRef", "Delete Reference"),
    QT_TRANSLATE_NOOP("TfmRef", "Are you sure to delete the %1 selected Reference %2?"),
    QT_TRANSLATE_NOOP("TfmRef", "record"),
    QT_TRANSLATE_NOOP("TfmRef", "records"),
};

}  // namespace

TfmRef::TfmRef(Navigator& nav, WorkSession& session)
    : TfmRecordList(nav, session, kInfo, session.refs(), kPageRef, kPageOneRef) {}

QString TfmRef::cell(const RefItem& item, int column) const {
  switch (column) {
    case 0:
      return cells::one_line(item.name.view());
    case 1:
      // The context column looks the context up by id in the session's contexts. Any column index
      // past 1 falls through to the notes.
      return cells::context_name(m_session.contexts(), item.context_id);
    default:
      return cells::one_line(item.notes.view());
  }
}

SortKey TfmRef::sort_key(const RefItem& item, int column) const {
  switch (column) {
    case 0:
      return item.name.view();
    case 1:
      // Sorts by a key built from the same context lookup as the shown name, not by the raw id.
      return cells::context_key(m_session.contexts(), item.context_id);
    default:
      return item.notes.view();
  }
}
