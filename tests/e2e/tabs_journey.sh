#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Several documents in one real window: `orvel a.py b.txt` opens both in tabs, a second start
# hands c.txt over to the same window, the tab keys move between them and close one, and closing
# the window over two changed documents asks once, listing both; Enter saves both and the program
# ends with their text on disk.
#   tabs_journey.sh <path to orvel> <folder for screenshots>
set -uo pipefail
source "${0%/*}/lib.sh"

begin_journey tabs "$@"
DOCUMENTS="$HOME/Documents"
printf 'print("a")\n' >"$DOCUMENTS/a.py"
printf 'bee\n' >"$DOCUMENTS/b.txt"
printf 'sea\n' >"$DOCUMENTS/c.txt"

titled() { [ "$(xdotool getwindowname "$WINDOW" 2>/dev/null)" = "$1" ]; }
orvel_gone() { ! kill -0 "$ORVEL_PID" 2>/dev/null; }
holds() { [ "$(cat "$DOCUMENTS/$1")" = "$2" ]; }

# The first start names two files: the window opens on the second, the first in a tab beside it.
cd "$DOCUMENTS" || fail "no documents folder"
"$ORVEL" a.py b.txt >"$SANDBOX/orvel.log" 2>&1 &
ORVEL_PID=$!
wait_for "$E2E_WAIT" have_window 'Orvel 2\.5$' || { cat "$SANDBOX/orvel.log" >&2; fail "no Orvel window appeared"; }
WINDOW=$(find_window 'Orvel 2\.5$')
xdotool windowsize --sync "$WINDOW" "$E2E_WIDTH" "$E2E_HEIGHT" 2>/dev/null || xdotool windowsize "$WINDOW" "$E2E_WIDTH" "$E2E_HEIGHT"
xdotool windowmove "$WINDOW" 0 0
xdotool mousemove 1270 790
focus_window "$WINDOW"
wait_for "$E2E_WAIT" titled "b.txt — Orvel 2.5" || fail "the window shows '$(xdotool getwindowname "$WINDOW")', not b.txt"
shoot_settled tabs-01-two-files

# A later start hands its file to the running window and ends at once.
"$ORVEL" c.txt >"$SANDBOX/second.log" 2>&1 || fail "the second start failed: $(cat "$SANDBOX/second.log")"
wait_for "$E2E_WAIT" titled "c.txt — Orvel 2.5" || fail "the hand-over of c.txt shows '$(xdotool getwindowname "$WINDOW")'"
[ "$(xdotool search --onlyvisible --name 'Orvel 2\.5$' | wc -l)" = 1 ] || fail "a second window appeared"
shoot_new_page tabs-02-three-tabs "$SHOTS/tabs-01-two-files.png"
orvel_running

# Type into c, go back one tab to b and type there: each tab keeps its own text and mark.
focus_window "$WINDOW"
xdotool type --delay 20 "x"
wait_for "$E2E_WAIT" titled "• c.txt — Orvel 2.5" || fail "typing in c.txt left the title '$(xdotool getwindowname "$WINDOW")'"
press ctrl+Prior
wait_for "$E2E_WAIT" titled "b.txt — Orvel 2.5" || fail "Ctrl+PgUp shows '$(xdotool getwindowname "$WINDOW")', not b.txt"
xdotool type --delay 20 "y"
wait_for "$E2E_WAIT" titled "• b.txt — Orvel 2.5" || fail "typing in b.txt left the title '$(xdotool getwindowname "$WINDOW")'"
press ctrl+Tab
wait_for "$E2E_WAIT" titled "• c.txt — Orvel 2.5" || fail "Ctrl+Tab shows '$(xdotool getwindowname "$WINDOW")', not c.txt"

# Alt+1 goes to a.py, unchanged: Ctrl+W closes its tab without a question.
press alt+1
wait_for "$E2E_WAIT" titled "a.py — Orvel 2.5" || fail "Alt+1 shows '$(xdotool getwindowname "$WINDOW")', not a.py"
press ctrl+w
wait_for "$E2E_WAIT" titled "• b.txt — Orvel 2.5" || fail "Ctrl+W on a.py shows '$(xdotool getwindowname "$WINDOW")'"
have_dialog 'Save' && fail "closing an unchanged tab asked a question"
shoot_new_page tabs-03-two-changed "$SHOTS/tabs-02-three-tabs.png"

# Ctrl+Q over two changed documents: one question, listing both, each checked.
press ctrl+q
wait_for "$E2E_WAIT" have_dialog '^Save the changes to 2 documents' || fail "closing over two changed documents asked nothing"
SHOOT_WINDOW=root shoot_settled tabs-04-close-question
holds b.txt bee || fail "b.txt was written before the answer"
focus_window "$(dialog_window '^Save the changes to 2 documents')"
press Return
wait_for "$E2E_WAIT" orvel_gone || fail "orvel still runs after Save selected"
holds b.txt ybee || fail "b.txt holds '$(cat "$DOCUMENTS/b.txt")', not ybee"
holds c.txt xsea || fail "c.txt holds '$(cat "$DOCUMENTS/c.txt")', not xsea"
holds a.py 'print("a")' || fail "a.py changed: '$(cat "$DOCUMENTS/a.py")'"
grep -qi "error" "$SANDBOX/orvel.log" && fail "orvel reported an error: $(cat "$SANDBOX/orvel.log")"
echo "tabs journey passed; screenshots in $SHOTS"
