#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lintian on the package the package test made: no error. Warnings and notes are printed.
#   lintian.sh <the package test's scratch folder> <version>
set -euo pipefail
work=${1:?scratch folder}
version=${2:?version}
source "$(dirname "$0")/layout.sh"
command -v lintian >/dev/null 2>&1 || skip "lintian is not installed (package lintian)"
deb="$work/orvel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package at $deb: the package test makes it"
# Exit 2 is an error tag (--fail-on error), 1 a failure of lintian itself. As root lintian warns on
# standard error that it runs as root; only its tags matter here.
status=0
tags=$(lintian --fail-on error --display-info "$deb" 2>"$work/lintian.err") || status=$?
[ -z "$tags" ] || echo "$tags"
[ "$status" != 1 ] || fail "lintian did not run: $(cat "$work/lintian.err")"
[ "$status" = 0 ] && ! grep -q '^E: ' <<<"$tags" || fail "lintian reports errors"
echo "lintian passed"
