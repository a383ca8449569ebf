#pragma once

#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "ui/Page.h"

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
  // The summary is counted afresh once the changes that come together are all in: a sync or an
  // import that changes a thousand records counts once.
  void recount_soon();
  void recount();
  void show_last_sync();

  LinkLabel* lblInboxNum;
  LinkLabel* lblNumProjects;
  LinkLabel* lblNumActions;
  LinkLabel* lblCurAction;
  QLabel* lblSyncName;
  LinkLabel* lblLastSync;
  bool m_recount_queued = false;
  bool m_stale = false;  // something changed while the page was out of sight
  ZorvoInboxItemMgr::Listeners::Subscription m_inbox_changes;
  ZorvoProjectMgr::Listeners::Subscription m_project_changes;
  ZorvoActionMgr::Listeners::Subscription m_action_changes;
};
