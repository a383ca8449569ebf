#include "ui/Context.h"

#include "ui/ListCells.h"
#include "ui/PageIds.h"

namespace {

const ListPageInfo kInfo{
    "TfmContext",
    "You may configure the Context information here:",
    "lvContext",
    {{"Name", 260}, {"Notes", 450}},
    "Properties",
    "Add Context",
    "Context Properties",
    "Delete Context",
    "Are you sure to delete the %1 selected context %2?",
    "record",
    "records",
};

}  // namespace

TfmContext::TfmContext(Navigator& nav, WorkSession& session)
    : TfmRecordList(nav, session, kInfo, session.contexts(), kPageContexts, kPageOneContext) {}

QString TfmContext::cell(const Context& context, int column) const {
  return cells::one_line(column == 0 ? context.name.view() : context.notes.view());
}

SortKey TfmContext::sort_key(const Context& context, int column) const {
  return column == 0 ? context.name.view() : context.notes.view();
}
