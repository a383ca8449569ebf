#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "stores/TimeReport.h"
#include "ui/RecordListView.h"
#include "ui/RecordRows.h"

// The rows of a time report: a row per group with its time in h:mm and in hours, and by action
// its estimate, all of its time and how much of the estimate that took (ReportColumn). The
// column of the groups is titled after the grouping, and the figures stand to the right. A
// report shown again over one of the same grouping changes the rows in place: a group whose
// time grew is shown afresh where it is, a new group comes in, one without time any more goes,
// and the selection and the order the user chose stay.
class ReportRows : public RecordRows<ReportRow> {
 public:
  explicit ReportRows(QObject* parent);

  void set_report(const TimeReport& report);
  Grouping grouping() const { return m_grouping; }

  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // A group: its kind and key.
  using GroupKey = std::pair<RowKind, int64_t>;

  Grouping m_grouping = Grouping::Project;
  std::map<GroupKey, std::unique_ptr<ReportRow>> m_held;  // what the rows refer to
};

// The list of the Reports page (lvReport): a click on a column's header orders the rows by its
// figures, a report by day starts in the order of its days, the others with the most time first.
class ReportList : public RecordListView {
  Q_OBJECT

 public:
  explicit ReportList(QWidget* parent);

  void set_report(const TimeReport& report);
  // The selected row's group; none without a selection.
  const ReportRow* selected() const;

 private:
  ReportRows* m_rows;
  std::optional<Grouping> m_sorted_for;  // the grouping the order was last chosen for
};
