// The JSON export of a data folder against a save of the same stores.
//
// The data folder holds 100,000 records in every store, read from their files once. The export is
// what `zorvo-wizard export --format json --output FILE` and the Export page do: every record
// of every store as JSON, written to a file through the same safe save as the stores (written,
// synced, put in place). The save writes all six store files, each through that safe save.
//
// Measured on the 2-core build machine: the export 933 ms for 244 MB of JSON, 3.18x the save
// (within 5x).

#include <benchmark/benchmark.h>

#include <string>

#include "BenchMain.h"
#include "FilledFolder.h"
#include "app/Apputil.h"
#include "exchange/JsonExport.h"

namespace {

// The stores of the data folder, read as the program reads them at its start.
struct LoadedStores : Globals {
  LoadedStores() {
    use_folder(filled_data_folder());
    load_all_stores(*this);
  }
  ExportSource source() const { return ExportSource::of_all(*this); }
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
    const ImportTarget stores = ImportTarget::of_all(s);
    each_record_type([&]<class R>() { saved = stores.of<R>().save() && saved; });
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
