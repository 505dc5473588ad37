#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A file from the command line in a real window: `orvel notes.py` (a relative name, LF line ends)
# → the editor shows it, the title names it → type a line → the title marks it → Ctrl+S writes it
# in place with its LF → type again → close the window → the question → Cancel keeps it → close
# again → Save writes and the program ends; the file on disk is checked byte for byte each time.
#   file_journey.sh <path to orvel> <folder for screenshots>
set -uo pipefail
source "${0%/*}/lib.sh"

begin_journey file "$@"
PROJECT="$HOME/Projects"
mkdir -p "$PROJECT"
printf 'def main():\n    return 0\n' >"$PROJECT/notes.py"

# Asks window $1 to close as a window manager does (WM_DELETE_WINDOW); Xvfb runs no window manager.
close_like_the_window_manager() {
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = ClientMessage()
e.type = 33  # ClientMessage
e.window = int(sys.argv[1])
e.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.format = 32
e.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, e.window, 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
PY
}

bytes_of() { od -An -tx1 "$1" | tr -d ' \n'; }
holds() { [ "$(bytes_of "$PROJECT/notes.py")" = "$(printf "$1" | od -An -tx1 | tr -d ' \n')" ]; }

cd "$PROJECT" || fail "no project folder"
"$ORVEL" notes.py >"$SANDBOX/orvel.log" 2>&1 &
ORVEL_PID=$!
wait_for "$E2E_WAIT" have_window '^notes\.py — Orvel 2\.5$' || fail "no window titled 'notes.py — Orvel 2.5': $(cat "$SANDBOX/orvel.log")"
WINDOW=$(find_window '^notes\.py — Orvel 2\.5$')
xdotool windowsize "$WINDOW" "$E2E_WIDTH" "$E2E_HEIGHT"
xdotool windowmove "$WINDOW" 0 0
xdotool mousemove 1270 790
focus_window "$WINDOW"
sleep 0.5
shoot file-01-opened

# The editor has the keyboard, its cursor at the start.
xdotool type --delay 15 "# edited"
press Return
wait_for "$E2E_WAIT" have_window '^• notes\.py — Orvel 2\.5$' || fail "typing did not mark the title"
shoot file-02-modified

press ctrl+s
wait_for "$E2E_WAIT" holds '# edited\ndef main():\n    return 0\n' || fail "Ctrl+S did not write notes.py in place: $(bytes_of "$PROJECT/notes.py")"
wait_for "$E2E_WAIT" have_window '^notes\.py — Orvel 2\.5$' || fail "the mark stayed after the save"
have_dialog '^Save' && fail "Ctrl+S asked for a file although the document has one"
shoot file-03-saved
[ "$(ls "$PROJECT")" = notes.py ] || fail "unexpected files beside notes.py: $(ls -a "$PROJECT")"

xdotool type --delay 15 "x = 1"
press Return
wait_for "$E2E_WAIT" have_window '^• notes\.py — Orvel 2\.5$' || fail "typing again did not mark the title"

# The window manager's close: a question, and Cancel keeps everything.
close_like_the_window_manager "$WINDOW"
wait_for "$E2E_WAIT" have_dialog '^Save the changes' || fail "closing with unsaved text asked nothing"
sleep 0.3
import -window root "$SHOTS/file-04-close-question.png" 2>/dev/null
focus_window "$(dialog_window '^Save the changes')"
press Escape
wait_for "$E2E_WAIT" no_dialog '^Save the changes' || fail "the question did not close on Escape"
orvel_running
have_window '^• notes\.py — Orvel 2\.5$' || fail "Cancel did not keep the window and its text"

# Ctrl+Q asks the same; Save writes and the program ends.
focus_window "$WINDOW"
press ctrl+q
wait_for "$E2E_WAIT" have_dialog '^Save the changes' || fail "Ctrl+Q with unsaved text asked nothing"
focus_window "$(dialog_window '^Save the changes')"
press Return                                  # "Save", the question's default
wait_for "$E2E_WAIT" bash -c "! kill -0 $ORVEL_PID 2>/dev/null" || fail "the program did not end after Save"
holds '# edited\nx = 1\ndef main():\n    return 0\n' || fail "Save in the question wrote $(bytes_of "$PROJECT/notes.py")"
grep -qiE "error|AddressSanitizer|runtime error:" "$SANDBOX/orvel.log" && fail "orvel reported: $(cat "$SANDBOX/orvel.log")"
echo "file journey passed; screenshots in $SHOTS"
