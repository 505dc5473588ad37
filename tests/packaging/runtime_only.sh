#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a distribution does to build the program alone: configure with the tests and the benchmarks
# off. Neither GoogleTest, Google Benchmark nor Qt Test may be looked for then (each is made
# impossible to find, and the configure trace may not ask for it), and nothing that would be
# built links Qt Test. libxml2, which only the tests' judge of the Word engine uses, is made
# impossible to find as well. Only configures: nothing is built.
#   runtime_only.sh <source tree> <scratch folder>
set -euo pipefail
tree=${1:?source tree}
work=${2:?scratch folder}
source "$(dirname "$0")/layout.sh"

rm -rf "$work"
mkdir -p "$work"
cmake -S "$tree" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF -DORVEL_BUILD_BENCH=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON -DCMAKE_DISABLE_FIND_PACKAGE_LibXml2=ON \
    --trace-expand --trace-redirect="$work/trace.log" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configuring without the tests and benchmarks failed"; }
asked=$(grep -E 'find_(package|dependency)\((GTest|GoogleTest|benchmark|Qt6Test|Qt6QuickTest)[ )]|find_(package|dependency)\(Qt6 .*COMPONENTS.* Test[ )]' "$work/trace.log" || true)
[ -z "$asked" ] || fail "a test tool was looked for: $asked"
! grep -q 'Qt6Test\|libgtest\|libbenchmark' "$work/build/build.ninja" || fail "something to be built links a test tool"
! grep -q 'libxml2' "$work/build/build.ninja" || fail "something to be built links libxml2"
grep -q 'bin/orvel:' "$work/build/build.ninja" || fail "the program is not among what would be built"
echo "runtime-only configure passed"
