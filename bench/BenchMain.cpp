/*
 * Drives every benchmark program. Other files register comparisons, figures, end-of-run steps and
 * child modes into function-local static lists while statics are initialised, and main reads those
 * lists. A flag that matches a child mode sends the process to that mode's run, and no benchmark
 * runs. Otherwise the benchmarks run through a reporter that keeps each one's time per iteration.
 * Then each comparison prints its ratio against its target, the figures print, stdout is flushed,
 * and the end-of-run steps run before Shutdown.
 */
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

struct Comparison {
  std::string name, baseline;
  double target;
};

// The list is a function-local static, so a registration made from another file's static
// initialiser finds it built, whatever order the files are initialised in.
std::vector<Comparison>& comparisons() {
  static std::vector<Comparison> c;
  return c;
}

struct ChildMode {
  const char* flag;
  int (*run)(int, char**);
};

std::vector<ChildMode>& child_modes() {
  static std::vector<ChildMode> m;
  return m;
}

std::vector<std::function<void()>>& end_of_run() {
  static std::vector<std::function<void()>> d;
  return d;
}

std::vector<std::function<std::string()>>& figures() {
  static std::vector<std::function<std::string()>> f;
  return f;
}

// Keeps the time per iteration of every benchmark as it is reported, in seconds, so that two
// benchmarks reported in different units compare alike.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // Only iteration runs with at least one iteration count, and a later run under the same function
  // name overwrites an earlier one. The accumulated time is in seconds whatever unit is shown: 30
  // iterations totalling 0.6 s keep 0.02.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times[r.run_name.function_name] =
            r.real_accumulated_time / static_cast<double>(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

void compare_to_baseline(const std::string& name, const std::string& baseline, double target) {
  comparisons().push_back({name, baseline, target});
}

void report_figure(std::function<std::string()> figure) {
  figures().push_back(std::move(figure));
}

void at_end_of_run(std::function<void()> done) {
  end_of_run().push_back(std::move(done));
}

void register_child_mode(const char* flag, int (*run)(int argc, char** argv)) {
  child_modes().push_back({flag, run});
}

int main(int argc, char** argv) {
  // Child modes are checked before benchmark::Initialize, so the child's run gets argv unchanged.
  // The flag may stand anywhere on the command line, and the first registered mode that matches
  // wins.
  for (const ChildMode& m : child_modes())
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]) == m.flag) return m.run(argc, argv);
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const Comparison& c : comparisons()) {
    auto a = reporter.times.find(c.name), b = reporter.times.find(c.baseline);
    // A comparison is left out when either benchmark has no recorded time or the baseline's time
    // is zero, which keeps the division below defined.
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
    double ratio = a->second / b->second;
    // A small target (an edit against a refill) needs more digits to tell met from missed.
    const int digits = c.target < 0.1 ? 4 : 2;
    std::printf("%-28s / %-28s = %5.*fx  (target within %.*fx: %s)\n", c.name.c_str(),
                c.baseline.c_str(), digits, ratio, digits, c.target,
                ratio <= c.target ? "met" : "MISSED");
  }
  for (const auto& figure : figures()) std::printf("%s\n", figure().c_str());
  std::fflush(stdout);
  // The steps run in the order they were registered, after the report is flushed.
  for (const auto& done : end_of_run()) done();
  benchmark::Shutdown();
  return 0;
}
