#pragma once

#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoRefMgr.h"
#include "ui/ListPage.h"

// Every reference item, to add, edit or delete.
class TfmRef : public TfmRecordList<ZorvoRefMgr> {
  Q_OBJECT

 public:
  TfmRef(Navigator& nav, WorkSession& session);

 protected:
  QString cell(const RefItem& item, int column) const override;
  SortKey sort_key(const RefItem& item, int column) const override;
};
