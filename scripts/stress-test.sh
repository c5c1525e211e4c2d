#!/usr/bin/env bash
# Runs the staged suites (the tests that run the staged programs: every test named
# "...Staged..." and the demo's run) N times while the machine is kept busy by a
# CPU load of this script's own, and prints per test how many of the N runs passed.
# Exits non-zero when a test passed fewer than N times.
#
# Usage: scripts/stress-test.sh [-n RUNS] [-l BUSY_CORES] [-j PARALLEL] [-R REGEX] [-b BUILD_FOLDER]
#   -n RUNS          runs of each test (default 20)
#   -l BUSY_CORES    busy loops kept running meanwhile (default 8; 0: none)
#   -j PARALLEL      tests run side by side in each run (default 4)
#   -R REGEX         the tests to run, a CTest regular expression (default: the staged suites)
#   -b BUILD_FOLDER  the build folder, built before (default build; build-asan for the
#                    address sanitizer preset of scripts/sanitizer-test.sh)
# Each run's CTest output is kept in BUILD_FOLDER/stress/run-<k>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=20
busy=8
parallel=4
regex='Staged|^DunmorayDemoTests\.DemoRun\.'
build=build
while getopts "n:l:j:R:b:h" option; do
  case "$option" in
    n) runs="$OPTARG" ;;
    l) busy="$OPTARG" ;;
    j) parallel="$OPTARG" ;;
    R) regex="$OPTARG" ;;
    b) build="$OPTARG" ;;
    *) sed -n '2,14s/^# \{0,1\}//p' "$0"; exit 2 ;;
  esac
done
for number in "$runs" "$busy" "$parallel"; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "stress-test: \"$number\" is not a number" >&2; exit 2; }
done
[ "$runs" -ge 1 ] && [ "$parallel" -ge 1 ] || { echo "stress-test: at least one run, one at a time" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "stress-test: no tests in \"$build\" (build it first)" >&2; exit 2; }

# The load: busy loops, each its own process, ended by their ids whatever way the
# script ends, and the run of the tests under way, if any.
load=()
tests=""
stop_load() {
  for pid in $tests "${load[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $tests "${load[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  load=()
  tests=""
}
trap stop_load EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for ((i = 0; i < busy; ++i)); do
  bash -c 'while :; do :; done' &
  load+=("$!")
done

export QT_QPA_PLATFORM=offscreen
# A sanitizer preset's own folder (build-asan, build-tsan, ...) runs through that
# test preset, with its sanitizer options (leak checks off, suppressions) and its
# exclusions, as scripts/sanitizer-test.sh runs it.
where=(--test-dir "$build")
folder=$(basename "$build")
if [[ "$folder" == build-* ]] && [ "$(cd "$build" && pwd -P)" = "$(pwd -P)/$folder" ] &&
  ctest --list-presets 2>/dev/null | grep -q "\"${folder#build-}\""; then
  where=(--preset "${folder#build-}")
fi
names=$(ctest "${where[@]}" -N -R "$regex" | sed -n 's/^ *Test *#[0-9]*: \([^ ]*\).*/\1/p')
[ -n "$names" ] || { echo "stress-test: no test matches \"$regex\" in $build" >&2; exit 2; }
echo "stress-test: $(wc -l <<< "$names") tests of $build, $runs runs, $parallel side by side, $busy busy cores"
logs="$build/stress"
mkdir -p "$logs"
declare -A passed
while IFS= read -r name; do passed["$name"]=0; done <<< "$names"
for ((run = 1; run <= runs; ++run)); do
  log="$logs/run-$run.log"
  # In the background, so that a signal to the script ends it at once.
  ctest "${where[@]}" -R "$regex" --parallel "$parallel" --output-on-failure > "$log" 2>&1 &
  tests=$!
  wait "$tests" || true
  tests=""
  # "  3/10 Test  #5: Suite.Case.Name ....   Passed    1.23 sec"
  while IFS= read -r name; do
    if [ -n "${passed[$name]+set}" ]; then
      passed["$name"]=$((passed["$name"] + 1))
    fi
  done < <(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .*   Passed .*/\1/p' "$log")
  echo "stress-test: run $run of $runs done ($(grep -c '   Passed ' "$log" || true) passed), $log"
done

short=0
while IFS= read -r name; do
  k=${passed["$name"]}
  [ "$k" -eq "$runs" ] || short=$((short + 1))
  printf '%3d of %d  %s\n' "$k" "$runs" "$name"
done <<< "$names"
if [ "$short" -gt 0 ]; then
  echo "stress-test: $short tests passed fewer than $runs of $runs"
  exit 1
fi
echo "stress-test: every test passed $runs of $runs"
