#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's install step on the build tree the suite built: `cmake --install` puts everything
# into a scratch prefix, where every file must be in its place and the installed programs run.
# Nothing is built here and nothing is installed on the system.
#   install_layout.sh <source tree> <build tree> <scratch folder> <version>
set -euo pipefail
tree=${1:?source tree}
build=${2:?build tree}
work=${3:?scratch folder}
export ORVEL_EXPECTED_VERSION=${4:?version}
source "$(dirname "$0")/layout.sh"

# The README's step; the test runs it with the build tree and the prefix moved.
readme_says "$tree" 'cmake --install build --prefix ~/.local'

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }

check_layout "$prefix"
for program in orvel orvel-docx2txt; do
    version=$("$prefix/bin/$program" --version 2>&1) || fail "the installed $program --version failed: $version"
    grep -qx "$program $ORVEL_EXPECTED_VERSION" <<<"$version" || fail "the installed $program says '$version'"
done
# Nothing is installed that the layout does not know of.
unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -vxE 'bin/orvel|bin/orvel-docx2txt|lib/orvel/liborvel-(docx|print)\.so|share/applications/orvel\.desktop|share/icons/hicolor/scalable/apps/orvel\.svg|share/metainfo/io\.github\.orvel_editor\.orvel\.metainfo\.xml|share/man/man1/orvel(-docx2txt)?\.1\.gz|share/bash-completion/completions/orvel(-docx2txt)?|share/doc/orvel/(copyright|changelog\.gz)|share/locale/[a-zA-Z_]+/LC_MESSAGES/orvel-docx2txt\.mo' || true)
[ -z "$unexpected" ] || fail "installed but not checked: $unexpected"
echo "install layout passed"
