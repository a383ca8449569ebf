/*
 * Shows a TimeReport as a sortable list. ReportRows keeps its own copy of each row, keyed by kind
 * and key. When a new report has the same grouping, only the rows that are new, changed or gone
 * are inserted, refreshed or removed, rather than the whole list being replaced. A new grouping
 * replaces every row and the column titles. ReportList shows the estimate columns only for a
 * report grouped by action, and picks a default sort only when the grouping changes.
 */
#include "ui/ReportList.h"

#include <QHeaderView>

#include "stores/ReportTable.h"
#include "ui/CoreTexts.h"

namespace {

QString text_of(const ReportRow& r, int column) {
  switch (column) {
    case kColumnGroup:
      return QString::fromStdString(row_label(r, core_texts::report_translate()));
    case kColumnTime:
      return QString::fromStdString(hours_minutes(r.seconds));
    case kColumnHours:
      return QString::fromStdString(decimal_hours(r.seconds));
    case kColumnEstimate:
      // A row with no estimate shows an empty cell.
      return r.estimate_minutes > 0
                 ? QString::fromStdString(hours_minutes(int64_t{r.estimate_minutes} * 60))
                 : QString();
    case kColumnAll:
      return QString::fromStdString(hours_minutes(r.all_seconds));
    default:
      return QString::fromStdString(estimate_used(r));
  }
}

// The figures order by their values; the groups by their names, ignoring case, and days by date.
SortKey key_of(const ReportRow& r, int column) {
  switch (column) {
    case kColumnGroup:
      if (r.kind == RowKind::Day) return static_cast<double>(r.key);
      // Rows other than days give no number as their key in the group column.
      return std::monostate{};
    case kColumnTime:
    case kColumnHours:
      return static_cast<double>(r.seconds);
    case kColumnEstimate:
      return static_cast<double>(r.estimate_minutes);
    case kColumnAll:
      return static_cast<double>(r.all_seconds);
    default:
      // Share of the estimate used: 5400 seconds against a 60-minute estimate gives 1.5. Rows with
      // no estimate give -1, below any real share.
      return r.estimate_minutes > 0
                 ? static_cast<double>(r.all_seconds) / (r.estimate_minutes * 60.0)
                 : -1.0;
  }
}

RowLook<ReportRow> look() {
  RowLook<ReportRow> look;
  look.text = text_of;
  look.key = key_of;
  return look;
}

QStringList titles_of(Grouping grouping) {
  QStringList titles;
  for (int c = 0; c < kReportColumns; ++c)
    titles << QString::fromStdString(column_title(grouping, c, core_texts::report_translate()));
  return titles;
}

}  // namespace

ReportRows::ReportRows(QObject* parent)
    : RecordRows(titles_of(Grouping::Action), false, look(), parent) {}

void ReportRows::set_report(const TimeReport& report) {
  // An empty list also takes the full path, so the first report always goes in whole.
  if (report.grouping != m_grouping || count() == 0) {
    m_grouping = report.grouping;
    std::map<GroupKey, std::unique_ptr<ReportRow>> held;
    std::vector<const ReportRow*> rows;
    for (const ReportRow& r : report.rows) {
      auto row = std::make_unique<ReportRow>(r);
      rows.push_back(row.get());
      held.emplace(GroupKey{r.kind, r.key}, std::move(row));
    }
    set_records(std::move(rows));
    m_held = std::move(held);  // after the rows let go of the old ones
    // headerData reads the titles from m_grouping; this tells the view to ask for them again.
    emit headerDataChanged(Qt::Horizontal, 0, kReportColumns - 1);
    return;
  }
  std::map<GroupKey, const ReportRow*> shown;
  for (const ReportRow& r : report.rows) {
    const GroupKey key{r.kind, r.key};
    auto found = m_held.find(key);
    if (found == m_held.end()) {
      auto row = std::make_unique<ReportRow>(r);
      const ReportRow* added = row.get();
      m_held.emplace(key, std::move(row));
      insert(count(), added);
    } else if (found->second->seconds != r.seconds || found->second->all_seconds != r.all_seconds ||
               found->second->estimate_minutes != r.estimate_minutes ||
               found->second->name != r.name) {
      *found->second = r;
      refresh(found->second.get());
    }
    shown.emplace(key, m_held.at(key).get());
  }
  // A held row whose key is not in the new report is taken out of the list before its memory is
  // freed.
  for (auto it = m_held.begin(); it != m_held.end();) {
    if (shown.count(it->first) != 0) {
      ++it;
      continue;
    }
    remove(it->second.get());
    it = m_held.erase(it);
  }
}

QVariant ReportRows::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole && index.column() != kColumnGroup)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return RecordRows::data(index, role);
}

QVariant ReportRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return QString::fromStdString(
        column_title(m_grouping, section, core_texts::report_translate()));
  if (orientation == Qt::Horizontal && section != kColumnGroup) {
    if (role == Qt::TextAlignmentRole)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // The first click on a figure's header puts the most first.
    if (role == Qt::InitialSortOrderRole) return Qt::DescendingOrder;
  }
  return RecordRows::headerData(section, orientation, role);
}

ReportList::ReportList(QWidget* parent)
    : RecordListView("lvReport", {{"", 150}, {"", 46}, {"", 46}, {"", 60}, {"", 78}, {"", 82}},
                     new ReportRows(nullptr), parent),
      m_rows(static_cast<ReportRows*>(&rows())) {
  // The model is created without a parent and then given the list as its QObject parent, so it is
  // deleted with the list.
  m_rows->setParent(this);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(kColumnGroup, QHeaderView::Stretch);
}

void ReportList::set_report(const TimeReport& report) {
  const bool regrouped = report.grouping != m_sorted_for;
  m_rows->set_report(report);
  // The estimate column and every column after it show only for a report grouped by action.
  for (int c = kColumnEstimate; c < kReportColumns; ++c)
    setColumnHidden(c, report.grouping != Grouping::Action);
  // The sort is set only when the grouping changes, so a column the user sorted by stays sorted
  // across rebuilds of the same grouping.
  if (!regrouped) return;
  m_sorted_for = report.grouping;
  // Days in their order; the groups with the most time first.
  if (report.grouping == Grouping::Day)
    sortByColumn(kColumnGroup, Qt::AscendingOrder);
  else
    sortByColumn(kColumnTime, Qt::DescendingOrder);
}

const ReportRow* ReportList::selected() const {
  return m_rows->record(selected_row());
}
