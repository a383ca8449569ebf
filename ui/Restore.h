#pragma once

#include <QAbstractTableModel>
#include <QPixmap>
#include <vector>

#include "stores/Snapshots.h"
#include "ui/Page.h"

class QLabel;
class QPushButton;
class QTreeView;

// The snapshots of the data folder as the Restore page lists them, newest first: when each was
// taken, the records of each store, and its state (good, taken before a restore, damaged);
// Qt::UserRole gives a row's snapshot name.
class SnapshotListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kTaken = 0, kFirstStore = 1, kState = 7, kColumns = 8 };

  explicit SnapshotListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void set_snapshots(std::vector<snapshots::SnapshotInfo> list);
  const snapshots::SnapshotInfo* at(int row) const;
  // The row of the snapshot of that name; -1 when it is not listed.
  int row_of(const std::string& name) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::vector<snapshots::SnapshotInfo> m_list;
};

// The snapshots of the data folder, reached from the Tools page: one is restored in place of the
// present files, after the present state is kept as a snapshot of its own, which undoes the
// restore. A damaged snapshot is listed with what is damaged and cannot be restored.
class TfmRestore : public TfmPage {
  Q_OBJECT

 public:
  TfmRestore(Navigator& nav, WorkSession& session);
  // Filling lists the snapshots afresh (each checked again); leaving is never refused.
  bool sync(bool commit) override;

  // The picture of the Tools page's link.
  static QPixmap picture(int size = 40);

 private:
  const snapshots::SnapshotInfo* selected() const;
  void refill(const std::string& select = {});
  void show_selection();
  void restore();
  void take_now();

  SnapshotListModel* m_model;
  QTreeView* lvSnapshots;
  QLabel* lblSelected;
  QLabel* lblUndo;
  QPushButton* btnRestore;
  QPushButton* btnSnapshot;
};
