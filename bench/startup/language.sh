#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up to the painted login page under a German desktop against the same under the C locale,
# taking turns in one run: what loading the translations (Orvel's and Qt's) costs a start.
# Builds nothing:  bench/startup/language.sh [BUILD_DIR] [START_RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
runs="${2:-30}"
bin="$build/bin"
for program in orvel_startup_bench orvel_startup_probe; do
  [ -x "$bin/$program" ] || { echo "missing $bin/$program: build the benchmarks first" >&2; exit 1; }
done

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ORVEL_INSTANCE_SOCKET="$work/orvel.socket"
unset LC_ALL LC_MESSAGES LANGUAGE
# The benchmark starts a program without arguments: one small wrapper a locale, the same shell
# start on both sides.
for side in de_DE.UTF-8 C.UTF-8; do
  printf '#!/bin/sh\nLANG=%s exec "%s"\n' "$side" "$bin/orvel_startup_probe" > "$work/orvel-$side"
  chmod +x "$work/orvel-$side"
done
echo "LANG=de_DE.UTF-8 (first) against LANG=C.UTF-8 (second):"
"$bin/orvel_startup_bench" "$runs" "$work/orvel-de_DE.UTF-8" "$work/orvel-C.UTF-8"
