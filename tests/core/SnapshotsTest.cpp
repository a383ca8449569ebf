#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <vector>

#include "app/Settings.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/CxFile.h"
#include "stores/Snapshots.h"

#include "support/FakeClock.h"
#include "support/StoreTypes.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace snapshots;

// 2026-03-04 (a Wednesday) 10:00.
double base_time() {
  CxSystemTime st;
  st.wYear = 2026;
  st.wMonth = 3;
  st.wDay = 4;
  st.wHour = 10;
  double v = 0;
  system_time_to_ole(st, v);
  return v;
}

// Writes a store file of `n` records through the store's own save.
template <class Store>
void write_store(const std::string& folder, int n) {
  Store store;
  store.set_folder(folder);
  for (int i = 0; i < n; ++i) {
    auto r = store.create();
    r->name = "record " + std::to_string(i);
    store.add_copy(r.get());
  }
  ASSERT_TRUE(store.save());
}

// Every file a snapshot may hold, as the folder has it now; absent files are left out.
std::map<std::string, std::string> folder_bytes(const std::string& folder) {
  std::map<std::string, std::string> bytes;
  for (const std::string& name : snapshot_files())
    if (file_exists(folder + name)) bytes[name] = read_file(folder + name);
  return bytes;
}

class SnapshotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CxFile::skip_disk_sync_for_testing(true);
    folder = dir.path();
    write_store<ZorvoInboxItemMgr>(folder, 3);
    write_store<ZorvoCtxMgr>(folder, 2);
    write_store<ZorvoActionMgr>(folder, 5);
    write_store<ZorvoRefMgr>(folder, 0);
    // No project or someday/maybe file yet, as after a first start that stored none.
    write_file(folder + kSettingsFile, "[Zorvo-Wizard]\nAutoSave=1\n");
  }
  void TearDown() override { CxFile::skip_disk_sync_for_testing(false); }

  std::string take(double when, bool before_restore = false) {
    TakeResult r = take_snapshot(folder, when, before_restore);
    EXPECT_EQ(r.outcome, Outcome::Done) << r.error;
    return r.name;
  }
  std::string snapshot_path(const std::string& name) const {
    return backups_folder(folder) + name + "/";
  }

  TempFolder dir;
  std::string folder;
  FakeClock clock{base_time()};
};

TEST_F(SnapshotsTest, SnapshotHoldsTheFolderFilesWithTheirRecordCounts) {
  const auto before = folder_bytes(folder);
  const std::string name = take(base_time());
  EXPECT_EQ(name, "20260304-100000");
  const std::optional<SnapshotInfo> s = find_snapshot(folder, name);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->good) << s->problem;
  EXPECT_FALSE(s->before_restore);
  EXPECT_DOUBLE_EQ(s->taken, base_time());
  EXPECT_EQ(s->records("ZorvoInbox.dat"), 3);
  EXPECT_EQ(s->records("ZorvoCtx.dat"), 2);
  EXPECT_EQ(s->records("ZorvoAct.dat"), 5);
  EXPECT_EQ(s->records("ZorvoRef.dat"), 0);
  EXPECT_EQ(s->records("ZorvoProj.dat"), -1);  // the folder had none
  EXPECT_FALSE(file_exists(snapshot_path(name) + "ZorvoProj.dat"));
  EXPECT_EQ(folder_bytes(snapshot_path(name)), before);
  // Nothing half-made is left beside it.
  for (const auto& e : fs::directory_iterator(backups_folder(folder)))
    EXPECT_EQ(e.path().filename().string(), name);
}

TEST_F(SnapshotsTest, TwoSnapshotsInOneSecondGetNamesOfTheirOwnNewestFirst) {
  const std::string a = take(base_time());
  const std::string b = take(base_time());
  const std::string c = take(base_time());
  EXPECT_EQ(b, a + "-2");
  EXPECT_EQ(c, a + "-3");
  const std::vector<SnapshotInfo> list = list_snapshots(folder);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, c);
  EXPECT_EQ(list[2].name, a);
  // With the first of them gone, the next still comes after the others.
  fs::remove_all(snapshot_path(a));
  EXPECT_EQ(take(base_time()), a + "-4");
  EXPECT_EQ(list_snapshots(folder).front().name, a + "-4");
}

TEST_F(SnapshotsTest, LedgerIsKeptWhenTheFolderHasOne) {
  write_file(folder + kLedgerFile, std::string("ledger\0bytes", 12));
  const std::string name = take(base_time());
  EXPECT_EQ(read_file(snapshot_path(name) + kLedgerFile), std::string("ledger\0bytes", 12));
}

TEST_F(SnapshotsTest, DamagedStoreFileInTheFolderGivesNoSnapshot) {
  std::string bytes = read_file(folder + "ZorvoAct.dat");
  write_file(folder + "ZorvoAct.dat", bytes.substr(0, bytes.size() - 7));
  TakeResult r = take_snapshot(folder, base_time());
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_NE(r.error.find("ZorvoAct.dat"), std::string::npos) << r.error;
  EXPECT_TRUE(fs::is_empty(backups_folder(folder)));
  // A store read without loading keeps no copy of the damaged file beside it.
  for (const auto& e : fs::directory_iterator(folder))
    EXPECT_EQ(e.path().filename().string().find(".damaged"), std::string::npos);
}

TEST_F(SnapshotsTest, SnapshotCutShortLeavesNoNameAndIsClearedByTheNext) {
  // The list is the last file written: make its save fail.
  CxFile::set_fault_for_testing(CxFile::Fault{CxFile::Step::Write, ENOSPC, 6});
  TakeResult r = take_snapshot(folder, base_time());
  CxFile::set_fault_for_testing(std::nullopt);
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_TRUE(list_snapshots(folder).empty());
  fs::create_directory(backups_folder(folder) + ".incomplete-99-1");  // a killed process's
  take(base_time());
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(backups_folder(folder)))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"20260304-100000"});
}

// A snapshot damaged after it was taken is listed as damaged and never restored.
struct Damage {
  const char* what;
  void (*apply)(const std::string& snapshot);
};

const Damage kDamages[] = {
    {"a byte of a store file changed",
     [](const std::string& s) {
       std::string b = read_file(s + "ZorvoInbox.dat");
       b[b.size() / 2] ^= 0x20;
       write_file(s + "ZorvoInbox.dat", b);
     }},
    {"a store file cut",
     [](const std::string& s) {
       std::string b = read_file(s + "ZorvoAct.dat");
       write_file(s + "ZorvoAct.dat", b.substr(0, b.size() / 2));
     }},
    {"a store file gone", [](const std::string& s) { fs::remove(s + "ZorvoCtx.dat"); }},
    {"the settings changed",
     [](const std::string& s) { write_file(s + kSettingsFile, "[Zorvo-Wizard]\nAutoSave=0\n"); }},
    {"a file added that was not there",
     [](const std::string& s) { write_file(s + "ZorvoProj.dat", read_file(s + "ZorvoRef.dat")); }},
    {"the list gone", [](const std::string& s) { fs::remove(s + kListFile); }},
    {"the list cut",
     [](const std::string& s) {
       std::string b = read_file(s + kListFile);
       write_file(s + kListFile, b.substr(0, b.size() - 4));
     }},
};

TEST_F(SnapshotsTest, DamagedSnapshotIsShownDamagedAndRefused) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    const std::string name = take(base_time());
    d.apply(snapshot_path(name));
    const auto present = folder_bytes(folder);
    const std::optional<SnapshotInfo> s = find_snapshot(folder, name);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->good);
    EXPECT_FALSE(s->problem.empty());
    const RestoreResult r = restore_snapshot(folder, name, base_time() + kOneMinute);
    EXPECT_EQ(r.outcome, Outcome::Damaged);
    EXPECT_TRUE(r.before.empty());  // refused before anything was done
    EXPECT_EQ(folder_bytes(folder), present);
    fs::remove_all(backups_folder(folder));
  }
}

TEST_F(SnapshotsTest, RestoreThenUndoGivesTheFilesBackByteForByte) {
  const auto first = folder_bytes(folder);
  const std::string first_name = take(base_time());
  // The user goes on: records added, a store that was not there saved, the settings and the
  // ledger written, a store file gone.
  write_store<ZorvoInboxItemMgr>(folder, 9);
  write_store<ZorvoProjectMgr>(folder, 4);
  write_file(folder + kSettingsFile, "[Zorvo-Wizard]\nAutoSave=0\n");
  write_file(folder + kLedgerFile, "ledger");
  fs::remove(folder + "ZorvoRef.dat");
  const auto second = folder_bytes(folder);

  const RestoreResult r = restore_snapshot(folder, first_name, base_time() + 1);
  ASSERT_EQ(r.outcome, Outcome::Done) << r.error;
  EXPECT_EQ(folder_bytes(folder), first);
  const std::optional<SnapshotInfo> before = find_snapshot(folder, r.before);
  ASSERT_TRUE(before);
  EXPECT_TRUE(before->good);
  EXPECT_TRUE(before->before_restore);
  EXPECT_EQ(before->records("ZorvoProj.dat"), 4);

  const RestoreResult undo = restore_snapshot(folder, r.before, base_time() + 2);
  ASSERT_EQ(undo.outcome, Outcome::Done) << undo.error;
  EXPECT_EQ(folder_bytes(folder), second);
}

TEST_F(SnapshotsTest, RestoreThatFailsPartWayPutsThePresentStateBack) {
  const std::string name = take(base_time());
  write_store<ZorvoInboxItemMgr>(folder, 9);
  write_store<ZorvoCtxMgr>(folder, 7);
  const auto present = folder_bytes(folder);
  // The snapshot of the present state commits its five files and its list; the restore's
  // second replacement then fails with a full disk.
  CxFile::set_fault_for_testing(CxFile::Fault{CxFile::Step::Replace, ENOSPC, 8});
  const RestoreResult r = restore_snapshot(folder, name, base_time() + 1);
  CxFile::set_fault_for_testing(std::nullopt);
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_NE(r.error.find("ZorvoCtx.dat"), std::string::npos) << r.error;
  EXPECT_EQ(folder_bytes(folder), present);
}

TEST_F(SnapshotsTest, RestoreOfNoSuchSnapshotIsRefused) {
  take(base_time());
  for (const char* name : {"20990101-000000", "nonsense", "../20260304-100000", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(restore_snapshot(folder, name, base_time()).outcome, Outcome::NoSuchSnapshot);
  }
}

TEST(SnapshotNames, ReadBackAsTheTimeTheyWereTakenAt) {
  const double t = base_time() + 13 * kOneMinute;
  EXPECT_EQ(name_for(t), "20260304-101300");
  EXPECT_DOUBLE_EQ(*time_of("20260304-101300"), t);
  EXPECT_DOUBLE_EQ(*time_of("20260304-101300-2"), t);
  for (const char* wrong : {"20260304-1013", "20260304-101300-", "20260304-101300-1",
                            "20260304-101300-02", "20261304-101300", "20260230-101300",
                            "20260304_101300", ".incomplete-1-2", "20260304-101300x"})
    EXPECT_FALSE(time_of(wrong).has_value()) << wrong;
}

// Thinning, with snapshots given as days before now (0.9: early today; -1: tomorrow, the clock
// was put back), newest first.
struct ThinCase {
  const char* what;
  KeepRules rules;
  std::vector<double> days_ago;
  std::vector<bool> good;  // empty: all good
  std::vector<bool> before_restore;
  std::vector<bool> kept;
};

const ThinCase kThinCases[] = {
    {"one a day for ten days: seven days and the weeks before them",
     {7, 4},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
     {},
     {},
     // Now is a Wednesday: 7 to 9 days back are last week's Wednesday to Monday, and that
     // week's newest, Sunday 3 days back, is kept already.
     {true, true, true, true, true, true, true, false, false, false}},
    {"many on one day: the newest",
     {7, 4},
     {0.01, 0.02, 0.03, 1.01, 1.02},
     {},
     {},
     {true, false, false, true, false}},
    {"weeks reach back further than days",
     {2, 4},
     {0, 1, 2, 9, 16, 23, 30},
     {},
     {},
     // Wednesday now: 2 days back is Monday (this week, newer kept already); 9 is last
     // Monday, 16 and 23 the two weeks before, 30 is five weeks back.
     {true, true, false, true, true, true, false}},
    {"all old: the newest is never deleted", {7, 4}, {100, 200, 300}, {}, {}, {true, false, false}},
    {"the only good one is kept, however old",
     {7, 4},
     {0, 1, 400, 500},
     {false, false, true, false},
     {},
     {false, false, true, false}},
    {"none good: nothing is deleted", {7, 4}, {0, 50}, {false, false}, {}, {true, true}},
    {"damaged ones fill no day: the good one of that day is kept",
     {7, 4},
     {0.01, 0.02, 1},
     {false, true, true},
     {},
     {false, true, true}},
    {"the snapshot before the last restore stays, older ones go",
     {1, 0},
     {0, 20, 30},
     {},
     {false, true, true},
     {true, true, false}},
    {"from after now: kept, filling no day, and today's newest kept too",
     {1, 0},
     {-30, -1, 0.01, 0.02, 3},
     {},
     {},
     {true, true, true, false, false}},
};

TEST(SnapshotThinning, KeepsWhatTheRulesSay) {
  const double now = base_time();
  for (const ThinCase& c : kThinCases) {
    SCOPED_TRACE(c.what);
    std::vector<ThinInput> input;
    for (std::size_t i = 0; i < c.days_ago.size(); ++i)
      input.push_back({now - c.days_ago[i], c.good.empty() || c.good[i],
                       !c.before_restore.empty() && c.before_restore[i]});
    EXPECT_EQ(snapshots_to_keep(input, now, c.rules), c.kept);
  }
}

TEST_F(SnapshotsTest, FortyDaysOfSnapshotsThinnedToSevenDaysAndFourWeeks) {
  const double start = base_time() - 40;
  for (int day = 0; day <= 40; ++day) {
    // A start and the daily one.
    for (double at : {0.0, 0.3}) {
      clock.set(start + day + at);
      ASSERT_EQ(take_and_thin(folder, now(), KeepRules{}).outcome, Outcome::Done);
    }
  }
  std::vector<std::string> names;
  for (const SnapshotInfo& s : list_snapshots(folder)) {
    EXPECT_TRUE(s.good);
    names.push_back(s.name);
  }
  // Wednesday 2026-03-04 back to Thursday 02-26, then the Sundays of the two weeks before
  // (last week's Sunday is among the seven days).
  EXPECT_EQ(names,
            (std::vector<std::string>{"20260304-171200", "20260303-171200", "20260302-171200",
                                      "20260301-171200", "20260228-171200", "20260227-171200",
                                      "20260226-171200", "20260222-171200", "20260215-171200"}));
}

TEST_F(SnapshotsTest, ThinningNeverDeletesTheOnlyGoodSnapshot) {
  const std::string old = take(base_time() - 30);
  const std::string a = take(base_time() - 1);
  const std::string b = take(base_time());
  for (const std::string& damaged : {a, b}) fs::remove(snapshot_path(damaged) + "ZorvoCtx.dat");
  thin_snapshots(folder, base_time(), KeepRules{1, 1});
  const std::vector<SnapshotInfo> left = list_snapshots(folder);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, old);
  EXPECT_TRUE(left[0].good);
}

}  // namespace
