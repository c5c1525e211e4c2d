#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the player from its staged
# program folder. Without a display the player runs on Qt's offscreen platform, and
# says so once on the terminal (with the solution it plays and how to stop it).
# It opens the bundled demo solution and plays it (give --solution FILE for another).
# --screenshot FILE saves a picture of the main window once it is shown and, after
# the solution has played a few seconds, of each screen window beside it (FILE with
# the screen's number before the extension: player.png, player1.png, ...), then exits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
solution=("--solution" "$PWD/build/stage/player/Demo/Demo.slw")
playing="$PWD/build/stage/player/Demo/Demo.slw"
screenshot=""
previous=""
for arg in "$@"; do
  if [ "$arg" = "--solution" ]; then solution=(); fi
  if [ "$previous" = "--solution" ]; then playing="$arg"; fi
  if [ "$arg" = "--screenshot" ]; then screenshot=yes; fi
  previous="$arg"
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  # Nothing shows on the terminal otherwise: say once what is going on.
  if [ -n "$screenshot" ]; then
    echo "No display: the player plays $playing on Qt's offscreen platform and closes after its pictures." >&2
  else
    echo "No display: the player plays $playing on Qt's offscreen platform, where nothing is shown." >&2
    echo "Press Ctrl+C to stop it, or run with --screenshot FILE for pictures of its windows." >&2
  fi
fi
exec build/stage/player/Startup "${solution[@]}" "$@"
