#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the player from its staged
# program folder. Without a display the player runs on Qt's offscreen platform.
# --screenshot FILE saves a picture of the main window once it is shown, then exits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
fi
exec build/stage/player/Startup "$@"
