#!/usr/bin/env bash
# Sets up, builds a release and starts the game: in a window when there is a display,
# otherwise headless, printing a summary and writing build/release/screenshot.png.
#   tools/play.sh [game options...]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release plimoleap
game=build/release/plimoleap
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "play: no display found, running headless"
exec "$game" --headless --frames 600 --screenshot build/release/screenshot.png "$@"
