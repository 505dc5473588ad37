#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench/large/peers.sh FILE PROGRAM...: each program measured from outside its process on FILE,
# as a person sees it: the time from starting it to a window titled after the file, until it
# has gone quiet (the whole file loaded: no CPU used for half a second), then a letter typed
# near the start and at the end (xdotool) until the title shows the modified mark. Run inside
# an X session (the tools' with-desktop). Figures in milliseconds.
set -u
file=$1
shift
name=$(basename "$file")
now() { date +%s%N; }
ms() { echo $(( ($2 - $1) / 1000000 )); }
cputicks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
modified() {
    local title
    title=$(xdotool getwindowname "$1" 2>/dev/null)
    [[ "$title" == *"*"* || "$title" == *"•"* ]]
}
for program in "$@"; do
    start=$(now)
    "$program" "$file" > /dev/null 2>&1 &
    pid=$!
    win=""
    for _ in $(seq 1 3000); do
        win=$(xdotool search --name "$name" 2>/dev/null | head -1)
        [ -n "$win" ] && break
        sleep 0.01
    done
    shown=$(now)
    # Quiet: no CPU for 0.5 s, or 300 s at most.
    last=$(cputicks $pid)
    for _ in $(seq 1 600); do
        sleep 0.5
        t=$(cputicks $pid)
        [ "$t" = "$last" ] && break
        last=$t
    done
    quiet=$(( $(now) - 500000000 ))
    xdotool windowactivate --sync "$win" > /dev/null 2>&1
    figures=""
    for where in Home End; do
        xdotool key --window "$win" ctrl+$where
        sleep 1
        sent=$(now)
        xdotool key --window "$win" a
        seen=""
        for _ in $(seq 1 60000); do
            if modified "$win"; then seen=$(now); break; fi
        done
        figures="$figures key at $where: $([ -n "$seen" ] && ms $sent $seen || echo none) ms;"
        # Take it back: the undo leaves the document unmodified again.
        xdotool key --window "$win" ctrl+z
        for _ in $(seq 1 3000); do modified "$win" || break; sleep 0.01; done
    done
    rss=$(awk '/VmRSS/ {print int($2/1024)}' "/proc/$pid/status" 2>/dev/null)
    echo "$program: window $(ms $start $shown) ms, quiet $(ms $start $quiet) ms;$figures resident ${rss:-?} MB"
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
done
