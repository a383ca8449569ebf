#pragma once

#include <type_traits>

#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "stores/ZorvoRefMgr.h"
#include "stores/ZorvoSomedayMgr.h"

// The six stores and the time ledger, as an export reads them (StoreSet<true>) or an import
// adds to them (StoreSet<false>). Without a ledger (none) an export leaves it out and an import
// leaves its stretches aside.
template <bool kConst>
struct StoreSet {
  template <class T>
  using Ref = std::conditional_t<kConst, const T&, T&>;

  Ref<ZorvoInboxItemMgr> inbox;
  Ref<ZorvoCtxMgr> contexts;
  Ref<ZorvoProjectMgr> projects;
  Ref<ZorvoActionMgr> actions;
  Ref<ZorvoSomedayMgr> someday;
  Ref<ZorvoRefMgr> refs;
  std::conditional_t<kConst, const ZorvoLedgerMgr*, ZorvoLedgerMgr*> ledger = nullptr;

  // The stores of whatever holds all of them by these names (the program's Globals).
  template <class Holder>
  static StoreSet of_all(Holder& holder) {
    return {holder.inbox,   holder.contexts, holder.projects, holder.actions,
            holder.someday, holder.refs,     &holder.ledger};
  }

  // The store of a record type.
  template <class R>
  auto& of() const {
    if constexpr (std::is_same_v<R, InboxItem>)
      return inbox;
    else if constexpr (std::is_same_v<R, Context>)
      return contexts;
    else if constexpr (std::is_same_v<R, Project>)
      return projects;
    else if constexpr (std::is_same_v<R, Action>)
      return actions;
    else if constexpr (std::is_same_v<R, SomedayItem>)
      return someday;
    else
      return refs;
  }
};
using ExportSource = StoreSet<true>;
using ImportTarget = StoreSet<false>;

// The key under which the export formats keep the records of a type: the JSON's member and the
// CSV file's name.
template <class R>
constexpr const char* store_key() {
  if constexpr (std::is_same_v<R, InboxItem>)
    return "inbox";
  else if constexpr (std::is_same_v<R, Context>)
    return "contexts";
  else if constexpr (std::is_same_v<R, Project>)
    return "projects";
  else if constexpr (std::is_same_v<R, Action>)
    return "actions";
  else if constexpr (std::is_same_v<R, SomedayItem>)
    return "someday";
  else
    return "reference";
}
// The ledger's key beside them.
constexpr const char* kLedgerKey = "ledger";

// The place of a record type in that order, from 0.
template <class R>
constexpr std::size_t record_type_index() {
  if constexpr (std::is_same_v<R, InboxItem>)
    return 0;
  else if constexpr (std::is_same_v<R, Context>)
    return 1;
  else if constexpr (std::is_same_v<R, Project>)
    return 2;
  else if constexpr (std::is_same_v<R, Action>)
    return 3;
  else if constexpr (std::is_same_v<R, SomedayItem>)
    return 4;
  else
    return 5;
}
constexpr std::size_t kRecordTypes = 6;

// Calls `f.template operator()<R>()` for every record type, in the order the formats keep them.
template <class F>
void each_record_type(F&& f) {
  f.template operator()<InboxItem>();
  f.template operator()<Context>();
  f.template operator()<Project>();
  f.template operator()<Action>();
  f.template operator()<SomedayItem>();
  f.template operator()<RefItem>();
}
