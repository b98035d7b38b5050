# Sourced: starts Xvfb with a window manager on a free display, exports
# DISPLAY, and stops both when the calling script exits.
start_virtual_display() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PID=$!
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  openbox >/dev/null 2>&1 &
  WINDOW_MANAGER_PID=$!
  trap 'kill $WINDOW_MANAGER_PID $VIRTUAL_DISPLAY_PID 2>/dev/null || true' EXIT
  # The window manager is ready once it has claimed the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
}
