#include "stores/ProjectOutline.h"

#include <unordered_map>

#include "common/misc/TrNoop.h"

std::vector<const Action*> steps_of(const ZorvoActionMgr& actions, int32_t project_id) {
  std::vector<const Action*> steps;
  for (const Action* a : actions.records())
    if (a->project_id == project_id) steps.push_back(a);
  return steps;
}

const char* step_status_text(int32_t status) {
  switch (status) {
    case kStatusRunning:
    case kStatusCompleted:
    case kStatusPaused:
    case kStatusStopped:
      return status_text(status);
    default:
      // status_text's own text, so that every status text is in one context for translators.
      return status_text(kStatusNotStarted);
  }
}

const char* step_priority_text(int32_t priority_flags) {
  if (priority_flags & kPriorityHigh) return ZORVO_TR_NOOP("ProjectOutline", "High");
  if (priority_flags & kPriorityLow) return ZORVO_TR_NOOP("ProjectOutline", "Low");
  return ZORVO_TR_NOOP("ProjectOutline", "Normal");
}

void ProjectOutline::rebuild(const ZorvoProjectMgr& projects, const ZorvoActionMgr& actions) {
  m_projects.clear();
  m_projects.reserve(projects.count());
  std::unordered_map<int32_t, uint32_t> branch_of;
  branch_of.reserve(projects.count());
  for (const Project* p : projects.records()) {
    branch_of.try_emplace(p->id, static_cast<uint32_t>(m_projects.size()));
    m_projects.push_back(p);
  }
  // The walk over the store lists the actions first; their projects are then read with the
  // records a few places ahead already on their way from memory, which is what a large store
  // spends its time waiting for once its records no longer lie in the order it was read in.
  // review_page_bench, the stores read afresh at ten times the size: BM_ReviewOutline10x 12.6 ms
  // with it, 14.7 ms without (BM_ReviewPageShow10x about 4% faster); records that lie as they
  // were read stream without it. The steps are laid out project by project from that list.
  constexpr uint32_t kSimple = UINT32_MAX;
  constexpr std::size_t kAhead = 8;
  m_walk.clear();
  m_walk.reserve(actions.count());
  for (const Action* action : actions.records()) m_walk.push_back({action, kSimple});
  m_first_step.assign(m_projects.size() + 1, 0);
  std::size_t simple = 0;
  for (std::size_t i = 0; i < m_walk.size(); ++i) {
    if (i + kAhead < m_walk.size()) __builtin_prefetch(m_walk[i + kAhead].action);
    Placed& p = m_walk[i];
    auto found = p.action->project_id == 0 ? branch_of.end() : branch_of.find(p.action->project_id);
    p.branch = found == branch_of.end() ? kSimple : found->second;
    if (p.branch == kSimple)
      ++simple;
    else
      ++m_first_step[p.branch + 1];
  }
  for (std::size_t i = 1; i < m_first_step.size(); ++i) m_first_step[i] += m_first_step[i - 1];
  m_steps.resize(m_first_step.back());
  m_simple.clear();
  m_simple.reserve(simple);
  m_next.assign(m_first_step.begin(), m_first_step.end() - 1);
  for (const Placed& p : m_walk) {
    if (p.branch == kSimple)
      m_simple.push_back(p.action);
    else
      m_steps[m_next[p.branch]++] = p.action;
  }
}
