// Reading a quick-add line, as the Actions page does at every key the user types, with 10,000
// contexts and 10,000 open projects, against a bare walk over the same names that compares
// each with the line's two names ignoring ASCII case: the least any matching by name must do.

#include <benchmark/benchmark.h>
#include <strings.h>

#include <string>

#include "BenchMain.h"
#include "stores/QuickAdd.h"

namespace {

constexpr int kRecords = 10000;
constexpr double kFriNoon = 46374.5;
const char* const kLine =
    "Call Sam about the tiles @calls-9999 +kitchen-9999 due:fri 17:00 !high ~30m";

template <class Store>
void fill(Store& store, const char* stem) {
  for (int i = 0; i < kRecords; ++i) {
    auto r = store.create();
    r->name = std::string(stem) + "-" + std::to_string(i);
    store.add_copy(r.get());
    store.discard(std::move(r));
  }
}

struct Stores {
  Stores() {
    fill(contexts, "@Calls");
    fill(projects, "Kitchen");
  }
  ZorvoCtxMgr contexts;
  ZorvoProjectMgr projects;
};

const Stores& stores() {
  static const Stores s;
  return s;
}

void BM_QuickAddRead(benchmark::State& state) {
  const Stores& s = stores();
  for (auto _ : state) {
    QuickAdd q = parse_quick_add(kLine, s.contexts, s.projects, kFriNoon, DateOrder::DayMonthYear);
    benchmark::DoNotOptimize(q);
  }
}

template <class Store>
int bare_matches(const Store& store, const char* word, std::size_t skip) {
  const std::size_t n = std::char_traits<char>::length(word);
  int found = 0;
  for (const auto* r : store.records()) {
    const std::string_view name = r->name.view().substr(skip);
    if (name.size() >= n && strncasecmp(name.data(), word, n) == 0) ++found;
  }
  return found;
}

void BM_BareNameWalk(benchmark::State& state) {
  const Stores& s = stores();
  for (auto _ : state) {
    int found =
        bare_matches(s.contexts, "calls-9999", 1) + bare_matches(s.projects, "kitchen-9999", 0);
    benchmark::DoNotOptimize(found);
  }
}

struct Registration {
  Registration() { compare_to_baseline("BM_QuickAddRead", "BM_BareNameWalk", 3.0); }
} registration;

}  // namespace

BENCHMARK(BM_QuickAddRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareNameWalk)->Unit(benchmark::kMicrosecond);
