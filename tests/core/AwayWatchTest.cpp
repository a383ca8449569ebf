#include "stores/AwayWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/misc/CxFile.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "support/AddRecord.h"
#include "support/TempFolder.h"

namespace {

// 2026-03-04 10:00:00 UTC, an hour east of it.
constexpr int64_t kT0 = 1772618400;
constexpr int32_t kCet = 3600;

CxZonedTime at(int64_t seconds_after_t0) {
  return {kT0 + seconds_after_t0, kCet};
}

// What the user does for a while, as the idle source and the clock see it.
struct Phase {
  enum What {
    Working,   // touches the keyboard between every two looks
    Idle,      // touches nothing
    Locked,    // the screen is locked, nothing touched
    Asleep,    // the machine sleeps: no look at all, the clock goes on
    ClockBack  // the clock is put back by `seconds` at once
  };
  What what;
  int64_t seconds;
  int32_t running = 1;   // the running action meanwhile (0: none)
  int32_t minutes = 10;  // the option AwayMinutes meanwhile
};

// What the platform can say.
enum class Known { Both, IdleOnly, LockOnly, Nothing };

struct Told {
  int64_t when;  // the look that said it
  int64_t from;
  int64_t back;
  int32_t action_id;
  bool operator==(const Told&) const = default;
};

void PrintTo(const Told& t, std::ostream* os) {
  *os << "{told at " << t.when << ": " << t.from << " to " << t.back << ", action " << t.action_id
      << "}";
}

// A fake idle source and the fake clock: the user's last input, the lock, and a look every
// AwayWatch::kLookSeconds, from the start of the first phase on.
std::vector<Told> run(const std::vector<Phase>& phases, Known known = Known::Both) {
  AwayWatch watch;
  std::vector<Told> told;
  int64_t t = 0;
  int64_t last_input = 0;
  for (const Phase& p : phases) {
    if (p.what == Phase::Asleep || p.what == Phase::ClockBack) {
      t += p.what == Phase::Asleep ? p.seconds : -p.seconds;
      continue;
    }
    for (int64_t done = 0; done < p.seconds; done += AwayWatch::kLookSeconds) {
      t += AwayWatch::kLookSeconds;
      if (p.what == Phase::Working) last_input = t - 1;
      IdleReading seen;
      if (known == Known::Both || known == Known::IdleOnly) seen.idle_seconds = t - last_input;
      if (known == Known::Both || known == Known::LockOnly) seen.locked = p.what == Phase::Locked;
      if (auto a = watch.look(at(t), seen, p.running, p.minutes))
        told.push_back({t, a->from.utc - kT0, a->back.utc - kT0, a->action_id});
    }
  }
  return told;
}

using P = Phase;

TEST(AwayWatchTest, SaysOnceWhenTheUserIsBackFromAnAbsenceWhileAnActionRan) {
  const struct {
    const char* name;
    std::vector<Phase> phases;
    Known known;
    std::vector<Told> told;
  } cases[] = {
      // Idle from 299 (the last input); seen away from 900 (ten minutes idle), last at 2100;
      // back at the look of 2115.
      {"away then back",
       {{P::Working, 300}, {P::Idle, 1800}, {P::Working, 60}},
       Known::Both,
       {{2115, 299, 2100, 1}}},
      {"two absences, each said once",
       {{P::Working, 300}, {P::Idle, 900}, {P::Working, 300}, {P::Idle, 900}, {P::Working, 300}},
       Known::Both,
       {{1215, 299, 1200, 1}, {2415, 1499, 2400, 1}}},
      {"shorter than the option",
       {{P::Working, 300}, {P::Idle, 585}, {P::Working, 60}},
       Known::Both,
       {}},
      // A locked screen is away at once, from the last input; said when it lasted the option.
      {"locked and unlocked",
       {{P::Working, 300}, {P::Locked, 900}, {P::Working, 60}},
       Known::Both,
       {{1215, 299, 1200, 1}}},
      {"locked for less than the option",
       {{P::Working, 300}, {P::Locked, 240}, {P::Working, 60}},
       Known::Both,
       {}},
      // Only the lock known: away from the look that saw it locked, back once unlocked.
      {"lock alone",
       {{P::Working, 300}, {P::Locked, 900}, {P::Working, 60}},
       Known::LockOnly,
       {{1215, 315, 1200, 1}}},
      {"idle alone",
       {{P::Working, 300}, {P::Locked, 900}, {P::Working, 60}},
       Known::IdleOnly,
       {{1215, 299, 1200, 1}}},
      {"the platform says nothing",
       {{P::Working, 300}, {P::Idle, 1800}, {P::Working, 60}},
       Known::Nothing,
       {}},
      {"nothing ran while away",
       {{P::Working, 300}, {P::Idle, 1800, 0}, {P::Working, 60, 1}},
       Known::Both,
       {}},
      {"started while away",
       {{P::Working, 300, 0}, {P::Idle, 900, 0}, {P::Idle, 900, 2}, {P::Working, 60, 2}},
       Known::Both,
       {{2115, 299, 2100, 2}}},
      {"paused while away",
       {{P::Working, 300}, {P::Idle, 900}, {P::Idle, 900, 0}, {P::Working, 60, 0}},
       Known::Both,
       {{2115, 299, 2100, 1}}},
      {"option 0",
       {{P::Working, 300, 1, 0}, {P::Idle, 1800, 1, 0}, {P::Working, 60, 1, 0}},
       Known::Both,
       {}},
      {"option turned off while away",
       {{P::Working, 300}, {P::Idle, 900}, {P::Idle, 15, 1, 0}, {P::Working, 60, 1, 0}},
       Known::Both,
       {}},
      {"option made longer than the absence while away",
       {{P::Working, 300}, {P::Idle, 900}, {P::Idle, 900, 1, 60}, {P::Working, 60, 1, 60}},
       Known::Both,
       {}},
      // The absence goes on through a sleep; the user is back at the first look after it.
      {"asleep while away",
       {{P::Working, 300}, {P::Idle, 900}, {P::Asleep, 3600}, {P::Working, 60}},
       Known::Both,
       {{4815, 299, 1200, 1}}},
      {"asleep while away, locked on waking",
       {{P::Working, 300}, {P::Idle, 900}, {P::Asleep, 3600}, {P::Locked, 60}, {P::Working, 60}},
       Known::Both,
       {{4875, 299, 4860, 1}}},
      // A sleep is no absence: none begins before the machine woke.
      {"asleep, then idle a little",
       {{P::Working, 300}, {P::Asleep, 3600}, {P::Idle, 300}, {P::Working, 60}},
       Known::Both,
       {}},
      {"clock put back while away",
       {{P::Working, 300}, {P::Idle, 900}, {P::ClockBack, 3600}, {P::Working, 60}},
       Known::Both,
       {}},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.phases, c.known), c.told) << c.name;
}

class AwayTimeOfTheLedgerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CxFile::skip_disk_sync_for_testing(true);
    ledger.set_folder(dir.path());
    Action* added = add_record(actions, "write the report", kStatusRunning);
    added->id = 1;
    a = added;
    // Ended stretches from 0 to 600 and from 1200 to 1800, and one running from 2400 to 3000.
    EXPECT_EQ(ledger.add(a->id, at(0), at(600), &first), ZorvoLedgerMgr::Problem::None);
    EXPECT_EQ(ledger.add(a->id, at(1200), at(1800), &second), ZorvoLedgerMgr::Problem::None);
    for (int64_t t = 2401; t <= 3000; ++t) ledger.count_second(a, at(t));
  }
  void TearDown() override { CxFile::skip_disk_sync_for_testing(false); }

  Absence absence(int64_t from, int64_t back) const { return {at(from), at(back), a->id}; }

  TempFolder dir;
  ZorvoActionMgr actions;
  ZorvoLedgerMgr ledger;
  const Action* a = nullptr;
  int32_t first = 0;
  int32_t second = 0;
};

TEST_F(AwayTimeOfTheLedgerTest, WhatAnAbsenceCountedAndWhatTakingItOffCuts) {
  using K = AwayCut::Kind;
  const struct {
    int64_t from, back;
    int64_t counted;
    std::vector<std::pair<int, K>> cuts;  // 1: the first stretch, 2: the second
  } cases[] = {
      {300, 1500, 600, {{1, K::EndWhenAway}, {2, K::StartWhenBack}}},
      {100, 500, 400, {{1, K::CutOut}}},
      {1100, 1900, 600, {{2, K::Remove}}},
      {2500, 2800, 300, {}},  // the running stretch: the ledger's take_off
      {1500, 2700, 600, {{2, K::EndWhenAway}}},
      {650, 1150, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.back);
    EXPECT_EQ(seconds_counted_away(ledger, absence(c.from, c.back)), c.counted);
    const std::vector<AwayCut> cuts = away_cuts(ledger, absence(c.from, c.back));
    ASSERT_EQ(cuts.size(), c.cuts.size());
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      EXPECT_EQ(cuts[i].id, c.cuts[i].first == 1 ? first : second);
      EXPECT_EQ(cuts[i].kind, c.cuts[i].second);
    }
  }
  // Another action's stretches, and those a reset cleared, cost this one nothing.
  EXPECT_EQ(seconds_counted_away(ledger, {at(0), at(3000), a->id + 1}), 0);
  ledger.reset(a->id);
  EXPECT_EQ(seconds_counted_away(ledger, absence(0, 2000)), 0);
  EXPECT_TRUE(away_cuts(ledger, absence(0, 2000)).empty());
}

}  // namespace
