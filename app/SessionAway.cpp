/*
 * Drives the away-time check from the session's clock and carries each absence it finds through a
 * question to the user and back into the ledger. tick() hands a reading to AwayWatch every
 * kLookSeconds ticks and queues each absence that ends. Only the first queued absence sends
 * away_time_found. question() pops absences until one still cost enough and keeps it in m_asked;
 * answer() takes m_asked, and take_off() cuts the time through the session's intents. m_asking
 * stays true from the signal until question() finds the queue empty, so no second signal is sent
 * while one is outstanding.
 */
#include "app/SessionAway.h"

#include <utility>

#include "app/WorkSession.h"
#include "common/misc/CxDateTime.h"

SessionAway::SessionAway(WorkSession& session) : m_session(session) {}

SessionAway::~SessionAway() = default;

void SessionAway::set_idle_source(std::unique_ptr<IdleSource> source) {
  m_source = std::move(source);
}

void SessionAway::tick(uint32_t tick_count) {
  if (tick_count % AwayWatch::kLookSeconds != 0 || !m_source) return;
  const int32_t minutes = m_session.settings().AwayMinutes;
  const Action* running = m_session.actions().active_action();
  // With AwayMinutes 0 an empty reading still goes to the watch, so it keeps its state without the
  // source being read.
  const IdleReading seen = minutes > 0 ? m_source->read() : IdleReading{};
  const std::optional<Absence> ended =
      m_watch.look(now_zoned(), seen, running ? running->id : 0, minutes);
  if (!ended) return;
  m_waiting.push_back(*ended);
  // std::exchange returns the old flag: when a signal is already pending, the new absence just
  // waits in the queue.
  if (std::exchange(m_asking, true)) return;
  // Asked after the tick, as the reminders are: the box's own event loop runs the clock on.
  QMetaObject::invokeMethod(
      this, [this] { emit away_time_found(); }, Qt::QueuedConnection);
}

std::optional<AwayTime> SessionAway::question() {
  const int64_t enough = int64_t{m_session.settings().AwayMinutes} * 60;
  while (!m_waiting.empty()) {
    const Absence absence = m_waiting.front();
    m_waiting.pop_front();
    // An answer to an earlier question, or an edit, may have taken this time off already.
    const int64_t counted = seconds_counted_away(m_session.ledger(), absence);
    // With AwayMinutes 10, `enough` is 600, and an absence is asked about once it cost at least
    // 600 minus one look; its action must also still exist.
    if (enough > 0 && counted > 0 && counted >= enough - AwayWatch::kLookSeconds &&
        m_session.actions().find(absence.action_id)) {
      m_asked = absence;
      return AwayTime{absence, counted};
    }
  }
  // The queue is empty, so the next absence found sends a new signal.
  m_asking = false;
  return std::nullopt;
}

void SessionAway::answer(AwayAnswer answer) {
  // Cleared here, so a second answer to the same question changes nothing.
  const std::optional<Absence> asked = std::exchange(m_asked, std::nullopt);
  if (asked && answer != AwayAnswer::Keep) take_off(*asked, answer == AwayAnswer::TakeOffAndPause);
}

void SessionAway::take_off(const Absence& absence, bool pause) {
  const ZorvoLedgerMgr& ledger = m_session.ledger();
  for (const AwayCut& cut : away_cuts(ledger, absence)) {
    const Stretch* s = ledger.find(cut.id);
    if (!s) continue;
    // Start and end are copied before any intent runs, because the intents change or remove the
    // stretch.
    const CxZonedTime start = s->start;
    const CxZonedTime end = s->end;
    switch (cut.kind) {
      case AwayCut::Kind::Remove:
        m_session.remove_stretch(cut.id);
        break;
      case AwayCut::Kind::EndWhenAway:
        m_session.change_stretch(cut.id, start, absence.from);
        break;
      case AwayCut::Kind::StartWhenBack:
        m_session.change_stretch(cut.id, absence.back, end);
        break;
      case AwayCut::Kind::CutOut:
        // Split at the return first, then the part that keeps the id is ended where the user left,
        // which drops the time between.
        m_session.split_stretch(cut.id, absence.back);
        m_session.change_stretch(cut.id, start, absence.from);
        break;
    }
  }
  // The running stretch, when it counted while the user was away: what it counted after they
  // came back stays, unless the action pauses.
  const Stretch* open = ledger.open_stretch();
  // An open stretch of this action that began before the user came back counted away time, and
  // only the session's intent can cut it.
  if (open && open->action_id == absence.action_id && open->start.utc < absence.back.utc) {
    m_session.take_off_away_time(absence.from, absence.back, pause);
    return;
  }
  const Action* running = m_session.actions().active_action();
  // With no open stretch to cut, pausing is done directly.
  if (pause && running && running->id == absence.action_id) m_session.start_or_pause(*running);
}
