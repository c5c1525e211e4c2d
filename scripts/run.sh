#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the player from its staged
# program folder. Without a display the player runs on Qt's offscreen platform.
# It opens the bundled demo solution and plays it (give --solution FILE for another).
# --screenshot FILE saves a picture of the main window once it is shown and, after
# the solution has played a few seconds, of each screen window beside it (FILE with
# the screen's number before the extension: player.png, player1.png, ...), then exits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
solution=("--solution" "$PWD/build/stage/player/Demo/Demo.slw")
for arg in "$@"; do
  if [ "$arg" = "--solution" ]; then solution=(); fi
done
exec build/stage/player/Startup "${solution[@]}" "$@"
