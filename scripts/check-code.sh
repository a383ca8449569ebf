#!/usr/bin/env bash
# Checks the code as CI does, over a build folder that holds compile_commands.json:
#   ./scripts/check-code.sh [build-folder]
# every source file formatted as .clang-format says, and clang-tidy clean with .clang-tidy.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cd "$root"

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json"; exit 1; }
# The program's code, not the tests' or the benchmarks': what ships.
mapfile -t checked < <(git ls-files 'app/*.cpp' 'common/*.cpp' 'stores/*.cpp' 'exchange/*.cpp' \
                                     'ical/*.cpp' 'sync/*.cpp' 'ui/*.cpp' 'watcher/*.cpp' |
                         grep -v '_win\.cpp$')
echo "clang-tidy: ${#checked[@]} files"
# The build's compiler is g++: options clang does not know are not findings. Any finding makes
# clang-tidy fail on its file, and run-clang-tidy then fails.
# The build's precompiled headers are g++'s, which clang cannot read: each file is checked with
# the headers it includes itself.
log=$(mktemp)
db=$(mktemp -d)
trap 'rm -rf "$log" "$db"' EXIT
sed -E 's# -Winvalid-pch##g; s# -include [^ ]*/cmake_pch\.hxx##g' "$build/compile_commands.json" \
  >"$db/compile_commands.json"
status=0
run-clang-tidy -quiet -p "$db" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "${checked[@]/#/$root/}" >"$log" 2>&1 || status=$?
grep -E -A4 '(warning|error): ' "$log" || true
[ "$status" -eq 0 ] && echo "clang-tidy: clean"
exit "$status"
