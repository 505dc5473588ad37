#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream metadata as built: `appstreamcli validate --no-net` passes, and it agrees with the
# project (release, licence, the desktop entry it launches, the screenshot kept in the tree).
# Each of the program's languages has the summary, the description and the caption.
#   appstream.sh <metainfo file> <desktop entry> <source tree> <version> ["<language> ..."]
set -euo pipefail
metainfo=${1:?metainfo file}
desktop=${2:?desktop entry}
source_tree=${3:?source tree}
version=${4:?version}
languages=${5:-}
source "$(dirname "$0")/layout.sh"
command -v appstreamcli >/dev/null 2>&1 || skip "appstreamcli is not installed (package appstream)"

out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
echo "$out"

# The text of the first element NAME (with ATTRIBUTES, when given): tag NAME [ATTRIBUTES]
tag() { sed -n "s|.*<$1${2:+ $2}>\(.*\)</$1>.*|\1|p" "$metainfo" | head -n 1; }
[ "$(tag project_license)" = GPL-3.0-or-later ] || fail "project_license is '$(tag project_license)'"
[ "$(tag launchable 'type="desktop-id"')" = "$(basename "$desktop")" ] || fail "launchable is not $(basename "$desktop")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version"
[ -n "$(tag summary)" ] || fail "no summary"
grep -q '<description>' "$metainfo" || fail "no description"
image=$(tag image)
[[ "$image" == https://*/docs/screenshot-main-menu.png ]] || fail "the screenshot is '$image'"
[ -f "$source_tree/docs/screenshot-main-menu.png" ] || fail "the screenshot the metadata points at is not in the tree"
for language in $languages; do
    for element in summary p li caption; do
        grep -q "<$element xml:lang=\"$language\">" "$metainfo" || fail "no $element in $language"
    done
done
echo "appstream passed"
