#pragma once

#include <QStyledItemDelegate>

// Draws the cells of a list or a tree as usual, and shows a cell's whole text as its tool tip
// when the cell is too narrow to show it: a long description cut to fit its column can still
// be read.
class CutTextTips : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit CutTextTips(QObject* parent) : QStyledItemDelegate(parent) {}

  // The whole text of a cell that is cut where the view shows it; empty when it fits.
  QString tip_for(const QAbstractItemView& view, const QStyleOptionViewItem& option,
                  const QModelIndex& index) const;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};
