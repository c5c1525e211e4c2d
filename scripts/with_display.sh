#!/usr/bin/env bash
# Runs a program with an X display, on Qt's xcb platform: the caller's display when
# DISPLAY is set, else a private Xvfb started for this run and stopped after it. The
# tests that read what a window shows on a screen (add_unit_test DISPLAY: the Flash
# player's web view among them) run through this.
set -uo pipefail
if [ -n "${DISPLAY:-}" ]; then
  QT_QPA_PLATFORM=xcb exec "$@"
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "with_display.sh: Xvfb is missing (Debian package xvfb, see scripts/setup.sh)" >&2
  exit 1
fi
dir=$(mktemp -d)
# Xvfb picks a free display number itself and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$dir/log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$dir/display" ] || { echo "with_display.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$dir/display")" QT_QPA_PLATFORM=xcb "$@"
