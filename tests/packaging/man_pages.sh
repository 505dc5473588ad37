#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both manual pages render with `man -l` without a warning, carry the sections a reader looks for,
# and document every option the program's own --help lists.
#   man_pages.sh <man page folder> <version> <orvel> <orvel-docx2txt>
set -euo pipefail
pages=${1:?man page folder}
version=${2:?version}
orvel=${3:?orvel}
docx2txt=${4:?orvel-docx2txt}
source "$(dirname "$0")/layout.sh"
command -v man >/dev/null 2>&1 || skip "man is not installed (package man-db)"

check_page() {
    local program=$1 page="$pages/$1.1" err
    [ -f "$page" ] || fail "no page $page"
    # --warnings passes groff's own warnings through; a page that renders cleanly prints none.
    err=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man -l $page failed: $err"
    [ -z "$err" ] || fail "man -l $page warns: $err"

    grep -q "^\.TH [A-Z0-9\\-]* 1 .*\"Orvel $version\"" "$page" || fail "$page does not name release $version in .TH"
    local section
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
        grep -qx "\.SH \"\?$section\"\?" "$page" || fail "$page has no $section section"
    done
    grep -q ORVEL_INSTANCE_SOCKET "$page" || fail "$page does not mention ORVEL_INSTANCE_SOCKET"

    # Every option of --help, as the page spells it (\- for each dash).
    local option help
    help=$(QT_QPA_PLATFORM=xcb DISPLAY= "$2" --help) || fail "$program --help failed"
    for option in $(grep -oE '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,' | sort -u); do
        grep -qF -- "${option//-/\\-}" "$page" || fail "$page does not document $option, which --help lists"
    done
}

check_page orvel "$orvel"
check_page orvel-docx2txt "$docx2txt"
echo "man pages passed"
