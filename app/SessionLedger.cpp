// The work session's time ledger: the user's corrections of the stretches of work, and away
// time taken off the running action.

#include <algorithm>
#include <climits>
#include "app/WorkSession.h"

#include "common/misc/CxDateTime.h"

namespace {

int32_t stretch_action(const ZorvoLedgerMgr& ledger, int32_t id) {
  const Stretch* s = ledger.find(id);
  return s ? s->action_id : 0;
}

}  // namespace

void WorkSession::follow_ledger(int32_t action_id) {
  Action* action = m_g.actions.find(action_id);
  if (!action) return;  // deleted since: its stretches still say where the time went
  const auto sum =
      static_cast<int32_t>(std::min<int64_t>(m_g.ledger.counted_seconds(action_id), INT32_MAX));
  if (action->spent_seconds == sum) return;
  action->spent_seconds = sum;
  m_g.actions.changed_quietly(action);
}

ZorvoLedgerMgr::Problem WorkSession::change_stretch(int32_t id, CxZonedTime start,
                                                    CxZonedTime end) {
  const int32_t action_id = stretch_action(m_g.ledger, id);
  const ZorvoLedgerMgr::Problem p = m_g.ledger.change(id, start, end);
  if (p == ZorvoLedgerMgr::Problem::None) follow_ledger(action_id);
  return p;
}

ZorvoLedgerMgr::Problem WorkSession::split_stretch(int32_t id, CxZonedTime at) {
  // The sum stays as it was; the action is told nonetheless, so that what shows it follows.
  const int32_t action_id = stretch_action(m_g.ledger, id);
  const ZorvoLedgerMgr::Problem p = m_g.ledger.split(id, at);
  if (p == ZorvoLedgerMgr::Problem::None) follow_ledger(action_id);
  return p;
}

ZorvoLedgerMgr::Problem WorkSession::remove_stretch(int32_t id) {
  const int32_t action_id = stretch_action(m_g.ledger, id);
  const ZorvoLedgerMgr::Problem p = m_g.ledger.remove(id);
  if (p == ZorvoLedgerMgr::Problem::None) follow_ledger(action_id);
  return p;
}

ZorvoLedgerMgr::Problem WorkSession::add_stretch(const Action& action, CxZonedTime start,
                                                 CxZonedTime end) {
  const ZorvoLedgerMgr::Problem p = m_g.ledger.add(action.id, start, end);
  if (p == ZorvoLedgerMgr::Problem::None) follow_ledger(action.id);
  return p;
}

int32_t WorkSession::take_off_away_time(CxZonedTime from, CxZonedTime back, bool pause) {
  const Stretch* open = m_g.ledger.open_stretch();
  if (!open) return 0;
  const int32_t action_id = open->action_id;
  const int32_t taken = m_g.ledger.take_off(from, back, !pause);
  Action* running = m_g.actions.active_action();
  if (pause && running && running->id == action_id) ::start_or_pause(m_g.actions, *running, now());
  follow_ledger(action_id);
  return taken;
}
