#include "ui/Someday.h"

#include "ui/ListCells.h"
#include "ui/PageIds.h"

namespace {

const ListPageInfo kInfo{
    "TfmSomeday",
    "View Someday/Maybe List:",
    "lvItem",
    {{"Description", 260}, {"Context", 120}, {"When", 120}, {"Notes", 200}},
    "Details",
    "Add Someday/Maybe",
    "Someday/Maybe Details",
    "Delete Someday/Maybe",
    "Are you sure to delete the %1 selected Someday/Maybe %2?",
    "record",
    "records",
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
    default:
      return cells::one_line(item.notes.view());
  }
}

SortKey TfmSomeday::sort_key(const SomedayItem& item, int column) const {
  switch (column) {
    case 0:
      return item.name.view();
    case 1:
      return cells::context_key(m_session.contexts(), item.context_id);
    case 2:
      return item.when;
    default:
      return item.notes.view();
  }
}
