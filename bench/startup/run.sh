#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built start-up and navigation benchmarks and prints their figures and ratios: first the
# start-up as the screen shows it (a private Xvfb, the window's pixels polled from its map), then
# the in-process probe as a detail, the cost of opening the Word engine's module, the first
# print's and first encoding guess's cost of loading their libraries, navigation.
# Builds nothing:  bench/startup/run.sh [BUILD_DIR] [START_RUNS] [NAVIGATIONS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
runs="${2:-30}"
navigations="${3:-1000}"
bin="$build/bin"
for program in orvel orvel_screen_startup_bench orvel_startup_bench orvel_startup_probe bare_startup_probe orvel_engine_load_bench orvel_first_use_bench orvel_navigation_bench; do
  [ -x "$bin/$program" ] || { echo "missing $bin/$program: build the benchmarks first" >&2; exit 1; }
done

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
sockets="$(mktemp -d)"
trap 'rm -rf "$sockets"' EXIT
# Never meet a running Orvel: each benchmark run has its own instance socket.
export ORVEL_INSTANCE_SOCKET="$sockets/orvel.socket"

# The screen: Xvfb with a black root and no window manager, as bare as a desktop gets.
if command -v Xvfb >/dev/null 2>&1; then
  exec 3< <(exec Xvfb -displayfd 1 -br -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb=$!
  read -r display <&3
  (
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb HOME="$sockets/home"
    mkdir -p "$HOME"
    "$bin/orvel_screen_startup_bench" "$runs" "bare=$bin/bare_startup_probe,--stay" "orvel=$bin/orvel"
  )
  kill "$xvfb" 2>/dev/null || true
else
  echo "Xvfb is not installed: no figure for the screen" >&2
fi
echo
echo "in-process probe (the paint event, not the screen):"
"$bin/orvel_startup_bench" "$runs" "$bin/orvel_startup_probe" "$bin/bare_startup_probe"
echo
"$bin/orvel_engine_load_bench" "$runs" "$build/lib/orvel/liborvel-docx.so"
echo
"$bin/orvel_first_use_bench" "$runs"
echo
"$bin/orvel_navigation_bench" "$navigations" 2>/dev/null
