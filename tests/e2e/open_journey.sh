#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opening a file in a real window: login → main menu → Ctrl+O → type the name of a prepared file
# in the open dialog, Enter → the editor shows its text; then the text is saved again through the
# save dialog, and the saved file must hold the opened lines with their own line ends.
#   open_journey.sh <path to orvel> <folder for screenshots>
set -uo pipefail
source "${0%/*}/lib.sh"

begin_journey open "$@"
DOCUMENTS="$HOME/Documents"
# CRLF line ends and a non-ASCII letter: what arrives must be the lines, whatever the line ends.
printf 'print("h\xc3\xa9llo")\r\nsecond line' >"$DOCUMENTS/hello.py"

saved_file_exists() { [ -s "$DOCUMENTS/copy.py" ]; }

start_orvel "$ORVEL"
shoot_settled open-01-login
press Return
shoot_new_page open-02-main-menu "$SHOTS/open-01-login.png"

press ctrl+o
wait_for "$E2E_WAIT" have_dialog '^Open$' || fail "Ctrl+O showed no open dialog"
SHOOT_WINDOW=root shoot_settled open-03-open-dialog
open_in_dialog "hello.py"
shoot_new_page open-04-editor-with-text "$SHOTS/open-02-main-menu.png"
orvel_running
grep -q "error" "$SANDBOX/orvel.log" && fail "the open reported an error: $(cat "$SANDBOX/orvel.log")"

# The editor has the keyboard; F6 reaches the bar (the back image), Tab follows it to the save image.
press F6 Tab Tab Tab Tab Tab space
wait_for "$E2E_WAIT" have_dialog '^Save' || fail "no save dialog appeared"
save_as copy
wait_for "$E2E_WAIT" saved_file_exists || fail "nothing was saved to $DOCUMENTS/copy.py: $(ls -la "$DOCUMENTS")"

expected=$(printf 'print("h\xc3\xa9llo")\r\nsecond line' | od -An -tx1 | tr -d ' \n')
actual=$(od -An -tx1 "$DOCUMENTS/copy.py" | tr -d ' \n')
[ "$actual" = "$expected" ] || fail "copy.py holds $actual, expected $expected (the opened lines with their own CRLF)"

orvel_running
echo "open journey passed; screenshots in $SHOTS"
