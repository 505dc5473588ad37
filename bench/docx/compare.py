#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times text extraction tools side by side on the same documents, in one run.

    compare.py TOOL DOC...    (TOOL: the orvel-docx2txt binary)

Each command runs several times, interleaved with the others so that a change in machine load
hits all of them alike; the median wall time and the largest peak resident memory (from
/usr/bin/time -v) are reported, with ratios to orvel-docx2txt and to the `unzip -p` floor.
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PYDOCX = ("import docx, sys\n"
          "d = docx.Document(sys.argv[1])\n"
          "sys.stdout.write('\\n'.join(p.text for p in d.paragraphs))\n")
MAMMOTH = ("require('mammoth').extractRawText({path: process.argv[1]})"
           ".then(r => process.stdout.write(r.value))")


def peers(tool, doc, out_file):
    """(name, argv, env, repetitions) of every available command for doc. An argv ending in
    REDIRECT writes its standard output to out_file instead of discarding it."""
    out = [("orvel-docx2txt", [tool, doc], None, 7),
           ("orvel --joined", [tool, "--joined", doc], None, 7),
           ("orvel OUT (fsync)", [tool, doc, out_file], None, 7),
           ("orvel > OUT", [tool, doc, REDIRECT], None, 7),
           ("unzip -p (floor)", ["unzip", "-p", doc, "word/document.xml"], None, 7)]
    if shutil.which("docx2txt"):
        out.append(("docx2txt", ["docx2txt", doc, "-"], None, 3))
    if os.path.exists("/usr/bin/python3"):
        out.append(("python3-docx", ["/usr/bin/python3", "-c", PYDOCX, doc], None, 3))
    if shutil.which("pandoc"):
        out.append(("pandoc", ["pandoc", "-f", "docx", "-t", "plain", doc], None, 1))
    mammoth = os.environ.get("ORVEL_MAMMOTH_MODULES")
    if mammoth and shutil.which("node"):
        env = dict(os.environ, NODE_PATH=mammoth)
        out.append(("mammoth", ["node", "-e", MAMMOTH, doc], env, 3))
    return out


REDIRECT = object()

# A peer that takes longer than this on one document is reported as timed out.
LIMIT = float(os.environ.get("ORVEL_BENCH_LIMIT", "120"))


def measure(argv, env, out_file):
    """Wall seconds and peak resident KiB of one run; None when it failed, "timeout" when it ran
    past LIMIT."""
    with tempfile.NamedTemporaryFile("r") as report:
        redirect = argv[-1] is REDIRECT
        cmd = ["/usr/bin/time", "-v", "-o", report.name] + (argv[:-1] if redirect else argv)
        stdout = open(out_file + ".redirect", "wb") if redirect else subprocess.DEVNULL
        # Its own session, so that a timeout ends the tool and not only /usr/bin/time. The wall
        # time is taken here: /usr/bin/time reports it in hundredths of a second only.
        started = time.perf_counter()
        proc = subprocess.Popen(cmd, stdout=stdout, stderr=subprocess.DEVNULL,
                                env=env, start_new_session=True)
        if redirect:
            stdout.close()
        # A blocking wait: Popen.wait with a timeout polls, in steps of up to 50 ms.
        timer = threading.Timer(LIMIT, lambda: os.killpg(proc.pid, signal.SIGKILL))
        timer.start()
        proc.wait()
        seconds = time.perf_counter() - started
        timed_out = not timer.is_alive()
        timer.cancel()
        if timed_out:
            return "timeout"
        if proc.returncode != 0:
            return None
        fields = {}
        for line in report.read().splitlines():
            key, _, value = line.strip().rpartition(": ")
            fields[key] = value
    return seconds, int(fields["Maximum resident set size (kbytes)"])


def main():
    tool, docs = sys.argv[1], sys.argv[2:]
    for doc in docs:
        size = subprocess.run(["unzip", "-l", doc, "word/document.xml"], capture_output=True,
                              text=True).stdout.split("\n")[-2].split()[0]
        print("\n%s  (%.1f MB file, word/document.xml %.1f MB)" %
              (os.path.basename(doc), os.path.getsize(doc) / 1e6, int(size) / 1e6))
        out_file = os.path.join(tempfile.gettempdir(), "orvel-bench-out.txt")
        commands = peers(tool, doc, out_file)
        times = {name: [] for name, *_ in commands}
        peaks = {name: 0 for name, *_ in commands}
        for round_ in range(max(r for *_, r in commands)):
            for name, argv, env, reps in commands:
                if round_ >= reps:
                    continue
                if times[name] in (None, "timeout"):
                    continue
                m = measure(argv, env, out_file)
                if m is None or m == "timeout":
                    times[name] = m
                    continue
                if times[name] is not None:
                    times[name].append(m[0])
                    peaks[name] = max(peaks[name], m[1])
        ours = statistics.median(times["orvel-docx2txt"])
        floor = statistics.median(times["unzip -p (floor)"])
        joined = statistics.median(times["orvel --joined"])
        fsynced = statistics.median(times["orvel OUT (fsync)"])
        redirected = statistics.median(times["orvel > OUT"])
        print("  readable / joined %.2f   joined / floor %.2f   OUT with fsync / redirect %.2f" %
              (ours / joined, joined / floor, fsynced / redirected))
        if isinstance(times.get("docx2txt"), list) and times["docx2txt"]:
            d = statistics.median(times["docx2txt"])
            print("  docx2txt / readable %.2f   docx2txt / joined %.2f" % (d / ours, d / joined))
        print("  %-18s %9s %12s %12s %10s" % ("tool", "median s", "x orvel", "x floor", "peak MiB"))
        for name, *_ in commands:
            if times[name] == "timeout":
                print("  %-18s %9s %12s %12s" % (name, "> %.0f" % LIMIT, "> %.0f" % (LIMIT / ours),
                                                 "> %.0f" % (LIMIT / floor)))
                continue
            if not times[name]:
                print("  %-18s %9s" % (name, "failed"))
                continue
            t = statistics.median(times[name])
            print("  %-18s %9.3f %12.2f %12.2f %10.1f" %
                  (name, t, t / ours, t / floor, peaks[name] / 1024))


if __name__ == "__main__":
    main()
