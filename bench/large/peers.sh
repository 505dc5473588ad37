#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/large/peers.sh FILE PROGRAM...: each program measured from outside its process on FILE,
# as a person sees it, one after the other:
#   window   from starting it to a window titled after the file;
#   loaded   until it has gone quiet (no CPU used for half a second: the whole file is in);
#   key      a letter typed near the start and at the end (xdotool), until the title shows the
#            modified mark, and the undo of it until the mark goes again;
#   memory   resident once loaded and at most (VmRSS, VmHWM), as multiples of the file.
# Every step has a bound and the program as a whole has one (PEER_BOUND seconds, default 300):
# a program that has not got there says so ("none" or "gave up at …") and is ended, never waited
# for; one whose memory passes PEER_MEMORY_MB (default 8000) is ended too. Run inside an X session
# with a window manager (the tools' with-desktop). Figures in milliseconds.
set -u
file=$1
shift
bound=${PEER_BOUND:-300}
memoryBound=${PEER_MEMORY_MB:-8000}
name=$(basename "$file")
fileMB=$(( $(stat -c %s "$file") / 1000000 ))
[ "$fileMB" -gt 0 ] || fileMB=1
# A screen reader is not running: the programs get the accessibility a desktop gives them then.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
# Each program starts from a home of its own: no session, recent files or recovery of earlier runs.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

now() { date +%s%N; }
ms() { echo $(( ($2 - $1) / 1000000 )); }
cputicks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo gone; }
statusMB() { awk -v f="$2:" '$1 == f {print int($2 / 1024)}' "/proc/$1/status" 2>/dev/null; }
ratio() { [ -n "$1" ] && awk -v m="$1" -v f="$fileMB" 'BEGIN {printf "%.2fx", m / f}' || echo "?"; }

# key.py WINDOW KEY WANT SECONDS: sends KEY with xdotool and prints the milliseconds until the
# window's title shows the modified mark (WANT=marked) or no longer shows it (WANT=clean), or
# "none" when that does not happen within SECONDS. The title is read on each change X reports.
cat > "$scratch/key.py" <<'PY'
import subprocess, sys, time
from Xlib import X, display
win, key, want, seconds = int(sys.argv[1]), sys.argv[2], sys.argv[3], float(sys.argv[4])
d = display.Display()
w = d.create_resource_object('window', win)
utf8, netName = d.intern_atom('UTF8_STRING'), d.intern_atom('_NET_WM_NAME')
def marked():
    try:
        p = w.get_full_property(netName, utf8)
        title = p.value.decode('utf-8', 'replace') if p else (w.get_wm_name() or '')
    except Exception:
        return None
    return '*' in title or '\u2022' in title
w.change_attributes(event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
d.sync()
start = time.monotonic()
subprocess.run(['xdotool', 'key', '--clearmodifiers', key], check=False)
while True:
    state = marked()
    if state is None:
        print('gone'); break
    if state == (want == 'marked'):
        print('%.0f' % ((time.monotonic() - start) * 1000)); break
    left = seconds - (time.monotonic() - start)
    if left <= 0:
        print('none'); break
    # Wait for the next change, looking again at least every 50 ms.
    end = time.monotonic() + min(left, 0.05)
    while d.pending_events() == 0 and time.monotonic() < end:
        time.sleep(0.001)
    while d.pending_events():
        d.next_event()
PY

turn=0
for program in "$@"; do
    # Its own home even when the same program is measured twice (two builds of it, say).
    turn=$((turn + 1))
    home="$scratch/home-$turn-$(basename "$program")"
    mkdir -p "$home"
    start=$(now)
    deadline=$(( start + bound * 1000000000 ))
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state \
        XDG_CACHE_HOME=$home/.cache "$program" "$file" > /dev/null 2>&1 &
    pid=$!
    note=""
    alive() { kill -0 "$pid" 2>/dev/null; }
    overMemory() { local r; r=$(statusMB "$pid" VmRSS); [ -n "$r" ] && [ "$r" -gt "$memoryBound" ]; }
    late() { [ "$(now)" -ge "$deadline" ]; }

    win=""
    while [ -z "$win" ] && alive && ! late; do
        win=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1)
        [ -z "$win" ] && sleep 0.01
    done
    shown=$(now)
    [ -z "$win" ] && note="gave up waiting for its window"

    quiet=""
    if [ -n "$win" ]; then
        last=$(cputicks "$pid")
        while alive && ! late; do
            if overMemory; then note="ended at ${memoryBound} MB resident while loading"; break; fi
            sleep 0.5
            t=$(cputicks "$pid")
            if [ "$t" = "$last" ]; then quiet=$(( $(now) - 500000000 )); break; fi
            last=$t
        done
        [ -z "$quiet" ] && [ -z "$note" ] && note="gave up waiting for it to go quiet"
    fi
    rss=$(statusMB "$pid" VmRSS)
    peak=$(statusMB "$pid" VmHWM)

    figures=""
    if [ -n "$quiet" ]; then
        xdotool windowactivate --sync "$win" > /dev/null 2>&1
        for where in Home End; do
            alive && ! late || break
            xdotool key --clearmodifiers ctrl+$where
            sleep 1
            left=$(( (deadline - $(now)) / 1000000000 ))
            [ "$left" -gt 60 ] && left=60
            [ "$left" -lt 1 ] && break
            key=$(/usr/bin/python3 "$scratch/key.py" "$win" a marked "$left")
            undo=none
            if [[ "$key" =~ ^[0-9]+$ ]]; then
                sleep 0.3
                undo=$(/usr/bin/python3 "$scratch/key.py" "$win" ctrl+z clean "$left")
            fi
            figures="$figures key at $where ${key} ms, undo ${undo} ms;"
        done
    fi
    line="$program: window $(ms "$start" "$shown") ms"
    [ -n "$quiet" ] && line="$line, loaded $(ms "$start" "$quiet") ms;$figures"
    line="$line resident ${rss:-?} MB = $(ratio "${rss:-}") the file, at most ${peak:-?} MB = $(ratio "${peak:-}")"
    [ -n "$note" ] && line="$line ($note after $(ms "$start" "$(now)") ms)"
    echo "$line"

    # Ended, however far it got: asked first, then made to.
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 1 50); do alive || break; sleep 0.1; done
    alive && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done
