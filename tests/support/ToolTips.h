#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

// The tool tip a view shows when the mouse rests on a cell, as its text; empty when it shows
// none. A tip that is hidden lingers a moment on the screen, so a stand-in tip is put up first:
// if it is still there afterwards, the view showed nothing of its own.
inline QString tip_at(QAbstractItemView* view, const QModelIndex& index) {
  const QPoint at = view->visualRect(index).center();
  const QPoint global = view->viewport()->mapToGlobal(at);
  const QString none = QStringLiteral("(no tip)");
  QToolTip::showText(global, none, view);
  QHelpEvent help(QEvent::ToolTip, at, global);
  QApplication::sendEvent(view->viewport(), &help);
  const QString shown = QToolTip::text();
  QToolTip::hideText();
  return shown == none ? QString() : shown;
}
