#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that `./build.sh package` makes, made by cpack from the build tree the suite
# built into a scratch folder: its fields, and its contents unpacked into a scratch root (dpkg -x)
# with the same layout as a `cmake --install`. Nothing is built here.
#   deb_layout.sh <source tree> <build tree> <scratch folder> <version>
set -euo pipefail
tree=${1:?source tree}
build=${2:?build tree}
work=${3:?scratch folder}
export ORVEL_EXPECTED_VERSION=${4:?version}
source "$(dirname "$0")/layout.sh"

readme_says "$tree" './build.sh package' "sudo apt install ./build/orvel_${ORVEL_EXPECTED_VERSION}_amd64.deb"

command -v dpkg-deb >/dev/null 2>&1 || skip "dpkg-deb is not installed (package dpkg)"
rm -rf "$work"
mkdir -p "$work"
(cpack --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_OUTPUT_FILE_PREFIX="$work" >"$work/package.log" 2>&1) ||
    { cat "$work/package.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$work/orvel_${ORVEL_EXPECTED_VERSION}_${arch}.deb"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$work")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = orvel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$ORVEL_EXPECTED_VERSION" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = editors ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not a name and an address"
description=$(field Description)
[ "$(wc -l <<<"$description")" -gt 2 ] || fail "the description has no long part: $description"
depends=", $(field Depends),"
# Found by dpkg-shlibdeps from the programs' and modules' libraries (Qt's print support through the
# print module), then named by hand: the plugins Qt loads at run time, uchardet (opened with
# dlopen), the highlighting's language definitions and colour schemes, and the Qt the build is
# tied to.
for package in libqt6widgets6 libqt6printsupport6 libzip4 libuchardet0 libc6 libqt6svg6 qt6-qpa-plugins libgtksourceview-5-common qt6-base-abi; do
    [[ "$depends" =~ ,\ $package[\ ,] ]] || fail "Depends lacks $package: $depends"
done
# The Word engine reads XML with its own tokenizer: libxml2 is not needed to run.
[[ ! "$depends" =~ ,\ libxml2[\ ,] ]] || fail "Depends names libxml2: $depends"
# The pages' markup is compiled into the program: Qt's form loader is no dependency.
for package in libqt6uitools6 libqt6opengl6 libqt6openglwidgets6; do
    [[ ! "$depends" =~ ,\ $package[\ ,] ]] || fail "Depends names $package: $depends"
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
