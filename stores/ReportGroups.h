#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stores/TimeReport.h"

struct Action;

// How a time report finds the group of each stretch: by its action, at one look-up a stretch.
// For the core's reports (TimeReport, ReportTable) alone.

// Records' identifiers to what they stand for in a report: a plain array, as a store issues its
// identifiers one after the other, and a hash map for a far-off identifier a damaged file gave,
// which must not make the array huge.
class IdIndex {
 public:
  explicit IdIndex(std::size_t records);
  void set(int32_t id, int value);
  // -1 for an identifier with none.
  int get(int32_t id) const {
    if (id >= 0 && static_cast<std::size_t>(id) < m_dense.size())
      return m_dense[static_cast<std::size_t>(id)];
    return m_sparse.empty() ? -1 : sparse(id);
  }

 private:
  int sparse(int32_t id) const;

  int64_t m_dense_limit;
  std::vector<int> m_dense;
  std::unordered_map<int32_t, int> m_sparse;
};

// One group of a report, as its stretches are added up.
struct ReportGroup {
  explicit ReportGroup(RowKind group_kind, int64_t group_key = 0, std::string_view group_name = {},
                       int32_t estimate = 0)
      : kind(group_kind), key(group_key), name(group_name), estimate_minutes(estimate) {}

  RowKind kind = RowKind::Record;
  int64_t key = 0;
  std::string_view name;  // the store's, while the report is made
  int32_t estimate_minutes = 0;
  int64_t seconds = 0;
  int64_t all_seconds = 0;
  std::vector<int64_t> days;  // a chart's: each day's seconds, once there are any

  ReportRow row() const;
};

// The groups of a report by action, by project or by context (not by day), and the group of the
// stretches of each action.
class ReportGroups {
 public:
  ReportGroups(const ReportSources& sources, Grouping grouping);

  // The group of a stretch of that action; one of its own for an action that is gone.
  ReportGroup& of_action(int32_t action_id) {
    const int at = m_of_action.get(action_id);
    return m_groups[static_cast<std::size_t>(at >= 0 ? at : deleted())];
  }
  // The groups with time in the range, the most first (then by name, ignoring case).
  std::vector<const ReportGroup*> with_time() const;

 private:
  int add(ReportGroup g);
  int deleted();
  // A group for each record of the store and one for the actions with none (or with one that
  // is gone); each action's stretches go to the group its field names.
  template <class Store>
  void by_record(const Store& store, RowKind none_kind, int32_t Action::*field,
                 const ZorvoActionMgr& actions);

  std::vector<ReportGroup> m_groups;
  IdIndex m_of_action;
  int m_deleted = -1;
};
