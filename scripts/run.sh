#!/usr/bin/env bash
# Installs what is missing to build and run the program (none of the tests'
# tools), builds it, and starts it on the X11 or Wayland display of the
# session. Without one it runs the program on a virtual display, saves a
# screenshot of its window and closes it again.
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

scripts/install-deps.sh --program
cmake --preset program
cmake --build --preset program -j2 --target triangle
program=build/program/app/triangle

# A Wayland session's socket, as Wayland clients find it.
wayland_socket() {
  case ${WAYLAND_DISPLAY:-} in
    '') return 1 ;;
    /*) echo "$WAYLAND_DISPLAY" ;;
    *) echo "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$WAYLAND_DISPLAY" ;;
  esac
}

if socket=$(wayland_socket) && [ -S "$socket" ]; then
  exec "$program"
fi
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$program"
fi

source scripts/virtual-display.sh
start_virtual_display
"$program" &
program_pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$program_pid" --name 'Периметр трикутника' | head -n1)
# The window's place and size on the screen, as the X server has them.
geometry=$(xwininfo -id "$window")
field() { sed -n "s/^ *$1: *//p" <<<"$geometry"; }
crop="$(field Width)x$(field Height)+$(field 'Absolute upper-left X')+$(field 'Absolute upper-left Y')"
# Its first paint is done once two captures of it agree and show more than
# the one colour of a window not yet drawn.
screenshot=$PWD/build/screenshot.png
previous=
for _ in $(seq 100); do
  import -window root -crop "$crop" +repage "$screenshot"
  current=$(md5sum <"$screenshot")
  if [ "$current" = "$previous" ] && [ "$(identify -format %k "$screenshot")" -gt 1 ]; then
    break
  fi
  previous=$current
  sleep 0.1
done
echo "The window is on the virtual display $DISPLAY; its screenshot is $screenshot"
# Alt+F4 through the window manager, as a user closes it.
xdotool windowactivate --sync "$window" key alt+F4
wait "$program_pid"
