#include "stores/ZorvoLedgerMgr.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/misc/CxFile.h"
#include "stores/ZorvoActionMgr.h"

namespace {

// The file: this header, then entries of kEntrySize bytes, little-endian:
//   0 kind (uint32)        4 stretch identifier    8 action identifier   12 seconds
//  16 start, UTC (int64)  24 end, UTC (int64)     32 start's offset     36 end's offset
//  40 flags (uint32)      44 check of bytes 0-43
// A stretch's entry is the stretch as it is now; a removal names the stretch that went; a reset
// names the action and the last stretch it clears.
constexpr char kMagic[8] = {'Z', 'o', 'r', 'v', 'o', 'L', 'd', 'g'};
constexpr uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kEntrySize = 48;
constexpr uint32_t kStretchEntry = 1;
constexpr uint32_t kRemovalEntry = 2;
constexpr uint32_t kResetEntry = 3;
// An edit may not make a stretch longer than this: a typing slip, not a stretch of work.
constexpr int64_t kLongestStretch = 366LL * 86400;

template <class T>
void put(char* at, T value) {
  const auto raw = cx_little_endian(static_cast<std::make_unsigned_t<T>>(value));
  std::memcpy(at, &raw, sizeof raw);
}

template <class T>
T get(const char* at) {
  std::make_unsigned_t<T> raw;
  std::memcpy(&raw, at, sizeof raw);
  return static_cast<T>(cx_little_endian(raw));
}

// Cheap beside reading the bytes, and any torn or changed entry fails it.
uint32_t check_of(const char* entry) {
  uint64_t h = 0x51ED270B27A1F3C5ULL;
  for (std::size_t i = 0; i < 40; i += 8) {
    h = (h ^ get<uint64_t>(entry + i)) * 0x9E3779B97F4A7C15ULL;
    h ^= h >> 29;
  }
  h = (h ^ get<uint32_t>(entry + 40)) * 0x9E3779B97F4A7C15ULL;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

struct Entry {
  uint32_t kind = 0;
  Stretch stretch;
};

void encode(char* out, uint32_t kind, const Stretch& s) {
  put<uint32_t>(out, kind);
  put<int32_t>(out + 4, s.id);
  put<int32_t>(out + 8, s.action_id);
  put<int32_t>(out + 12, s.seconds);
  put<int64_t>(out + 16, s.start.utc);
  put<int64_t>(out + 24, s.end.utc);
  put<int32_t>(out + 32, s.start.offset);
  put<int32_t>(out + 36, s.end.offset);
  put<uint32_t>(out + 40, s.flags);
  put<uint32_t>(out + 44, check_of(out));
}

// False for an entry that fails its check or is of no known kind.
bool decode(const char* in, Entry& e) {
  if (get<uint32_t>(in + 44) != check_of(in)) return false;
  e.kind = get<uint32_t>(in);
  Stretch& s = e.stretch;
  s.id = get<int32_t>(in + 4);
  s.action_id = get<int32_t>(in + 8);
  s.seconds = get<int32_t>(in + 12);
  s.start.utc = get<int64_t>(in + 16);
  s.end.utc = get<int64_t>(in + 24);
  s.start.offset = get<int32_t>(in + 32);
  s.end.offset = get<int32_t>(in + 36);
  s.flags = get<uint32_t>(in + 40);
  return e.kind >= kStretchEntry && e.kind <= kResetEntry && s.id > 0 && s.seconds >= 0;
}

std::string header() {
  std::string h(kHeaderSize, '\0');
  std::memcpy(h.data(), kMagic, sizeof kMagic);
  put<uint32_t>(h.data() + 8, kVersion);
  put<uint32_t>(h.data() + 12, static_cast<uint32_t>(kEntrySize));
  return h;
}

// The file's bytes; false when it is not there or cannot be read (errno).
bool read_whole(const std::string& file, std::string& bytes) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  bytes.resize(ec ? 0 : static_cast<std::size_t>(size));
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
  // A file that grew meanwhile is read to its end.
  char more[1 << 12];
  std::size_t n = 0;
  while ((n = std::fread(more, 1, sizeof more, in)) > 0) bytes.append(more, n);
  const bool ok = !std::ferror(in);
  std::fclose(in);
  if (!ok) errno = EIO;
  return ok;
}

// Walks the entries of a file's bytes in order; false when the bytes are damaged (a wrong
// header, an entry that fails its check, a cut entry at the end), after the entries before.
template <class F>
bool walk_entries(const std::string& bytes, F&& each) {
  if (bytes.empty()) return true;
  if (bytes.size() < kHeaderSize || bytes.compare(0, kHeaderSize, header()) != 0) return false;
  const std::size_t whole = (bytes.size() - kHeaderSize) / kEntrySize;
  Entry e;
  for (std::size_t i = 0; i < whole; ++i) {
    if (!decode(bytes.data() + kHeaderSize + i * kEntrySize, e)) return false;
    each(e);
  }
  return (bytes.size() - kHeaderSize) % kEntrySize == 0;
}

bool by_id(const Stretch& s, int32_t id) {
  return s.id < id;
}

// What the ledger holds after the entries so far, as the entries are read.
struct Replay {
  std::vector<Stretch>& stretches;
  std::unordered_map<int32_t, int32_t>& resets;
  int32_t last_id = 0;

  void apply(const Entry& e) {
    const Stretch& s = e.stretch;
    last_id = std::max(last_id, s.id);
    // Nearly every entry is about the newest stretch or a new one: no search for those.
    auto at = stretches.empty() || s.id > stretches.back().id ? stretches.end()
              : s.id == stretches.back().id
                  ? stretches.end() - 1
                  : std::lower_bound(stretches.begin(), stretches.end(), s.id, by_id);
    const bool there = at != stretches.end() && at->id == s.id;
    switch (e.kind) {
      case kStretchEntry:
        if (there)
          *at = s;
        else
          stretches.insert(at, s);  // at the end but for a file written out of order
        break;
      case kRemovalEntry:
        if (there) stretches.erase(at);
        break;
      default: {
        int32_t& up_to = resets[s.action_id];
        up_to = std::max(up_to, s.id);
      }
    }
  }
};

}  // namespace

void ZorvoLedgerMgr::clear_for_load() {
  m_listeners.tell_all_removed();
  m_stretches.clear();
  m_resets.clear();
  m_last_id = 0;
  m_open_id = 0;
  m_unwritten_seconds = 0;
  m_pending.clear();
  m_rewrite = false;
  m_entries_in_file = 0;
  m_loaded_whole = true;
}

bool ZorvoLedgerMgr::load(const std::string& path) {
  const std::string file = path.empty() ? default_path() : path;
  clear_for_load();
  std::string bytes;
  if (!read_whole(file, bytes)) {
    const bool missing = errno == ENOENT;
    // There but unreadable: what this run writes must not replace it.
    if (!missing) {
      m_guard.watch(file);
      m_rewrite = true;
      m_loaded_whole = false;
    }
    m_listeners.tell_replaced();
    return missing;
  }
  // At most one stretch an entry: one allocation, not a doubling as they come.
  m_stretches.reserve((bytes.size() > kHeaderSize ? bytes.size() - kHeaderSize : 0) / kEntrySize);
  Replay replay{m_stretches, m_resets};
  const bool whole = walk_entries(bytes, [&](const Entry& e) {
    ++m_entries_in_file;
    replay.apply(e);
  });
  m_last_id = replay.last_id;
  if (!whole) {
    m_guard.keep_copy(file);
    m_rewrite = true;
  }
  m_loaded_whole = whole;
  // A stretch still open was left by a run that ended without closing it: it ends at its last
  // written second, and says so in the file at the next write.
  for (Stretch& s : m_stretches)
    if (s.open()) {
      s.flags &= ~Stretch::kOpen;
      write(s);
    }
  m_listeners.tell_replaced();
  return whole;
}

void ZorvoLedgerMgr::take_over(ZorvoLedgerMgr& loaded) {
  m_listeners.tell_all_removed();
  m_stretches = std::move(loaded.m_stretches);
  m_resets = std::move(loaded.m_resets);
  m_last_id = loaded.m_last_id;
  m_open_id = 0;
  m_unwritten_seconds = 0;
  m_pending = std::move(loaded.m_pending);
  m_rewrite = loaded.m_rewrite;
  m_entries_in_file = loaded.m_entries_in_file;
  m_loaded_whole = loaded.m_loaded_whole;
  m_guard = loaded.m_guard;
  loaded.clear_for_load();
  m_listeners.tell_replaced();
}

void ZorvoLedgerMgr::restore(std::vector<Stretch> stretches,
                             std::unordered_map<int32_t, int32_t> resets) {
  clear_for_load();
  std::sort(stretches.begin(), stretches.end(),
            [](const Stretch& a, const Stretch& b) { return a.id < b.id; });
  m_stretches = std::move(stretches);
  m_resets = std::move(resets);
  for (Stretch& s : m_stretches) {
    s.flags &= ~Stretch::kOpen;  // as a load closes one: no second of this run is in it
    m_last_id = std::max(m_last_id, s.id);
  }
  for (const auto& [action_id, up_to] : m_resets) m_last_id = std::max(m_last_id, up_to);
  m_rewrite = true;
  m_listeners.tell_replaced();
}

LedgerFileCheck ZorvoLedgerMgr::check_file(const std::string& path) {
  LedgerFileCheck result;
  std::string bytes;
  if (!read_whole(path, bytes)) return result;
  std::vector<Stretch> stretches;
  std::unordered_map<int32_t, int32_t> resets;
  Replay replay{stretches, resets};
  result.whole = walk_entries(bytes, [&replay](const Entry& e) { replay.apply(e); });
  result.stretches = static_cast<uint32_t>(stretches.size());
  return result;
}

void ZorvoLedgerMgr::reconcile(ZorvoActionMgr& actions) {
  // Every action the ledger knows, with the sum of its counting stretches.
  std::unordered_map<int32_t, int64_t> sums;
  for (const auto& [action_id, up_to] : m_resets) sums.try_emplace(action_id, 0);
  for (const Stretch& s : m_stretches) {
    int64_t& sum = sums[s.action_id];
    if (counts(s)) sum += s.seconds;
  }
  for (Action* a : actions.records()) {
    const auto known = sums.find(a->id);
    const int64_t sum = known != sums.end() ? known->second : 0;
    const bool ledger_wins = known != sums.end() && m_loaded_whole;
    if (a->spent_seconds > sum && !ledger_wins) {
      Stretch carried;
      carried.action_id = a->id;
      carried.seconds = static_cast<int32_t>(a->spent_seconds - sum);
      carried.flags = Stretch::kCarried;
      Stretch& added = append_stretch(carried);
      write(added);
      tell(Notice::Kind::Added, &added);
    } else if (a->spent_seconds != sum) {
      a->spent_seconds = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
      actions.changed_quietly(a);
    }
  }
}

const Stretch* ZorvoLedgerMgr::find(int32_t id) const {
  auto at = std::lower_bound(m_stretches.begin(), m_stretches.end(), id, by_id);
  return at != m_stretches.end() && at->id == id ? &*at : nullptr;
}

Stretch* ZorvoLedgerMgr::find_mutable(int32_t id) {
  return const_cast<Stretch*>(static_cast<const ZorvoLedgerMgr*>(this)->find(id));
}

std::vector<const Stretch*> ZorvoLedgerMgr::of_action(int32_t action_id) const {
  std::vector<const Stretch*> found;
  for (const Stretch& s : m_stretches)
    if (s.action_id == action_id) found.push_back(&s);
  std::stable_sort(found.begin(), found.end(), [](const Stretch* a, const Stretch* b) {
    if (a->carried() != b->carried()) return a->carried();
    return a->start.utc < b->start.utc;
  });
  return found;
}

bool ZorvoLedgerMgr::counts(const Stretch& stretch) const {
  auto reset = m_resets.find(stretch.action_id);
  return reset == m_resets.end() || stretch.id > reset->second;
}

int64_t ZorvoLedgerMgr::counted_seconds(int32_t action_id) const {
  int64_t sum = 0;
  for (const Stretch& s : m_stretches)
    if (s.action_id == action_id && counts(s)) sum += s.seconds;
  return sum;
}

const Stretch* ZorvoLedgerMgr::open_stretch() const {
  // Looked up every counted second: by its identifier, not by a walk.
  return m_open_id != 0 ? find(m_open_id) : nullptr;
}

Stretch* ZorvoLedgerMgr::open_mutable() {
  return const_cast<Stretch*>(open_stretch());
}

Stretch& ZorvoLedgerMgr::append_stretch(const Stretch& stretch) {
  Stretch& s = m_stretches.emplace_back(stretch);
  s.id = ++m_last_id;
  return s;
}

void ZorvoLedgerMgr::tell(Notice::Kind kind, Stretch* stretch) const {
  m_listeners.tell_one(kind, stretch);
}

void ZorvoLedgerMgr::write(const Stretch& stretch) {
  char entry[kEntrySize];
  encode(entry, kStretchEntry, stretch);
  m_pending.append(entry, kEntrySize);
}

void ZorvoLedgerMgr::write_removal(int32_t id) {
  Stretch gone;
  gone.id = id;
  char entry[kEntrySize];
  encode(entry, kRemovalEntry, gone);
  m_pending.append(entry, kEntrySize);
}

void ZorvoLedgerMgr::write_reset(int32_t action_id, int32_t up_to) {
  Stretch mark;
  mark.id = up_to;
  mark.action_id = action_id;
  char entry[kEntrySize];
  encode(entry, kResetEntry, mark);
  m_pending.append(entry, kEntrySize);
}

void ZorvoLedgerMgr::count_second(const Action* running, CxZonedTime at) {
  Stretch* open = open_mutable();
  // A tick may come a little early or late, but seconds far apart mean the machine slept or
  // its clock was set: the stretch ends where the counting stopped.
  if (open && (!running || open->action_id != running->id ||
               std::abs(at.utc - open->end.utc) > kGapSeconds)) {
    close_open();
    open = nullptr;
  }
  if (!running) return;
  if (!open) {
    Stretch s;
    s.action_id = running->id;
    s.start = {at.utc - 1, at.offset};
    s.end = at;
    s.seconds = 1;
    s.flags = Stretch::kOpen;
    Stretch& added = append_stretch(s);
    m_open_id = added.id;
    write(added);
    m_unwritten_seconds = 0;
    flush();
    tell(Notice::Kind::Added, &added);
    return;
  }
  if (open->seconds < INT32_MAX) ++open->seconds;
  if (at.utc >= open->end.utc) open->end = at;
  if (++m_unwritten_seconds >= kDurableEverySeconds) {
    write(*open);
    m_unwritten_seconds = 0;
    flush();
    tell(Notice::Kind::Changed, open);
  }
}

void ZorvoLedgerMgr::close_open() {
  Stretch* open = open_mutable();
  if (!open) return;
  m_open_id = 0;
  open->flags &= ~Stretch::kOpen;
  write(*open);
  m_unwritten_seconds = 0;
  flush();
  tell(Notice::Kind::Changed, open);
}

void ZorvoLedgerMgr::reset(int32_t action_id) {
  m_resets[action_id] = m_last_id;
  write_reset(action_id, m_last_id);
  flush();
}

int32_t ZorvoLedgerMgr::take_off(CxZonedTime from, CxZonedTime back, bool resume) {
  Stretch* open = open_mutable();
  if (!open) return 0;
  const Stretch was = *open;
  // What was counted after the user came back stays, in a stretch of its own; unless the
  // action pauses, when everything from `from` on goes.
  const int64_t gone_until = resume ? std::min(back.utc, was.end.utc) : was.end.utc;
  const auto away = static_cast<int32_t>(
      std::clamp<int64_t>(gone_until - std::max(from.utc, was.start.utc), 0, was.seconds));
  const auto after = static_cast<int32_t>(
      resume ? std::clamp<int64_t>(was.end.utc - back.utc, 0, was.seconds - away) : 0);
  if (away == 0) return 0;
  open->seconds = was.seconds - away - after;
  open->flags &= ~Stretch::kOpen;
  m_open_id = 0;
  if (from.utc > was.start.utc && from.utc < was.end.utc) open->end = from;
  if (open->seconds == 0) {
    tell(Notice::Kind::Removed, open);
    m_stretches.erase(m_stretches.begin() + (open - m_stretches.data()));
    write_removal(was.id);
  } else {
    write(*open);
    tell(Notice::Kind::Changed, open);
  }
  m_unwritten_seconds = 0;
  if (resume) {
    Stretch s;
    s.action_id = was.action_id;
    s.start = back.utc < was.end.utc ? back : was.end;
    s.end = was.end;
    s.seconds = after;
    s.flags = Stretch::kOpen;
    Stretch& added = append_stretch(s);
    m_open_id = added.id;
    write(added);
    tell(Notice::Kind::Added, &added);
  }
  flush();
  return away;
}

bool ZorvoLedgerMgr::overlaps(int32_t action_id, int64_t start, int64_t end, int32_t except) const {
  for (const Stretch& s : m_stretches) {
    if (s.action_id != action_id || s.id == except || s.carried()) continue;
    // The open stretch goes on growing: whatever lies after its start meets it.
    const int64_t s_end = s.open() ? INT64_MAX : s.end.utc;
    if (start < s_end && s.start.utc < end) return true;
  }
  return false;
}

ZorvoLedgerMgr::Problem ZorvoLedgerMgr::check_times(CxZonedTime start, CxZonedTime end) const {
  if (end.utc <= start.utc) return Problem::EndNotAfterStart;
  if (end.utc - start.utc > kLongestStretch) return Problem::TooLong;
  return Problem::None;
}

ZorvoLedgerMgr::Problem ZorvoLedgerMgr::can_change(int32_t id) const {
  const Stretch* s = find(id);
  if (!s) return Problem::NoSuchStretch;
  if (s->open()) return Problem::Running;
  if (s->carried()) return Problem::Carried;
  return Problem::None;
}

ZorvoLedgerMgr::Problem ZorvoLedgerMgr::change(int32_t id, CxZonedTime start, CxZonedTime end) {
  if (Problem p = can_change(id); p != Problem::None) return p;
  Stretch* s = find_mutable(id);
  if (Problem p = check_times(start, end); p != Problem::None) return p;
  if (overlaps(s->action_id, start.utc, end.utc, id)) return Problem::Overlaps;
  const int64_t grew = (end.utc - start.utc) - (s->end.utc - s->start.utc);
  s->seconds = static_cast<int32_t>(std::clamp<int64_t>(s->seconds + grew, 0, end.utc - start.utc));
  s->start = start;
  s->end = end;
  write(*s);
  flush();
  tell(Notice::Kind::Changed, s);
  return Problem::None;
}

ZorvoLedgerMgr::Problem ZorvoLedgerMgr::split(int32_t id, CxZonedTime at, int32_t* second_id) {
  if (Problem p = can_change(id); p != Problem::None) return p;
  Stretch* s = find_mutable(id);
  if (at.utc <= s->start.utc || at.utc >= s->end.utc) return Problem::EndNotAfterStart;
  Stretch second = *s;
  // The counted seconds go with the clock's share of each part.
  const auto first_seconds = static_cast<int32_t>(
      static_cast<int64_t>(s->seconds) * (at.utc - s->start.utc) / (s->end.utc - s->start.utc));
  second.start = at;
  second.seconds = s->seconds - first_seconds;
  s->end = at;
  s->seconds = first_seconds;
  write(*s);
  Stretch* first = s;
  tell(Notice::Kind::Changed, first);
  // The vector may move: the first part is not used after this.
  Stretch& added = append_stretch(second);
  write(added);
  if (second_id) *second_id = added.id;
  flush();
  tell(Notice::Kind::Added, &added);
  return Problem::None;
}

ZorvoLedgerMgr::Problem ZorvoLedgerMgr::remove(int32_t id) {
  Stretch* s = find_mutable(id);
  if (!s) return Problem::NoSuchStretch;
  if (s->open()) return Problem::Running;
  tell(Notice::Kind::Removed, s);
  m_stretches.erase(m_stretches.begin() + (s - m_stretches.data()));
  write_removal(id);
  flush();
  return Problem::None;
}

ZorvoLedgerMgr::Problem ZorvoLedgerMgr::add(int32_t action_id, CxZonedTime start, CxZonedTime end,
                                            int32_t* new_id) {
  if (Problem p = check_times(start, end); p != Problem::None) return p;
  if (overlaps(action_id, start.utc, end.utc, 0)) return Problem::Overlaps;
  Stretch s;
  s.action_id = action_id;
  s.start = start;
  s.end = end;
  s.seconds = static_cast<int32_t>(end.utc - start.utc);
  Stretch& added = append_stretch(s);
  write(added);
  if (new_id) *new_id = added.id;
  flush();
  tell(Notice::Kind::Added, &added);
  return Problem::None;
}

bool ZorvoLedgerMgr::rewrite(const std::string& file) {
  if (!m_guard.ready_to_replace(file)) {
    m_save_failure = m_guard.refusal();
    return false;
  }
  CxFile f;
  if (!f.Open(file, "wb")) {
    m_save_failure = cx_error_text(f.error());
    return false;
  }
  f.WriteBytes(header());
  char entry[kEntrySize];
  uint64_t entries = 0;
  for (const Stretch& s : m_stretches) {
    encode(entry, kStretchEntry, s);
    f.WriteBytes({entry, kEntrySize});
    ++entries;
  }
  for (const auto& [action_id, up_to] : m_resets) {
    Stretch mark;
    mark.id = up_to;
    mark.action_id = action_id;
    encode(entry, kResetEntry, mark);
    f.WriteBytes({entry, kEntrySize});
    ++entries;
  }
  if (!f.Commit()) {
    m_save_failure = cx_error_text(f.error());
    return false;
  }
  m_pending.clear();
  m_rewrite = false;
  m_entries_in_file = entries;
  m_save_failure.clear();
  return true;
}

bool ZorvoLedgerMgr::save() {
  if (Stretch* open = open_mutable(); open && m_unwritten_seconds > 0) {
    write(*open);
    m_unwritten_seconds = 0;
  }
  return flush();
}

bool ZorvoLedgerMgr::flush() {
  const std::string file = default_path();
  // A log of mostly superseded entries (a long run writes its stretch every minute) is
  // written anew, as short as it can be.
  const uint64_t live = m_stretches.size() + m_resets.size();
  if (m_entries_in_file > 2 * live + 4096) m_rewrite = true;
  if (m_rewrite || (m_entries_in_file == 0 && !m_pending.empty())) return rewrite(file);
  if (m_pending.empty()) return true;
  CxFile f;
  if (f.Open(file, "ab")) {
    f.WriteBytes(m_pending);
    if (f.Commit()) {
      m_entries_in_file += m_pending.size() / kEntrySize;
      m_pending.clear();
      m_save_failure.clear();
      return true;
    }
  }
  // Part of it may stand at the end of the file now: the whole file is written next time.
  m_save_failure = cx_error_text(f.error());
  m_rewrite = true;
  return false;
}
