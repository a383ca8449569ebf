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
#include "app/Settings.h"
#include "common/misc/CxDateTime.h"
#include "common/misc/WinUtil.h"
#include "stores/Snapshots.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoInboxItemMgr.h"
#include "stores/ZorvoProjectMgr.h"
#include "stores/ZorvoRefMgr.h"
#include "stores/ZorvoSomedayMgr.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRecords = 100000;

template <class Store>
void fill(const std::string& folder) {
  Store store;
  store.set_folder(folder);
  for (int i = 0; i < kRecords; ++i) {
    auto r = store.create();
    r->name = "Call the plumber about the tap " + std::to_string(i);
    if (i % 10 == 0) r->notes = "Compare at least three offers before the end of the month.";
    store.add_copy(r.get());
  }
  store.save();
}

// The data folder of this run, filled once, removed at exit.
struct DataFolder {
  DataFolder() {
    path = (fs::temp_directory_path() / ("zorvo-snapshot-bench-" + platform::unique_suffix()))
               .string() +
           "/";
    fs::create_directories(path);
    fill<ZorvoInboxItemMgr>(path);
    fill<ZorvoCtxMgr>(path);
    fill<ZorvoProjectMgr>(path);
    fill<ZorvoActionMgr>(path);
    fill<ZorvoSomedayMgr>(path);
    fill<ZorvoRefMgr>(path);
    FILE* ini = std::fopen((path + kSettingsFile).c_str(), "wb");
    std::fputs("[Zorvo-Wizard]\nAutoSave=1\n", ini);
    std::fclose(ini);
  }
  ~DataFolder() { fs::remove_all(path); }
  std::string path;
};

const std::string& data_folder() {
  static const DataFolder folder;
  return folder.path;
}

void BM_Snapshot(benchmark::State& state) {
  const std::string& folder = data_folder();
  for (auto _ : state) {
    const snapshots::TakeResult r = snapshots::take_snapshot(folder, now());
    if (r.outcome != snapshots::Outcome::Done) state.SkipWithError(r.error.c_str());
    state.PauseTiming();
    fs::remove_all(snapshots::backups_folder(folder));
    state.ResumeTiming();
  }
}

void BM_PlainCopy(benchmark::State& state) {
  const std::string& folder = data_folder();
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
