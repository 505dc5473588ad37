#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry passes desktop-file-validate (hints are advice; errors and warnings are not) and
# names exactly one main category, with the additional ones it needs.
# Each of the program's languages has its name, generic name, comment and keywords.
#   desktop_entry.sh <desktop entry> ["<language> ..."]
set -euo pipefail
desktop=${1:?desktop entry}
languages=${2:-}
source "$(dirname "$0")/layout.sh"
command -v desktop-file-validate >/dev/null 2>&1 || skip "desktop-file-validate is not installed (package desktop-file-utils)"

out=$(desktop-file-validate "$desktop" 2>&1 | grep -v ': hint: ' || true)
[ -z "$out" ] || fail "desktop-file-validate: $out"

# The main categories that desktop menus know.
main='AudioVideo Audio Video Development Education Game Graphics Network Office Science Settings System Utility'
categories=$(sed -n 's/^Categories=//p' "$desktop")
count=0
for c in ${categories//;/ }; do
    [[ " $main " == *" $c "* ]] && count=$((count + 1))
done
[ "$count" = 1 ] || fail "Categories '$categories' name $count main categories, not one"
[[ ";$categories" == *";Utility;"* && ";$categories" == *";TextEditor;"* ]] || fail "Categories '$categories' are not Utility;TextEditor;"
for language in $languages; do
    for key in Name GenericName Comment Keywords; do
        value=$(sed -n "s/^$key\[$language\]=//p" "$desktop")
        [ -n "$value" ] || fail "no $key[$language]"
        [ "$key" = Name ] || [ "$value" != "$(sed -n "s/^$key=//p" "$desktop")" ] || fail "$key[$language] is the English one"
    done
done
echo "desktop entry passed"
