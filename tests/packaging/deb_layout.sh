#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `./build.sh package` on the tree the install test built: the Debian package's fields, and its
# contents unpacked into a scratch root (dpkg -x) with the same layout as a `cmake --install`.
#   deb_layout.sh <source tree> <scratch folder> <version>
set -euo pipefail
tree=${1:?source tree}
work=${2:?scratch folder}
export ORVEL_EXPECTED_VERSION=${3:?version}
source "$(dirname "$0")/layout.sh"

readme_says "$tree" './build.sh package' "sudo apt install ./build/orvel_${ORVEL_EXPECTED_VERSION}_amd64.deb"

build="$work/build"
[ -d "$build" ] || fail "no build tree at $build: the install layout test makes it"
(cd "$tree" && ORVEL_BUILD_DIR="$build" ./build.sh package >"$work/package.log" 2>&1) ||
    { cat "$work/package.log" >&2; fail "./build.sh package failed"; }
arch=$(dpkg --print-architecture)
deb="$build/orvel_${ORVEL_EXPECTED_VERSION}_${arch}.deb"
[ -f "$deb" ] || fail "./build.sh package made no $(basename "$deb"): $(ls "$build")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orvel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$ORVEL_EXPECTED_VERSION" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = editors ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not a name and an address"
description=$(field Description)
[ "$(wc -l <<<"$description")" -gt 2 ] || fail "the description has no long part: $description"
depends=", $(field Depends),"
# Found by dpkg-shlibdeps from the programs' libraries, the plugins Qt loads at run time, and the
# highlighting's language definitions and colour schemes.
for package in libqt6widgets6 libqt6uitools6 libzip4 libxml2 libc6 libqt6svg6 qt6-qpa-plugins libgtksourceview-5-common; do
    [[ "$depends" =~ ,\ $package[\ ,] ]] || fail "Depends lacks $package: $depends"
done

root="$work/deb-root"
rm -rf "$root"
dpkg -x "$deb" "$root"
"$root/usr/bin/orvel-docx2txt" --version >/dev/null || fail "the packaged orvel-docx2txt --version failed"
check_layout "$root/usr"
# Only files under /usr, all owned by root.
others=$(dpkg-deb -c "$deb" | awk '$2 != "root/root" || $6 !~ /^\.\/usr\// { print }')
[ -z "$others" ] || fail "entries outside /usr or not owned by root: $others"
echo "package layout passed"
