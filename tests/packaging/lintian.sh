#!/usr/bin/env bash
# lintian on the package the package test made: no error. Warnings and notes are printed.
#   lintian.sh <scratch folder> <version>
set -euo pipefail
work=${1:?scratch folder}
version=${2:?version}
source "$(dirname "$0")/layout.sh"
command -v lintian >/dev/null 2>&1 || skip "lintian is not installed (package lintian)"
deb="$work/build/orvel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package at $deb: the package test makes it"
# lintian refuses nothing as root but says so on standard error; only its tags matter here.
tags=$(lintian --display-info "$deb" 2>/dev/null) || [ $? -eq 1 ] || fail "lintian did not run"
[ -z "$tags" ] || echo "$tags"
! grep -q '^E: ' <<<"$tags" || fail "lintian reports errors"
echo "lintian passed"
