#pragma once

#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "ui/Page.h"
#include "ui/RefreshSoon.h"

class LinkLabel;
class QLabel;

// The start page: the five stages of the workflow as buttons, and a summary of what waits,
// which follows every change of the inbox, the projects and the actions while it is in sight.
class TfmHome : public TfmPage {
  Q_OBJECT

 public:
  TfmHome(Navigator& nav, WorkSession& session);
  bool sync(bool commit) override;
  void set_page_visible(bool visible) override;

 private:
  void recount();
  void show_last_sync();

  LinkLabel* lblInboxNum;
  LinkLabel* lblNumProjects;
  LinkLabel* lblNumActions;
  LinkLabel* lblCurAction;
  QLabel* lblSyncName;
  LinkLabel* lblLastSync;
  // The summary is counted afresh once the changes that come together are all in: a sync or an
  // import that changes a thousand records counts once.
  RefreshSoon m_recount;
  ZorvoInboxItemMgr::Listeners::Subscription m_inbox_changes;
  ZorvoProjectMgr::Listeners::Subscription m_project_changes;
  ZorvoActionMgr::Listeners::Subscription m_action_changes;
};
