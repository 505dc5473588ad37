#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""orvel-docx2txt's readable text against the floors under it, in one interleaved run.

    floor.py TOOL INFLATE [--before OLD_TOOL] [--rounds N] DOC...

TOOL is orvel-docx2txt, INFLATE the orvel_docx_inflate program (libzip's own inflate of the main
part), OLD_TOOL an orvel-docx2txt whose engine read the main part through libxml2. Each round runs
every command once on every document, a fresh process each time, in an order that turns by one
command each round, so that drift in the machine's load falls on all of them alike. Reported per
document: the median wall time of each command, the ratio of orvel's to each floor and to the
others (as the ratio of the medians and as the median of the ratios taken round by round), and the
largest peak resident memory.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time
import zipfile


def run(argv):
    """Wall seconds and peak resident KiB of one run, its output thrown away; None if it failed.
    /usr/bin/time starts the command, so that the peak is the command's own and not that of the
    process that forked it."""
    with tempfile.NamedTemporaryFile("r") as report:
        start = time.perf_counter()
        status = subprocess.call(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wall = time.perf_counter() - start
        if status != 0:
            return None
        return wall, int(report.read().split()[-1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("inflate")
    parser.add_argument("--before")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("docs", nargs="+")
    args = parser.parse_args()

    def commands(doc):
        out = [("orvel readable", [args.tool, doc]),
               ("unzip -p (floor)", ["unzip", "-p", doc, "word/document.xml"]),
               ("libzip inflate", [args.inflate, doc])]
        if args.before:
            out.append(("orvel on libxml2", [args.before, doc]))
        if shutil.which("docx2txt"):
            out.append(("docx2txt", ["docx2txt", doc, "-"]))
        return out

    times = {doc: {name: [] for name, _ in commands(doc)} for doc in args.docs}
    peaks = {doc: {name: 0 for name, _ in commands(doc)} for doc in args.docs}
    for doc in args.docs:  # one warm-up of each, uncounted: the files come into the page cache
        for _, argv in commands(doc):
            run(argv)
    for r in range(args.rounds):
        for doc in args.docs:
            cmds = commands(doc)
            turn = r % len(cmds)
            for name, argv in cmds[turn:] + cmds[:turn]:
                result = run(argv)
                times[doc][name].append(result[0] if result else float("nan"))
                if result:
                    peaks[doc][name] = max(peaks[doc][name], result[1])

    for doc in args.docs:
        with zipfile.ZipFile(doc) as z:
            part = z.getinfo("word/document.xml").file_size
        t = times[doc]
        med = {name: statistics.median(v) for name, v in t.items()}
        ours = t["orvel readable"]

        def paired(other):
            return statistics.median(a / b for a, b in zip(ours, t[other]))

        print("%s (main part %.1f MB), %d rounds" % (os.path.basename(doc), part / 1e6, args.rounds))
        for name in t:
            line = "  %-18s median %8.1f ms  peak %7.1f MiB" % (name, 1000 * med[name], peaks[doc][name] / 1024)
            if name != "orvel readable":
                line += "   orvel / this %5.2f (paired %5.2f)" % (med["orvel readable"] / med[name], paired(name))
            print(line)
        if "docx2txt" in t:
            print("  docx2txt is %.1f x slower than orvel readable" % (med["docx2txt"] / med["orvel readable"]))


if __name__ == "__main__":
    main()
