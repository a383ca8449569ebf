#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stores/TextMatch.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "stores/ZorvoRefMgr.h"
#include "stores/ZorvoSomedayMgr.h"

// Finding a text in the descriptions and notes of every store's records, as the user types it:
// capitals and accents do not count ("cafe" finds "Café"), and every place it is found is
// handed back, for the results to mark it.

// The kinds of record a search finds, in the order the results list them.
enum class FoundKind { InboxItem, Action, Project, Someday, Reference, Context };
inline constexpr int kFoundKinds = 6;

// Where a text was found: bytes of a record's text (which are the characters shown, one byte
// being one character).
struct MatchSpan {
  uint32_t start = 0;
  uint32_t length = 0;
  bool operator==(const MatchSpan&) const = default;
};

// One record found: its places in the name and in the notes are runs of SearchResults::spans.
template <class R>
struct Hit {
  const R* record = nullptr;
  uint32_t name_from = 0;
  uint32_t name_count = 0;
  uint32_t notes_from = 0;
  uint32_t notes_count = 0;
};

// What one search found, by kind, each kind in store order. The hits refer to the records, so
// they are good until the next change of a store (SearchIndex::on_change says when).
struct SearchResults {
  std::vector<Hit<InboxItem>> inbox;
  std::vector<Hit<Action>> actions;
  std::vector<Hit<Project>> projects;
  std::vector<Hit<SomedayItem>> someday;
  std::vector<Hit<RefItem>> refs;
  std::vector<Hit<Context>> contexts;
  // Every hit's places, one run after another: spans held inline in each hit would cost two
  // allocations a hit, which a search that finds most records would feel.
  std::vector<MatchSpan> spans;

  template <class R>
  std::span<const MatchSpan> name_marks(const Hit<R>& hit) const {
    return std::span<const MatchSpan>(spans).subspan(hit.name_from, hit.name_count);
  }
  template <class R>
  std::span<const MatchSpan> notes_marks(const Hit<R>& hit) const {
    return std::span<const MatchSpan>(spans).subspan(hit.notes_from, hit.notes_count);
  }
  std::size_t count(FoundKind kind) const;
  std::size_t total() const;
  bool empty() const { return total() == 0; }
};

// Every place `query` is found in `text` (both folded by fold_for_search), one after another
// without overlapping, appended to `out`. An empty query is found nowhere.
void find_all(std::string_view text, std::string_view query, std::vector<MatchSpan>& out);

// The texts a search reads and which records it reads them of: every record of every store but
// the inbox items already processed, which the Inbox no longer lists either (what they became
// is found in its own store).
template <class R>
bool searched(const R& record) {
  if constexpr (requires { record.process_status; })
    return record.process_status != kProcessed;
  else
    return true;
}

// The folded texts of one store's records, kept in step with the store through its change
// notices, so that a keystroke's search reads them as they are, with no folding.
template <class Store>
class SearchPart {
 public:
  using Record = typename Store::Record;

  SearchPart(const Store& store, const std::function<void(bool going)>& tell)
      : m_store(store), m_tell(tell) {
    m_changes = store.listen([this](const typename Store::Notice& change) { take(change); });
  }
  SearchPart(const SearchPart&) = delete;
  SearchPart& operator=(const SearchPart&) = delete;

  void search(std::string_view query, std::vector<Hit<Record>>& hits,
              std::vector<MatchSpan>& spans) const {
    if (!m_built) build();
    for (const Entry& e : m_entries) {
      if (!e.record || !e.searched) continue;
      const std::size_t from = spans.size();
      find_all(e.name, query, spans);
      const std::size_t middle = spans.size();
      find_all(e.notes, query, spans);
      if (spans.size() == from) continue;
      hits.push_back({e.record, static_cast<uint32_t>(from), static_cast<uint32_t>(middle - from),
                      static_cast<uint32_t>(middle), static_cast<uint32_t>(spans.size() - middle)});
    }
  }

 private:
  struct Entry {
    const Record* record = nullptr;  // none: removed, its place not yet given back
    std::string name;
    std::string notes;
    bool searched = true;
  };

  static void fill(Entry& e, const Record& r) {
    e.record = &r;
    fold_for_search(r.name.view(), e.name);
    fold_for_search(r.notes.view(), e.notes);
    e.searched = searched(r);
  }

  void add(const Record& r) const {
    m_where[&r] = m_entries.size();
    fill(m_entries.emplace_back(), r);
  }

  // Folding waits for the first search: a run that never searches never pays for it.
  void build() const {
    m_entries.clear();
    m_where.clear();
    m_gone = 0;
    m_entries.reserve(m_store.count());
    for (const Record* r : m_store.records()) add(*r);
    m_built = true;
  }

  // Gives the places of removed records back once they are half the entries: a removal costs
  // no walk, and the entries keep the store's order.
  void compact() {
    std::erase_if(m_entries, [](const Entry& e) { return e.record == nullptr; });
    m_where.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_where[m_entries[i].record] = i;
    m_gone = 0;
  }

  void take(const typename Store::Notice& change) {
    using Kind = typename Store::Notice::Kind;
    switch (change.kind) {
      case Kind::Added:
        if (m_built)
          for (const Record* r : change.records) add(*r);
        m_tell(false);
        return;
      case Kind::Changed: {
        if (!m_built) return;  // nothing was found yet that could change
        bool moved = false;
        Entry now;
        for (const Record* r : change.records) {
          auto at = m_where.find(r);
          if (at == m_where.end()) continue;
          Entry& e = m_entries[at->second];
          fill(now, *r);
          // A counted second or a reminder changes a record every second or so, and none of
          // the texts: the results stay as they are.
          if (now.name == e.name && now.notes == e.notes && now.searched == e.searched) continue;
          std::swap(e, now);
          moved = true;
        }
        if (moved) m_tell(false);
        return;
      }
      case Kind::Removed:
        if (m_built && change.all) {
          m_entries.clear();
          m_where.clear();
          m_gone = 0;
        } else if (m_built) {
          for (const Record* r : change.records) {
            auto at = m_where.find(r);
            if (at == m_where.end()) continue;  // a record that never reached the store
            m_entries[at->second].record = nullptr;
            m_where.erase(at);
            ++m_gone;
          }
          if (m_gone * 2 > m_entries.size()) compact();
        }
        m_tell(true);
        return;
      case Kind::Replaced:
        if (m_built) build();
        m_tell(false);
        return;
    }
  }

  const Store& m_store;
  const std::function<void(bool going)>& m_tell;
  mutable std::vector<Entry> m_entries;
  mutable std::unordered_map<const Record*, std::size_t> m_where;
  mutable std::size_t m_gone = 0;
  mutable bool m_built = false;
  typename Store::Listeners::Subscription m_changes;
};

// The search over the six stores.
class SearchIndex {
 public:
  SearchIndex(const ZorvoInboxItemMgr& inbox, const ZorvoActionMgr& actions,
              const ZorvoProjectMgr& projects, const ZorvoSomedayMgr& someday,
              const ZorvoRefMgr& refs, const ZorvoCtxMgr& contexts);
  SearchIndex(const SearchIndex&) = delete;
  SearchIndex& operator=(const SearchIndex&) = delete;

  // Told after a store changed in a way that may change what a search finds. With `going`,
  // records are about to be freed: whoever holds results lets go of them before it returns (a
  // search run then no longer finds them).
  void on_change(std::function<void(bool going)> listener) { m_listener = std::move(listener); }

  // The records whose name or notes hold `query` (in the code page's bytes), capitals and
  // accents aside; spaces around it do not count. An empty query finds nothing.
  SearchResults search(std::string_view query) const;

 private:
  void tell(bool going) const {
    if (m_listener) m_listener(going);
  }

  std::function<void(bool going)> m_listener;
  std::function<void(bool going)> m_tell{[this](bool going) { tell(going); }};
  SearchPart<ZorvoInboxItemMgr> m_inbox;
  SearchPart<ZorvoActionMgr> m_actions;
  SearchPart<ZorvoProjectMgr> m_projects;
  SearchPart<ZorvoSomedayMgr> m_someday;
  SearchPart<ZorvoRefMgr> m_refs;
  SearchPart<ZorvoCtxMgr> m_contexts;
};
