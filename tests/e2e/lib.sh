# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for driving a real Orvel window under Xvfb with xdotool, sourced by the journey scripts.
# Every wait polls with a deadline; nothing sleeps longer than a short settle delay.

# Window size used by every journey: fixed, so screenshots of the same page compare equal.
E2E_WIDTH=1000
E2E_HEIGHT=700

# How long one step may take before it counts as not happening: room for a sanitizer build, several
# times slower, on a machine busy with the rest of the suite. Every wait ends as soon as its state
# holds, so this costs a passing run nothing.
E2E_WAIT=60

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Skips when there is no way to make and drive a real window; fails when only the helpers for
# screenshots are missing, since those are part of what the test checks.
require_tools() {
    local tool
    for tool in Xvfb xdotool; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed" >&2
            exit 77
        fi
    done
    for tool in xauth import compare; do
        command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (packages xauth, imagemagick)"
    done
}

# Runs the calling script again inside its own X server unless it already has a display of ours.
# Xvfb picks the display number itself (-displayfd) and claims it atomically, so journeys run side
# by side, or next to any other X server on the machine, never race for the same number the way
# xvfb-run -a does (it looks for a free lock file, then starts the server some time later).
run_under_xvfb() {
    if [ -z "${ORVEL_E2E_INSIDE:-}" ]; then
        export ORVEL_E2E_INSIDE=1
        local display status
        exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
        E2E_XVFB=$!
        trap 'kill "$E2E_XVFB" 2>/dev/null' EXIT
        # The number arrives once the server accepts connections; a server that never starts
        # closes the pipe, so the read ends either way.
        read -r display <&3 || fail "Xvfb did not start"
        exec 3<&-
        [ -n "$display" ] || fail "Xvfb did not start"
        status=0
        DISPLAY=":$display" bash "$0" "$@" || status=$?
        exit "$status"
    fi
}

# A private home, documents folder and instance socket, so the run meets no other Orvel and
# writes nowhere but its own temporary folder.
make_sandbox() {
    SANDBOX=$(mktemp -d "${TMPDIR:-/tmp}/orvel-e2e.XXXXXX")
    export HOME="$SANDBOX/home"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache"
    export XDG_RUNTIME_DIR="$SANDBOX/runtime"
    mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    printf 'XDG_DOCUMENTS_DIR="$HOME/Documents"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
    export ORVEL_INSTANCE_SOCKET="$SANDBOX/orvel.sock"
    # The test presets ask Qt for the offscreen platform; this test wants the real X window.
    export QT_QPA_PLATFORM=xcb
    unset SESSION_MANAGER
    trap cleanup EXIT
}

cleanup() {
    if [ -n "${ORVEL_PID:-}" ] && kill -0 "$ORVEL_PID" 2>/dev/null; then
        kill "$ORVEL_PID" 2>/dev/null
        wait "$ORVEL_PID" 2>/dev/null
    fi
    [ -n "${SANDBOX:-}" ] && rm -rf "$SANDBOX"
}

# Polls "$@" every 100 ms until it succeeds or timeout seconds pass.
wait_for() {
    local timeout=$1
    shift
    local deadline=$((SECONDS + timeout))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# The first visible window whose title matches $1.
find_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

have_window() {
    [ -n "$(find_window "$1")" ]
}

# Starts orvel ($1) and waits for its window; sets ORVEL_PID and WINDOW.
start_orvel() {
    "$1" >"$SANDBOX/orvel.log" 2>&1 &
    ORVEL_PID=$!
    wait_for "$E2E_WAIT" have_window '^Orvel 2\.5$' || { cat "$SANDBOX/orvel.log" >&2; fail "no window named 'Orvel 2.5' appeared"; }
    WINDOW=$(find_window '^Orvel 2\.5$')
    xdotool windowsize --sync "$WINDOW" "$E2E_WIDTH" "$E2E_HEIGHT" 2>/dev/null || xdotool windowsize "$WINDOW" "$E2E_WIDTH" "$E2E_HEIGHT"
    xdotool windowmove "$WINDOW" 0 0
    # Keep the pointer off the window so that no hover highlight gets into a screenshot.
    xdotool mousemove 1270 790
    focus_window "$WINDOW"
}

focus_window() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# Types a key chord into whichever window has the keyboard, as a person would.
press() {
    xdotool key --clearmodifiers "$@"
}

# Fails when orvel has gone, or when a sanitizer build of it reported an error on the way.
orvel_running() {
    kill -0 "$ORVEL_PID" 2>/dev/null || fail "orvel exited unexpectedly: $(cat "$SANDBOX/orvel.log")"
    if grep -qE 'ERROR: AddressSanitizer|runtime error:' "$SANDBOX/orvel.log"; then
        fail "orvel reported a memory or undefined-behaviour error: $(cat "$SANDBOX/orvel.log")"
    fi
}

# Writes a screenshot of the window (of $SHOOT_WINDOW when set, "root" for the whole screen) to
# $SHOTS/$1.png.
shoot() {
    import -window "${SHOOT_WINDOW:-$WINDOW}" "$SHOTS/$1.png" 2>/dev/null
}

# Number of pixels in which two screenshots differ.
pixels_differing() {
    compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1
}

# Waits until the window shows something other than screenshot $2 (any picture when $2 is empty)
# and has stopped changing, then keeps that picture as $SHOTS/$1.png.
shoot_new_page() {
    local name=$1 previous=$2 deadline=$((SECONDS + E2E_WAIT)) last=""
    while [ $SECONDS -lt $deadline ]; do
        orvel_running
        # A picture counts as settled once two shots 0.1 s apart are the same.
        sleep 0.1
        shoot "$name.tmp"
        if [ -z "$previous" ] || [ "$(pixels_differing "$SHOTS/$name.tmp.png" "$previous")" != 0 ]; then
            if [ -n "$last" ] && [ "$(pixels_differing "$SHOTS/$name.tmp.png" "$last")" = 0 ]; then
                mv "$SHOTS/$name.tmp.png" "$SHOTS/$name.png"
                rm -f "$SHOTS/$name.last.png"
                return 0
            fi
            cp "$SHOTS/$name.tmp.png" "$SHOTS/$name.last.png"
            last="$SHOTS/$name.last.png"
        fi
    done
    rm -f "$SHOTS/$name.tmp.png" "$SHOTS/$name.last.png"
    fail "the window still shows $(basename "$previous" .png) after the step towards '$name'"
}

# Waits until the window has stopped changing and keeps that picture as $SHOTS/$1.png.
shoot_settled() {
    shoot_new_page "$1" ""
}

# Fails unless screenshots $1 and $2 show the same page.
expect_same_page() {
    local differing
    differing=$(pixels_differing "$SHOTS/$1.png" "$SHOTS/$2.png")
    [ "$differing" = 0 ] || fail "'$1' should show the same page as '$2', but $differing pixels differ"
}

# Fails when screenshots $1 and $2 are the same picture.
expect_other_page() {
    [ "$(pixels_differing "$SHOTS/$1.png" "$SHOTS/$2.png")" != 0 ] || fail "'$1' should not look like '$2'"
}

# In the save dialog that is open: replaces the proposed name with $1, presses Enter and waits for
# the dialog to close.
save_as() {
    focus_window "$(dialog_window '^Save')"
    press ctrl+a
    xdotool type --delay 15 "$1"
    press Return
    wait_for "$E2E_WAIT" no_dialog '^Save' || fail "the save dialog did not close after Enter"
}

# In the open dialog that is open: types the name $1, presses Enter, waits for the dialog to close
# and gives the keyboard back to the main window.
open_in_dialog() {
    focus_window "$(dialog_window '^Open$')"
    xdotool type --delay 15 "$1"
    press Return
    wait_for "$E2E_WAIT" no_dialog '^Open$' || fail "the open dialog did not close after Enter"
    focus_window "$WINDOW"
}

# A window other than the main one whose title matches $1 (a dialog of the program).
dialog_window() {
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        [ "$id" != "$WINDOW" ] && { echo "$id"; return 0; }
    done
    return 1
}
have_dialog() { dialog_window "$1" >/dev/null; }
no_dialog() { ! have_dialog "$1"; }

# Every journey starts the same way: begin_journey PREFIX <path to orvel> <folder for screenshots>
# checks the tools, reruns the script under Xvfb, clears the screenshots named PREFIX-*.png and
# makes the sandbox. It sets ORVEL and SHOTS.
begin_journey() {
    local prefix=$1
    shift
    ORVEL=${1:?path to orvel}
    SHOTS=${2:?folder for screenshots}
    require_tools
    run_under_xvfb "$@"
    mkdir -p "$SHOTS"
    rm -f "$SHOTS"/"$prefix"-*.png
    make_sandbox
}
