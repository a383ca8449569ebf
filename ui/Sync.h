#pragma once

#include <QPixmap>
#include <vector>

#include "sync/SyncRun.h"
#include "ui/Page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The sync with a task server (a CalDAV server: Nextcloud, Radicale, a hosted one), reached
// from the Tools page: the server's address, the user and the password (kept in the key ring,
// never in the settings), the task lists found there and the one chosen, when to sync, and
// Sync Now with how the last sync went.
class TfmSync : public TfmPage {
  Q_OBJECT

 public:
  TfmSync(Navigator& nav, WorkSession& session);
  // Leaving keeps what was typed (the password in memory and in the key ring).
  bool sync(bool commit) override;

  // The picture of the Tools page's link.
  static QPixmap picture(int size = 40);

 private:
  void take_input();
  void find_lists();
  void show_lists(const std::vector<TaskList>& lists, const QString& problem);
  void sync_now();
  void show_state();

  QLineEdit* edtUrl;
  QLineEdit* edtUser;
  QLineEdit* edtPassword;
  QPushButton* btnFindLists;
  QComboBox* cbList;
  QCheckBox* cbSyncAtStart;
  QCheckBox* cbSyncAtExit;
  QSpinBox* edtSyncEvery;
  QPushButton* btnSyncNow;
  QLabel* lblSyncState;
};

// The Home page's line about the last sync ("Last sync: <when>: <how it went>"); empty when no
// server is set up.
QString last_sync_text(WorkSession& session);
