#pragma once

#include "ui/Page.h"

// A menu page of links: the options, the contexts, the someday/maybe list, the
// reference list, where the time went (Reports), the snapshots of the data folder (Restore),
// and export and import.
class TfmTool : public TfmPage {
  Q_OBJECT

 public:
  TfmTool(Navigator& nav, WorkSession& session);
  bool sync(bool) override { return true; }
};
