/*
 * Keeps a record list's column titles and the ticks of its check boxes, and answers the view's
 * model calls from them. m_ticked holds one entry per row and so also gives the row count.
 * m_ticked_count is kept equal to the number of ticked entries by every method that changes them.
 * The derived rows model calls the protected tick methods while it changes its rows, and data asks
 * that model for texts and colours only when the view reads a cell.
 */
#include "ui/RecordListModel.h"

#include <algorithm>

RecordListModel::RecordListModel(QStringList titles, bool check_boxes, QObject* parent)
    : QAbstractTableModel(parent), m_titles(std::move(titles)), m_check_boxes(check_boxes) {}

void RecordListModel::update_cell(int row, int column) {
  if (row < 0 || row >= count()) return;
  QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

bool RecordListModel::is_ticked(int row) const {
  return row >= 0 && row < count() && m_ticked[static_cast<std::size_t>(row)];
}

void RecordListModel::set_ticked(int row, bool ticked) {
  // Nothing happens, and no signal is sent, when the tick already has that value, so ticks_changed
  // fires only on a real change and the count stays right.
  if (!m_check_boxes || row < 0 || row >= count() || is_ticked(row) == ticked) return;
  m_ticked[static_cast<std::size_t>(row)] = ticked;
  m_ticked_count += ticked ? 1 : -1;
  QModelIndex cell = index(row, 0);
  emit dataChanged(cell, cell, {Qt::CheckStateRole});
  emit ticks_changed();
}

void RecordListModel::set_all_ticked(bool ticked) {
  // The empty check keeps index(count() - 1, 0) from being asked for row -1.
  if (!m_check_boxes || m_ticked.empty()) return;
  m_ticked.assign(m_ticked.size(), ticked);
  m_ticked_count = ticked ? count() : 0;
  emit dataChanged(index(0, 0), index(count() - 1, 0), {Qt::CheckStateRole});
  emit ticks_changed();
}

void RecordListModel::reset_ticks(std::size_t rows) {
  m_ticked.assign(rows, false);
  m_ticked_count = 0;
}

void RecordListModel::insert_ticks(int row, int count) {
  // New rows come in unticked, so m_ticked_count stays as it is; the caller sends the signals
  // around this.
  m_ticked.insert(m_ticked.begin() + row, static_cast<std::size_t>(count), false);
}

void RecordListModel::keep_ticks(const std::vector<char>& kept) {
  std::size_t out = 0;
  m_ticked_count = 0;
  // The ticks are compacted in place, since out never passes row, and the count is taken afresh
  // from the kept ones. For example, ticks [1,0,1] with kept [1,1,0] become [1,0], count 1. kept
  // needs an entry for every row.
  for (std::size_t row = 0; row < m_ticked.size(); ++row) {
    if (!kept[row]) continue;
    m_ticked[out++] = m_ticked[row];
    m_ticked_count += m_ticked[row] ? 1 : 0;
  }
  m_ticked.resize(out);
}

void RecordListModel::remove_tick(int row) {
  // The count has to be lowered before the entry is erased, while the tick can still be read.
  if (m_ticked[static_cast<std::size_t>(row)]) --m_ticked_count;
  m_ticked.erase(m_ticked.begin() + row);
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

int RecordListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count() || index.column() >= m_titles.size()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return row_text(index.row(), index.column());
    case Qt::CheckStateRole:
      if (m_check_boxes && index.column() == 0)
        return is_ticked(index.row()) ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::ForegroundRole: {
      const QColor c = row_color(index.row());
      // An invalid colour gives an empty QVariant, so the view keeps its own text colour.
      return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
      return {};
  }
}

bool RecordListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || !m_check_boxes)
    return false;
  // Any value other than Qt::Checked clears the tick.
  set_ticked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (m_check_boxes && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Out-of-range sections give an empty QVariant rather than reading past m_titles.
  return section >= 0 && section < m_titles.size() ? QVariant(m_titles[section]) : QVariant();
}
