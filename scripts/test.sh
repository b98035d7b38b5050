#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal
# build, the build under AddressSanitizer and UndefinedBehaviorSanitizer, a
# bounded run of the fuzzers, the browser program in headless Chromium, and
# the Windows build under Wine.
#
#   test.sh          every stage
#   test.sh --quick  the loop for a change: the normal build, its unit tests
#                    and its Linux end-to-end tests, without the Debian
#                    package's tests and the screen reader's (the test
#                    preset "quick", docs/testing.md)
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage says when it begins, counted from the start of this script.
stage() { echo "==> $1 (at ${SECONDS} s)"; }

case "${1:-}" in
  '') quick=false ;;
  --quick) quick=true ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

stage "Linux packages"
scripts/install-deps.sh

if $quick; then
  stage "default build and its quick tests"
  cmake --preset default
  cmake --build --preset default -j2
  ctest --preset quick -j2
  stage "done"
  exit
fi

for preset in default sanitize; do
  stage "$preset build and tests"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j2
  ctest --preset "$preset" -j2
done

stage "fuzzers"
cmake --preset fuzz
cmake --build --preset fuzz -j2
fuzz_seconds=${FUZZ_SECONDS:-60}
# Each fuzzer's findings go to build/fuzz/findings/NAME: the inputs that
# failed, the new inputs it found (libFuzzer adds them to the first
# directory, which goes before the committed seeds) and its whole report,
# which is shown whole when it fails and by its final figures otherwise.
run_fuzzer() {
  local fuzzer=$1 seeds=$2 findings status=0
  findings=build/fuzz/findings/$(basename "$fuzzer")
  rm -rf "$findings"
  mkdir -p "$findings/new-inputs"
  echo "Fuzzing $(basename "$fuzzer") for ${fuzz_seconds}s; its findings go to $findings"
  "$fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
    "$findings/new-inputs" "$seeds" >"$findings/report.txt" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$findings/report.txt"
    return "$status"
  fi
  tail -n 12 "$findings/report.txt"
}
run_fuzzer build/fuzz/components/streaming/fuzz/fuzz_stream components/streaming/fuzz/corpus
run_fuzzer build/fuzz/convert/fuzz/fuzz_strtoint convert/fuzz/corpus

# The browser program, built to WebAssembly with emscripten: its end-to-end
# tests serve the site and drive it in headless Chromium.
stage "web packages"
scripts/install-deps.sh --web
stage "web build and tests"
cmake --preset web
cmake --build --preset web -j2
ctest --preset web -j2

# The 32-bit Windows program, cross-built with MinGW-w64: its unit tests and
# its end-to-end tests run under Wine (under qemu-i386 where the kernel runs
# no 32-bit code).
stage "Windows packages and emulation"
scripts/install-windows-deps.sh
stage "Windows build and tests under Wine"
cmake --preset windows
cmake --build --preset windows -j2
ctest --preset windows -j2

# The 64-bit Windows program: the same unit and end-to-end tests under
# wine64, which runs it natively on every x86-64 kernel.
stage "64-bit Windows build and tests under Wine"
cmake --preset windows64
cmake --build --preset windows64 -j2
ctest --preset windows64 -j2
stage "done"
