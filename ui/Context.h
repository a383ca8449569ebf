#pragma once

#include "stores/ZorvoCtxMgr.h"
#include "ui/ListPage.h"

// Every context, to add, edit or delete.
class TfmContext : public TfmRecordList<ZorvoCtxMgr> {
  Q_OBJECT

 public:
  TfmContext(Navigator& nav, WorkSession& session);

 protected:
  QString cell(const Context& context, int column) const override;
  SortKey sort_key(const Context& context, int column) const override;
};
