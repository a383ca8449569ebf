/*
 * Reference items kept in a store of their own, ZorvoRef.dat in the store's folder. ZorvoStore
 * reads the file whole at load and writes it whole at save; this manager adds only a look-up by
 * identifier.
 */
#pragma once

#include <array>
#include <cstdint>

#include "stores/Text.h"
#include "stores/ZorvoStore.h"

// Reference material: something not actionable that is worth keeping.
struct RefItem {
  int32_t id = 0;
  int32_t state = 0;
  Text<256> name;
  int32_t context_id = 0;
  int32_t source_item_id = 0;
  Text<512> spare_a;
  Text<2048> notes;
  double created = 0;
  double modified = 0;
  SpareArray<int32_t, 10> reserved_ints;
  SpareArray<Text<10>, 10> reserved_texts;

  template <class Self, class F>
  static void stored_fields(Self& r, F& f) {
    f("id", r.id);
    f("state", r.state);
    f("name", r.name);
    f("context_id", r.context_id);
    f("source_item_id", r.source_item_id);
    f("spare_a", r.spare_a);
    f("notes", r.notes);
    f("created", r.created);
    f("modified", r.modified);
    f("reserved_ints", r.reserved_ints);
    f("reserved_texts", r.reserved_texts);
  }
};

class ZorvoRefMgr : public ZorvoStore<RefItem> {
 public:
  ZorvoRefMgr() : ZorvoStore("ZorvoRef.dat") {}

  // Walks the records in store order and returns the first whose id matches, or null when none
  // does, so callers must check. The range-for leaves the cursor of first() and next() where it
  // was.
  RefItem* find(int32_t id) { return find_id(id); }
  const RefItem* find(int32_t id) const { return find_id(id); }
};
