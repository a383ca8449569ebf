#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Snapshots of a data folder: copies of its store files, its settings and its time ledger, kept
// in the folder's "backups" folder, one folder a snapshot, named by when it was taken:
// "backups/YYYYMMDD-HHMMSS" (local time), with "-2", "-3", ... after it when two are taken
// within one second.
//
// A snapshot is taken into a folder of its own ("backups/.incomplete-<unique>"): every file is
// copied as bytes through CxFile's safe save (written, synced, put in place), read back, and the
// store files are read as their stores read them. Only when every file reads back whole, with
// the bytes and the record count it was copied with, does the folder take the snapshot's name,
// in one rename: a folder with a snapshot's name is a checked snapshot, and what a snapshot cut
// short leaves behind is an ".incomplete-" folder, removed by the next snapshot. Each snapshot
// holds a list of its files ("snapshot.txt": name, size, a checksum of the bytes and, for a
// store file, its record count); a file the data folder did not have is not in the list, and
// the snapshot has none of that name.
//
// A snapshot is checked again whenever it is listed or restored: one whose files no longer
// match its list (changed, cut, removed, added) is damaged and is never restored.
//
// Thinning keeps, of the good snapshots:
//   - the newest of each of the last `days` calendar days (today included),
//   - the newest of each of the last `weeks` weeks (Monday to Sunday, this week included),
//   - the newest of all, whatever its date (the only good one is never deleted),
// and, good or not, the newest one taken before a restore, so that the restore can be undone.
// Every other snapshot goes, a damaged one included (it cannot be restored). A snapshot dated
// after now (the clock was put back since) is kept and fills no day or week, nor counts as the
// newest, until the clock passes it. When no snapshot is good nothing is deleted.
//
// Restoring takes a snapshot of the present state first (marked as taken before a restore;
// when it cannot be taken nothing is replaced), then replaces every file of the folder that
// snapshots hold by the snapshot's copy, with a safe save each, and removes those the snapshot
// does not have (the folder had none when it was taken). When a replacement fails part-way the
// files of the present state are put back.
//
// Snapshots of one data folder are taken, thinned and restored by one process at a time, the
// one that holds the folder's lock; within that process these functions may be called from any
// thread, one at a time (they take a lock of their own). The store files may be saved meanwhile:
// a save replaces a file in one step, so a copy sees the old file or the new one, both whole.
namespace snapshots {

constexpr const char* kBackupsFolder = "backups";
constexpr const char* kListFile = "snapshot.txt";
constexpr const char* kLedgerFile = "ZorvoLedger.dat";

// The files of the data folder a snapshot holds, in order: the six store files, the settings
// file and the time ledger.
const std::vector<std::string>& snapshot_files();
// The six store files, in the order of the Restore page's columns.
const std::vector<std::string>& store_files();

// How many snapshots thinning keeps.
struct KeepRules {
  int days = 7;
  int weeks = 4;
};

struct FileEntry {
  std::string name;
  uint64_t size = 0;
  uint64_t checksum = 0;
  int64_t records = -1;  // a store file's record count; -1 for the other files
};

struct SnapshotInfo {
  std::string name;
  std::string path;  // with its trailing separator
  double taken = 0;  // from the name, as a date-time
  bool before_restore = false;
  bool good = false;
  std::string problem;  // why it is not good, for the user
  std::vector<FileEntry> files;

  // The entry of that file; none when the snapshot does not hold it.
  const FileEntry* file(const std::string& file_name) const;
  // Records in that store file; -1 when the snapshot does not hold it (the store was empty).
  int64_t records(const std::string& store_file) const;
};

enum class Outcome { Done, NoSuchSnapshot, Damaged, Failed };

struct TakeResult {
  Outcome outcome = Outcome::Failed;
  std::string name;   // the snapshot taken
  std::string error;  // why none was, for the user
};

struct RestoreResult {
  Outcome outcome = Outcome::Failed;
  std::string before;  // the snapshot of the state before the restore
  std::string error;   // what went wrong; for a damaged snapshot, what is damaged
};

// "<data folder>backups/", the data folder given with its trailing separator.
std::string backups_folder(const std::string& data_folder);
// The snapshot name for a date-time: "YYYYMMDD-HHMMSS"; empty for a date that has none.
std::string name_for(double when);
// The date-time a snapshot's name tells; none for a name that is not a snapshot's.
std::optional<double> time_of(const std::string& name);

// Takes a snapshot of `data_folder` named after `when`.
TakeResult take_snapshot(const std::string& data_folder, double when, bool before_restore = false);
// Every snapshot of the folder, newest first, each checked.
std::vector<SnapshotInfo> list_snapshots(const std::string& data_folder);
// One snapshot, checked; none when there is none of that name.
std::optional<SnapshotInfo> find_snapshot(const std::string& data_folder, const std::string& name);

// What thinning decides, for snapshots given newest first: whether each is kept.
struct ThinInput {
  double taken = 0;
  bool good = false;
  bool before_restore = false;
};
std::vector<bool> snapshots_to_keep(const std::vector<ThinInput>& newest_first, double now,
                                    const KeepRules& rules);
// Deletes the snapshots thinning does not keep; the names of those deleted.
std::vector<std::string> thin_snapshots(const std::string& data_folder, double now,
                                        const KeepRules& rules);
// Takes a snapshot, then thins: what the program does at start and once a day.
TakeResult take_and_thin(const std::string& data_folder, double when, const KeepRules& rules);

// Restores the snapshot `name` into the data folder, after a snapshot of the present state.
RestoreResult restore_snapshot(const std::string& data_folder, const std::string& name,
                               double when);

}  // namespace snapshots
