#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The writing journey in a real window: login → main menu → New file → type two lines → select
# all → bold → save through the save dialog (type a name, Enter) → back → Enter keeps the editor →
# back → "Continue" → main menu; then the saved file must hold exactly the typed text, paragraphs
# split by LF, no formatting.
#   editor_journey.sh <path to orvel> <folder for screenshots>
set -uo pipefail
source "${0%/*}/lib.sh"

begin_journey editor "$@"
DOCUMENTS="$HOME/Documents"

saved_file_exists() { [ -s "$DOCUMENTS/journey.py" ]; }

start_orvel "$ORVEL"
shoot_settled editor-01-login
press Return
shoot_new_page editor-02-main-menu "$SHOTS/editor-01-login.png"

press ctrl+n                                  # New file: the editor has the keyboard
shoot_new_page editor-03-empty-editor "$SHOTS/editor-02-main-menu.png"

xdotool type --delay 15 "Hello Orvel"
press Return
xdotool type --delay 15 "second line"
press ctrl+a ctrl+b                           # select all, bold
shoot_new_page editor-04-bold-text "$SHOTS/editor-03-empty-editor.png"

# Tab and Shift+Tab indent in the text; F6 leaves it for the bar's first command, the back
# image, and Tab follows the bar as the screen shows it: the four format buttons, then save.
press F6 Tab Tab Tab Tab Tab space
wait_for "$E2E_WAIT" have_dialog '^Save' || fail "no save dialog appeared"
SHOOT_WINDOW=root shoot_settled editor-05-save-dialog
# The proposed name "Orvel Text" is selected; typing replaces it, and Python is the first type.
save_as journey
wait_for "$E2E_WAIT" saved_file_exists || fail "nothing was saved to $DOCUMENTS/journey.py: $(ls -la "$DOCUMENTS")"
orvel_running

# Focus is back on the save image; back along the bar lie the four format buttons, then the
# back image.
focus_window "$WINDOW"
press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
wait_for "$E2E_WAIT" have_dialog '^Warning$' || fail "leaving the editor asked nothing"
SHOOT_WINDOW=root shoot_settled editor-06-warning
focus_window "$(dialog_window '^Warning$')"
press Return                                  # "Cancel" has the focus: Enter never throws text away
wait_for "$E2E_WAIT" no_dialog '^Warning$' || fail "the warning did not close on Enter"
focus_window "$WINDOW"
sleep 0.3
orvel_running
have_window 'journey\.py — Orvel 2\.5$' || fail "Enter on the warning left the editor"
# Back again (the focus is back on the back image); this time Tab to "Continue" and press it.
press space
wait_for "$E2E_WAIT" have_dialog '^Warning$' || fail "leaving the editor asked nothing the second time"
focus_window "$(dialog_window '^Warning$')"
press Tab space
wait_for "$E2E_WAIT" no_dialog '^Warning$' || fail "the warning did not close on Continue"
focus_window "$WINDOW"
shoot_new_page editor-07-main-menu-again "$SHOTS/editor-04-bold-text.png"
expect_same_page editor-07-main-menu-again editor-02-main-menu

expected=$(printf 'Hello Orvel\nsecond line' | od -An -tx1 | tr -d ' \n')
actual=$(od -An -tx1 "$DOCUMENTS/journey.py" | tr -d ' \n')
[ "$actual" = "$expected" ] || fail "journey.py holds $actual, expected $expected (the typed text, LF between paragraphs, nothing else)"
[ "$(ls "$DOCUMENTS")" = journey.py ] || fail "unexpected files were written: $(ls "$DOCUMENTS")"

orvel_running
echo "editor journey passed; screenshots in $SHOTS"
