/*
 * The contexts list page, drawn by the shared record list from kInfo, the session's contexts and
 * the page ids; only a row's cells and sort keys are given here.
 */
#include "ui/Context.h"

#include "ui/ListCells.h"
#include "ui/PageIds.h"

namespace {

const ListPageInfo kInfo{
    "TfmContext",
    QT_TRANSLATE_NOOP("TfmContext", "You may configure the Context information here:"),
    "lvContext",
    {{QT_TRANSLATE_NOOP("TfmContext", "Name"), 260},
     {QT_TRANSLATE_NOOP("TfmContext", "Notes"), 450}},
    QT_TRANSLATE_NOOP("TfmContext", "Properties"),
    QT_TRANSLATE_NOOP("TfmContext", "Add Context"),
    QT_TRANSLATE_NOOP("TfmContext", "Context Properties"),
    QT_TRANSLATE_NOOP("TfmContext", "Delete Context"),
    QT_TRANSLATE_NOOP("TfmContext", "Are you sure to delete the %1 selected context %2?"),
    QT_TRANSLATE_NOOP("TfmContext", "record"),
    QT_TRANSLATE_NOOP("TfmContext", "records"),
};

}  // namespace

TfmContext::TfmContext(Navigator& nav, WorkSession& session)
    : TfmRecordList(nav, session, kInfo, session.contexts(), kPageContexts, kPageOneContext) {}

QString TfmContext::cell(const Context& context, int column) const {
  // Column 0 shows the name, any other column the notes, each put on one line.
  return cells::one_line(column == 0 ? context.name.view() : context.notes.view());
}

// Sorts on the raw texts rather than the one-line forms shown.
SortKey TfmContext::sort_key(const Context& context, int column) const {
  return column == 0 ? context.name.view() : context.notes.view();
}
