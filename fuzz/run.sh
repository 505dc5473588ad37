#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Word engine fuzzers (clang, libFuzzer, ASan + UBSan) and runs each for a share of
# SECONDS (default 60). Exits non-zero on any crash, leak, timeout or sanitizer report.
# Usage: bash fuzz/run.sh [SECONDS] [JOBS]
set -euo pipefail

seconds=${1:-60}
jobs=${2:-1}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
build=${ORVEL_FUZZ_BUILD:-$root/build-fuzz}
corpus_share=${ORVEL_CORPUS_DIR:-$root/../shared/corpus}/docx

cxx=${CXX_FUZZ:-clang++-14}
command -v "$cxx" >/dev/null || cxx=clang++
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
ninja -C "$build" >/dev/null

docx_seeds=$build/seeds/docx
part_seeds=$build/seeds/part
mkdir -p "$docx_seeds" "$part_seeds" "$build/corpus/docx" "$build/corpus/part" "$build/corpus/formatted" "$build/corpus/xml" "$build/artifacts"
python3 "$here/make_seeds.py" "$docx_seeds" "$part_seeds"
if [ -d "$corpus_share" ]; then
  # Real documents as seeds: the small ones whole, and their main parts for the part fuzzer.
  find "$corpus_share" -maxdepth 1 -name '*.docx' -size -64k -print0 |
    while IFS= read -r -d '' f; do
      name=$(basename "$f")
      cp -n "$f" "$docx_seeds/$name" 2>/dev/null || true
      if unzip -p "$f" word/document.xml > "$part_seeds/$name.xml" 2>/dev/null &&
         [ -s "$part_seeds/$name.xml" ]; then :; else rm -f "$part_seeds/$name.xml"; fi
    done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
share=$(( seconds / 4 > 0 ? seconds / 4 : 1 ))
status=0
# The formatted fuzzer starts from the main parts too (with no styles part before them).
ln -sfn "$part_seeds" "$build/seeds/formatted"
# So does the tokenizer's comparison with libxml2.
ln -sfn "$part_seeds" "$build/seeds/xml"
for target in docx part formatted xml; do
  echo "== ${target}_fuzzer for ${share}s"
  # A 64 KiB input inflates to at most some 64 MB: seconds under ASan, far from the time limit
  # even on a slow, busy machine.
  args=(-max_total_time="$share" -timeout=30 -rss_limit_mb=2048 -max_len=65536
        -dict="$here/xml.dict" -artifact_prefix="$build/artifacts/${target}-" -print_final_stats=1)
  if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs"); fi
  if ! "$build/${target}_fuzzer" "${args[@]}" "$build/corpus/$target" "$build/seeds/$target"; then
    echo "!! ${target}_fuzzer found a problem; see $build/artifacts" >&2
    status=1
  fi
done
exit $status
