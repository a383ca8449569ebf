#include "ui/CutTextTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

QString CutTextTips::tip_for(const QAbstractItemView& view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (!index.isValid()) return {};
  QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) return {};
  // What the cell shows of its width: a column wider than the view is cut by the view's edge.
  const QRect shown = option.rect.intersected(view.viewport()->rect());
  if (sizeHint(option, index).width() <= shown.width()) return {};
  return text;
}

bool CutTextTips::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                            const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!event || !view || event->type() != QEvent::ToolTip)
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const QString tip = tip_for(*view, option, index);
  if (tip.isEmpty()) {
    QToolTip::hideText();
    return true;
  }
  // As rich text the tip is wrapped, so that a long note does not run off the screen.
  QToolTip::showText(event->globalPos(), "<qt>" + tip.toHtmlEscaped() + "</qt>", view, option.rect);
  return true;
}
