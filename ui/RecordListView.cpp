#include "ui/RecordListView.h"

#include <QCoreApplication>
#include <QHeaderView>

#include "stores/TextMatch.h"
#include "ui/Ansi.h"
#include "ui/CutTextTips.h"
#include "ui/Widgets.h"

RecordOrder::RecordOrder(RecordListModel* rows, QObject* parent)
    : QSortFilterProxyModel(parent), m_rows(rows) {
  setSourceModel(rows);
  // A row that changes, or comes, takes its place in the order at once.
  setDynamicSortFilter(true);
}

void RecordOrder::set_filter_text(const QString& text) {
  std::string folded = fold_case(to_ansi(text));
  if (folded == m_folded) return;
  m_folded = std::move(folded);
  invalidateRowsFilter();
}

bool RecordOrder::filterAcceptsRow(int source_row, const QModelIndex&) const {
  return m_folded.empty() || m_rows->row_matches(source_row, m_folded);
}

bool RecordOrder::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return m_rows->row_less(left.row(), right.row(), left.column());
}

QStringList RecordListView::titles(const char* context, const std::vector<Column>& columns) {
  QStringList titles;
  for (const auto& c : columns) titles << QCoreApplication::translate(context, c.title);
  return titles;
}

RecordListView::RecordListView(const char* name, const std::vector<Column>& columns,
                               RecordListModel* rows, QWidget* parent)
    : QTreeView(parent), m_rows(rows), m_order(new RecordOrder(rows, this)) {
  setObjectName(name);
  setModel(m_order);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setContextMenuPolicy(Qt::CustomContextMenu);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    setColumnWidth(c, columns[static_cast<std::size_t>(c)].width);
  header()->setStretchLastSection(true);
  // In the stored order until the user clicks a header; a third click brings it back.
  header()->setSortIndicator(-1, Qt::AscendingOrder);
  header()->setSortIndicatorClearable(true);
  setSortingEnabled(true);
  setItemDelegate(new CutTextTips(this));
  keep_selection_visible(this);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &RecordListView::selection_changed);
  connect(m_order, &QAbstractItemModel::modelReset, this, &RecordListView::selection_changed);
  // Many rows taken out at once start the rows afresh: the selected one stays selected.
  connect(m_rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
    m_kept = m_rows->resetting_to_remove() ? m_rows->row_identity(selected_row()) : nullptr;
  });
  connect(m_rows, &QAbstractItemModel::modelReset, this, [this] {
    if (const void* kept = std::exchange(m_kept, nullptr))
      select_row(m_rows->row_of_identity(kept));
  });
}

int RecordListView::selected_row() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : m_order->mapToSource(rows.first()).row();
}

void RecordListView::select_row(int row) {
  const QModelIndex shown = row < 0 || row >= m_rows->count()
                                ? QModelIndex()
                                : m_order->mapFromSource(m_rows->index(row, 0));
  if (!shown.isValid()) {
    clearSelection();
    return;
  }
  setCurrentIndex(shown);
}

int RecordListView::first_shown_row() const {
  return m_order->rowCount() > 0 ? m_order->mapToSource(m_order->index(0, 0)).row() : -1;
}

void RecordListView::fit_date_column(int column) {
  fit_column(column, "00/00/0000 00:00:00");
}

void RecordListView::fit_column(int column, const QString& widest) {
  // The widths suit a small font; a text must never be cut, whatever font the desktop uses.
  int needed = fontMetrics().horizontalAdvance(widest) + 14;
  setColumnWidth(column, std::max(columnWidth(column), needed));
}

void RecordListView::dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                                 const QList<int>& roles) {
  // One text rewritten (a running clock, once a second): every row has the same height and a
  // text never changes it, so the cell is repainted without working out the row's size afresh,
  // which the tree view does for its first row and which lays out the text of every cell of the
  // row. actions_page_bench, the running row first in the list: BM_ActionsPageSecondTop 0.3x
  // of the bare list with this, 0.7x without (about 60 against 130 microseconds a second);
  // elsewhere in the list it makes no difference.
  if (top_left == bottom_right && roles == QList<int>{Qt::DisplayRole}) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): skipping the tree view's part is the point.
    QAbstractItemView::dataChanged(top_left, bottom_right, roles);
    return;
  }
  QTreeView::dataChanged(top_left, bottom_right, roles);
}

void RecordListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  const QModelIndex current = currentIndex();
  // Cleared before the view moves on to a neighbour, which it would select.
  if (current.isValid() && current.row() >= start && current.row() <= end)
    selectionModel()->clear();
  QTreeView::rowsAboutToBeRemoved(parent, start, end);
}
