#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks of the Word text engine, side by side in one run:
#  1. orvel-docx2txt (readable, --joined, OUT with its fsync against a redirect) against docx2txt,
#     python3-docx, pandoc, mammoth (when npm can install it) and `unzip -p FILE word/document.xml`
#     as the inflate floor, on large generated documents;
#  2. peak memory on 1x, 2x and 4x the prose document in each form and to each output, and on
#     parts that inflate to hundreds of megabytes of markup and of whitespace;
#  3. time per MB by shape of the part (prose, nesting, attributes, declarations at the limits);
#  4. batch mode over the shared corpus against a shell loop of single runs;
#  5. CleanUnicode throughput against memcpy (Google Benchmark);
#  6. the readable text against a baseline build (ORVEL_BASELINE_REF, default main, built from
#     git archive into BUILD_DIR/bench-docx/baseline) and --json against the readable text, on
#     the prose and formatted documents and the corpus;
#  7. the readable text against the floors under it (`unzip -p` of the main part, libzip's own
#     inflate of it), against the engine that read the main part through libxml2 (ORVEL_LIBXML2_REF,
#     built like the baseline) and against docx2txt, interleaved, on prose, formatted, 4x prose,
#     the corpus document with the largest main part and the corpus's largest file (floor.py).
# Needs: apt-get install docx2txt unzip python3-docx
# Usage: bash bench/docx/run.sh [BUILD_DIR]   (default: build; built here when needed)
# Generated documents go to BUILD_DIR/bench-docx and are never committed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
work=$build/bench-docx
mkdir -p "$work"

cmake --build "$build" --target orvel-docx2txt orvel_docx_bench orvel_docx_inflate >/dev/null
tool=$(find "$build" -name orvel-docx2txt -type f -perm -u+x | head -n1)
bench=$(find "$build" -name orvel_docx_bench -type f -perm -u+x | head -n1)
inflate=$(find "$build" -name orvel_docx_inflate -type f -perm -u+x | head -n1)

echo "== making documents (python3-docx) in $work"
/usr/bin/python3 "$here/make_documents.py" "$work"

# mammoth is not packaged by Debian: install it from npm outside the tree, once.
mammoth_dir=${ORVEL_MAMMOTH_DIR:-/tmp/orvel-mammoth}
if command -v npm >/dev/null && [ ! -d "$mammoth_dir/node_modules/mammoth" ]; then
  mkdir -p "$mammoth_dir"
  (cd "$mammoth_dir" && npm install --no-audit --no-fund --silent mammoth >/dev/null 2>&1) || true
fi
if [ -d "$mammoth_dir/node_modules/mammoth" ]; then
  export ORVEL_MAMMOTH_MODULES=$mammoth_dir/node_modules
fi

echo "== extraction, side by side (median wall time; ratios to orvel-docx2txt and to the floor)"
/usr/bin/python3 -u "$here/compare.py" "$tool" "$work/prose.docx" "$work/formatted.docx"

echo
echo "== linearity: orvel-docx2txt on 1x, 2x, 4x the prose document"
for doc in prose prose-x2 prose-x4; do
  best=
  for _ in 1 2 3 4 5; do
    t=$( { /usr/bin/time -f %e "$tool" "$work/$doc.docx" >/dev/null; } 2>&1 )
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
  done
  mb=$(unzip -l "$work/$doc.docx" word/document.xml | tail -n1 | awk '{print $1/1e6}')
  awk -v d="$doc" -v t="$best" -v mb="$mb" 'BEGIN{printf "  %-10s part %6.1f MB  best %.3f s  %.1f ms/MB\n", d, mb, t, 1000*t/mb}'
done

echo
echo "== peak memory on 1x, 2x, 4x the prose document, in each form, to each output"
mkdir -p "$work/peak"
for form in readable --joined --json; do
  opts=(); [ "$form" = readable ] || opts=("$form")
  for out in stdout OUT -d; do
    line=$(printf "  %-9s %-6s" "$form" "$out")
    for doc in prose prose-x2 prose-x4; do
      case $out in
        stdout) args=("$work/$doc.docx") ;;
        OUT) args=("$work/$doc.docx" "$work/peak/out.txt") ;;
        -d) args=(-d "$work/peak" "$work/$doc.docx") ;;
      esac
      /usr/bin/time -f %M -o "$work/time.txt" "$tool" "${opts[@]}" "${args[@]}" >/dev/null
      line+=$(awk -v d="$doc" -v kb="$(cat "$work/time.txt")" 'BEGIN{printf "  %s %.1f MiB", d, kb/1024}')
    done
    echo "$line"
  done
done
rm -rf "$work/peak"

echo
echo "== bounded memory: parts that inflate to hundreds of megabytes"
/usr/bin/python3 - "$work" <<'PY'
import os, sys, zipfile
work = sys.argv[1]
head = ('<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w='
        '"http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>')
tail = '</w:body></w:document>'
def write(name, piece, count, inner=""):
    path = os.path.join(work, name)
    if os.path.exists(path):
        return
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        with z.open("word/document.xml", "w", force_zip64=True) as f:
            f.write(head.encode())
            block = (piece * 10000).encode()
            for _ in range(count // 10000):
                f.write(block)
            f.write(inner.encode() + tail.encode())
# 300 MB of formatting markup with no text at all, and 300 MB of blanks between and inside runs.
write("markup-300mb.docx", '<w:p><w:pPr><w:spacing w:after="0"/></w:pPr><w:r><w:rPr><w:b/></w:rPr></w:r></w:p>', 3800000)
write("blanks-300mb.docx", ' \n\t ' * 8 + '<w:r><w:t>' + ' ' * 20 + '</w:t></w:r>', 4000000, '<w:r><w:t>end</w:t></w:r>')
PY
for doc in markup-300mb blanks-300mb; do
  mb=$(unzip -l "$work/$doc.docx" word/document.xml | tail -n1 | awk '{print $1/1e6}')
  /usr/bin/time -f "%e %M" -o "$work/time.txt" "$tool" "$work/$doc.docx" >/dev/null
  read -r t kb < "$work/time.txt"
  awk -v d="$doc" -v t="$t" -v kb="$kb" -v mb="$mb" 'BEGIN{printf "  %-13s part %6.0f MB  %.2f s  peak %.1f MiB\n", d, mb, t, kb/1024}'
done

echo
echo "== time per MB by shape (the engine alone, in memory, readable form, at the limits)"
"$bench" --benchmark_filter='^Shape/' --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$work/shape.json" --benchmark_out_format=json >/dev/null 2>&1
/usr/bin/python3 - "$work/shape.json" <<'PY'
import json, sys
rows = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        rows[b["run_name"].split("/", 1)[1]] = 1e9 / b["bytes_per_second"]  # ms per MB
prose = rows["prose"]
for name, ms in rows.items():
    print("  %-22s %6.2f ms/MB  = %.2f x prose" % (name, ms, ms / prose))
PY

corpus=${ORVEL_CORPUS_DIR:-$root/../shared/corpus}/docx
if [ -d "$corpus" ]; then
  echo
  echo "== batch mode over $(ls "$corpus"/*.docx | wc -l) corpus documents against a shell loop of single runs"
  best_batch=; best_loop=
  for _ in 1 2 3; do
    rm -rf "$work/batch" "$work/loop"; mkdir -p "$work/batch" "$work/loop"
    s=$(date +%s.%N)
    "$tool" -d "$work/batch" "$corpus"/*.docx 2>/dev/null || true
    b=$(echo "$(date +%s.%N) - $s" | bc)
    s=$(date +%s.%N)
    for f in "$corpus"/*.docx; do "$tool" "$f" "$work/loop/$(basename "$f" .docx).txt" 2>/dev/null || true; done
    l=$(echo "$(date +%s.%N) - $s" | bc)
    if [ -z "$best_batch" ] || awk "BEGIN{exit !($b < $best_batch)}"; then best_batch=$b; fi
    if [ -z "$best_loop" ] || awk "BEGIN{exit !($l < $best_loop)}"; then best_loop=$l; fi
  done
  awk -v b="$best_batch" -v l="$best_loop" 'BEGIN{printf "  batch %.2f s, loop %.2f s: loop / batch = %.1f\n", b, l, l / b}'
fi

echo
echo "== the engine alone, in memory (no process start, no file read, no output)"
for doc in prose formatted; do
  ORVEL_BENCH_DOCX=$work/$doc.docx "$bench" --benchmark_filter=ExtractText --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | awk -v d="$doc" '/ExtractText_median/ {print "  " d ": median " $2 " " $3}'
done

echo
echo "== CleanUnicode against memcpy (Google Benchmark)"
"$bench" --benchmark_filter='Memcpy|StringCopy|CleanUnicode' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out="$work/clean.json" \
  --benchmark_out_format=json >/dev/null 2>&1
/usr/bin/python3 - "$work/clean.json" <<'PY'
import json, sys
rows = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        rows[b["run_name"]] = b["bytes_per_second"] / 1e9
for size, label in (("32768", "32 Ki units, in cache"), ("8388608", "8 Mi units, from memory")):
    m = rows["Memcpy/" + size]
    print("  %s: memcpy %.1f GB/s, u16string copy %.1f GB/s" % (label, m, rows["StringCopy/" + size]))
    for name in ("CleanUnicodeClean", "CleanUnicodeRemovals"):
        r = rows["%s/%s" % (name, size)]
        print("    %-22s %6.1f GB/s  = %.2f x memcpy" % (name, r, r / m))
PY

baseline_ref=${ORVEL_BASELINE_REF:-main}
baseline_src=$work/baseline
if git -C "$root" rev-parse --verify -q "$baseline_ref" >/dev/null; then
  echo
  echo "== readable against $baseline_ref's readable, --json against readable"
  rm -rf "$baseline_src" && mkdir -p "$baseline_src"
  git -C "$root" archive "$baseline_ref" | tar -x -C "$baseline_src"
  cmake -S "$baseline_src" -B "$baseline_src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DORVEL_BUILD_BENCH=OFF >/dev/null
  cmake --build "$baseline_src/build" --target orvel-docx2txt >/dev/null
  /usr/bin/python3 -u "$here/structure.py" "$(find "$baseline_src/build" -name orvel-docx2txt -type f -perm -u+x | head -n1)" \
    "$tool" "$corpus" "$work/prose.docx" "$work/formatted.docx"
fi

# The last engine that read the main part through libxml2.
libxml2_ref=${ORVEL_LIBXML2_REF:-85ffb3e}
libxml2_src=$work/libxml2-engine
if git -C "$root" rev-parse --verify -q "$libxml2_ref^{commit}" >/dev/null; then
  echo
  echo "== readable against the inflate floors, the engine on libxml2 ($libxml2_ref) and docx2txt"
  rm -rf "$libxml2_src" && mkdir -p "$libxml2_src"
  git -C "$root" archive "$libxml2_ref" | tar -x -C "$libxml2_src"
  cmake -S "$libxml2_src" -B "$libxml2_src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DORVEL_BUILD_BENCH=OFF >/dev/null
  cmake --build "$libxml2_src/build" --target orvel-docx2txt >/dev/null
  largest_part=; largest_file=
  if [ -d "$corpus" ]; then
    largest_part=$(for f in "$corpus"/*.docx; do
        unzip -l "$f" word/document.xml 2>/dev/null | awk -v f="$f" '$4 == "word/document.xml" {print $1, f}'
      done | sort -n | tail -n1 | cut -d' ' -f2-)
    largest_file=$(ls -S "$corpus"/*.docx | head -n1)
  fi
  /usr/bin/python3 -u "$here/floor.py" "$tool" "$inflate" \
    --before "$(find "$libxml2_src/build" -name orvel-docx2txt -type f -perm -u+x | head -n1)" \
    "$work/prose.docx" "$work/formatted.docx" "$work/prose-x4.docx" $largest_part $largest_file
fi
