#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the painted login page under a German desktop against the same under the C locale,
# taking turns in one run: what loading the translations (Orvel's and Qt's) costs a start. On the
# screen (Xvfb, when installed) and with the in-process probe.
# Builds nothing:  bench/startup/language.sh [BUILD_DIR] [START_RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
runs="${2:-30}"
bin="$build/bin"
for program in orvel orvel_startup_bench orvel_startup_probe orvel_screen_startup_bench; do
  [ -x "$bin/$program" ] || { echo "missing $bin/$program: build the benchmarks first" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ORVEL_INSTANCE_SOCKET="$work/orvel.socket"
unset LC_ALL LC_MESSAGES LANGUAGE
# The benchmarks start a program by its path: a small wrapper sets the locale, the same shell
# start on both sides, and execs it (the process stays the one started).
wrap() { # wrap NAME LANG PROGRAM
  printf '#!/bin/sh\nLANG=%s exec "%s" "$@"\n' "$2" "$3" > "$work/$1"
  chmod +x "$work/$1"
}
wrap orvel-de de_DE.UTF-8 "$bin/orvel"
wrap orvel-c C.UTF-8 "$bin/orvel"
wrap probe-de de_DE.UTF-8 "$bin/orvel_startup_probe"
wrap probe-c C.UTF-8 "$bin/orvel_startup_probe"

if command -v Xvfb >/dev/null 2>&1; then
  exec 3< <(exec Xvfb -displayfd 1 -br -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb=$!
  read -r display <&3
  (
    export DISPLAY=":$display" QT_QPA_PLATFORM=xcb HOME="$work/home"
    mkdir -p "$HOME"
    echo "on the screen, LANG=C.UTF-8 (baseline) and LANG=de_DE.UTF-8:"
    "$bin/orvel_screen_startup_bench" "$runs" "C=$work/orvel-c" "de=$work/orvel-de"
  )
  kill "$xvfb" 2>/dev/null || true
else
  echo "Xvfb is not installed: no figure for the screen" >&2
fi
echo
echo "in-process probe, LANG=de_DE.UTF-8 (first) against LANG=C.UTF-8 (second):"
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$bin/orvel_startup_bench" "$runs" "$work/probe-de" "$work/probe-c"
