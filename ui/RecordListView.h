#pragma once

#include <QSortFilterProxyModel>
#include <QTreeView>
#include <string>
#include <vector>

#include "ui/RecordListModel.h"

// Puts the rows of a list in the order of a column and leaves out those that do not hold the
// filter text. The order compares the records themselves (a date by its value, a text without
// regard to case), not the texts shown.
class RecordOrder : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  RecordOrder(RecordListModel* rows, QObject* parent);
  // Only rows whose description or notes hold `text`, ignoring case; empty: every row.
  void set_filter_text(const QString& text);

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  RecordListModel* m_rows;
  std::string m_folded;  // the filter text, in stored bytes, made small
};

// Every list of records in the program: a report view over a model of records, whole rows
// selected one at a time, read-only, the selection kept visible when the list loses the focus,
// and a cell cut to fit its column shows its whole text as a tool tip. A click on a column's
// header orders the list by that column, a second click reverses it and a third gives back the
// stored order; a filter narrows the rows. Rows are told by the model's row numbers, whatever
// order they are shown in. The page that shows the list owns its model, which may go first: its
// rows read the page's own members.
class RecordListView : public QTreeView {
  Q_OBJECT

 public:
  struct Column {
    const char* title;  // marked for translation, in the context of the page that lists it
    int width;
  };
  // The columns' titles, translated in `context`.
  static QStringList titles(const char* context, const std::vector<Column>& columns);

  RecordListView(const char* name, const std::vector<Column>& columns, RecordListModel* rows,
                 QWidget* parent);

  RecordListModel& rows() const { return *m_rows; }
  RecordOrder& order() const { return *m_order; }
  // The model's row of the selected row; -1 without a selection.
  int selected_row() const;
  // Selects the model's row (none for -1 or one the filter hides).
  void select_row(int row);
  // The first row in the view's order: the model's row, or -1 when none is shown.
  int first_shown_row() const;
  void set_filter(const QString& text) { m_order->set_filter_text(text); }
  // Makes a column wide enough for a date-and-time text in the desktop's font.
  void fit_date_column(int column);
  // Makes a column wide enough for `widest`, the longest text it shows, in the desktop's font.
  void fit_column(int column, const QString& widest);

 signals:
  // The selected row changed (or the selection was cleared).
  void selection_changed();

 protected:
  void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                   const QList<int>& roles = {}) override;
  // A removed row leaves no row selected in its place: a second click on the button that
  // removed it must not act on its neighbour.
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 private:
  RecordListModel* m_rows;
  RecordOrder* m_order;
  const void* m_kept = nullptr;  // the selected row's record while many rows go at once
};
