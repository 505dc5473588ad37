#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that the program, its desktop entry and its
# icon land where desktops look for them, and that the entry starts the installed program.
#   install_layout.sh <build folder> <scratch prefix>
set -euo pipefail
build=${1:?build folder}
prefix=${2:?scratch prefix}
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$prefix/bin/orvel" ] || fail "bin/orvel is not installed"
desktop="$prefix/share/applications/orvel.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/orvel.svg"
[ -f "$desktop" ] || fail "share/applications/orvel.desktop is not installed"
[ -f "$icon" ] || fail "share/icons/hicolor/scalable/apps/orvel.svg is not installed"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = Orvel ] || fail "Name is '$(entry Name)'"
[ "$(entry Exec)" = orvel ] || fail "Exec is '$(entry Exec)'"
[ "$(entry Icon)" = orvel ] || fail "Icon is '$(entry Icon)'"
[ "$(entry Type)" = Application ] || fail "Type is '$(entry Type)'"
[ -n "$(entry Comment)" ] || fail "no Comment"
categories=$(entry Categories)
for c in Utility TextEditor Development; do
    [[ ";$categories" == *";$c;"* ]] || fail "Categories '$categories' lack $c"
done
# Orvel opens files from its own menu only; a file manager must not offer it for files it would ignore.
[ -z "$(entry MimeType)" ] || fail "MimeType is advertised, but a file passed on the command line is not opened"
grep -q '<svg' "$icon" || fail "the icon is not an SVG image"

if command -v desktop-file-validate >/dev/null 2>&1; then
    # Hints are advice; errors and warnings are not.
    out=$(desktop-file-validate "$desktop" 2>&1 | grep -v ': hint: ' || true)
    [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
echo "install layout passed"
