#pragma once

#include <functional>
#include <memory>

#include "stores/ZorvoStore.h"

// A record handed to an editor: one of the store's, or a new one from the store's create that
// the editor owns until it is saved.
template <class R>
class RecordToEdit {
 public:
  RecordToEdit(const R* stored)
      : m_stored(stored) {}  // NOLINT: either kind is handed over as it is
  RecordToEdit(std::unique_ptr<R> fresh) : m_fresh(std::move(fresh)) {}  // NOLINT: as above

  const R* get() const { return m_fresh ? m_fresh.get() : m_stored; }
  bool is_new() const { return m_fresh != nullptr; }

 private:
  template <class Store>
  friend class EditedRecord;

  const R* m_stored = nullptr;
  std::unique_ptr<R> m_fresh;
};

// The record an editor page works on: either a new, detached record that the editor owns
// until it is stored, or a stored one that the store owns. The editor only reads it; storing
// what the editor holds is its owner's work (store_edit). When the store removes the stored
// record, the editor loses it instead of keeping a dangling reference, and `lost` tells it so
// at once.
template <class Store>
class EditedRecord {
 public:
  using Record = typename Store::Record;

  explicit EditedRecord(const Store& store, std::function<void()> lost = {})
      : m_store(store), m_lost(std::move(lost)) {
    m_changes = store.listen([this](const typename Store::Notice& change) {
      if (!m_stored || !change.removes(m_stored)) return;
      m_stored = nullptr;
      if (m_lost) m_lost();
    });
  }
  EditedRecord(const EditedRecord&) = delete;
  EditedRecord& operator=(const EditedRecord&) = delete;
  ~EditedRecord() { m_store.discard(std::move(m_detached)); }

  // Edits a record of the store, or a new one.
  void edit(RecordToEdit<Record> record) {
    drop();
    m_detached = std::move(record.m_fresh);
    if (!m_detached) m_stored = record.m_stored;
  }
  // Forgets the record; a detached one is freed.
  void drop() {
    m_store.discard(std::move(m_detached));
    m_stored = nullptr;
  }

  // The record being edited; none when nothing is edited or its record was removed.
  const Record* get() const { return m_detached ? m_detached.get() : m_stored; }
  // Whether the record is a new one, not stored yet.
  bool is_new() const { return m_detached != nullptr; }

 private:
  template <class S>
  friend typename S::Record* store_edit(S& store, EditedRecord<S>& edit,
                                        const std::function<void(typename S::Record&)>& apply);
  template <class S>
  friend typename S::Record* writable_record(EditedRecord<S>& edit);

  const Store& m_store;
  std::function<void()> m_lost;
  std::unique_ptr<Record> m_detached;
  const Record* m_stored = nullptr;
  typename Store::Listeners::Subscription m_changes;
};

// Stores what an editor holds: `apply` writes the editor's input into the record (a new one
// before it enters the store, or the stored one in place); then a new record enters the store as
// a copy (add_copy, then touch of the copy) and the detached one is freed, and a stored record is
// touched. The editor goes on with the stored record, which is returned (none when there is no
// record, or a new one could not be stored).
template <class Store>
typename Store::Record* store_edit(Store& store, EditedRecord<Store>& edit,
                                   const std::function<void(typename Store::Record&)>& apply) {
  using Record = typename Store::Record;
  if (edit.m_detached) {
    apply(*edit.m_detached);
    Record* copy = store.add_copy(edit.m_detached.get());
    if (!copy) return nullptr;
    store.touch(copy);
    store.discard(std::move(edit.m_detached));
    edit.m_stored = copy;
    return copy;
  }
  // The store's own record, which its owner may change.
  auto* stored = const_cast<Record*>(edit.m_stored);
  if (!stored) return nullptr;
  apply(*stored);
  store.touch(stored);
  return stored;
}

// The record being edited as the one who changes records (the work session) changes it at once,
// without the editor's input: an action started from its editor before its first save.
template <class Store>
typename Store::Record* writable_record(EditedRecord<Store>& edit) {
  if (edit.m_detached) return edit.m_detached.get();
  return const_cast<typename Store::Record*>(edit.m_stored);
}
