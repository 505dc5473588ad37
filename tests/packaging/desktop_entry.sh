#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry passes desktop-file-validate (hints are advice; errors and warnings are not) and
# names exactly one main category, with the additional ones it needs.
#   desktop_entry.sh <desktop entry>
set -euo pipefail
desktop=${1:?desktop entry}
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
echo "desktop entry passed"
