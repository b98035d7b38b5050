#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display
# it runs the program on a virtual one, saves a screenshot of its window and
# closes it again.
#
#   run.sh        the Linux program
#   run.sh --web  the browser program: builds the site and serves it on
#                 http://127.0.0.1:8000/, opening it in the default browser
#                 (Ctrl+C stops serving); without a display, saves a
#                 screenshot of the page in headless Chromium instead
set -euo pipefail
cd "$(dirname "$0")/.."

run_web() {
  scripts/install-deps.sh --web
  cmake --preset web
  cmake --build --preset web -j2
  # Debian's Python modules (Selenium) belong to Debian's python3.
  local server=(/usr/bin/python3 tools/site_server/site_server.py build/web/site)
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "${server[@]}" --open
  fi
  "${server[@]}" --screenshot build/web-screenshot.png
}

case "${1:-}" in
  '') ;;
  --web) run_web; exit ;;
  *) echo "usage: $0 [--web]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j2 --target triangle
program=build/default/app/triangle

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

source scripts/virtual-display.sh
start_virtual_display
"$program" &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name 'Периметр трикутника' | head -n1)
sleep 0.5  # let the first paint finish
screenshot=$PWD/build/screenshot.png
import -window root -crop 400x360+880+160 +repage "$screenshot"
echo "The window is on the virtual display $DISPLAY; its screenshot is $screenshot"
# Alt+F4 through the window manager, as a user closes it.
xdotool windowactivate --sync "$window" key alt+F4
wait "$program_pid"
