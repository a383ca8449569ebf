// A time report over a ledger file of 1,000,000 entries against reading the file's bytes.
//
// The ledger file is written by the clock, as the program writes it: each stretch of work once
// as it opens and once as it closes, so that 1,000,000 entries are 500,000 stretches, over 1,000
// actions in 50 projects and years of days. The report is what the Reports page and the report
// command do when they start: the file read and replayed (ZorvoLedgerMgr::load), then every
// stretch added up by project over a range that holds them all. The baseline reads the file's
// bytes into memory and does nothing with them. The load and the report are measured on their
// own as well, to tell where the time goes.
//
// Measured on the 2-core build machine, busy with other builds: raw read 41-46 ms of CPU, load
// and report 102-111 ms (1.97-2.94x in wall time over five runs: met), of which the report is
// 2.4-4.2 ms: the load is nearly all of it. Of the load, replaying the entries (finding each
// stretch by binary search over those read so far, Replay::apply) was about a quarter of the
// samples, checking them (decode) a tenth, the rest the reading of the bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "common/misc/CxFile.h"
#include "common/misc/WinUtil.h"
#include "stores/TimeReport.h"
#include "stores/ZorvoActionMgr.h"
#include "stores/ZorvoCtxMgr.h"
#include "stores/ZorvoLedgerMgr.h"
#include "stores/ZorvoProjectMgr.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStretches = 500000;  // two entries each
constexpr int kActions = 1000;
constexpr int kProjects = 50;
constexpr int kContexts = 12;
constexpr int32_t kOffset = 3600;

// The records and the ledger file of this run, made once, the folder removed at exit.
struct Data {
  Data() {
    folder =
        (fs::temp_directory_path() / ("zorvo-report-bench-" + platform::unique_suffix())).string() +
        "/";
    fs::create_directories(folder);
    for (int i = 0; i < kProjects; ++i) {
      auto p = projects.create();
      p->name = "Project " + std::to_string(i);
      projects.add_copy(p.get());
    }
    for (int i = 0; i < kContexts; ++i) {
      auto c = contexts.create();
      c->name = "@Context " + std::to_string(i);
      contexts.add_copy(c.get());
    }
    for (int i = 0; i < kActions; ++i) {
      auto a = actions.create();
      a->name = "Action " + std::to_string(i);
      a->project_id = i % (kProjects + 1);  // some of no project
      a->context_id = i % (kContexts + 1);
      actions.add_copy(a.get());
    }
    // The clock counting one second of each stretch, the stretches half an hour apart: each
    // opens with its second and closes when the next one begins.
    CxFile::skip_disk_sync_for_testing(true);
    ZorvoLedgerMgr ledger;
    ledger.set_folder(folder);
    const int64_t start = 1577836800;  // 2020-01-01
    const std::vector<const Action*> all(actions.records().begin(), actions.records().end());
    for (int i = 0; i < kStretches; ++i)
      ledger.count_second(all[static_cast<std::size_t>(i * 7 % kActions)],
                          {start + int64_t{i} * 1800, kOffset});
    ledger.close_open();
    CxFile::skip_disk_sync_for_testing(false);
    file = ledger.default_path();
    range = {day_of_local_seconds(start + kOffset),
             day_of_local_seconds(start + int64_t{kStretches} * 1800 + kOffset)};
  }
  ~Data() { fs::remove_all(folder); }

  std::string folder;
  std::string file;
  ZorvoActionMgr actions;
  ZorvoProjectMgr projects;
  ZorvoCtxMgr contexts;
  DayRange range;
};

Data& data() {
  static Data d;
  return d;
}

void BM_RawRead(benchmark::State& state) {
  const std::string& file = data().file;
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::string bytes(fs::file_size(file), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    benchmark::DoNotOptimize(bytes.data());
  }
}

// The ledger file read as the program reads it at start.
void load(ZorvoLedgerMgr& ledger) {
  ledger.set_folder(data().folder);
  ledger.load();
}

// Every stretch of the ledger added up by project.
int64_t report_by_project(const ZorvoLedgerMgr& ledger) {
  const Data& d = data();
  return build_report({ledger.stretches(), d.actions, d.projects, d.contexts}, d.range,
                      Grouping::Project)
      .total_seconds;
}

void BM_LoadAndReportByProject(benchmark::State& state) {
  for (auto _ : state) {
    ZorvoLedgerMgr ledger;
    load(ledger);
    benchmark::DoNotOptimize(report_by_project(ledger));
  }
}

void BM_LoadOnly(benchmark::State& state) {
  for (auto _ : state) {
    ZorvoLedgerMgr ledger;
    load(ledger);
    benchmark::DoNotOptimize(ledger.stretches().data());
  }
}

void BM_ReportByProjectOnly(benchmark::State& state) {
  ZorvoLedgerMgr ledger;
  load(ledger);
  for (auto _ : state) benchmark::DoNotOptimize(report_by_project(ledger));
  state.counters["stretches"] = static_cast<double>(ledger.stretches().size());
}

struct Registration {
  Registration() { compare_to_baseline("BM_LoadAndReportByProject", "BM_RawRead", 3.0); }
} registration;

}  // namespace

BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndReportByProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportByProjectOnly)->Unit(benchmark::kMillisecond);
