#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree says its licence near its top, so that a file copied on its own
# still carries it.
#   licence_headers.sh <source tree>
set -euo pipefail
tree=${1:?source tree}
source "$(dirname "$0")/layout.sh"
command -v git >/dev/null 2>&1 || skip "git is not installed"
git -C "$tree" rev-parse --is-inside-work-tree >/dev/null 2>&1 || skip "$tree is not a git checkout"

id='SPDX-License-Identifier: GPL-3.0-or-later'
missing=()
while IFS= read -r -d '' f; do
    case "$f" in
        # Texts that are not code, data formats without comments, the Qt Linguist catalogues
        # (lupdate writes them whole and keeps no comment; packaging/copyright covers them), and
        # the DEP-5 files whose licence fields already say it.
        LICENSE|*.md|*.json|*.png|*.gz|*.docx|translations/*.ts|.gitignore|packaging/copyright|packaging/changelog) continue ;;
    esac
    [ -f "$tree/$f" ] || continue
    want=$id
    # AppStream asks for metadata under a permissive licence.
    [[ "$f" == *.metainfo.xml* ]] && want='SPDX-License-Identifier: CC0-1.0'
    head -n 5 "$tree/$f" | grep -qF "$want" || missing+=("$f")
done < <(git -C "$tree" ls-files -z)
[ ${#missing[@]} -eq 0 ] || fail "no '$id' in the first lines of: ${missing[*]}"
echo "licence headers passed"
