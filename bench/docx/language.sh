#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# orvel-docx2txt's start under LANG=de_DE.UTF-8 against LANG=C.UTF-8, taking turns in one run:
# what choosing the language and reading the German catalogue cost a start. Timed from spawn to
# exit (wall time, and the CPU time the process used, which a loaded machine disturbs less):
# --help (which reads the catalogue), a wrong option (one message) and a small document converted
# (no message at all); with valgrind installed, also the instructions each start runs, which no
# load disturbs. Both locales are read from one LOCPATH folder, German from the
# locales the test build makes, C.UTF-8 from the machine's. With a BASELINE binary (the tool built
# before it spoke any language), that one under C.UTF-8 is timed in the same turns.
# Builds nothing:  bench/docx/language.sh [BUILD_DIR] [RUNS] [BASELINE]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
runs="${2:-2000}"
baseline="${3:-}"
tool="$build/bin/orvel-docx2txt"
german="$build/tests/import/docx/locales/de_DE.UTF-8"
[ -x "$tool" ] || { echo "missing $tool: build orvel-docx2txt first" >&2; exit 1; }
[ -d "$german" ] || { echo "missing $german: build the target orvel_test_locales first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/locales"
ln -s "$german" "$work/locales/de_DE.UTF-8"
ln -s /usr/lib/locale/C.utf8 "$work/locales/C.UTF-8"

/usr/bin/python3 - "$tool" "$runs" "$work" "$baseline" <<'PY'
import os, statistics, sys, time, zipfile
tool, runs, work, baseline = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
doc = os.path.join(work, "small.docx")
with zipfile.ZipFile(doc, "w") as z:
    z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr("word/document.xml", '<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>'
               + "".join(f"<w:p><w:r><w:t>Paragraph {i} of a short letter.</w:t></w:r></w:p>" for i in range(40)) + "</w:body></w:document>")
base = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
base["LOCPATH"] = os.path.join(work, "locales")
devnull = os.open(os.devnull, os.O_WRONLY)
sides = [("C.UTF-8", tool, "C.UTF-8"), ("de_DE.UTF-8", tool, "de_DE.UTF-8")]
if baseline:
    sides.append(("baseline C.UTF-8", baseline, "C.UTF-8"))

def once(program, lang, args):
    env = dict(base, LANG=lang)
    start = time.perf_counter_ns()
    pid = os.posix_spawn(program, [program] + args, env,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, _, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    return wall, (usage.ru_utime + usage.ru_stime) * 1e3

# German really is German here, or the figures mean nothing.
import subprocess
first = subprocess.run([tool, "--help"], env=dict(base, LANG="de_DE.UTF-8"), capture_output=True, text=True).stdout
assert first.startswith("Aufruf:"), first.splitlines()[0]
for name, args in (("--help", ["--help"]), ("wrong option", ["--frob"]), ("small document", [doc])):
    times = {label: [] for label, _, _ in sides}
    cpu = {label: [] for label, _, _ in sides}
    for _ in range(50):
        for label, program, lang in sides:
            once(program, lang, args)
    for _ in range(runs):
        for label, program, lang in sides:
            wall, used = once(program, lang, args)
            times[label].append(wall)
            cpu[label].append(used)
    c = statistics.median(times["C.UTF-8"])
    cc = statistics.mean(cpu["C.UTF-8"])
    print(f"{name}:")
    for label, _, _ in sides:
        m = statistics.median(times[label])
        u = statistics.mean(cpu[label])
        print(f"  {label:18s} wall median {m:6.3f} ms ({m / c:.3f}x)  CPU mean {u:6.3f} ms ({u / cc:.3f}x C.UTF-8)")
PY

if command -v valgrind >/dev/null 2>&1; then
  echo "instructions per start (callgrind, the dynamic loader included):"
  for args in --help --frob "$work/small.docx"; do
    c=$(LOCPATH="$work/locales" LANG=C.UTF-8 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tool" "$args" 2>&1 >/dev/null | sed -n 's/.*Collected : //p' || true)
    d=$(LOCPATH="$work/locales" LANG=de_DE.UTF-8 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tool" "$args" 2>&1 >/dev/null | sed -n 's/.*Collected : //p' || true)
    awk -v a="$(basename -- "$args")" -v c="$c" -v d="$d" 'BEGIN { printf "  %-14s C.UTF-8 %d  de_DE.UTF-8 %d  (%.3fx)\n", a, c, d, d / c }'
  done
fi
