#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/misc/CxDateTime.h"

class ZorvoLedgerMgr;

// What the platform says of the user at one look; what it cannot say stays unknown.
struct IdleReading {
  std::optional<int64_t> idle_seconds;  // since the last key press or mouse move
  std::optional<bool> locked;           // the screen is locked (or its screen saver is on)
};

// A time the user was away while an action ran.
struct Absence {
  CxZonedTime from;       // the last input before it
  CxZonedTime back;       // the last look that still saw the user away
  int32_t action_id = 0;  // the action last seen running meanwhile
};

// Notices when the user leaves the keyboard and the mouse alone, or locks the screen, and says
// once, when they are back, how long they were away while an action ran. The work session
// looks every kLookSeconds and hands over what the platform says (IdleReading), the moment, the
// running action and the option AwayMinutes. The rules:
//
// - Away: the screen is locked, or nothing was touched for AwayMinutes. The absence began at
//   the last input (the moment of the look less the idle seconds); with only the lock known,
//   at the look that saw it.
// - Back: the screen is not locked and something was touched since the last look that saw the
//   user away (with only the lock known: the screen is unlocked). The absence ends at that last
//   look: what came after it may already be work, and is kept.
// - Said once, when the user is back, and only when an action was seen running at one of the
//   looks of the absence (started during it, or paused during it, counts too: which seconds
//   were counted while away the ledger knows) and the absence lasted AwayMinutes at least.
// - The option is read at every look: 0 (off) forgets an absence under way; a longer one
//   applies to an absence under way when it ends.
// - Two looks further apart than kSleepSeconds: the machine slept (or the program was held).
//   The sleep counted nothing; an absence under way goes on through it (the user was away
//   before it and may still be), and none begins before the machine woke. A clock put back
//   forgets the absence under way.
// - A look at which the platform can say nothing changes nothing.
class AwayWatch {
 public:
  static constexpr int64_t kLookSeconds = 15;
  static constexpr int64_t kSleepSeconds = 120;

  // One look at `now`: `running_id` is the running action (0: none). The absence that ended,
  // when the user is back from one to be asked about.
  std::optional<Absence> look(CxZonedTime now, const IdleReading& seen, int32_t running_id,
                              int32_t away_minutes);

 private:
  std::optional<Absence> m_absence;
  std::optional<int64_t> m_last_look;
  // No absence begins before this moment: the machine woke up then.
  int64_t m_awake_since = INT64_MIN;
};

// What an absence cost its action: the seconds its counting stretches (those no reset cleared)
// counted between its start and its end, each stretch's share taken by the clock and never more
// than it counted.
int64_t seconds_counted_away(const ZorvoLedgerMgr& ledger, const Absence& absence);

// Taking an absence off the ended stretches of its action that lie in it (the open one, which
// the ledger's take_off handles, aside): each keeps what lies before the absence, after it, or
// both (split where the user came back).
struct AwayCut {
  enum class Kind {
    Remove,         // it lies wholly in the absence
    EndWhenAway,    // it ends when the user went away
    StartWhenBack,  // it starts when the user came back
    CutOut,         // it keeps both ends: split when the user came back, then end when away
  };
  int32_t id = 0;
  Kind kind = Kind::Remove;
};
std::vector<AwayCut> away_cuts(const ZorvoLedgerMgr& ledger, const Absence& absence);
