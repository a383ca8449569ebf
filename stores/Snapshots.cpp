#include "stores/Snapshots.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>

#include "app/Settings.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/CxFile.h"
#include "common/misc/WinUtil.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "stores/ZorvoRefMgr.h"
#include "stores/ZorvoSomedayMgr.h"

namespace snapshots {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kIncompleteMark = ".incomplete-";
constexpr std::string_view kListHeader = "zorvo-wizard snapshot 1";
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;

// One snapshot at a time in this process: the start-up one on its thread, the daily one, a
// restore's.
std::mutex g_lock;

struct StoreKind {
  const char* file;
  StoreFileCheck (*check)(const std::string& path);
};

const StoreKind kStores[] = {
    {"ZorvoInbox.dat", &ZorvoStore<InboxItem>::check_file},
    {"ZorvoCtx.dat", &ZorvoStore<Context>::check_file},
    {"ZorvoProj.dat", &ZorvoStore<Project>::check_file},
    {"ZorvoAct.dat", &ZorvoStore<Action>::check_file},
    {"ZorvoSD.dat", &ZorvoStore<SomedayItem>::check_file},
    {"ZorvoRef.dat", &ZorvoStore<RefItem>::check_file},
};

const StoreKind* store_kind(const std::string& file) {
  for (const StoreKind& k : kStores)
    if (file == k.file) return &k;
  return nullptr;
}

// A checksum of a file's bytes, eight at a time: cheap beside the copy, and any changed,
// missing or extra byte changes it.
class Checksum {
 public:
  void add(const char* bytes, std::size_t n) {
    std::size_t i = 0;
    while (i < n && m_fill != 0) add_byte(bytes[i++]);
    for (; i + 8 <= n; i += 8) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + i, 8);
      mix(cx_little_endian(word), 8);
    }
    while (i < n) add_byte(bytes[i++]);
  }
  uint64_t value() {
    if (m_fill != 0) mix(m_word, m_fill);
    m_word = 0;
    m_fill = 0;
    return m_hash ^ m_size;
  }

 private:
  void add_byte(char byte) {
    m_word |= static_cast<uint64_t>(static_cast<unsigned char>(byte)) << (8 * m_fill);
    if (++m_fill == 8) {
      mix(m_word, 8);
      m_word = 0;
      m_fill = 0;
    }
  }
  void mix(uint64_t word, unsigned bytes) {
    m_hash = (m_hash ^ word) * 0x100000001B3ULL;
    m_hash ^= m_hash >> 29;
    m_size += bytes;
  }
  uint64_t m_hash = 0xCBF29CE484222325ULL;
  uint64_t m_size = 0;
  uint64_t m_word = 0;
  unsigned m_fill = 0;
};

// Reads `in` to its end, chunk by chunk, each chunk also handed to `chunk`; its size and
// checksum; false when it could not be read to its end. Closes `in`.
template <class Chunk>
bool read_through(std::FILE* in, uint64_t& size, uint64_t& checksum, Chunk chunk) {
  std::unique_ptr<char[]> buf(new char[kCopyChunk]);
  Checksum sum;
  size = 0;
  std::size_t got = 0;
  while ((got = std::fread(buf.get(), 1, kCopyChunk, in)) > 0) {
    sum.add(buf.get(), got);
    size += got;
    chunk(std::string_view(buf.get(), got));
  }
  const bool whole = !std::ferror(in);
  std::fclose(in);
  checksum = sum.value();
  return whole;
}

// Reads a file whole: its size and checksum; false when it cannot be read to its end.
bool read_sum(const std::string& path, uint64_t& size, uint64_t& checksum) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return false;
  return read_through(in, size, checksum, [](std::string_view) {});
}

// Copies `from` to `to` through a safe save; the size and checksum of what was copied. 0, an
// errno value, or ENOENT when there is no `from`.
int copy_file(const std::string& from, const std::string& to, uint64_t& size, uint64_t& checksum) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return errno != 0 ? errno : EIO;
  CxFile out;
  if (!out.Open(to, "wb")) {
    std::fclose(in);
    return out.error() != 0 ? out.error() : EIO;
  }
  const bool read_whole =
      read_through(in, size, checksum, [&out](std::string_view bytes) { out.WriteBytes(bytes); });
  if (!read_whole) return EIO;  // out's temporary file goes with it
  return out.Commit() ? 0 : (out.error() != 0 ? out.error() : EIO);
}

std::string hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

bool write_list(const std::string& path, const std::vector<FileEntry>& files, bool before_restore) {
  std::string text(kListHeader);
  text += "\nkind ";
  text += before_restore ? "before-restore" : "regular";
  text += '\n';
  for (const FileEntry& f : files)
    text += "file " + f.name + " " + std::to_string(f.size) + " " + hex(f.checksum) + " " +
            std::to_string(f.records) + "\n";
  text += "end\n";
  CxFile out;
  if (!out.Open(path, "wb")) return false;
  out.WriteBytes(text);
  return out.Commit();
}

// Reads a snapshot's list; false when it is not one, or not whole.
bool read_list(const std::string& path, std::vector<FileEntry>& files, bool& before_restore) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  if (!std::getline(in, line) || line != kListHeader) return false;
  if (!std::getline(in, line) || (line != "kind regular" && line != "kind before-restore"))
    return false;
  before_restore = line == "kind before-restore";
  files.clear();
  while (std::getline(in, line)) {
    if (line == "end") {
      // Nothing may follow: a list with more after its end is not the one written.
      return !std::getline(in, line);
    }
    std::istringstream words(line);
    std::string tag, checksum;
    FileEntry f;
    if (!(words >> tag >> f.name >> f.size >> checksum >> f.records) || tag != "file") return false;
    const auto& known = snapshot_files();
    if (std::find(known.begin(), known.end(), f.name) == known.end()) return false;
    if ((store_kind(f.name) != nullptr) != (f.records >= 0)) return false;
    char* end = nullptr;
    f.checksum = std::strtoull(checksum.c_str(), &end, 16);
    if (checksum.size() != 16 || !end || *end != '\0') return false;
    for (const FileEntry& other : files)
      if (other.name == f.name) return false;
    files.push_back(f);
  }
  return false;  // cut before its end
}

// Whether the copy of `entry` in `folder` reads back as it was copied: its bytes, and for a
// store file its records, read whole. Empty, or what is wrong.
std::string check_file(const std::string& folder, const FileEntry& entry) {
  const std::string path = folder + entry.name;
  uint64_t size = 0, checksum = 0;
  if (!read_sum(path, size, checksum)) return entry.name + ": missing or unreadable";
  if (size != entry.size || checksum != entry.checksum) return entry.name + ": changed since taken";
  if (const StoreKind* k = store_kind(entry.name)) {
    const StoreFileCheck c = k->check(path);
    if (!c.whole) return entry.name + ": does not read back whole";
    if (static_cast<int64_t>(c.records) != entry.records)
      return entry.name + ": holds a different number of records";
  }
  return {};
}

// Checks the snapshot against its list: every byte of every file (`full`), or only that the
// list is whole and names the files there are, with their sizes (thinning, which runs after
// a snapshot that was just checked in full has become the newest).
void check_snapshot(SnapshotInfo& info, bool full) {
  info.good = false;
  if (!read_list(info.path + kListFile, info.files, info.before_restore)) {
    info.problem = std::string(kListFile) + ": missing or damaged";
    return;
  }
  for (const std::string& name : snapshot_files()) {
    const FileEntry* entry = info.file(name);
    std::error_code ec;
    if (!entry) {
      if (fs::exists(info.path + name, ec)) {
        info.problem = name + ": not part of the snapshot";
        return;
      }
      continue;
    }
    if (!full) {
      if (fs::file_size(info.path + name, ec) != entry->size || ec) {
        info.problem = name + ": changed since taken";
        return;
      }
      continue;
    }
    if (std::string problem = check_file(info.path, *entry); !problem.empty()) {
      info.problem = problem;
      return;
    }
  }
  info.problem.clear();
  info.good = true;
}

std::string with_separator(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != platform::path_separator())
    folder += platform::path_separator();
  return folder;
}

bool is_snapshot_name(const std::string& name) {
  return time_of(name).has_value();
}

void remove_incomplete(const std::string& backups) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(backups, ec)) {
    std::error_code ignored;
    if (e.path().filename().string().starts_with(kIncompleteMark))
      fs::remove_all(e.path(), ignored);
  }
}

TakeResult take_locked(const std::string& data_folder, double when, bool before_restore) {
  TakeResult result;
  const std::string folder = with_separator(data_folder);
  const std::string backups = backups_folder(folder);
  const std::string base = name_for(when);
  if (base.empty()) {
    result.error = "the clock gives no date";
    return result;
  }
  std::error_code ec;
  fs::create_directories(backups, ec);
  if (!fs::is_directory(backups, ec)) {
    result.error = backups + ": the folder cannot be made (" + ec.message() + ")";
    return result;
  }
  remove_incomplete(backups);
  const std::string work = backups + std::string(kIncompleteMark) + platform::unique_suffix() +
                           platform::path_separator();
  if (!fs::create_directory(work, ec)) {
    result.error = work + ": the folder cannot be made (" + ec.message() + ")";
    return result;
  }
  auto give_up = [&](std::string why) {
    std::error_code ignored;
    fs::remove_all(work, ignored);
    result.error = std::move(why);
    return result;
  };
  std::vector<FileEntry> files;
  for (const std::string& name : snapshot_files()) {
    FileEntry entry;
    entry.name = name;
    const int error = copy_file(folder + name, work + name, entry.size, entry.checksum);
    if (error == ENOENT) continue;  // the folder has none: neither has the snapshot
    if (error != 0) return give_up(name + ": " + cx_error_text(error));
    files.push_back(entry);
  }
  // Read back from the disk, as a restore will read it: a store file as its store loads it,
  // whole and of the size copied (one pass over its bytes, which is most of a snapshot's
  // cost); any other file byte for byte. The checksums taken while copying go into the list,
  // against which every later check reads every byte.
  for (FileEntry& entry : files) {
    const std::string path = work + entry.name;
    if (const StoreKind* k = store_kind(entry.name)) {
      const StoreFileCheck c = k->check(path);
      if (!c.whole) return give_up(entry.name + ": the file in the data folder is damaged");
      if (fs::file_size(path, ec) != entry.size || ec)
        return give_up(entry.name + ": the copy does not read back as written");
      entry.records = c.records;
      continue;
    }
    uint64_t size = 0, checksum = 0;
    if (!read_sum(path, size, checksum) || size != entry.size || checksum != entry.checksum)
      return give_up(entry.name + ": the copy does not read back as written");
  }
  if (!write_list(work + kListFile, files, before_restore))
    return give_up(std::string(kListFile) + ": cannot be written");
  // After every other of the same second, even when an earlier one of them was thinned away:
  // names order the snapshots of a second.
  int last = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(backups, ec)) {
    const std::string other = e.path().filename().string();
    if (other == base) last = std::max(last, 1);
    if (other.size() > base.size() + 1 && other.starts_with(base + "-") && is_snapshot_name(other))
      last = std::max(last, std::stoi(other.substr(base.size() + 1)));
  }
  const std::string name = last == 0 ? base : base + "-" + std::to_string(last + 1);
  if (fs::exists(backups + name, ec)) return give_up(backups + name + ": already there");
  std::string from = work;
  from.pop_back();
  fs::rename(from, backups + name, ec);
  if (ec) return give_up(backups + name + ": " + ec.message());
  platform::sync_folder_of(backups + name);
  result.outcome = Outcome::Done;
  result.name = name;
  return result;
}

std::optional<SnapshotInfo> find_locked(const std::string& data_folder, const std::string& name,
                                        bool full = true) {
  if (!is_snapshot_name(name)) return std::nullopt;
  SnapshotInfo info;
  info.name = name;
  info.path = backups_folder(with_separator(data_folder)) + name + platform::path_separator();
  std::error_code ec;
  if (!fs::is_directory(info.path, ec)) return std::nullopt;
  info.taken = *time_of(name);
  check_snapshot(info, full);
  return info;
}

std::vector<SnapshotInfo> list_locked(const std::string& data_folder, bool full = true) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e :
       fs::directory_iterator(backups_folder(with_separator(data_folder)), ec)) {
    std::error_code ignored;
    const std::string name = e.path().filename().string();
    if (e.is_directory(ignored) && is_snapshot_name(name)) names.push_back(name);
  }
  // Newest first: by time, and within a second by the number after the time.
  std::vector<SnapshotInfo> list;
  for (const std::string& name : names)
    if (auto info = find_locked(data_folder, name, full)) list.push_back(std::move(*info));
  std::sort(list.begin(), list.end(), [](const SnapshotInfo& a, const SnapshotInfo& b) {
    if (a.taken != b.taken) return a.taken > b.taken;
    if (a.name.size() != b.name.size()) return a.name.size() > b.name.size();
    return a.name > b.name;
  });
  return list;
}

std::vector<std::string> thin_locked(const std::string& data_folder, double now,
                                     const KeepRules& rules) {
  const std::vector<SnapshotInfo> list = list_locked(data_folder, false);
  std::vector<ThinInput> input;
  input.reserve(list.size());
  for (const SnapshotInfo& s : list) input.push_back({s.taken, s.good, s.before_restore});
  const std::vector<bool> keep = snapshots_to_keep(input, now, rules);
  std::vector<std::string> removed;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (keep[i]) continue;
    std::error_code ec;
    std::string path = list[i].path;
    path.pop_back();
    if (fs::remove_all(path, ec) > 0 && !ec) removed.push_back(list[i].name);
  }
  return removed;
}

// Puts the snapshot's files in place in the data folder; false, with why, at the first that
// fails.
bool put_files(const std::string& folder, const SnapshotInfo& from, std::string& error) {
  for (const std::string& name : snapshot_files()) {
    const std::string target = folder + name;
    if (from.file(name)) {
      uint64_t size = 0, checksum = 0;
      if (int e = copy_file(from.path + name, target, size, checksum); e != 0) {
        error = target + ": " + cx_error_text(e);
        return false;
      }
    } else {
      std::error_code ec;
      fs::remove(target, ec);
      if (ec) {
        error = target + ": " + ec.message();
        return false;
      }
    }
  }
  return true;
}

int64_t day_of(double when) {
  return static_cast<int64_t>(std::floor(when));
}

// Weeks from Monday to Sunday: day 2 (1900-01-01) was a Monday.
int64_t week_of(double when) {
  const int64_t d = day_of(when) - 2;
  return d >= 0 ? d / 7 : -((-d + 6) / 7);
}

}  // namespace

const std::vector<std::string>& store_files() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> v;
    for (const StoreKind& k : kStores) v.emplace_back(k.file);
    return v;
  }();
  return files;
}

const std::vector<std::string>& snapshot_files() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> v = store_files();
    v.emplace_back(kSettingsFile);
    v.emplace_back(kLedgerFile);
    return v;
  }();
  return files;
}

const FileEntry* SnapshotInfo::file(const std::string& file_name) const {
  for (const FileEntry& f : files)
    if (f.name == file_name) return &f;
  return nullptr;
}

int64_t SnapshotInfo::records(const std::string& store_file) const {
  const FileEntry* f = file(store_file);
  return f ? f->records : -1;
}

std::string backups_folder(const std::string& data_folder) {
  return data_folder + kBackupsFolder + platform::path_separator();
}

std::string name_for(double when) {
  CxSystemTime st;
  if (!ole_to_system_time(when, st)) return {};
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", st.wYear, st.wMonth, st.wDay,
                st.wHour, st.wMinute, st.wSecond);
  return stamp;
}

std::optional<double> time_of(const std::string& name) {
  auto digits = [&name](std::size_t from, std::size_t n) {
    int v = 0;
    for (std::size_t i = from; i < from + n; ++i) {
      if (i >= name.size() || name[i] < '0' || name[i] > '9') return -1;
      v = v * 10 + (name[i] - '0');
    }
    return v;
  };
  if (name.size() < 15 || name[8] != '-') return std::nullopt;
  if (name.size() > 15) {
    // "-N" after the time, N from 2 on, as take_snapshot numbers them.
    if (name[15] != '-' || name.size() == 16 || name.size() > 22 || name[16] == '0' ||
        digits(16, name.size() - 16) < 2)
      return std::nullopt;
  }
  CxSystemTime st;
  const int fields[] = {digits(0, 4), digits(4, 2),  digits(6, 2),
                        digits(9, 2), digits(11, 2), digits(13, 2)};
  for (int f : fields)
    if (f < 0) return std::nullopt;
  st.wYear = static_cast<uint16_t>(fields[0]);
  st.wMonth = static_cast<uint16_t>(fields[1]);
  st.wDay = static_cast<uint16_t>(fields[2]);
  st.wHour = static_cast<uint16_t>(fields[3]);
  st.wMinute = static_cast<uint16_t>(fields[4]);
  st.wSecond = static_cast<uint16_t>(fields[5]);
  double value = 0;
  if (!system_time_to_ole(st, value) || name_for(value) != name.substr(0, 15)) return std::nullopt;
  return value;
}

TakeResult take_snapshot(const std::string& data_folder, double when, bool before_restore) {
  std::lock_guard<std::mutex> hold(g_lock);
  return take_locked(data_folder, when, before_restore);
}

std::vector<SnapshotInfo> list_snapshots(const std::string& data_folder) {
  std::lock_guard<std::mutex> hold(g_lock);
  return list_locked(data_folder);
}

std::optional<SnapshotInfo> find_snapshot(const std::string& data_folder, const std::string& name) {
  std::lock_guard<std::mutex> hold(g_lock);
  return find_locked(data_folder, name);
}

std::vector<bool> snapshots_to_keep(const std::vector<ThinInput>& newest_first, double now,
                                    const KeepRules& rules) {
  std::vector<bool> keep(newest_first.size(), false);
  const int64_t today = day_of(now);
  const int64_t this_week = week_of(now);
  bool any_good = false, kept_newest_good = false, kept_before_restore = false;
  std::map<int64_t, bool> day_taken, week_taken;  // a slot filled by a newer snapshot
  for (std::size_t i = 0; i < newest_first.size(); ++i) {
    const ThinInput& s = newest_first[i];
    if (s.before_restore && !kept_before_restore) {
      keep[i] = true;
      kept_before_restore = true;
    }
    if (!s.good) continue;
    any_good = true;
    // Dated after now: the clock was put back since, and its age cannot be told. It is kept,
    // and neither is it the newest nor does it fill a day, so that the snapshots taken from now
    // on are kept as the rules say.
    if (s.taken > now) {
      keep[i] = true;
      continue;
    }
    if (!kept_newest_good) {
      keep[i] = true;
      kept_newest_good = true;
    }
    const int64_t day = day_of(s.taken);
    const int64_t week = week_of(s.taken);
    if (today - day < rules.days && !day_taken[day]) {
      keep[i] = true;
      day_taken[day] = true;
    }
    if (this_week - week < rules.weeks && !week_taken[week]) {
      keep[i] = true;
      week_taken[week] = true;
    }
  }
  if (!any_good) std::fill(keep.begin(), keep.end(), true);
  return keep;
}

std::vector<std::string> thin_snapshots(const std::string& data_folder, double now,
                                        const KeepRules& rules) {
  std::lock_guard<std::mutex> hold(g_lock);
  return thin_locked(data_folder, now, rules);
}

TakeResult take_and_thin(const std::string& data_folder, double when, const KeepRules& rules) {
  std::lock_guard<std::mutex> hold(g_lock);
  TakeResult result = take_locked(data_folder, when, false);
  if (result.outcome == Outcome::Done) thin_locked(data_folder, when, rules);
  return result;
}

RestoreResult restore_snapshot(const std::string& data_folder, const std::string& name,
                               double when) {
  std::lock_guard<std::mutex> hold(g_lock);
  RestoreResult result;
  const std::string folder = with_separator(data_folder);
  const std::optional<SnapshotInfo> from = find_locked(folder, name);
  if (!from) {
    result.outcome = Outcome::NoSuchSnapshot;
    result.error = "there is no snapshot " + name;
    return result;
  }
  if (!from->good) {
    result.outcome = Outcome::Damaged;
    result.error = from->problem;
    return result;
  }
  const TakeResult before = take_locked(folder, when, true);
  if (before.outcome != Outcome::Done) {
    result.error = "the present state could not be kept as a snapshot first: " + before.error;
    return result;
  }
  result.before = before.name;
  std::string error;
  if (!put_files(folder, *from, error)) {
    // What was replaced so far goes back to the present state, kept a moment ago.
    std::string ignored;
    if (const std::optional<SnapshotInfo> back = find_locked(folder, before.name))
      put_files(folder, *back, ignored);
    result.error = error;
    return result;
  }
  result.outcome = Outcome::Done;
  return result;
}

}  // namespace snapshots
