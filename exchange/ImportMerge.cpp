#include "exchange/ImportMerge.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "exchange/ImportOrigin.h"

namespace {

using Match = ImportBatch::Match;

// The file's identifiers of each kind and the identifiers they have in the stores.
class IdMaps {
 public:
  template <class R>
  std::unordered_map<int32_t, int32_t>& of() {
    return m_maps[record_type_index<R>()];
  }
  // What a link of the file becomes: the record's identifier in the stores, or none when the
  // file does not hold the record it names.
  template <class R>
  int32_t link(int32_t file_id) const {
    const auto& map = m_maps[record_type_index<R>()];
    const auto found = map.find(file_id);
    return found == map.end() ? 0 : found->second;
  }

 private:
  std::array<std::unordered_map<int32_t, int32_t>, kRecordTypes> m_maps;
};

void relink(InboxItem& r, const IdMaps& m) {
  r.someday_id = m.link<SomedayItem>(r.someday_id);
  r.reference_id = m.link<RefItem>(r.reference_id);
}
void relink(Context& /*r*/, const IdMaps& /*m*/) {}
void relink(Project& r, const IdMaps& m) {
  r.source_item_id = m.link<InboxItem>(r.source_item_id);
}
void relink(Action& r, const IdMaps& m) {
  r.project_id = m.link<Project>(r.project_id);
  r.context_id = m.link<Context>(r.context_id);
  r.source_item_id = m.link<InboxItem>(r.source_item_id);
}
void relink(SomedayItem& r, const IdMaps& m) {
  r.context_id = m.link<Context>(r.context_id);
  r.source_item_id = m.link<InboxItem>(r.source_item_id);
}
void relink(RefItem& r, const IdMaps& m) {
  r.context_id = m.link<Context>(r.context_id);
  r.source_item_id = m.link<InboxItem>(r.source_item_id);
}

// The records of one kind that are there, found by what a batch matches them by.
template <class R>
class KnownRecords {
 public:
  explicit KnownRecords(Match match) : m_match(match) {}

  void add(const R& record, int32_t id) {
    for_each_key(record, [&](const std::string& key) { m_ids.emplace(key, id); });
  }
  std::optional<int32_t> find(const R& record) const {
    std::optional<int32_t> found;
    for_each_key(record, [&](const std::string& key) {
      if (const auto at = m_ids.find(key); !found && at != m_ids.end()) found = at->second;
    });
    return found;
  }

 private:
  template <class F>
  void for_each_key(const R& record, F&& f) const {
    switch (m_match) {
      case Match::Content: {
        const auto bits = std::bit_cast<uint64_t>(record.created);
        std::string key(sizeof bits, '\0');
        std::memcpy(key.data(), &bits, sizeof bits);
        f(key.append(record.name.view()));
        return;
      }
      case Match::Name:
        f(import_origin::name_key(record.name.view()));
        return;
      case Match::Origin:
        if (const std::string_view mark = import_origin::mark_of(record); !mark.empty())
          f(std::string(mark));
        // A record of the program's own, exported and brought back: the same identifier and
        // creation time.
        if (record.id > 0)
          f("#" + std::to_string(record.id) + ":" +
            std::to_string(std::bit_cast<uint64_t>(record.created)));
        return;
    }
  }

  Match m_match;
  std::unordered_map<std::string, int32_t> m_ids;
};

// Decides, for each record of the file, whether the store has it already (it then stands for
// it) or takes it with a new identifier; the records to add keep their file's identifier until
// they are added.
template <class R>
std::vector<R*> sort_out(ZorvoStore<R>& store, ImportBatch::Incoming<R>& incoming, IdMaps& maps,
                         ImportOutcome& outcome) {
  KnownRecords<R> known(incoming.match);
  for (const R* r : std::as_const(store).records()) known.add(*r, r->id);
  std::unordered_map<int32_t, int32_t>& ids = maps.of<R>();
  std::vector<R*> added;
  for (R& r : incoming.records) {
    if (const std::optional<int32_t> there = known.find(r)) {
      ids[r.id] = *there;
      ++outcome.already_there;
      continue;
    }
    const int32_t id = store.new_id();
    ids[r.id] = id;
    known.add(r, id);  // the same record twice in the file is added once
    added.push_back(&r);
  }
  return added;
}

template <class R>
void add_sorted(ZorvoStore<R>& store, const std::vector<R*>& records, const IdMaps& maps,
                ImportOutcome& outcome) {
  for (R* r : records) {
    r->id = maps.link<R>(r->id);
    relink(*r, maps);
    r->state = kStateChanged;
    if constexpr (std::is_same_v<R, Action>) {
      if (r->status == kStatusRunning) r->status = kStatusPaused;
    }
    if constexpr (std::is_same_v<R, SomedayItem>) r->reminder_time = 0;  // as after a load
    store.add_copy(r);
  }
  outcome.added[record_type_index<R>()] = static_cast<uint32_t>(records.size());
}

ImportOutcome restore_whole(const ImportTarget& target, ImportBatch& batch) {
  ImportOutcome outcome;
  outcome.restored_whole = true;
  each_record_type([&]<class R>() {
    ImportBatch::Incoming<R>& incoming = batch.of<R>();
    auto& store = target.of<R>();
    // A store the export had empty, as this one is, stays untouched: a store never saved has no
    // file, and one saved empty would read back with another counter.
    if (incoming.records.empty() && store.count() == 0 &&
        store.id_counter() == static_cast<uint32_t>(std::max(incoming.counter, 0)))
      return;
    std::vector<std::unique_ptr<R>> records;
    records.reserve(incoming.records.size());
    for (R& r : incoming.records) {
      if constexpr (std::is_same_v<R, SomedayItem>) r.reminder_time = 0;  // as after a load
      records.push_back(std::make_unique<R>(std::move(r)));
    }
    outcome.added[record_type_index<R>()] = static_cast<uint32_t>(records.size());
    store.replace_all(std::move(records), incoming.counter);
  });
  if (target.ledger && !batch.stretches.empty()) {
    std::vector<Stretch> stretches;
    std::unordered_map<int32_t, int32_t> resets;
    for (const ImportBatch::LedgerStretch& s : batch.stretches) {
      stretches.push_back(s.stretch);
      // A stretch that did not count is left out again by a reset up to it.
      if (!s.counts) {
        int32_t& up_to = resets[s.stretch.action_id];
        up_to = std::max(up_to, s.stretch.id);
      }
    }
    target.ledger->restore(std::move(stretches), std::move(resets));
  }
  return outcome;
}

}  // namespace

std::size_t ImportBatch::record_count() const {
  std::size_t n = 0;
  std::apply([&n](const auto&... incoming) { ((n += incoming.records.size()), ...); }, stores);
  return n;
}

uint32_t ImportOutcome::added_total() const {
  uint32_t n = 0;
  for (uint32_t a : added) n += a;
  return n;
}

bool holds_nothing_yet(const ExportSource& stores) {
  if (stores.inbox.count() || stores.projects.count() || stores.actions.count() ||
      stores.someday.count() || stores.refs.count())
    return false;
  for (const Context* c : stores.contexts.records())
    if (!ZorvoCtxMgr::is_default_name(c->name.view()) || !c->notes.empty()) return false;
  return !stores.ledger || stores.ledger->stretches().empty();
}

ImportOutcome import_batch(const ImportTarget& target, ImportBatch batch) {
  const ExportSource present{target.inbox,   target.contexts, target.projects, target.actions,
                             target.someday, target.refs,     target.ledger};
  ImportOutcome outcome = batch.whole_export && holds_nothing_yet(present)
                              ? restore_whole(target, batch)
                              : ImportOutcome{};
  if (!outcome.restored_whole) {
    IdMaps maps;
    std::tuple<std::vector<InboxItem*>, std::vector<Context*>, std::vector<Project*>,
               std::vector<Action*>, std::vector<SomedayItem*>, std::vector<RefItem*>>
        to_add;
    // Every identifier first, since links run every way (an inbox item names the someday/maybe
    // item made from it, which names the inbox item).
    each_record_type([&]<class R>() {
      std::get<std::vector<R*>>(to_add) = sort_out(target.of<R>(), batch.of<R>(), maps, outcome);
    });
    each_record_type([&]<class R>() {
      add_sorted(target.of<R>(), std::get<std::vector<R*>>(to_add), maps, outcome);
    });
  }
  outcome.problems = std::move(batch.problems);
  return outcome;
}
