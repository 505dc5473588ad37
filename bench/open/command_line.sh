#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `orvel FILE` of an 8 MB source file, from the command line to its text shown in the window,
# side by side in one run with FeatherPad and Mousepad opening the same file the same way.
# "Shown" is measured alike for every program: from the start to the first grab of its window
# (once the title names the file) that holds 90% of the dark pixels, the text's, that the window
# holds 3 s later. Grabs come every ~0.1 s, so figures are that coarse. Prints median wall times
# and ratios to orvel.
#   bench/open/command_line.sh [BUILD_DIR] [RUNS]
# Needs: apt-get install xvfb xdotool imagemagick bc featherpad mousepad (missing peers are skipped)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
runs="${2:-5}"
orvel="$(cd "$build" && pwd)/bin/orvel"
[ -x "$orvel" ] || { echo "missing $orvel: build first" >&2; exit 1; }

if [ -z "${ORVEL_BENCH_INSIDE:-}" ]; then
  export ORVEL_BENCH_INSIDE=1
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash "$0" "$@"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export ORVEL_INSTANCE_SOCKET="$work/orvel.socket" QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER

file="$work/benchsource.py"
python3 - "$file" <<'PY'
import sys
line = "    total = compute_value(alpha, beta, gamma) + offset  # a line of ordinary source code\n"
with open(sys.argv[1], "w") as out:
    i = 0
    size = 0
    while size < 8 * 1024 * 1024:
        text = "def function_%d(alpha, beta, gamma):\n" % i + line * 6 + "\n"
        out.write(text)
        size += len(text)
        i += 1
PY

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The share of dark pixels in a grab of window $1 (text is dark on a light page).
dark_share() {
  import -window "$1" png:- 2>/dev/null | convert - -colorspace gray -threshold 50% -format '%[fx:1-mean]' info:
}

# Milliseconds from starting "$@" to the first grab of its window (once its title names the
# file) that holds at least 90% of the dark pixels the window holds 3 s later, when the text is
# surely in; a blinking cursor changes only a few pixels. The program is ended afterwards.
time_to_text() {
  local start id deadline end
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  local pid=$!
  deadline=$((SECONDS + 60))
  id=""
  until [ -n "$id" ]; do
    [ $SECONDS -lt $deadline ] || { kill "$pid" 2>/dev/null; echo "timeout"; return; }
    id=$(xdotool search --onlyvisible --name 'benchsource\.py' 2>/dev/null | head -n1 || true)
  done
  local times=() shares=()
  end=$(( $(now_ms) + 3000 ))
  while [ "$(now_ms)" -lt "$end" ]; do
    shares+=("$(dark_share "$id")")
    times+=("$(( $(now_ms) - start ))")
  done
  local final=${shares[-1]} i
  for i in "${!shares[@]}"; do
    if [ "$(echo "${shares[$i]} >= 0.9 * $final" | bc -l)" = 1 ]; then
      echo "${times[$i]}"
      break
    fi
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  pkill -P $$ -x featherpad 2>/dev/null || true
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }

declare -A commands=([orvel]="$orvel" [featherpad]="featherpad" [mousepad]="mousepad --disable-server")
programs=(orvel)
command -v featherpad >/dev/null && programs+=(featherpad)
command -v mousepad >/dev/null && programs+=(mousepad)
declare -A times
for ((run = 0; run < runs; run++)); do
  for program in "${programs[@]}"; do
    # shellcheck disable=SC2086
    times[$program]+="$(time_to_text ${commands[$program]} "$file") "
  done
done

echo "== orvel FILE of $(($(stat -c %s "$file") / 1024 / 1024)) MB to its text shown (median of $runs, side by side)"
base=$(tr ' ' '\n' <<<"${times[orvel]}" | grep -E '^[0-9]+$' | median)
for program in "${programs[@]}"; do
  m=$(tr ' ' '\n' <<<"${times[$program]}" | grep -E '^[0-9]+$' | median || true)
  [ -n "$m" ] || { printf '%-11s  no window with the file name appeared\n' "$program"; continue; }
  printf '%-11s %6d ms   %5.2fx orvel   (runs: %s)\n' "$program" "$m" "$(echo "$m / $base" | bc -l)" "${times[$program]}"
done
