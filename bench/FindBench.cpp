// One keystroke of a search over 100,000 records in every store against a plain substring scan
// of the same texts, already in memory.
//
// The scan is the least a search can do: std::string_view::find over every description and
// every note, as exact bytes, counting the texts that hold the query. The search also ignores
// capitals and accents, and hands back every place found, grouped by kind. Two queries: a
// narrow one (a few dozen records, what a search mostly is once a word is typed) and a broad
// one (one record in five, the first letters of a word).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchMain.h"
#include "stores/Search.h"

namespace {

constexpr int kRecords = 100000;
constexpr const char* kNarrow = "anna 42";
constexpr const char* kBroad = "re";

// Descriptions like the ones people type, some with accents; one record in three has notes.
std::string name_of(int i) {
  static const char* const verbs[] = {"Call", "Email", "Buy", "Fix", "Plan", "R\xE9serve"};
  static const char* const things[] = {"review",  "budget", "dentist",     "printer",
                                       "report",  "Anna",   "garden",      "tickets",
                                       "invoice", "slides", "caf\xE9 bar", "M\xFCller"};
  return std::string(verbs[i % 6]) + " " + things[(i / 6) % 12] + " " + std::to_string(i % 97);
}

std::string notes_of(int i) {
  if (i % 3 != 0) return {};
  static const char* const notes[] = {
      "Ask about the delivery date before Friday, and bring the signed copy.",
      "Waiting for the quote; call again next week if nothing came.",
      "See the folder on the shelf.",
  };
  return notes[(i / 3) % 3];
}

template <class Store>
void fill(Store& store) {
  for (int i = 0; i < kRecords; ++i) {
    typename Store::Record r;
    r.name = name_of(i);
    r.notes = notes_of(i);
    store.add_copy(&r);
  }
}

struct Stores {
  Stores() {
    fill(inbox);
    fill(actions);
    fill(projects);
    fill(someday);
    fill(refs);
    fill(contexts);
  }
  ZorvoInboxItemMgr inbox;
  ZorvoActionMgr actions;
  ZorvoProjectMgr projects;
  ZorvoSomedayMgr someday;
  ZorvoRefMgr refs;
  ZorvoCtxMgr contexts;
};

Stores& stores() {
  static Stores s;
  return s;
}

// The same texts copied out of the stores, each in a string of its own.
const std::vector<std::string>& plain_texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    auto take = [&all](const auto& store) {
      for (const auto* r : store.records()) {
        all.emplace_back(r->name.view());
        all.emplace_back(r->notes.view());
      }
    };
    Stores& s = stores();
    take(s.inbox);
    take(s.actions);
    take(s.projects);
    take(s.someday);
    take(s.refs);
    take(s.contexts);
    return all;
  }();
  return texts;
}

void plain_scan(benchmark::State& state, std::string_view query) {
  const std::vector<std::string>& texts = plain_texts();
  for (auto _ : state) {
    std::size_t holding = 0;
    for (const std::string& t : texts)
      if (std::string_view(t).find(query) != std::string_view::npos) ++holding;
    benchmark::DoNotOptimize(holding);
  }
}

void keystroke(benchmark::State& state, std::string_view query) {
  Stores& s = stores();
  SearchIndex index(s.inbox, s.actions, s.projects, s.someday, s.refs, s.contexts);
  benchmark::DoNotOptimize(index.search("x"));  // the first search folds every text
  std::size_t found = 0;
  for (auto _ : state) {
    SearchResults results = index.search(query);
    found = results.total();
    benchmark::DoNotOptimize(results);
  }
  state.counters["found"] = static_cast<double>(found);
}

void BM_PlainScanNarrow(benchmark::State& state) {
  plain_scan(state, kNarrow);
}
void BM_SearchKeystrokeNarrow(benchmark::State& state) {
  keystroke(state, kNarrow);
}
void BM_PlainScanBroad(benchmark::State& state) {
  plain_scan(state, kBroad);
}
void BM_SearchKeystrokeBroad(benchmark::State& state) {
  keystroke(state, kBroad);
}

// The first search of a run, which folds every text of every store: a figure on its own, paid
// once (the index then follows the changes).
void BM_FirstSearch(benchmark::State& state) {
  Stores& s = stores();
  for (auto _ : state) {
    SearchIndex index(s.inbox, s.actions, s.projects, s.someday, s.refs, s.contexts);
    benchmark::DoNotOptimize(index.search(kNarrow));
  }
}

struct Registration {
  Registration() {
    compare_to_baseline("BM_SearchKeystrokeNarrow", "BM_PlainScanNarrow", 2.0);
    compare_to_baseline("BM_SearchKeystrokeBroad", "BM_PlainScanBroad", 2.0);
  }
} registration;

}  // namespace

BENCHMARK(BM_PlainScanNarrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokeNarrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScanBroad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokeBroad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSearch)->Unit(benchmark::kMillisecond);
