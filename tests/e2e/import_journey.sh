#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Importing a Word document in a real window: login → main menu → Ctrl+Shift+O → type the name of
# a prepared document (a word in it bold through a character style) → the editor shows it; it
# must look exactly like the same text typed by hand with that word made bold with Ctrl+B. Saving
# proposes the document's own name with the first type's extension, beside it; the Word document
# stays as it was.
#   import_journey.sh <path to orvel> <folder for screenshots>
set -uo pipefail
source "${0%/*}/lib.sh"

begin_journey import "$@"
DOCUMENTS="$HOME/Documents"
cp "${0%/*}/documents/words.docx" "$DOCUMENTS/words.docx"
word_sum=$(md5sum <"$DOCUMENTS/words.docx")

saved_file_exists() { [ -s "$DOCUMENTS/words.py" ]; }

start_orvel "$ORVEL"
shoot_settled import-01-login
press Return
shoot_new_page import-02-main-menu "$SHOTS/import-01-login.png"

press ctrl+shift+o
wait_for "$E2E_WAIT" have_dialog '^Open$' || fail "Ctrl+Shift+O showed no open dialog"
SHOOT_WINDOW=root shoot_settled import-03-import-dialog
open_in_dialog "words.docx"
shoot_new_page import-04-editor-with-document "$SHOTS/import-02-main-menu.png"
orvel_running
grep -q "error" "$SANDBOX/orvel.log" && fail "the import reported an error: $(cat "$SANDBOX/orvel.log")"

# Away from the text (F6 reaches the bar, Tab follows it to the save image), so that no blinking
# caret is in the picture.
press F6 Tab Tab Tab Tab Tab
shoot_new_page import-05-imported-at-rest "$SHOTS/import-04-editor-with-document.png"

# The save image: the proposal is the document's name, in its folder; Enter takes it.
press space
wait_for "$E2E_WAIT" have_dialog '^Save' || fail "no save dialog appeared"
SHOOT_WINDOW=root shoot_settled import-06-save-dialog
focus_window "$(dialog_window '^Save')"
press Return
wait_for "$E2E_WAIT" no_dialog '^Save' || fail "the save dialog did not close after Enter"
wait_for "$E2E_WAIT" saved_file_exists || fail "nothing was saved to $DOCUMENTS/words.py: $(ls -la "$DOCUMENTS")"
expected=$(printf 'Plain and bold words\nSecond paragraph' | od -An -tx1 | tr -d ' \n')
actual=$(od -An -tx1 "$DOCUMENTS/words.py" | tr -d ' \n')
[ "$actual" = "$expected" ] || fail "words.py holds $actual, expected $expected (the document's text, LF between paragraphs as in every new document)"
[ "$(md5sum <"$DOCUMENTS/words.docx")" = "$word_sum" ] || fail "the Word document was changed"
orvel_running

# Leave for the main menu (back along the bar from the save image: the four format buttons, then
# the back image), and write the same text by hand.
focus_window "$WINDOW"
press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
wait_for "$E2E_WAIT" have_dialog '^Warning$' || fail "leaving the editor asked nothing"
focus_window "$(dialog_window '^Warning$')"
press Tab space                               # "Continue" (Enter would keep the editor)
wait_for "$E2E_WAIT" no_dialog '^Warning$' || fail "the warning did not close on Continue"
focus_window "$WINDOW"
shoot_new_page import-07-main-menu-again "$SHOTS/import-05-imported-at-rest.png"
press ctrl+n
shoot_new_page import-08-empty-editor "$SHOTS/import-07-main-menu-again.png"
xdotool type --delay 15 "Plain and "
press ctrl+b
xdotool type --delay 15 "bold"
press ctrl+b
xdotool type --delay 15 " words"
press Return
xdotool type --delay 15 "Second paragraph"
sleep 0.3
# The cursor where the imported text had it, at the start: its line is marked.
press ctrl+Home F6 Tab Tab Tab Tab Tab
shoot_new_page import-09-typed-at-rest "$SHOTS/import-08-empty-editor.png"
# The text area alone: which control has the keyboard above it, and where the cursor stands (the
# status line below), are not what is compared.
for shot in import-05-imported-at-rest import-09-typed-at-rest; do
    convert "$SHOTS/$shot.png" -crop +0+60 +repage -gravity south -chop 0x45 "$SHOTS/$shot-text.png"
done
expect_same_page import-09-typed-at-rest-text import-05-imported-at-rest-text
orvel_running
echo "import journey passed; screenshots in $SHOTS"
