/*
 * Builds the groups a time report sums into and records, for each action id, the index of the
 * group that action's time belongs to. The constructor fills the groups by the chosen grouping.
 * With Action, there is one group per action. With Project or Context, there is one group per
 * record plus a leading none group. Day adds nothing here. Groups live in one vector and are
 * referred to by index. The deleted-action group is added only when first asked for.
 */
#include "stores/ReportGroups.h"

#include <algorithm>
#include <string>

#include "stores/TextMatch.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoProjectMgr.h"

// Ids from 0 up to four times the record count plus 1024 go in a vector indexed by id, and others
// go in a map. For example, 100 records give a limit of 1424, so id 2000 is stored sparsely.
IdIndex::IdIndex(std::size_t records) : m_dense_limit(static_cast<int64_t>(records) * 4 + 1024) {}

void IdIndex::set(int32_t id, int value) {
  if (id >= 0 && id < m_dense_limit) {
    const auto at = static_cast<std::size_t>(id);
    // Growing fills the gap with -1, the same "no group" value sparse() returns for an absent id.
    if (at >= m_dense.size()) m_dense.resize(at + 1, -1);
    m_dense[at] = value;
  } else {
    m_sparse[id] = value;
  }
}

int IdIndex::sparse(int32_t id) const {
  const auto found = m_sparse.find(id);
  return found == m_sparse.end() ? -1 : found->second;
}

ReportRow ReportGroup::row() const {
  return {kind, key, std::string(name), seconds, estimate_minutes, all_seconds};
}

ReportGroups::ReportGroups(const ReportSources& sources, Grouping grouping)
    : m_of_action(sources.actions.count()) {
  switch (grouping) {
    case Grouping::Action:
      for (const Action* a : sources.actions.records())
        m_of_action.set(
            a->id, add(ReportGroup(RowKind::Record, a->id, a->name.view(), a->estimate_minutes)));
      break;
    case Grouping::Project:
      by_record(sources.projects, RowKind::NoProject, &Action::project_id, sources.actions);
      break;
    case Grouping::Context:
      by_record(sources.contexts, RowKind::NoContext, &Action::context_id, sources.actions);
      break;
    case Grouping::Day:
      break;
  }
}

int ReportGroups::add(ReportGroup g) {
  m_groups.push_back(std::move(g));
  return static_cast<int>(m_groups.size()) - 1;
}

int ReportGroups::deleted() {
  if (m_deleted < 0) m_deleted = add(ReportGroup(RowKind::DeletedAction));
  return m_deleted;
}

template <class Store>
void ReportGroups::by_record(const Store& store, RowKind none_kind, int32_t Action::*field,
                             const ZorvoActionMgr& actions) {
  const int none = add(ReportGroup(none_kind));
  IdIndex records(store.count());
  for (const auto* r : store.records())
    records.set(r->id, add(ReportGroup(RowKind::Record, r->id, r->name.view())));
  for (const Action* a : actions.records()) {
    const int32_t id = a->*field;
    // An id of 0, or a nonzero id with no record in the store, sends the action to the none group.
    const int at = id != 0 ? records.get(id) : -1;
    m_of_action.set(a->id, at >= 0 ? at : none);
  }
}

std::vector<const ReportGroup*> ReportGroups::with_time() const {
  std::vector<const ReportGroup*> found;
  for (const ReportGroup& g : m_groups)
    if (g.seconds > 0) found.push_back(&g);
  // Most seconds come first. Ties fall back to compare_folded on the name, then kind, then key, so
  // the order is the same on every run.
  std::sort(found.begin(), found.end(), [](const ReportGroup* a, const ReportGroup* b) {
    if (a->seconds != b->seconds) return a->seconds > b->seconds;
    if (const int c = compare_folded(a->name, b->name); c != 0) return c < 0;
    if (a->kind != b->kind) return a->kind < b->kind;
    return a->key < b->key;
  });
  return found;
}
