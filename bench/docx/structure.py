#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The readable text's cost against a baseline build of orvel-docx2txt, and --json against the
# readable text, side by side in one run: on the given documents (median of repeated runs) and
# over a corpus folder (one run of each document, best of three rounds). The inflate floor
# (`unzip -p`) and docx2txt are measured beside them when they are installed.
# Usage: structure.py BASELINE_TOOL TOOL CORPUS_DIR DOCUMENT...
import glob
import shutil
import statistics
import subprocess
import sys
import time

baseline, tool, corpus, documents = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]


def median_time(command, rounds=9):
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


for document in documents:
    median_time([tool, document], 2)  # warm the page cache
    # Interleaved so that a busy machine weighs on every command alike.
    rows = {"baseline": [], "readable": [], "json": []}
    for _ in range(9):
        rows["baseline"].append(median_time([baseline, document], 1))
        rows["readable"].append(median_time([tool, document], 1))
        rows["json"].append(median_time([tool, "--json", document], 1))
    base, readable, json = (statistics.median(rows[k]) for k in ("baseline", "readable", "json"))
    line = (f"  {document.rsplit('/', 1)[-1]}: baseline readable {base:.3f} s, readable {readable:.3f} s "
            f"({readable / base:.3f} x baseline), --json {json:.3f} s ({json / readable:.3f} x readable)")
    if shutil.which("unzip"):
        floor = median_time(["unzip", "-p", document, "word/document.xml"])
        line += f", inflate floor {floor:.3f} s (readable {readable / floor:.2f} x)"
    if shutil.which("docx2txt"):
        other = median_time(["docx2txt", document], 3)
        line += f", docx2txt {other:.3f} s ({other / readable:.1f} x readable)"
    print(line)

files = sorted(glob.glob(corpus + "/*.docx"))
if files:
    def round_of(command):
        start = time.perf_counter()
        for f in files:
            subprocess.run(command + [f], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.perf_counter() - start
    best = {"baseline": None, "readable": None, "json": None}
    for _ in range(3):
        for key, command in (("baseline", [baseline]), ("readable", [tool]), ("json", [tool, "--json"])):
            t = round_of(command)
            best[key] = t if best[key] is None else min(best[key], t)
    print(f"  corpus, {len(files)} documents: baseline readable {best['baseline']:.2f} s, readable "
          f"{best['readable']:.2f} s ({best['readable'] / best['baseline']:.3f} x baseline), --json "
          f"{best['json']:.2f} s ({best['json'] / best['readable']:.3f} x readable)")
