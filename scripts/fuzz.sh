#!/usr/bin/env bash
# Builds the fuzz preset (clang; every target instrumented for libFuzzer and the
# address sanitizer, folder build-fuzz) and runs every libFuzzer harness for SECONDS
# (default 60), three at once, each starting from its seeds in fuzz/corpus/<name>.
# What a run finds stays in build-fuzz/corpus/<harness>/ for the next run (the seeds
# are only read); crashing inputs are kept in build-fuzz/crashes/<harness>/ and the
# output of each run in build-fuzz/logs/<harness>.log. Prints one line per harness:
# the inputs run, the coverage reached (libFuzzer's count of covered edges and
# features) and the crashes this run kept; fails when a harness crashed.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
at_once=3
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac

bash scripts/setup.sh
cmake --preset fuzz > build-fuzz-configure.log 2>&1 || { cat build-fuzz-configure.log; exit 1; }
cmake --build --preset fuzz --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

build=build-fuzz
list="$build/fuzz-harnesses.txt"
mkdir -p "$build/logs" "$build/crashes" "$build/corpus"
# Crashes of earlier runs stay where they are; the lines count this run's only.
started="$build/crashes/.started"
touch "$started"
export QT_QPA_PLATFORM=offscreen
# Sanitizer faults end the run (libFuzzer keeps the input); a leak is a fault too.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1}"

# run_harness NAME SEEDS [VAR=value...]
run_harness() {
  local name="$1" seeds="$2"
  shift 2
  local crashes="$build/crashes/$name"
  mkdir -p "$crashes" "$build/corpus/$name"
  # An input that takes 25 s is a hang; the memory limit catches sizes believed
  # from the input before they were checked.
  env "$@" "$build/fuzz/${name}_libfuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$crashes/" "$build/corpus/$name" "$seeds" \
      > "$build/logs/$name.log" 2>&1 || true
}

while read -r name seeds environment; do
  [ -n "$name" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n || true; done
  # shellcheck disable=SC2086  # the environment is a list of VAR=value words
  run_harness "$name" "$seeds" $environment &
done < "$list"
wait

status=0
while read -r name _; do
  [ -n "$name" ] || continue
  log="$build/logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  crashes=$(find "$build/crashes/$name" -type f -newer "$started" \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-20s runs %10s   %-22s crashes %s\n' "$name" "${runs:-?}" "${coverage:-cov: ? ft: ?}" "$crashes"
  if [ "$crashes" -ne 0 ] || [ -z "$runs" ]; then status=1; fi
done < "$list"
exit "$status"
