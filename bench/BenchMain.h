#pragma once

#include <functional>
#include <memory>
#include <string>

// Names a benchmark's baseline: after the run, the ratio of the two is printed with `target`
// (the largest ratio we accept) beside it.
void compare_to_baseline(const std::string& name, const std::string& baseline, double target);

// A figure worked out and printed after the run (memory per record and the like).
void report_figure(std::function<std::string()> figure);

// Runs `done` after the run and its report, before main returns: a fixture that holds the whole
// program ends it there, while the main thread's own objects (a file's spare buffer) still live.
// At exit they are gone before the static objects, and a program ended then would save through
// freed memory.
void at_end_of_run(std::function<void()> done);

// A benchmark that measures fresh processes runs this program again as its child, with `flag`
// on the command line; the child then runs `run` instead of the benchmarks.
void register_child_mode(const char* flag, int (*run)(int argc, char** argv));

// The one fixture of a benchmark program: made at its first use (after the application object),
// ended by at_end_of_run.
template <class Fixture>
Fixture& run_fixture() {
  static std::unique_ptr<Fixture> f;
  if (!f) {
    f = std::make_unique<Fixture>();
    at_end_of_run([] { f.reset(); });
  }
  return *f;
}
