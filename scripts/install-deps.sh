#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need,
# when any is missing.
#
#   install-deps.sh            the Linux program, its build and its tests
#   install-deps.sh --program  only building and running the Linux program,
#                              on a virtual display where there is none
#   install-deps.sh --web      the browser program, its build and its tests
#                              in Chromium, Firefox and WebKitGTK, with the
#                              pinned npm tools of tools/node (axe-core for
#                              the tests, Lighthouse for the benchmark)
set -euo pipefail

program_packages=(
  # Build, without the developer's tests, benchmarks and fuzzers
  g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb1-dev libwayland-dev python3
  # Running the program: fonts with Cyrillic glyphs and Qt's Wayland platform
  fonts-dejavu-core qt6-wayland
  # Machines without a screen: a virtual display, a window manager, and the
  # tools that find the window and take its screenshot
  xvfb xauth openbox x11-utils imagemagick xdotool
)

linux_packages=(
  "${program_packages[@]}"
  # The developer's build: unit tests, benchmarks and fuzzers
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # The Debian package: dpkg-shlibdeps and the tools it calls, the validators
  # of its desktop entry and AppStream metadata
  dpkg-dev file desktop-file-utils appstream
  # Wayland sessions: a headless compositor, with and without XWayland
  weston xwayland
  # End-to-end tests: the screen reader's view, and xrdb to scale the
  # desktop
  dbus-x11 at-spi2-core python3-pyatspi x11-xserver-utils
  # ... and what the screen reader Orca says, speaking through
  # speech-dispatcher's dummy module; Orca finds other Orcas with pgrep
  orca speech-dispatcher procps
)

web_packages=(
  # Build: the compiler to WebAssembly, and the host compiler for the form
  # compiler that runs at build time; the site's Brotli copies
  emscripten g++ cmake ninja-build brotli
  # Serving the site and its end-to-end tests: headless Chromium driven over
  # WebDriver, with fonts that have Cyrillic glyphs
  python3 chromium chromium-driver python3-selenium fonts-dejavu-core
  # The main paths in Firefox, over WebDriver BiDi (a WebSocket client)
  firefox-esr python3-websocket
  # ... and in WebKitGTK's MiniBrowser under its WebDriver, on a virtual
  # display with a window manager and a session bus of its own
  webkit2gtk-driver xvfb openbox x11-utils dbus-daemon
  # What a screen reader says: Orca, with speech-dispatcher (pinned to its
  # dummy module by the tests), on the accessibility bus, and the keys typed
  # on the virtual display
  orca speech-dispatcher at-spi2-core xdotool
  # The pinned npm tools (a Node.js of its own may carry npm; else Debian's)
  nodejs
)

case "${1:-}" in
  '') packages=("${linux_packages[@]}") ;;
  --program) packages=("${program_packages[@]}") ;;
  --web) packages=("${web_packages[@]}") ;;
  *) echo "usage: $0 [--program | --web]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ "${1:-}" = --web ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The npm tools go into tools/node/node_modules, exactly as the lock file
# pins them; again only when the lock changed since they were installed.
if [ "${1:-}" = --web ]; then
  node_tools="$(dirname "$0")/../tools/node"
  if ! cmp -s "$node_tools/package-lock.json" "$node_tools/node_modules/installed-lock.json" 2>/dev/null; then
    npm ci --prefix "$node_tools" --no-audit --no-fund
    cp "$node_tools/package-lock.json" "$node_tools/node_modules/installed-lock.json"
  fi
fi
