#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/misc/CxDateTime.h"
#include "stores/ChangeNotices.h"
#include "stores/StoreFiles.h"

struct Action;
class ZorvoActionMgr;

constexpr const char* kLedgerFileName = "ZorvoLedger.dat";

// One stretch of running: an action ran from `start` to `end` and `seconds` of it were counted
// (a machine asleep counts none, so they may be fewer than the clock says).
struct Stretch {
  static constexpr uint32_t kOpen = 1;     // the action runs: end and seconds grow
  static constexpr uint32_t kCarried = 2;  // time an action had before the ledger kept it:
                                           // seconds, without a start or an end

  int32_t id = 0;
  int32_t action_id = 0;
  CxZonedTime start;
  CxZonedTime end;
  int32_t seconds = 0;
  uint32_t flags = 0;

  bool open() const { return (flags & kOpen) != 0; }
  bool carried() const { return (flags & kCarried) != 0; }
  bool operator==(const Stretch&) const = default;
};

// What a ledger file holds, read without keeping it.
struct LedgerFileCheck {
  bool whole = false;
  uint32_t stretches = 0;
};

// The time ledger: every stretch of work on every action, with when it began and ended, kept in
// its own file of the data folder beside the stores. The action's spent time is the sum of its
// stretches, and the two are kept in agreement: the clock counts a second on both, every edit
// of a stretch sets the action's time afresh, and at start-up whatever one has that the other
// lacks is settled (reconcile).
//
// The file is a log: a header, then fixed-size entries, each checked, appended as things
// happen: a stretch as it opens, again every minute while it runs and as it closes; an edited
// stretch again; a removed one by its identifier. The last entry of a stretch is the one that
// counts. Each append is synced, so a crash or a kill loses at most the minute since the last
// one, and since a stretch is written whole each time, nothing is ever counted twice. When the
// file holds many more entries than stretches, or an append failed, it is written anew through
// the same safe save as the stores. A damaged file loads the entries before the damage, keeps
// a copy of itself beside it, and is written anew.
//
// "Stopped" clears an action's time: the ledger keeps a reset mark, and stretches up to it no
// longer count toward the action (they still say where the time went).
class ZorvoLedgerMgr {
 public:
  using Listeners = ChangeListeners<Stretch>;
  using Notice = Change<Stretch>;

  // Why an edit was refused.
  enum class Problem {
    None,
    NoSuchStretch,
    Running,           // the open stretch cannot be edited while its action runs
    Carried,           // time from before the ledger has no start or end to change
    EndNotAfterStart,  // or a split outside the stretch
    TooLong,           // longer than a year
    Overlaps,          // another stretch of the same action covers part of it
  };

  // A running stretch is written again after this many counted seconds.
  static constexpr int32_t kDurableEverySeconds = 60;
  // Two counted seconds further apart than this (the machine slept) end one stretch and begin
  // the next: a stretch says when the work happened, not just how long it was.
  static constexpr int64_t kGapSeconds = 120;

  ZorvoLedgerMgr() = default;
  ZorvoLedgerMgr(const ZorvoLedgerMgr&) = delete;
  ZorvoLedgerMgr& operator=(const ZorvoLedgerMgr&) = delete;

  void set_folder(std::string folder) { m_folder = std::move(folder); }
  std::string default_path() const { return m_folder + kLedgerFileName; }

  // Reads the file; none is an empty ledger. A stretch left open by a run that never closed it
  // (a crash, a kill) ends at its last written second. The stretches there were are replaced.
  bool load(const std::string& path = {});
  // What load does, with the stretches that `loaded` read (on a thread of its own).
  void take_over(ZorvoLedgerMgr& loaded);
  static LedgerFileCheck check_file(const std::string& path);
  // Puts `stretches` in place of the ledger's, each with its identifier, and the resets (an
  // action's identifier and the last stretch of it that no longer counts): a ledger brought
  // back from an export. One still open is closed, as a load closes it. The file is written
  // anew at the next write.
  void restore(std::vector<Stretch> stretches, std::unordered_map<int32_t, int32_t> resets);

  // Settles the ledger and the actions' spent times after loading. The ledger is written before
  // the actions every time, so where it knows the action its sum is the truth: the action's
  // file may lag behind it after a crash (seconds counted, a stretch edited, a reset). An
  // action the ledger does not know, or one with more time than a damaged ledger kept, gets
  // the rest as a carried stretch (time from before the ledger): nothing is lost, nothing
  // counted twice. The store is marked changed when an action changed.
  void reconcile(ZorvoActionMgr& actions);

  // Every stretch, in the order of their identifiers (the order they were made).
  std::span<const Stretch> stretches() const { return m_stretches; }
  const Stretch* find(int32_t id) const;
  // The stretches of one action by their start, the carried one first.
  std::vector<const Stretch*> of_action(int32_t action_id) const;
  // Whether the stretch counts toward its action's spent time (no reset cleared it).
  bool counts(const Stretch& stretch) const;
  // The sum of the counting stretches of the action: its spent time.
  int64_t counted_seconds(int32_t action_id) const;
  const Stretch* open_stretch() const;

  // The clock counted a second of `running` (none: nothing runs) ending at `at`: the open
  // stretch grows, or ends and the next one begins.
  void count_second(const Action* running, CxZonedTime at);
  // Ends the open stretch at its last counted second (the exit; a restore).
  void close_open();
  // The action's time was cleared: its stretches so far no longer count.
  void reset(int32_t action_id);
  // The user was away from `from` to `back` while the open stretch ran: it ends at `from`
  // without the seconds counted since, and unless `resume` is false the next one begins at
  // `back`. The seconds taken off (0 when no stretch runs or none were counted since `from`).
  int32_t take_off(CxZonedTime from, CxZonedTime back, bool resume);

  // The user's edits. A changed start or end adds or takes off as many counted seconds as the
  // stretch grew or shrank (never more than it lasts); a split shares them by the clock; an
  // added stretch counts all of its length.
  Problem change(int32_t id, CxZonedTime start, CxZonedTime end);
  // Whether the stretch's start and end may be changed or split at all, before any times are
  // chosen: None, or why not (NoSuchStretch, Running, Carried).
  Problem can_change(int32_t id) const;
  Problem split(int32_t id, CxZonedTime at, int32_t* second_id = nullptr);
  Problem remove(int32_t id);
  Problem add(int32_t action_id, CxZonedTime start, CxZonedTime end, int32_t* new_id = nullptr);

  // Writes what is not yet in the file, the running stretch as it stands included, and syncs
  // it; the file is written anew when due. False when that failed: the ledger keeps it in
  // memory and tries again at the next write.
  bool save();
  bool dirty() const { return !m_pending.empty() || m_rewrite; }
  // Why the last write failed, for the user; empty after one that did not.
  const std::string& save_failure() const { return m_save_failure; }

  [[nodiscard]] Listeners::Subscription listen(Listeners::Listener l) const {
    return m_listeners.listen(std::move(l));
  }

 private:
  Stretch* find_mutable(int32_t id);
  Stretch* open_mutable();
  // Writes the stretch's present form at the end of the file, now.
  void write(const Stretch& stretch);
  void write_reset(int32_t action_id, int32_t up_to);
  bool flush();
  void write_removal(int32_t id);
  // Whether [start, end] meets another stretch of the action than `except`.
  bool overlaps(int32_t action_id, int64_t start, int64_t end, int32_t except) const;
  Problem check_times(CxZonedTime start, CxZonedTime end) const;
  Stretch& append_stretch(const Stretch& stretch);
  void tell(Notice::Kind kind, Stretch* stretch) const;
  bool rewrite(const std::string& file);
  void clear_for_load();

  std::string m_folder;
  // In identifier order: a new stretch takes the next identifier and goes at the end.
  std::vector<Stretch> m_stretches;
  // The newest reset of each action: its stretches up to this identifier no longer count.
  std::unordered_map<int32_t, int32_t> m_resets;
  int32_t m_last_id = 0;
  int32_t m_open_id = 0;            // the open stretch; 0: none runs
  int32_t m_unwritten_seconds = 0;  // counted on the open stretch since it was last written
  std::string m_pending;            // entries not yet in the file
  bool m_rewrite = false;           // the file is written anew at the next write
  bool m_loaded_whole = true;       // the file read was whole (or there was none)
  uint64_t m_entries_in_file = 0;
  DamagedFileGuard m_guard;
  std::string m_save_failure;
  Listeners m_listeners;
};
