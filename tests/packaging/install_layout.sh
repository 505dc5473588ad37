#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's install steps on a fresh build tree: `./build.sh run` (here with --version, so that
# it returns instead of opening the window) builds, and `cmake --install` installs everything into a
# scratch prefix, where every file must be in its place.
#   install_layout.sh <source tree> <scratch folder> <version>
set -euo pipefail
tree=${1:?source tree}
work=${2:?scratch folder}
export ORVEL_EXPECTED_VERSION=${3:?version}
source "$(dirname "$0")/layout.sh"

# These are the README's steps; the test runs them with the build tree and the prefix moved.
readme_says "$tree" './build.sh run' 'cmake --install build --prefix ~/.local'

rm -rf "$work"
mkdir -p "$work"
build="$work/build"
prefix="$work/prefix"

(cd "$tree" && ORVEL_BUILD_DIR="$build" ./build.sh run --version) >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "./build.sh run failed"; }
# The build's progress comes first, then what the program printed.
grep -qx "orvel $ORVEL_EXPECTED_VERSION" "$work/build.log" || { cat "$work/build.log" >&2; fail "./build.sh run --version did not run orvel"; }
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed on a tree built by ./build.sh run"; }

check_layout "$prefix"
# Nothing is installed that the layout does not know of.
unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -vxE 'bin/orvel|bin/orvel-docx2txt|share/applications/orvel\.desktop|share/icons/hicolor/scalable/apps/orvel\.svg|share/metainfo/io\.github\.orvel_editor\.orvel\.metainfo\.xml|share/man/man1/orvel(-docx2txt)?\.1\.gz|share/bash-completion/completions/orvel(-docx2txt)?|share/doc/orvel/(copyright|changelog\.gz)' || true)
[ -z "$unexpected" ] || fail "installed but not checked: $unexpected"
echo "install layout passed"
