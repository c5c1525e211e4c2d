#!/usr/bin/env bash
# Builds everything under a sanitizer preset of CMakePresets.json (default "asan":
# address and undefined behaviour) in its own folder build-<preset>, and runs every
# test there. Given test programs after the preset, builds only those and runs only
# their tests (CI runs the threaded suites so under "tsan").
# Usage: scripts/sanitizer-test.sh [asan|tsan|asan-clang|tsan-clang] [TEST_PROGRAM...]
# The build runs CMAKE_BUILD_PARALLEL_LEVEL jobs (all processors when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
shift || true
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
bash scripts/setup.sh
cmake --preset "$preset" > "build-$preset-configure.log" 2>&1 || { cat "build-$preset-configure.log"; exit 1; }
if [ $# -eq 0 ]; then
  cmake --build --preset "$preset" --parallel "$jobs"
  ctest --preset "$preset" --parallel "$(nproc)"
else
  cmake --build --preset "$preset" --parallel "$jobs" --target "$@"
  # The tests of a program are named "<program>.<suite>.<test>".
  programs=$(IFS='|'; echo "$*")
  ctest --preset "$preset" --parallel "$(nproc)" --tests-regex "^($programs)\\."
fi
