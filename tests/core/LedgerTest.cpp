#include "stores/ZorvoLedgerMgr.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "common/misc/CxFile.h"
#include "stores/ZorvoActionMgr.h"
#include "support/AddRecord.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// 2026-03-04 10:00:00 UTC, an hour east of it.
constexpr int64_t kT0 = 1772618400;
constexpr int32_t kCet = 3600;

CxZonedTime at(int64_t seconds_after_t0, int32_t offset = kCet) {
  return {kT0 + seconds_after_t0, offset};
}

class LedgerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CxFile::skip_disk_sync_for_testing(true);
    ledger.set_folder(dir.path());
    a = add_action("write the report");
    b = add_action("call the plumber");
  }
  void TearDown() override {
    CxFile::skip_disk_sync_for_testing(false);
    CxFile::set_fault_for_testing(std::nullopt);
  }

  Action* add_action(const char* name) {
    Action* added = add_record(actions, name, kStatusPaused);
    added->id = static_cast<int32_t>(actions.count());
    return added;
  }
  // The clock counting `n` seconds of `running` from `from` on, as the work session does: the
  // action and the ledger each get the second.
  int64_t run(Action* running, int64_t from, int n) {
    for (int i = 1; i <= n; ++i) {
      if (running) ++running->spent_seconds;
      ledger.count_second(running, at(from + i));
    }
    return from + n;
  }
  // What another run of the program would read from the file now.
  std::vector<Stretch> as_reloaded() const {
    ZorvoLedgerMgr again;
    again.set_folder(dir.path());
    again.load();
    return {again.stretches().begin(), again.stretches().end()};
  }
  std::vector<Stretch> now_held() const {
    return {ledger.stretches().begin(), ledger.stretches().end()};
  }

  TempFolder dir;
  ZorvoActionMgr actions;
  ZorvoLedgerMgr ledger;
  Action* a = nullptr;
  Action* b = nullptr;
};

TEST_F(LedgerTest, EachStretchOfRunningIsKeptWithItsStartEndAndSeconds) {
  run(a, 0, 90);        // started at t0, 90 seconds
  run(nullptr, 90, 5);  // paused
  run(a, 300, 30);      // resumed
  run(b, 330, 10);      // switched to b
  ledger.close_open();  // the exit

  const std::vector<Stretch> s = now_held();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].action_id, a->id);
  EXPECT_EQ(s[0].start, at(0));
  EXPECT_EQ(s[0].end, at(90));
  EXPECT_EQ(s[0].seconds, 90);
  EXPECT_EQ(s[1].start, at(300));
  EXPECT_EQ(s[1].seconds, 30);
  EXPECT_EQ(s[2].action_id, b->id);
  EXPECT_EQ(s[2].seconds, 10);
  for (const Stretch& x : s) EXPECT_FALSE(x.open());
  EXPECT_EQ(ledger.counted_seconds(a->id), a->spent_seconds);
  EXPECT_EQ(ledger.counted_seconds(b->id), b->spent_seconds);
  EXPECT_EQ(as_reloaded(), s);
}

TEST_F(LedgerTest, ASleepOrAClockSetEndsTheStretchAndTheGapIsNotCounted) {
  run(a, 0, 10);
  run(a, 3600, 10);  // woke an hour later, the action still running
  run(a, 20, 5);     // the clock set back an hour
  const std::vector<Stretch> s = now_held();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].end, at(10));
  EXPECT_EQ(s[1].start, at(3600));
  EXPECT_EQ(s[1].seconds, 10);
  EXPECT_EQ(s[2].start, at(20));
  EXPECT_EQ(ledger.counted_seconds(a->id), 25);
  // A tick a little late or early keeps the stretch.
  run(a, 26, 1);
  run(a, 26, 1);
  EXPECT_EQ(now_held().size(), 3u);
}

TEST_F(LedgerTest, ACrashLosesAtMostTheSecondsSinceTheLastWriteAndCountsNoneTwice) {
  const int64_t end = run(a, 0, 150);  // written at 1 s, 61 s and 121 s
  // Killed now: the next run reads the file.
  ZorvoLedgerMgr next;
  next.set_folder(dir.path());
  next.load();
  ASSERT_EQ(next.stretches().size(), 1u);
  // A copy: the ledger moves its stretches as it takes more.
  const Stretch left = next.stretches()[0];
  EXPECT_FALSE(left.open());
  EXPECT_GE(left.seconds, 150 - ZorvoLedgerMgr::kDurableEverySeconds);
  EXPECT_LE(left.seconds, 150);
  EXPECT_EQ(left.end.utc - left.start.utc, left.seconds);
  // The next run goes on counting in a stretch of its own, and the closed one is written.
  next.count_second(a, at(end + 5));
  next.close_open();
  ZorvoLedgerMgr third;
  third.set_folder(dir.path());
  third.load();
  ASSERT_EQ(third.stretches().size(), 2u);
  EXPECT_EQ(third.counted_seconds(a->id), left.seconds + 1);
}

TEST_F(LedgerTest, ReconcileSettlesWhatTheActionsAndTheLedgerDisagreeOn) {
  run(a, 0, 100);
  ledger.close_open();
  Action* c = add_action("from before the ledger");
  Action* d = add_action("never ran");
  Action* e = add_action("edited");
  ASSERT_EQ(ledger.add(e->id, at(-100), at(-80)), ZorvoLedgerMgr::Problem::None);
  const struct {
    Action* action;
    int32_t spent_on_file;
    int64_t spent_after;
    bool carried;
  } cases[] = {
      {a, 40, 100, false},  // the action file was older than the ledger: the ledger wins
      {b, 0, 0, false},
      {e, 70, 20, false},   // an edit took time off, and the action file missed it
      {c, 500, 500, true},  // time from before the ledger is carried over, not lost
      {d, 0, 0, false},
  };
  for (const auto& k : cases) k.action->spent_seconds = k.spent_on_file;
  ledger.reconcile(actions);
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.action->name.view()));
    EXPECT_EQ(k.action->spent_seconds, k.spent_after);
    EXPECT_EQ(ledger.counted_seconds(k.action->id), k.spent_after);
    const auto mine = ledger.of_action(k.action->id);
    EXPECT_EQ(!mine.empty() && mine.front()->carried(), k.carried);
  }
  EXPECT_TRUE(actions.dirty());
  ASSERT_TRUE(ledger.save());
  EXPECT_EQ(as_reloaded(), now_held());
}

TEST_F(LedgerTest, AfterADamagedLedgerNoTimeOfTheActionsIsLost) {
  run(a, 0, 100);
  ledger.close_open();
  write_file(dir.file(kLedgerFileName), read_file(dir.file(kLedgerFileName)) + "cut");
  ZorvoLedgerMgr again;
  again.set_folder(dir.path());
  again.load();
  a->spent_seconds = 130;  // more than the ledger kept
  again.reconcile(actions);
  EXPECT_EQ(a->spent_seconds, 130);
  EXPECT_EQ(again.counted_seconds(a->id), 130);
}

TEST_F(LedgerTest, AResetClearsTheActionsTimeButKeepsWhereItWent) {
  run(a, 0, 30);
  ledger.close_open();
  ledger.reset(a->id);
  run(a, 100, 7);
  ledger.close_open();
  EXPECT_EQ(ledger.counted_seconds(a->id), 7);
  EXPECT_EQ(ledger.of_action(a->id).size(), 2u);
  EXPECT_FALSE(ledger.counts(ledger.stretches()[0]));
  ZorvoLedgerMgr again;
  again.set_folder(dir.path());
  again.load();
  EXPECT_EQ(again.counted_seconds(a->id), 7);
}

TEST_F(LedgerTest, EditsKeepTheSumAndRefuseWhatCannotBe) {
  run(a, 0, 100);   // [0, 100]
  run(a, 500, 50);  // [500, 550], still running
  const int32_t first = ledger.stretches()[0].id;
  const int32_t open = ledger.stretches()[1].id;
  using P = ZorvoLedgerMgr::Problem;
  // Refusals leave everything as it was.
  const struct {
    const char* what;
    P problem;
    std::function<P()> edit;
  } refused[] = {
      {"end before start", P::EndNotAfterStart,
       [&] { return ledger.change(first, at(50), at(40)); }},
      {"overlaps the next", P::Overlaps, [&] { return ledger.change(first, at(0), at(520)); }},
      {"the running one", P::Running, [&] { return ledger.change(open, at(500), at(510)); }},
      {"remove running", P::Running, [&] { return ledger.remove(open); }},
      {"no such", P::NoSuchStretch, [&] { return ledger.remove(9999); }},
      {"add over it", P::Overlaps, [&] { return ledger.add(a->id, at(-50), at(10)); }},
      {"add after the running start", P::Overlaps,
       [&] { return ledger.add(a->id, at(600), at(700)); }},
      {"a year and more", P::TooLong,
       [&] { return ledger.add(a->id, at(-400LL * 86400), at(-1)); }},
      {"split outside", P::EndNotAfterStart, [&] { return ledger.split(first, at(100)); }},
  };
  const std::vector<Stretch> before = now_held();
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.edit(), r.problem);
    EXPECT_EQ(now_held(), before);
  }
  // Another action's stretch may lie over this one's.
  EXPECT_EQ(ledger.add(b->id, at(0), at(60)), P::None);

  // Shrinking takes off what the clock says it lost; growing adds, never beyond the length.
  EXPECT_EQ(ledger.change(first, at(10), at(100)), P::None);
  EXPECT_EQ(ledger.find(first)->seconds, 90);
  int32_t second = 0;
  EXPECT_EQ(ledger.split(first, at(40), &second), P::None);
  EXPECT_EQ(ledger.find(first)->seconds, 30);
  EXPECT_EQ(ledger.find(second)->seconds, 60);
  EXPECT_EQ(ledger.find(second)->start, at(40));
  int32_t added = 0;
  EXPECT_EQ(ledger.add(a->id, at(-3600), at(-1800), &added), P::None);
  EXPECT_EQ(ledger.find(added)->seconds, 1800);
  EXPECT_EQ(ledger.remove(second), P::None);
  EXPECT_EQ(ledger.counted_seconds(a->id), 30 + 1800 + 50);
  // The order they began in, whatever their identifiers.
  const auto mine = ledger.of_action(a->id);
  ASSERT_EQ(mine.size(), 3u);
  EXPECT_EQ(mine[0]->id, added);
  EXPECT_EQ(mine[2]->id, open);

  ledger.close_open();
  EXPECT_EQ(as_reloaded(), now_held());
}

TEST_F(LedgerTest, AwayTimeIsTakenOffTheRunningStretch) {
  // Away from 60 s on; back at 400 s; the question answered at 430 s.
  for (bool resume : {true, false}) {
    SCOPED_TRACE(resume ? "take off" : "take off and pause");
    TempFolder own;
    ZorvoLedgerMgr l;
    l.set_folder(own.path());
    for (int i = 1; i <= 430; ++i) l.count_second(a, at(i));
    const int32_t taken = l.take_off(at(60), at(400), resume);
    EXPECT_EQ(taken, resume ? 340 : 370);
    EXPECT_EQ(l.counted_seconds(a->id), resume ? 90 : 60);
    EXPECT_EQ(l.stretches()[0].end, at(60));
    EXPECT_FALSE(l.stretches()[0].open());
    ASSERT_EQ(l.stretches().size(), resume ? 2u : 1u);
    if (resume) {
      EXPECT_TRUE(l.stretches()[1].open());
      EXPECT_EQ(l.stretches()[1].start, at(400));
      l.count_second(a, at(431));
      EXPECT_EQ(l.counted_seconds(a->id), 91);
    }
  }
}

TEST_F(LedgerTest, ADamagedFileLoadsWhatIsWholeKeepsACopyAndIsWrittenAnew) {
  run(a, 0, 5);
  ledger.close_open();
  run(b, 100, 5);
  ledger.close_open();
  const std::string file = dir.file(kLedgerFileName);
  const std::string whole = read_file(file);
  const struct {
    const char* what;
    std::string bytes;
    size_t stretches;
  } cases[] = {
      {"cut in the last entry", whole.substr(0, whole.size() - 7), 2},
      {"a byte changed in the middle",
       [&] {
         std::string b2 = whole;
         b2[16 + 48 * 1 + 20] ^= 0x40;
         return b2;
       }(),
       1},
      {"not a ledger", "hello, world", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder own;
    write_file(own.file(kLedgerFileName), c.bytes);
    ZorvoLedgerMgr l;
    l.set_folder(own.path());
    EXPECT_FALSE(l.load());
    EXPECT_EQ(l.stretches().size(), c.stretches);
    EXPECT_FALSE(ZorvoLedgerMgr::check_file(own.file(kLedgerFileName)).whole);
    int copies = 0;
    for (const auto& e : fs::directory_iterator(own.path()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) {
        ++copies;
        EXPECT_EQ(read_file(e.path().string()), c.bytes);
      }
    EXPECT_EQ(copies, 1);
    ASSERT_TRUE(l.save());
    const LedgerFileCheck check = ZorvoLedgerMgr::check_file(own.file(kLedgerFileName));
    EXPECT_TRUE(check.whole);
    EXPECT_EQ(check.stretches, c.stretches);
  }
}

TEST_F(LedgerTest, AFailedWriteIsKeptAndWrittenWholeNextTime) {
  run(a, 0, 3);
  const std::string file = dir.file(kLedgerFileName);
  ASSERT_TRUE(file_exists(file));
  for (CxFile::Step step : {CxFile::Step::Write, CxFile::Step::Sync}) {
    CxFile::fail_step_for_testing(&step);
    ledger.close_open();
    EXPECT_TRUE(ledger.dirty());
    EXPECT_FALSE(ledger.save_failure().empty());
    CxFile::fail_step_for_testing(nullptr);
    // Part of an entry may stand at the end of the file: it is written anew, whole.
    write_file(file, read_file(file) + "torn");
    ASSERT_TRUE(ledger.save());
    EXPECT_FALSE(ledger.dirty());
    EXPECT_TRUE(ZorvoLedgerMgr::check_file(file).whole);
    EXPECT_EQ(as_reloaded(), now_held());
    run(a, 10 + static_cast<int>(step) * 10, 2);
  }
}

TEST_F(LedgerTest, ALongRunDoesNotLetTheFileGrowWithoutEnd) {
  run(a, 0, 4 * 24 * 3600);  // four days of running, written every minute
  ledger.close_open();
  const auto size = fs::file_size(dir.file(kLedgerFileName));
  EXPECT_LT(size, 16u + 48u * (2 * 1 + 4096 + 2));
  EXPECT_EQ(as_reloaded(), now_held());
}

}  // namespace
