#pragma once

#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoSomedayMgr.h"
#include "ui/ListPage.h"

// Every someday/maybe item, to add, edit or delete.
class TfmSomeday : public TfmRecordList<ZorvoSomedayMgr> {
  Q_OBJECT

 public:
  TfmSomeday(Navigator& nav, WorkSession& session);

 protected:
  QString cell(const SomedayItem& item, int column) const override;
  SortKey sort_key(const SomedayItem& item, int column) const override;
};
