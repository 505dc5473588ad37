#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The bash completion of both programs, as bash calls it: options offered after a dash agree with
# the programs' own --help, and each position offers the right kind of name.
#   completion.sh <completion folder> <orvel> <orvel-docx2txt>
set -euo pipefail
completions=$(cd "${1:?completion folder}" && pwd)
orvel=$(realpath "${2:?orvel}")
docx2txt=$(realpath "${3:?orvel-docx2txt}")
source "$(dirname "$0")/layout.sh"

source "$completions/orvel"
source "$completions/orvel-docx2txt"

# What bash offers for the command line "$@", the last word being completed; one per line, sorted.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    local function
    function=$(complete -p "$1" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort
    return 0
}

long_options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }

# orvel offers exactly the long options its --help lists.
help_options=$(QT_QPA_PLATFORM=xcb DISPLAY= "$orvel" --help | long_options)
[ "$(offered orvel - | long_options)" = "$help_options" ] ||
    fail "orvel completes '$(offered orvel - | tr '\n' ' ')', --help lists '$(tr '\n' ' ' <<<"$help_options")'"
# orvel-docx2txt offers at least every long option its --help lists.
missing=$(comm -23 <("$docx2txt" --help | long_options) <(offered orvel-docx2txt - | long_options))
[ -z "$missing" ] || fail "orvel-docx2txt completion lacks $missing, which --help lists"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir texts
touch report.docx OLD.DOCX notes.txt

join() { tr '\n' ' ' | sed 's/ $//'; }
expect() {
    local want=$1
    shift
    local got
    got=$(offered "$@" | join)
    [ "$got" = "$want" ] || fail "completing '$*' offers '$got', not '$want'"
}

#      offered                              command line (the last word is completed)
expect "--prelaunch"                        orvel --pre
expect "OLD.DOCX notes.txt report.docx texts" orvel ""
expect ""                                   orvel --version ""
expect "OLD.DOCX report.docx texts"         orvel-docx2txt ""
expect "report.docx"                        orvel-docx2txt --joined r
expect "OLD.DOCX notes.txt report.docx texts" orvel-docx2txt report.docx ""
expect ""                                   orvel-docx2txt report.docx out.txt ""
expect "texts"                              orvel-docx2txt -d ""
expect "texts"                              orvel-docx2txt --output-dir = ""
expect "OLD.DOCX report.docx texts"         orvel-docx2txt -d texts report.docx ""
expect "--force"                            orvel-docx2txt --fo
expect ""                                   orvel-docx2txt --help ""
echo "completion passed"
