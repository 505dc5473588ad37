#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built start-up and navigation benchmarks and prints their figures and ratios.
# Builds nothing:  bench/startup/run.sh [BUILD_DIR] [START_RUNS] [NAVIGATIONS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
runs="${2:-30}"
navigations="${3:-1000}"
bin="$build/bin"
for program in orvel_startup_bench orvel_startup_probe bare_startup_probe orvel_navigation_bench; do
  [ -x "$bin/$program" ] || { echo "missing $bin/$program: build the benchmarks first" >&2; exit 1; }
done

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
sockets="$(mktemp -d)"
trap 'rm -rf "$sockets"' EXIT
# Never meet a running Orvel: each benchmark run has its own instance socket.
export ORVEL_INSTANCE_SOCKET="$sockets/orvel.socket"

"$bin/orvel_startup_bench" "$runs" "$bin/orvel_startup_probe" "$bin/bare_startup_probe"
echo
"$bin/orvel_navigation_bench" "$navigations" 2>/dev/null
