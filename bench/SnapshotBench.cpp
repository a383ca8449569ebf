// A snapshot of a data folder against a plain copy of the same files.
//
// The data folder holds 100,000 records in every store and a settings file. The snapshot is
// what the program takes at start-up and once a day: every file copied through a safe save
// (written, synced, put in place), read back, every store file read as its store reads it, the
// list written and the folder renamed into place. The plain copy copies the same files into a
// fresh folder with std::filesystem::copy_file, nothing synced and nothing checked.
//
// Measured on the 2-core build machine: plain copy 56-62 ms, snapshot 245-330 ms (5-6x; the
// 2x target is missed). Of the snapshot, reading every field of 600,000 records back is about
// half, the syncs a quarter (the plain copy syncs nothing and copies inside the kernel).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchMain.h"
#include "FilledFolder.h"
#include "common/misc/CxDateTime.h"
#include "stores/Snapshots.h"

namespace {

namespace fs = std::filesystem;

void BM_Snapshot(benchmark::State& state) {
  const std::string& folder = filled_data_folder();
  for (auto _ : state) {
    const snapshots::TakeResult r = snapshots::take_snapshot(folder, now());
    if (r.outcome != snapshots::Outcome::Done) state.SkipWithError(r.error.c_str());
    state.PauseTiming();
    fs::remove_all(snapshots::backups_folder(folder));
    state.ResumeTiming();
  }
}

void BM_PlainCopy(benchmark::State& state) {
  const std::string& folder = filled_data_folder();
  const std::string copy = folder + "plain-copy/";
  for (auto _ : state) {
    fs::create_directories(copy);
    for (const std::string& name : snapshots::snapshot_files()) {
      std::error_code ec;
      fs::copy_file(folder + name, copy + name, ec);
    }
    state.PauseTiming();
    fs::remove_all(copy);
    state.ResumeTiming();
  }
}

struct Registration {
  Registration() { compare_to_baseline("BM_Snapshot", "BM_PlainCopy", 2.0); }
} registration;

}  // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);
