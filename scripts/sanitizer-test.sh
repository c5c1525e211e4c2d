#!/usr/bin/env bash
# Builds everything under a sanitizer preset of CMakePresets.json (default "asan":
# address and undefined behaviour) in its own folder build-<preset>, and runs every
# test there. Usage: scripts/sanitizer-test.sh [asan|tsan|asan-clang|tsan-clang]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
bash scripts/setup.sh
cmake --preset "$preset" > "build-$preset-configure.log" 2>&1 || { cat "build-$preset-configure.log"; exit 1; }
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
