#include "sync/SyncPlan.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "stores/ZorvoActionMgr.h"

namespace {

SyncEntry entry_of(const RemoteTask& task, int32_t action_id) {
  return {action_id, task.uid, task.href, task.etag, task.fields, task.text};
}

class Planner {
 public:
  Planner(const SyncState& state, const std::vector<LocalAction>& actions,
          const RemoteChanges& remote, double now)
      : m_state(state), m_now(now) {
    for (const LocalAction& a : actions) m_local.emplace(a.id, &a);
    for (const RemoteTask& t : remote.changed) {
      m_changed.emplace(t.href, &t);
      m_changed_by_uid.emplace(t.uid, &t);
    }
    for (const std::string& href : remote.removed) m_removed.insert(href);
  }

  SyncPlan plan(const std::vector<LocalAction>& actions, const RemoteChanges& remote,
                const std::string& collection_path) {
    for (const SyncEntry& e : m_state.entries) plan_entry(e);
    for (const LocalAction& a : actions)
      if (!m_synced_actions.contains(a.id)) plan_new_action(a, collection_path);
    for (const RemoteTask& t : remote.changed)
      if (!m_taken_tasks.contains(t.href)) plan_new_task(t);
    return std::move(m_plan);
  }

 private:
  const LocalAction* local(int32_t id) const {
    auto at = m_local.find(id);
    return at == m_local.end() ? nullptr : at->second;
  }

  SyncStep& step_for(const SyncEntry& e, const LocalAction* a) {
    SyncStep& s = m_plan.steps.emplace_back();
    s.action_id = e.action_id;
    s.entry = e;
    s.had_entry = true;
    s.before = e;
    if (a) s.local_before = a->fields;
    return s;
  }

  void plan_entry(const SyncEntry& e) {
    m_synced_actions.insert(e.action_id);
    const LocalAction* a = local(e.action_id);
    const bool local_moved = a && !same_fields(a->fields, e.base);
    if (auto changed = m_changed.find(e.href); changed != m_changed.end()) {
      m_taken_tasks.insert(e.href);
      return plan_changed_task(e, a, local_moved, *changed->second);
    }
    if (m_removed.contains(e.href)) return plan_removed_task(e, a, local_moved);
    if (a && local_moved) {
      SyncStep& s = step_for(e, a);
      s.server = SyncStep::Server::Update;
      s.if_match = e.etag;
      s.fields = s.entry.base = a->fields;
      s.modified = a->modified;
    } else if (!a) {
      SyncStep& s = step_for(e, a);
      s.server = SyncStep::Server::Delete;
      s.if_match = e.etag;
      s.keeps_entry = false;
    } else {
      m_plan.untouched.push_back(e);
    }
  }

  void plan_changed_task(const SyncEntry& e, const LocalAction* a, bool local_moved,
                         const RemoteTask& t) {
    const bool remote_moved = !same_fields(t.fields, e.base);
    SyncStep& s = step_for(e, a);
    s.entry = entry_of(t, e.action_id);
    if (!a) {
      if (remote_moved) {
        // Deleted here, changed there: the change is worth more than the deletion.
        s.local = SyncStep::Local::Add;
        s.fields = t.fields;
      } else {
        s.server = SyncStep::Server::Delete;
        s.if_match = t.etag;
        s.keeps_entry = false;
      }
      return;
    }
    if (!local_moved) {
      s.fields = t.fields;
      if (remote_moved) s.local = SyncStep::Local::Change;
      return;
    }
    merge_into(s, e.base, *a, t);
  }

  // Both sides' changes since `base` come together: each side gets what it lacks, and a value
  // that lost to a later change on the other side is kept in the notes.
  void merge_into(SyncStep& s, const SyncedFields& base, const LocalAction& a,
                  const RemoteTask& t) {
    MergedFields merged = merge_fields(base, a.fields, a.modified, t.fields, t.modified, m_now);
    s.fields = s.entry.base = merged.fields;
    s.modified = std::max(a.modified, t.modified);
    s.conflicts = std::move(merged.conflicts);
    if (!same_fields(s.fields, a.fields) || !s.conflicts.empty()) s.local = SyncStep::Local::Change;
    if (!same_fields(s.fields, t.fields)) {
      s.server = SyncStep::Server::Update;
      s.if_match = t.etag;
    }
  }

  void plan_removed_task(const SyncEntry& e, const LocalAction* a, bool local_moved) {
    SyncStep& s = step_for(e, a);
    if (a && local_moved) {
      // Deleted there, changed here: the action goes back, at the same address, with what
      // other clients had put in it.
      s.server = SyncStep::Server::Create;
      s.fields = s.entry.base = a->fields;
      s.modified = a->modified;
      s.entry.etag.clear();
      return;
    }
    s.keeps_entry = false;
    if (a) s.local = SyncStep::Local::Remove;
  }

  void plan_new_action(const LocalAction& a, const std::string& collection_path) {
    SyncStep& s = m_plan.steps.emplace_back();
    s.action_id = a.id;
    s.local_before = s.fields = a.fields;
    s.modified = a.modified;
    const std::string uid = m_state.uid_for_action(a.id);
    // A task with the identifier this action would get is this action's, sent by a sync that
    // was cut short before it could note it, or known before the sync's file was lost: it is
    // taken as the action's own, not made again. With nothing known of what was last synced,
    // a field the two sides hold differently counts as changed on both, so that an edit made
    // on the server meanwhile is not written over.
    if (auto found = m_changed_by_uid.find(uid);
        found != m_changed_by_uid.end() && !m_taken_tasks.contains(found->second->href)) {
      const RemoteTask* task = found->second;
      m_taken_tasks.insert(task->href);
      s.entry = entry_of(*task, a.id);
      SyncedFields fresh;  // what a new action holds
      fresh.priority = kPriorityNormal;
      merge_into(s, fresh, a, *task);
      return;
    }
    s.server = SyncStep::Server::Create;
    s.entry = {a.id, uid, href_for_uid(collection_path, uid), {}, a.fields, {}};
  }

  void plan_new_task(const RemoteTask& t) {
    SyncStep& s = m_plan.steps.emplace_back();
    s.local = SyncStep::Local::Add;
    s.fields = t.fields;
    s.entry = entry_of(t, 0);
  }

  const SyncState& m_state;
  double m_now;
  std::unordered_map<int32_t, const LocalAction*> m_local;
  std::unordered_map<std::string, const RemoteTask*> m_changed;
  std::unordered_map<std::string, const RemoteTask*> m_changed_by_uid;
  std::unordered_set<std::string> m_removed;
  std::unordered_set<int32_t> m_synced_actions;
  std::unordered_set<std::string> m_taken_tasks;
  SyncPlan m_plan;
};

}  // namespace

int32_t SyncPlan::to_server() const {
  int32_t n = 0;
  for (const SyncStep& s : steps) n += s.server != SyncStep::Server::None ? 1 : 0;
  return n;
}

int32_t SyncPlan::to_here() const {
  int32_t n = 0;
  for (const SyncStep& s : steps) n += s.local != SyncStep::Local::None ? 1 : 0;
  return n;
}

SyncPlan plan_sync(const SyncState& state, const std::vector<LocalAction>& actions,
                   const RemoteChanges& remote, const std::string& collection_path, double now) {
  return Planner(state, actions, remote, now).plan(actions, remote, collection_path);
}

std::vector<SyncEntry> entries_after(SyncPlan&& plan) {
  std::vector<SyncEntry> entries = std::move(plan.untouched);
  for (SyncStep& s : plan.steps) {
    if (s.done && s.keeps_entry && s.entry.action_id > 0)
      entries.push_back(std::move(s.entry));
    else if (!s.done && s.had_entry)
      entries.push_back(std::move(s.before));
  }
  return entries;
}

std::string href_for_uid(const std::string& collection_path, const std::string& uid) {
  std::string href = collection_path;
  if (href.empty() || href.back() != '/') href += '/';
  // Only characters that every server writes back as they are ('@' may come back as %40).
  for (char c : uid) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    href += plain ? c : '-';
  }
  return href + ".ics";
}
