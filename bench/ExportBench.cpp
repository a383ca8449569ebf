// The JSON export of a data folder against a save of the same stores.
//
// The stores hold 100,000 records in every store, read from their files once. The export is
// what `zorvo-wizard export --format json --output FILE` and the Export page do: every record
// of every store as JSON, written to a file through the same safe save as the stores (written,
// synced, put in place). The save writes all six store files, each through that safe save.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchMain.h"
#include "FilledFolder.h"
#include "exchange/JsonExport.h"

namespace {

struct LoadedStores {
  LoadedStores() {
    const std::string& folder = filled_data_folder();
    for_each([&folder](auto& store) {
      store.set_folder(folder);
      store.reload();
    });
  }
  template <class F>
  void for_each(F&& f) {
    f(inbox), f(contexts), f(projects), f(actions), f(someday), f(refs);
  }
  ExportSource source() const { return {inbox, contexts, projects, actions, someday, refs}; }

  ZorvoInboxItemMgr inbox;
  ZorvoCtxMgr contexts;
  ZorvoProjectMgr projects;
  ZorvoActionMgr actions;
  ZorvoSomedayMgr someday;
  ZorvoRefMgr refs;
};

// Passes the text on and counts it.
struct CountingOut : TextOut {
  explicit CountingOut(TextOut& to) : next(to) {}
  void write(std::string_view piece) override {
    bytes += piece.size();
    next.write(piece);
  }
  TextOut& next;
  std::size_t bytes = 0;
};

LoadedStores& stores() {
  return run_fixture<LoadedStores>();
}

void BM_SaveStores(benchmark::State& state) {
  LoadedStores& s = stores();
  for (auto _ : state) {
    bool saved = true;
    s.for_each([&saved](auto& store) { saved = store.save() && saved; });
    if (!saved) state.SkipWithError("a store could not be saved");
  }
}

void BM_ExportJson(benchmark::State& state) {
  LoadedStores& s = stores();
  const std::string file = filled_data_folder() + "export.json";
  std::size_t bytes = 0;
  for (auto _ : state) {
    FileOut out;
    if (!out.open(file)) state.SkipWithError("the export file could not be made");
    CountingOut counted(out);
    write_json(s.source(), counted);
    if (!out.commit()) state.SkipWithError("the export file could not be written");
    bytes = counted.bytes;
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

struct Registration {
  Registration() { compare_to_baseline("BM_ExportJson", "BM_SaveStores", 5.0); }
} registration;

}  // namespace

BENCHMARK(BM_SaveStores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJson)->Unit(benchmark::kMillisecond);
