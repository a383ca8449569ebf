/*
 * Saves and loads the sync state as a file of checked blocks, and gives the state its folder
 * origin and task identifiers. Packer and Unpacker turn one block's fields into bytes and back,
 * and the payload functions fix the field order for the server block and for each entry. save
 * writes the magic, the version, one server block and then one block per entry. load reads the
 * same layout back, skipping any block whose check fails and stopping only where the layout itself
 * breaks off.
 */
#include "sync/SyncState.h"

#include <bit>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "common/misc/CxFile.h"

namespace {

// The file: the magic and version, then blocks, each an int32 kind, its payload as a counted
// text and a check of both. The first block says what the program knows of the server; each
// after it is one entry. A block that fails its check is passed over: one damaged entry costs
// that entry (whose action is then found again by its identifier), not the ones after it.
constexpr char kMagic[8] = {'Z', 'o', 'r', 'v', 'o', 'S', 'y', 'n'};
constexpr int32_t kVersion = 1;
constexpr int32_t kServerBlock = 1;
constexpr int32_t kEntryBlock = 2;

uint32_t check_of(int32_t kind, std::string_view payload) {
  // Mixes the kind into the starting value, folds each payload byte in with xor and multiply, then
  // xors the top 32 bits into the bottom, so the check covers the kind as well as the payload.
  uint64_t h = 0xCBF29CE484222325ULL ^ static_cast<uint32_t>(kind);
  for (char c : payload) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// A block's payload, built and read field by field in the file's byte order.
class Packer {
 public:
  void int32(int32_t v) {
    const uint32_t raw = cx_little_endian(static_cast<uint32_t>(v));
    m_out.append(reinterpret_cast<const char*>(&raw), sizeof raw);
  }
  void real(double v) {
    const uint64_t raw = cx_little_endian(std::bit_cast<uint64_t>(v));
    m_out.append(reinterpret_cast<const char*>(&raw), sizeof raw);
  }
  void text(std::string_view s) {
    int32(static_cast<int32_t>(s.size()));
    m_out.append(s);
  }
  const std::string& bytes() const { return m_out; }

 private:
  std::string m_out;
};

class Unpacker {
 public:
  explicit Unpacker(std::string_view in) : m_in(in) {}
  int32_t int32() {
    uint32_t raw = 0;
    // A short read gives 0 and marks the unpacker failed, so a truncated payload reads on with
    // zeros and empty texts, and whole() catches it once at the end.
    if (!take(&raw, sizeof raw)) return 0;
    return static_cast<int32_t>(cx_little_endian(raw));
  }
  double real() {
    uint64_t raw = 0;
    if (!take(&raw, sizeof raw)) return 0;
    return std::bit_cast<double>(cx_little_endian(raw));
  }
  std::string text() {
    const int32_t n = int32();
    // A negative count, or one longer than the bytes left, fails the payload instead of reading
    // past it.
    if (n < 0 || static_cast<std::size_t>(n) > m_in.size()) {
      m_ok = false;
      return {};
    }
    std::string s(m_in.substr(0, static_cast<std::size_t>(n)));
    m_in.remove_prefix(static_cast<std::size_t>(n));
    return s;
  }
  // Every field was there, and nothing is left over.
  bool whole() const { return m_ok && m_in.empty(); }

 private:
  bool take(void* out, std::size_t n) {
    if (m_in.size() < n) {
      m_ok = false;
      return false;
    }
    std::memcpy(out, m_in.data(), n);
    m_in.remove_prefix(n);
    return true;
  }
  std::string_view m_in;
  bool m_ok = true;
};

// This and unpack_fields must list the same fields in the same order, since nothing in the payload
// says which field a value belongs to.
void pack_fields(Packer& p, const SyncedFields& f) {
  p.text(f.summary);
  p.text(f.notes);
  p.real(f.due);
  p.int32(f.priority);
  p.int32(static_cast<int32_t>(f.progress));
  p.real(f.completed);
  p.int32(f.percent);
  p.text(f.context);
  p.text(f.project_uid);
  p.int32(f.remind);
  p.int32(f.remind_lead);
  p.int32(f.remind_unit);
}

SyncedFields unpack_fields(Unpacker& u) {
  SyncedFields f;
  f.summary = u.text();
  f.notes = u.text();
  f.due = u.real();
  f.priority = u.int32();
  const int32_t progress = u.int32();
  // A stored value outside the enum's range reads as NotStarted instead of becoming a Progress
  // with no name.
  f.progress = progress >= 0 && progress <= static_cast<int32_t>(SyncedFields::Progress::Cancelled)
                   ? static_cast<SyncedFields::Progress>(progress)
                   : SyncedFields::Progress::NotStarted;
  f.completed = u.real();
  f.percent = u.int32();
  f.context = u.text();
  f.project_uid = u.text();
  f.remind = u.int32();
  f.remind_lead = u.int32();
  f.remind_unit = u.int32();
  return f;
}

std::string server_payload(const SyncState& s) {
  Packer p;
  p.text(s.origin);
  p.text(s.collection);
  p.text(s.sync_token);
  p.real(s.last.when);
  p.int32(s.last.ok ? 1 : 0);
  p.text(s.last.message);
  return p.bytes();
}

// Fills a fresh state and replaces `s` only when the payload was whole, so a bad server block
// leaves the earlier values. The entries read so far are moved across so the replacement keeps
// them.
bool read_server(std::string_view payload, SyncState& s) {
  Unpacker u(payload);
  SyncState read;
  read.origin = u.text();
  read.collection = u.text();
  read.sync_token = u.text();
  read.last.when = u.real();
  read.last.ok = u.int32() != 0;
  read.last.message = u.text();
  if (!u.whole()) return false;
  read.entries = std::move(s.entries);
  s = std::move(read);
  return true;
}

std::string entry_payload(const SyncEntry& e) {
  Packer p;
  p.int32(e.action_id);
  p.text(e.uid);
  p.text(e.href);
  p.text(e.etag);
  pack_fields(p, e.base);
  p.text(e.server_text);
  return p.bytes();
}

bool read_entry(std::string_view payload, SyncEntry& e) {
  Unpacker u(payload);
  e.action_id = u.int32();
  e.uid = u.text();
  e.href = u.text();
  e.etag = u.text();
  e.base = unpack_fields(u);
  e.server_text = u.text();
  // An entry with no positive action identifier or no address is refused as damage, even when its
  // bytes were whole.
  return u.whole() && e.action_id > 0 && !e.href.empty();
}

}  // namespace

void SyncState::start_over(const std::string& new_collection) {
  collection = new_collection;
  sync_token.clear();
  entries.clear();
}

// For origin "O" and action 7 this gives "O-action-7", so the result is stable only once
// ensure_origin has set an origin.
std::string SyncState::uid_for_action(int32_t action_id) const {
  return origin + "-action-" + std::to_string(action_id);
}

void SyncState::ensure_origin() {
  if (!origin.empty()) return;
  // Random, with the clock mixed in where the platform's random device is weak.
  std::random_device device;
  // Two 32-bit draws make the high and low halves of the seed, and the clock's count is xored in.
  // One 64-bit draw is then printed as 16 hex digits after "zorvo-", 22 characters in all.
  std::mt19937_64 mix(
      (static_cast<uint64_t>(device()) << 32) ^ device() ^
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  char text[40];
  std::snprintf(text, sizeof text, "zorvo-%016llx", static_cast<unsigned long long>(mix()));
  origin = text;
}

bool SyncStateFile::load(SyncState& state, const std::string& path) {
  const std::string file = path.empty() ? default_path() : path;
  state = SyncState();
  CxFile f;
  // A missing file is a first run, not damage: the empty state is whole, and the guard is told of
  // the path.
  if (!f.Open(file, "rb")) {
    m_guard.watch(file);
    return true;
  }
  bool damaged = false;  // something was lost
  bool lost = false;     // and nothing after it can be found
  std::string_view view;
  int32_t n = 0;
  int32_t version = 0;
  // A wrong magic, a magic of another length or another version loses the whole file, since
  // nothing after it is known to follow this layout.
  lost = !f.ReadString(&view, &n) || n != static_cast<int32_t>(sizeof kMagic) ||
         std::memcmp(view.data(), kMagic, sizeof kMagic) != 0 || !f.ReadDWord(&version) ||
         version != kVersion;
  damaged = lost;
  while (!lost && !f.AtEnd()) {
    int32_t kind = 0;
    int32_t check = 0;
    view = {};
    // A failed read here means the file ends mid-block, so where a next block would start is
    // unknown and reading stops.
    if (!f.ReadDWord(&kind) || !f.ReadString(&view, &n) || n < 0) {
      damaged = lost = true;  // cut short
      break;
    }
    const std::string payload(view.substr(0, static_cast<std::size_t>(n)));
    if (!f.ReadDWord(&check)) {
      damaged = lost = true;
      break;
    }
    // A failed check costs only this block: its length was read, so the next block starts right
    // after it.
    if (static_cast<uint32_t>(check) != check_of(kind, payload)) {
      damaged = true;  // this block is lost; the next one starts after it all the same
      continue;
    }
    if (kind == kServerBlock) {
      // Written with `|| damaged` so that an earlier loss is not reset by a whole server block.
      damaged = !read_server(payload, state) || damaged;
    } else if (kind == kEntryBlock) {
      SyncEntry e;
      if (read_entry(payload, e))
        state.entries.push_back(std::move(e));
      else
        damaged = true;
    } else {
      // An unknown kind counts as damage but is skipped, so the blocks after it still load.
      damaged = true;
    }
  }
  f.Close();
  // Partial or total, any damage has the guard keep a copy of the file; the return value says only
  // whether something was lost.
  if (damaged) m_guard.keep_copy(file);
  return !damaged;
}

bool SyncStateFile::save(const SyncState& state, const std::string& path) {
  const std::string file = path.empty() ? default_path() : path;
  // When the guard refuses to replace the file, nothing is written, and its reason becomes
  // save_failure().
  if (!m_guard.ready_to_replace(file)) {
    m_save_failure = m_guard.refusal();
    return false;
  }
  CxFile f;
  auto block = [&f](int32_t kind, const std::string& payload) {
    f.WriteDWord(kind);
    f.WriteString(payload);
    f.WriteDWord(static_cast<int32_t>(check_of(kind, payload)));
  };
  if (f.Open(file, "wb")) {
    f.WriteString(std::string_view(kMagic, sizeof kMagic));
    f.WriteDWord(kVersion);
    block(kServerBlock, server_payload(state));
    for (const SyncEntry& e : state.entries) block(kEntryBlock, entry_payload(e));
    if (f.Commit()) {
      m_save_failure.clear();
      return true;
    }
  }
  // A failed open and a failed commit both end here, with the file's error text as the reason.
  m_save_failure = cx_error_text(f.error());
  return false;
}
