/*
 * AwayWatch keeps one absence under way and the moment of the previous look. Each look records
 * itself and handles clock jumps first. It then begins the absence, stretches it on, or ends it,
 * returning the absence only when an action ran and it lasted long enough. The free functions
 * measure a returned absence against its action's counting stretches in the ledger: one sums the
 * seconds counted within it, the other says how to trim each ended stretch.
 */
#include "stores/AwayWatch.h"

#include <algorithm>
#include <utility>

#include "stores/ZorvoLedgerMgr.h"

std::optional<Absence> AwayWatch::look(CxZonedTime now, const IdleReading& seen, int32_t running_id,
                                       int32_t away_minutes) {
  // This look is recorded before any early return, so the sleep check always compares against the
  // previous look, even one made with the option off.
  const std::optional<int64_t> last = std::exchange(m_last_look, now.utc);
  if (away_minutes <= 0) {
    m_absence.reset();
    return std::nullopt;
  }
  if (last && now.utc < *last) {
    m_absence.reset();  // the clock was put back: the looks so far say nothing of now
    m_awake_since = now.utc;
  } else if (last && now.utc - *last > kSleepSeconds) {
    // With looks at 1000 and then 1300, the gap of 300 exceeds kSleepSeconds, so m_awake_since
    // becomes 1285.
    m_awake_since = now.utc - kLookSeconds;
  }
  if (!seen.idle_seconds && !seen.locked) return std::nullopt;

  const bool locked = seen.locked.value_or(false);
  const int64_t enough = int64_t{away_minutes} * 60;
  if (!m_absence) {
    if (!locked && !(seen.idle_seconds && *seen.idle_seconds >= enough)) return std::nullopt;
    Absence begun;
    begun.from = now;
    if (seen.idle_seconds) begun.from.utc -= std::max<int64_t>(*seen.idle_seconds, 0);
    // With now 1300, idle 600 and awake since 1285, `from` becomes 1285 rather than 700. The min
    // keeps the lower bound from passing now.
    begun.from.utc = std::clamp(begun.from.utc, std::min(m_awake_since, now.utc), now.utc);
    begun.back = now;
    begun.action_id = running_id;
    m_absence = begun;
    return std::nullopt;
  }

  Absence& absence = *m_absence;
  // Untouched since the last look that saw the user away: a last input at or before it.
  const bool untouched = seen.idle_seconds && now.utc - *seen.idle_seconds <= absence.back.utc;
  if (locked || untouched) {
    absence.back = now;
    // A look with nothing running keeps the earlier action, so an action paused while away is
    // still reported.
    if (running_id != 0) absence.action_id = running_id;
    return std::nullopt;
  }
  const Absence ended = absence;
  m_absence.reset();
  // With 10 minutes (600 s), an absence from 1000 back to 1500 lasted 500 and is dropped.
  if (ended.action_id == 0 || ended.back.utc - ended.from.utc < enough) return std::nullopt;
  return ended;
}

namespace {

// The stretch's end as far as the absence goes: an open stretch grows on.
int64_t overlap(const Stretch& s, const Absence& a) {
  return std::min(s.end.utc, a.back.utc) - std::max(s.start.utc, a.from.utc);
}

}  // namespace

int64_t seconds_counted_away(const ZorvoLedgerMgr& ledger, const Absence& absence) {
  int64_t counted = 0;
  for (const Stretch* s : ledger.of_action(absence.action_id)) {
    if (s->carried() || !ledger.counts(*s)) continue;
    const int64_t shared = overlap(*s, absence);
    // A stretch's share by the clock is capped at the seconds it actually counted.
    if (shared > 0) counted += std::min<int64_t>(shared, s->seconds);
  }
  return counted;
}

std::vector<AwayCut> away_cuts(const ZorvoLedgerMgr& ledger, const Absence& absence) {
  std::vector<AwayCut> cuts;
  for (const Stretch* s : ledger.of_action(absence.action_id)) {
    if (s->open() || s->carried() || !ledger.counts(*s) || overlap(*s, absence) <= 0) continue;
    const bool before = s->start.utc < absence.from.utc;
    const bool after = s->end.utc > absence.back.utc;
    using Kind = AwayCut::Kind;
    // A stretch from 900 to 1600 against an absence from 1000 to 1500 starts before and ends
    // after, so it is CutOut.
    cuts.push_back({s->id, before && after ? Kind::CutOut
                           : before        ? Kind::EndWhenAway
                           : after         ? Kind::StartWhenBack
                                           : Kind::Remove});
  }
  return cuts;
}
