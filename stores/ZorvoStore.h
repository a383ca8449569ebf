#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/misc/CxDateTime.h"
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "stores/ChangeNotices.h"
#include "stores/RecordIo.h"
#include "stores/StoreFiles.h"

// Record states.
constexpr int32_t kStateStored = 0;
constexpr int32_t kStateNew = 1;
constexpr int32_t kStateChanged = 2;

// What a store file holds, read without loading it (ZorvoStore::check_file).
struct StoreFileCheck {
  bool whole = false;
  uint32_t records = 0;
};

// The pattern every store follows: an in-memory list of records that the store owns, an
// identifier counter, a changed-since-last-save flag, and one file read whole at start-up and
// written whole when saving. The file is a record count, the records' stored fields, and the
// identifier counter.
//
// The store tells its listeners of every record added, changed or removed, and of a new set
// of records replacing the old (Change). Whoever keeps a reference to a record (the reminder
// scheduler, an editor, the running-action cache) lets go of it when told of its removal, which
// comes before the record is freed; whoever shows records (a list) shows the change in place.
// Read through a const store, records are const: only the store's owner changes them.
template <class R>
class ZorvoStore {
 public:
  using Record = R;
  using Listeners = ChangeListeners<R>;
  using Notice = Change<R>;

  // The records in store order, read-only, for a range-for that leaves the cursor alone.
  class ConstRecords {
   public:
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = const R*;
      using difference_type = std::ptrdiff_t;
      using pointer = const R* const*;
      using reference = const R*;

      Iterator() = default;
      explicit Iterator(typename CxList<R>::Iterator at) : m_at(at) {}
      const R* operator*() const { return *m_at; }
      Iterator& operator++() {
        ++m_at;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++m_at;
        return before;
      }
      bool operator==(const Iterator& other) const { return m_at == other.m_at; }

     private:
      typename CxList<R>::Iterator m_at;
    };

    explicit ConstRecords(const CxList<R>& list) : m_list(&list) {}
    Iterator begin() const { return Iterator(m_list->begin()); }
    Iterator end() const { return Iterator(m_list->end()); }

   private:
    const CxList<R>* m_list;
  };

  explicit ZorvoStore(std::string file_name) : m_file_name(std::move(file_name)) {}
  ZorvoStore(const ZorvoStore&) = delete;
  ZorvoStore& operator=(const ZorvoStore&) = delete;
  virtual ~ZorvoStore() { m_records.RemoveAll(true); }

  // The folder of the default file, with its trailing separator; empty: the bare file name.
  void set_folder(std::string folder) { m_folder = std::move(folder); }
  std::string default_path() const { return m_folder + m_file_name; }
  const std::string& file_name() const { return m_file_name; }

  uint32_t id_counter() const { return m_id_counter; }
  bool dirty() const { return m_dirty; }
  uint32_t count() const { return m_records.GetCount(); }

  void reload() {
    clear();
    m_dirty = false;
    load();
  }

  bool save_if_dirty() { return m_dirty ? save() : true; }
  // Something the file holds changed without the user editing a record (a counted second, a
  // dismissed reminder): saved like any change, but no record's state or modified time moves.
  void mark_dirty() { m_dirty = true; }

  void clear() {
    m_listeners.tell_all_removed();
    m_records.RemoveAll(true);
    m_dirty = true;
    m_listeners.tell_replaced();
  }

  // Reads the file and appends its records. A damaged file (short, or inconsistent) gives the
  // records that were read whole, and a copy of the file is kept beside it first.
  bool load(const std::string& path = {}) {
    std::string file = resolve(path);
    CxFile f;
    if (!f.Open(file, "rb")) {
      // A file that is there but cannot be read must not be replaced by what this run saves.
      m_guard.watch(file);
      return open_failed();
    }
    bool damaged = false;  // read past the end, or inconsistent: the rest is not read
    bool cut = false;      // a text longer than its field lost its end
    int32_t stored_count = 0;
    if (!f.ReadDWord(&stored_count)) damaged = true;
    int32_t max_id = 0;
    for (uint32_t i = 0; !damaged && i < static_cast<uint32_t>(stored_count); ++i) {
      // One record at a time, so a huge count cannot claim more memory than the file holds.
      R* record = new (std::nothrow) R();
      if (!record) break;
      record_io::Reader reader(f);
      record_io::each_field(*record, reader);
      if (!reader.ok()) {
        delete record;
        damaged = true;
        break;
      }
      cut = cut || reader.truncated();
      after_read(*record);
      if (record->id > max_id) max_id = record->id;
      m_records.Add(record);
    }
    int32_t stored_counter = 0;
    if (damaged || !f.ReadDWord(&stored_counter) || !f.AtEnd()) damaged = true;
    // Identifiers are positive int32 values: a counter beyond them (negative on file) would
    // issue negative identifiers and then 0, which means "none".
    m_id_counter = stored_counter < 0 ? 0 : static_cast<uint32_t>(stored_counter);
    if (count() >= m_id_counter) m_id_counter = count() + 1;
    // A new record must never take the identifier of a stored one.
    if (static_cast<uint32_t>(max_id) > m_id_counter) m_id_counter = static_cast<uint32_t>(max_id);
    f.Close();
    if (damaged || cut) m_guard.keep_copy(file);
    m_dirty = false;
    m_listeners.tell_replaced();
    return true;
  }

  // What load would make of the file at `path`, with nothing kept and nothing copied aside:
  // whether it reads back whole (every record, the counter, nothing after them) and how many
  // records it holds. A text longer than its field still reads whole: load keeps its start.
  static StoreFileCheck check_file(const std::string& path) {
    StoreFileCheck result;
    CxFile f;
    if (!f.Open(path, "rb")) return result;
    int32_t stored_count = 0;
    if (!f.ReadDWord(&stored_count) || stored_count < 0) return result;
    // Each field read as load reads it and let go at once: no record is made.
    R shape;
    record_io::Skipper skipper(f);
    for (int32_t i = 0; i < stored_count; ++i) {
      record_io::each_field(shape, skipper);
      if (!skipper.ok()) return result;
      ++result.records;
    }
    int32_t counter = 0;
    result.whole = f.ReadDWord(&counter) && f.AtEnd();
    return result;
  }

  // What reload does, with records that `loaded` read from the same file (on a thread of its
  // own, say): the store's records go, and `loaded`'s move in without a copy, with its counter,
  // its changed flag and its guard over a damaged file. `loaded` is left empty.
  void take_over(ZorvoStore& loaded) {
    m_listeners.tell_all_removed();
    m_records.RemoveAll(true);
    m_records.Swap(loaded.m_records);
    m_id_counter = loaded.m_id_counter;
    m_dirty = loaded.m_dirty;
    m_guard = loaded.m_guard;
    loaded.m_dirty = false;
    m_listeners.tell_replaced();
  }

  // Puts `records` in place of the store's, with the identifier counter they were kept with:
  // a whole store brought back from an export, as load brings one back from its file. The
  // counter stays as it was kept, raised only when a record holds a larger identifier (a new
  // record must never take a stored one's). The store is marked changed.
  void replace_all(std::vector<std::unique_ptr<R>> records, int32_t counter) {
    m_listeners.tell_all_removed();
    m_records.RemoveAll(true);
    int32_t max_id = 0;
    for (std::unique_ptr<R>& r : records) {
      if (r->id > max_id) max_id = r->id;
      m_records.Add(r.release());
    }
    m_id_counter = static_cast<uint32_t>(std::max({counter, max_id, 0}));
    m_dirty = true;
    m_listeners.tell_replaced();
  }

  bool save(const std::string& path = {}) {
    std::string file = resolve(path);
    if (!m_guard.ready_to_replace(file)) {
      m_save_failure = m_guard.refusal();
      return false;
    }
    CxFile f;
    if (!f.Open(file, "wb")) return failed_save(f);
    f.WriteDWord(static_cast<int32_t>(count()));
    record_io::Writer writer(f);
    for (R* r : records()) {
      r->state = kStateStored;
      record_io::each_field(static_cast<const R&>(*r), writer);
    }
    f.WriteDWord(static_cast<int32_t>(m_id_counter));
    if (!f.Commit()) return failed_save(f);
    m_save_failure.clear();
    m_dirty = false;
    return true;
  }
  // Why the last save failed, for the user; empty after a save that did not.
  const std::string& save_failure() const { return m_save_failure; }

  // Every record in store order, for a range-for that leaves the cursor of first() and next()
  // alone: a walk inside another walk, or a look-up during one, cuts neither short.
  const CxList<R>& records() { return m_records; }
  ConstRecords records() const { return ConstRecords(m_records); }
  // The cursor walk: one walk at a time, and anything that walks the store in between moves it.
  R* first() { return m_records.GetFirst(); }
  R* next() { return m_records.GetNext(); }

  R* add_copy(const R* record) {
    if (!record) return nullptr;
    m_dirty = true;
    R* copy = nullptr;
    try {
      copy = new R(*record);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    m_records.Add(copy);
    stored_copy(record, copy);
    m_listeners.tell_one(Notice::Kind::Added, copy);
    return copy;
  }

  // Takes the record out of the store (when it is there) and frees it.
  bool remove(R* record) {
    if (!record) return false;
    m_listeners.tell_one(Notice::Kind::Removed, record);
    if (!m_records.Remove(record, true)) delete record;
    m_dirty = true;
    return true;
  }

  // Takes all of `gone` out of the store in one walk, each told once, and frees them: removing
  // many costs as much as one walk over the store, not one walk a record. Records named twice
  // or not in the store are passed over. How many were removed.
  uint32_t remove_many(std::vector<R*> gone) {
    std::erase(gone, nullptr);
    std::sort(gone.begin(), gone.end());
    gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
    std::vector<R*> listed;
    listed.reserve(gone.size());
    for (R* r : m_records)
      if (std::binary_search(gone.begin(), gone.end(), r)) listed.push_back(r);
    if (listed.empty()) return 0;
    m_listeners.tell(Notice::Kind::Removed, listed);
    const uint32_t removed = m_records.RemoveIf(
        [&gone](const R* r) { return std::binary_search(gone.begin(), gone.end(), r); }, true);
    m_dirty = true;
    return removed;
  }

  // A new record, not in the store: the caller owns it until it is committed or discarded.
  std::unique_ptr<R> create() {
    std::unique_ptr<R> record(new (std::nothrow) R());
    if (!record) return nullptr;
    record->id = next_id();
    record->state = kStateNew;
    record->created = record->modified = now();
    init_new(*record);
    return record;
  }

  // A new identifier, never one the store has issued or holds: for a record made elsewhere (an
  // import) and stored with add_copy.
  int32_t new_id() { return next_id(); }

  bool touch(R* record) {
    if (!record) return false;
    record->state = kStateChanged;
    record->modified = now();
    m_dirty = true;
    m_listeners.tell_one(Notice::Kind::Changed, record);
    return true;
  }

  // A record's stored fields changed without the user editing it (a started or paused action,
  // a dismissed reminder): the store is marked changed and its listeners told, but the record's
  // state and modified time stay.
  void changed_quietly(R* record) {
    if (!record) return;
    m_dirty = true;
    m_listeners.tell_one(Notice::Kind::Changed, record);
  }

  // Frees a detached record that never reached the store; those who knew of it (a running
  // action started before its first save) are told it goes.
  void discard(std::unique_ptr<R> detached) const {
    if (detached) m_listeners.tell_one(Notice::Kind::Removed, detached.get());
  }

  [[nodiscard]] typename Listeners::Subscription listen(typename Listeners::Listener l) const {
    return m_listeners.listen(std::move(l));
  }

 protected:
  // The store's own defaults for a new record.
  virtual void init_new(R&) {}
  // Adjusts a record just read from the file.
  virtual void after_read(R&) {}
  // The file could not be opened for reading; the result is load's.
  virtual bool open_failed() { return false; }
  // `copy` was stored by add_copy in place of the caller's `original`.
  virtual void stored_copy(const R* /*original*/, R* /*copy*/) {}

  void set_dirty() { m_dirty = true; }
  // Tells the listeners of a change that does not mark the store changed.
  void tell_changed(R* record) const { m_listeners.tell_one(Notice::Kind::Changed, record); }

  R* find_id(int32_t id) {
    for (R* r : m_records)
      if (r->id == id) return r;
    return nullptr;
  }
  const R* find_id(int32_t id) const { return const_cast<ZorvoStore*>(this)->find_id(id); }

 private:
  std::string resolve(const std::string& path) const {
    return path.empty() ? default_path() : path.substr(0, 259);
  }

  bool failed_save(const CxFile& f) {
    m_save_failure = cx_error_text(f.error());
    return false;
  }

  int32_t next_id() {
    if (m_id_counter < static_cast<uint32_t>(INT32_MAX))
      return static_cast<int32_t>(++m_id_counter);
    // Only a file that holds the largest identifier gets here: the counter cannot go on, so the
    // smallest identifier no record holds is taken instead.
    std::vector<int32_t> taken;
    for (R* r : records())
      if (r->id > 0) taken.push_back(r->id);
    std::sort(taken.begin(), taken.end());
    int32_t id = 1;
    for (int32_t t : taken) {
      if (t > id) break;
      if (t == id) ++id;
    }
    return id;
  }

  std::string m_file_name;
  std::string m_folder;
  CxList<R> m_records;
  uint32_t m_id_counter = 0;
  bool m_dirty = false;
  DamagedFileGuard m_guard;
  std::string m_save_failure;
  Listeners m_listeners;
};
