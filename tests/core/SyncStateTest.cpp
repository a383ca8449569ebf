/*
 * Checks that SyncStateFile writes a SyncState to a temporary folder and reads it back unchanged.
 * It also checks what load and save do when the file is missing, damaged, cut short or cannot be
 * written. The fixture turns off CxFile's disk syncing in SetUp and clears any injected write
 * fault in TearDown, so no test starts with a fault left by another. The last test covers how the
 * origin is made and kept.
 */
#include "sync/SyncState.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "common/misc/CxFile.h"
#include "stores/ZorvoActionMgr.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

SyncState sample_state() {
  SyncState s;
  s.origin = "zorvo-0123456789abcdef";
  s.collection = "http://127.0.0.1:5232/sam/tasks/";
  s.sync_token = "http://radicale.org/ns/sync/abc";
  s.last = {46090.5, true, "Synced: 2 sent, 1 received."};
  for (int32_t id = 1; id <= 3; ++id) {
    SyncEntry e;
    e.action_id = id;
    // The uid comes from the origin, so for id 2 it is "zorvo-0123456789abcdef-action-2" and the
    // href is "/sam/tasks/zorvo-0123456789abcdef-action-2.ics", the text the damage test searches
    // for.
    e.uid = s.uid_for_action(id);
    e.href = "/sam/tasks/" + e.uid + ".ics";
    e.etag = "\"tag-" + std::to_string(id) + "\"";
    e.base.summary = "Action \x93" + std::to_string(id) + "\x94";  // Windows-1252 quotes
    // The length 23 keeps the NUL and "three"; built from the literal alone, the string would end
    // at the NUL after "line two".
    e.base.notes = std::string("line one\nline two\0three", 23);
    e.base.due = 46091.75;
    e.base.priority = kPriorityHigh;
    e.base.progress = SyncedFields::Progress::Completed;
    e.base.completed = 46090.25;
    e.base.context = "@Calls";
    e.base.remind = 1;
    e.base.remind_lead = 15;
    // A stored server copy with CRLF line ends and a property the entry has no field for, which
    // must come back byte for byte.
    e.server_text = "BEGIN:VCALENDAR\r\nX-OTHER:kept\r\nEND:VCALENDAR\r\n";
    s.entries.push_back(e);
  }
  return s;
}

// Notes are also compared on their own, so a lost NUL or tail fails on the notes field by name.
void expect_same_entry(const SyncEntry& a, const SyncEntry& b) {
  EXPECT_EQ(a.action_id, b.action_id);
  EXPECT_EQ(a.uid, b.uid);
  EXPECT_EQ(a.href, b.href);
  EXPECT_EQ(a.etag, b.etag);
  EXPECT_TRUE(same_fields(a.base, b.base));
  EXPECT_EQ(a.base.notes, b.base.notes);
  EXPECT_EQ(a.server_text, b.server_text);
}

// Lists the files whose names contain ".damaged-": the copies a load leaves beside a file it could
// not read whole.
std::vector<std::string> damaged_copies(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().find(".damaged-") != std::string::npos)
      found.push_back(e.path().string());
  return found;
}

class SyncStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CxFile::skip_disk_sync_for_testing(true);
    file.set_folder(dir.path());
  }
  void TearDown() override {
    CxFile::skip_disk_sync_for_testing(false);
    CxFile::set_fault_for_testing(std::nullopt);
  }
  TempFolder dir;
  SyncStateFile file;
};

TEST_F(SyncStateTest, ReadsBackWhatItSaved) {
  const SyncState saved = sample_state();
  ASSERT_TRUE(file.save(saved));
  SyncState read;
  // A separate SyncStateFile, given the path directly, does the reading, so the check does not go
  // through the object that saved.
  EXPECT_TRUE(SyncStateFile().load(read, dir.file(kSyncStateFileName)));
  EXPECT_EQ(read.origin, saved.origin);
  EXPECT_EQ(read.collection, saved.collection);
  EXPECT_EQ(read.sync_token, saved.sync_token);
  EXPECT_EQ(read.last, saved.last);
  ASSERT_EQ(read.entries.size(), saved.entries.size());
  for (std::size_t i = 0; i < saved.entries.size(); ++i)
    expect_same_entry(read.entries[i], saved.entries[i]);
}

TEST_F(SyncStateTest, NoFileIsAnEmptyState) {
  // Starts from a filled state, so the test shows that a missing file clears it and still counts
  // as success.
  SyncState read = sample_state();
  EXPECT_TRUE(file.load(read));
  EXPECT_TRUE(read.entries.empty());
  EXPECT_TRUE(read.origin.empty());
}

// A byte changed inside the second entry loses that entry only; a file cut inside the third
// loses what was cut. Either way the rest loads, and the damaged file is kept beside it.
TEST_F(SyncStateTest, DamagedFileLoadsWhatIsWholeAndKeepsACopy) {
  ASSERT_TRUE(file.save(sample_state()));
  const std::string path = dir.file(kSyncStateFileName);
  std::string bytes = read_file(path);
  const std::size_t second = bytes.find("/sam/tasks/zorvo-0123456789abcdef-action-2.ics");
  ASSERT_NE(second, std::string::npos);
  // Offset 3 is the "m" of "/sam"; XOR with 0x20 flips its ASCII case to "M", so only the second
  // entry's href changes.
  bytes[second + 3] ^= 0x20;
  write_file(path, bytes);

  SyncStateFile damaged;
  SyncState read;
  EXPECT_FALSE(damaged.load(read, path));
  EXPECT_EQ(read.origin, "zorvo-0123456789abcdef");
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].action_id, 1);
  EXPECT_EQ(read.entries[1].action_id, 3);
  ASSERT_EQ(damaged_copies(dir.path()).size(), 1u);
  EXPECT_EQ(read_file(damaged_copies(dir.path())[0]), bytes);

  // These bytes still carry the flipped letter, so cutting ten bytes from the end, inside the
  // third entry, leaves only the first entry whole.
  write_file(path, bytes.substr(0, bytes.size() - 10));
  SyncState cut;
  EXPECT_FALSE(SyncStateFile().load(cut, path));
  EXPECT_EQ(cut.entries.size(), 1u);
}

TEST_F(SyncStateTest, FailedSaveLeavesTheOldFile) {
  ASSERT_TRUE(file.save(sample_state()));
  const std::string before = read_file(dir.file(kSyncStateFileName));
  CxFile::set_fault_for_testing(CxFile::Fault{CxFile::Step::Write, ENOSPC});
  SyncState changed = sample_state();
  // With no entries the new file would differ from the old one, so any write that got through
  // would show in the comparison below.
  changed.entries.clear();
  EXPECT_FALSE(file.save(changed));
  EXPECT_FALSE(file.save_failure().empty());
  CxFile::set_fault_for_testing(std::nullopt);
  EXPECT_EQ(read_file(dir.file(kSyncStateFileName)), before);
}

// Two states get different origins, and a second ensure_origin keeps the first one. start_over for
// another collection drops the entries and sync token but keeps the origin that new uids are built
// from.
TEST(SyncStateOriginTest, MadeOnceAndNamesEveryNewTask) {
  SyncState a;
  SyncState b;
  a.ensure_origin();
  b.ensure_origin();
  EXPECT_NE(a.origin, b.origin);
  const std::string first = a.origin;
  a.ensure_origin();
  EXPECT_EQ(a.origin, first);
  EXPECT_EQ(a.uid_for_action(12), first + "-action-12");
  a.entries.push_back({});
  a.sync_token = "t";
  a.start_over("http://elsewhere/list/");
  EXPECT_TRUE(a.entries.empty());
  EXPECT_TRUE(a.sync_token.empty());
  EXPECT_EQ(a.origin, first);
}

}  // namespace
