#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "stores/ChangeNotices.h"
#include "stores/TextMatch.h"
#include "ui/RecordListModel.h"

// How a list orders the rows by one of its columns: by a stored text (ignoring case) or by a
// number (a date, a duration, a rank); none orders by the text the column shows.
using SortKey = std::variant<std::monostate, std::string_view, double>;

// What a list shows of its records.
template <class R>
struct RowLook {
  std::function<QString(const R&, int column)> text;
  // Optional: the order of a column; without it, the column's text.
  std::function<SortKey(const R&, int column)> key;
  // Optional: the row's text colour; an invalid colour leaves the view's own.
  std::function<QColor(const R&)> color;
  // Optional: the description and the notes a filter looks in; without it, the record's own
  // `name` and `notes`.
  std::function<std::pair<std::string_view, std::string_view>(const R&)> searched;
};

// The rows of a list of records of type R, each referring to its record (the store owns it),
// with an index from record to row, so that a record's row is found at once. Following its
// source (a store, or the reminder scheduler), the list stays in step with it: an added record
// becomes an inserted row, a change that of its row alone, a removal the removal of its row, so
// that the selection and what is in sight survive changes made anywhere.
template <class R>
class RecordRows : public RecordListModel {
 public:
  using Listed = std::function<bool(const R&)>;
  using All = std::function<std::vector<const R*>()>;

  RecordRows(QStringList titles, bool check_boxes, RowLook<R> look, QObject* parent)
      : RecordListModel(std::move(titles), check_boxes, parent), m_look(std::move(look)) {}

  // The list shows these records, in this order, none of them ticked.
  void set_records(std::vector<const R*> records) {
    beginResetModel();
    m_rows = std::move(records);
    reset_ticks(m_rows.size());
    index_from(0);
    m_filled = true;
    endResetModel();
    emit ticks_changed();
  }
  // Lists again what the source lists now (a list that follows one).
  void refill() {
    if (m_all) set_records(m_all());
  }
  // Keeps the list in step with `source` once it is filled: `listed` says which records have
  // rows, `all` lists them in the source's order.
  template <class Source>
  void follow(const Source& source, Listed listed, All all) {
    m_listed = std::move(listed);
    m_all = std::move(all);
    m_changes = source.listen([this](const Change<R>& change) { apply(change); });
  }

  const R* record(int row) const {
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<std::size_t>(row)]
                                                             : nullptr;
  }
  // The row of a record; -1 when it is not listed.
  int row_of(const R* record) const {
    auto found = m_row_of.find(record);
    return found == m_row_of.end() ? -1 : found->second;
  }
  std::vector<const R*> ticked_records() const {
    std::vector<const R*> ticked;
    ticked.reserve(static_cast<std::size_t>(ticked_count()));
    for (std::size_t i = 0; i < m_rows.size(); ++i)
      if (ticks()[i]) ticked.push_back(m_rows[i]);
    return ticked;
  }

  // The record's row is shown afresh, every column of it.
  void refresh(const R* record) {
    const int row = row_of(record);
    if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
  // The record gets a row at `row`.
  void insert(int row, const R* record) {
    row = std::clamp(row, 0, count());
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, record);
    insert_ticks(row, 1);
    index_from(row);
    endInsertRows();
    emit ticks_changed();
  }
  // The record's row leaves the list, when it has one.
  void remove(const R* record) {
    const int row = row_of(record);
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    m_row_of.erase(record);
    m_rows.erase(m_rows.begin() + row);
    remove_tick(row);
    index_from(row);
    endRemoveRows();
    emit ticks_changed();
  }
  // The rows of these records leave the list. Many rows go in a handful of removals, or, when
  // they lie all over the list, in one new start of the list (keeping the rest in order, with
  // their ticks): never one walk over the list a row.
  template <class Ptr>
  void remove_many(std::span<Ptr const> gone) {
    std::vector<int> rows;
    rows.reserve(gone.size());
    for (const R* r : gone)
      if (const int row = row_of(r); row >= 0) rows.push_back(row);
    if (rows.empty()) return;
    if (rows.size() == 1) return remove(m_rows[static_cast<std::size_t>(rows[0])]);
    std::sort(rows.begin(), rows.end());
    std::vector<std::pair<int, int>> runs;  // first and last row of each run
    for (int row : rows) {
      if (!runs.empty() && runs.back().second + 1 == row)
        runs.back().second = row;
      else
        runs.emplace_back(row, row);
    }
    std::vector<char> kept(m_rows.size(), 1);
    for (int row : rows) kept[static_cast<std::size_t>(row)] = 0;
    constexpr std::size_t kMostRuns = 16;
    if (runs.size() > kMostRuns) {
      begin_reset_to_remove();
      compact(kept);
      end_reset_to_remove();
    } else {
      // From the last run to the first, so that the rows of the runs before stay where they are.
      for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        std::vector<char> run_kept(m_rows.size(), 1);
        std::fill(run_kept.begin() + run->first, run_kept.begin() + run->second + 1, 0);
        compact(run_kept);
        endRemoveRows();
      }
    }
    emit ticks_changed();
  }

  const void* row_identity(int row) const override { return record(row); }
  int row_of_identity(const void* identity) const override {
    return row_of(static_cast<const R*>(identity));
  }
  bool row_matches(int row, std::string_view folded) const override {
    const R* r = record(row);
    if (!r) return false;
    const auto [description, notes] = searched(*r);
    return contains_folded(description, folded) || contains_folded(notes, folded);
  }
  bool row_less(int a, int b, int column) const override {
    const R* ra = record(a);
    const R* rb = record(b);
    if (!ra || !rb) return false;
    if (m_look.key) {
      const SortKey ka = m_look.key(*ra, column), kb = m_look.key(*rb, column);
      if (const auto* ta = std::get_if<std::string_view>(&ka))
        if (const auto* tb = std::get_if<std::string_view>(&kb))
          return compare_folded(*ta, *tb) < 0;
      if (const auto* na = std::get_if<double>(&ka))
        if (const auto* nb = std::get_if<double>(&kb)) return *na < *nb;
    }
    return QString::compare(row_text(a, column), row_text(b, column), Qt::CaseInsensitive) < 0;
  }

 protected:
  QString row_text(int row, int column) const override {
    const R* r = record(row);
    return r ? m_look.text(*r, column) : QString();
  }
  QColor row_color(int row) const override {
    const R* r = record(row);
    return r && m_look.color ? m_look.color(*r) : QColor();
  }

 private:
  std::pair<std::string_view, std::string_view> searched(const R& r) const {
    if (m_look.searched) return m_look.searched(r);
    if constexpr (requires {
                    r.name.view();
                    r.notes.view();
                  })
      return {r.name.view(), r.notes.view()};
    else
      return {};
  }

  // The index of every row from `row` on, which moved.
  void index_from(int row) {
    if (row == 0) {
      m_row_of.clear();
      m_row_of.reserve(m_rows.size());
    }
    for (std::size_t i = static_cast<std::size_t>(row); i < m_rows.size(); ++i)
      m_row_of[m_rows[i]] = static_cast<int>(i);
  }
  // Keeps the rows for which `kept[row]` holds, in order, with their ticks and index.
  void compact(const std::vector<char>& kept) {
    std::size_t out = 0;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
      if (kept[row])
        m_rows[out++] = m_rows[row];
      else
        m_row_of.erase(m_rows[row]);
    }
    m_rows.resize(out);
    keep_ticks(kept);
    index_from(static_cast<int>(std::find(kept.begin(), kept.end(), 0) - kept.begin()));
  }

  void apply(const Change<R>& change) {
    if (!m_filled) return;  // nothing shown yet: the first fill lists what there is then
    using Kind = typename Change<R>::Kind;
    switch (change.kind) {
      case Kind::Added:
        added(change.records);
        break;
      case Kind::Changed:
        for (R* r : change.records) changed(r);
        break;
      case Kind::Removed:
        if (change.all) {
          if (!m_rows.empty()) set_records({});
        } else {
          remove_many(change.records);
        }
        break;
      case Kind::Replaced:
        refill();
        break;
    }
  }
  void added(std::span<R* const> records) {
    // A source adds at its end: the listed ones follow the last row.
    std::vector<const R*> listed;
    for (const R* r : records)
      if (m_listed(*r) && row_of(r) < 0) listed.push_back(r);
    if (listed.empty()) return;
    const int first = count();
    beginInsertRows({}, first, first + static_cast<int>(listed.size()) - 1);
    m_rows.insert(m_rows.end(), listed.begin(), listed.end());
    insert_ticks(first, static_cast<int>(listed.size()));
    index_from(first);
    endInsertRows();
    emit ticks_changed();
  }
  void changed(const R* record) {
    const bool has_row = row_of(record) >= 0;
    const bool wanted = m_listed(*record);
    if (has_row && wanted) return refresh(record);
    if (has_row) return remove(record);
    if (!wanted) return;
    // It comes into the list where the source's order puts it: after the listed records that
    // come before it.
    int row = 0;
    for (const R* r : m_all()) {
      if (r == record) return insert(row, record);
      if (row_of(r) >= 0) ++row;
    }
    // Not among the source's records (a new one its editor holds): no row.
  }

  RowLook<R> m_look;
  std::vector<const R*> m_rows;
  std::unordered_map<const R*, int> m_row_of;
  bool m_filled = false;
  Listed m_listed;
  All m_all;
  typename ChangeListeners<R>::Subscription m_changes;
};
