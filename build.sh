#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs Orvel or its tests on Debian 12.
#   ./build.sh run      install what is missing, build what `cmake --install` installs, start Orvel
#   ./build.sh package  the same build, then the Debian package build/orvel_<version>_<arch>.deb
#   ./build.sh test     install what is missing, build, run every test (and again under ASan+UBSan;
#                       the Word engine's under TSan)
# ORVEL_BUILD_DIR puts the run and package build elsewhere than build/; ORVEL_JOBS caps the jobs.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n qt6-qpa-plugins libqt6svg6 qt6-svg-dev qcoro-qt6-dev
  libzip-dev zlib1g-dev libuchardet-dev libfontconfig-dev libgtksourceview-5-common
  gettext locales
  libgtest-dev libbenchmark-dev libxml2-dev nlohmann-json3-dev poppler-utils
  xvfb xauth xdotool imagemagick fonts-dejavu-core
  clang-14 libclang-rt-14-dev unzip python3
  python3-docx
  dpkg-dev file lintian desktop-file-utils appstream man-db
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs=${ORVEL_JOBS:-$(nproc)}
build_dir=${ORVEL_BUILD_DIR:-build}

# Configures the release build and builds everything the install rules install.
build_installed() {
  cmake --preset default -B "$build_dir" >/dev/null
  cmake --build "$build_dir" -j "$jobs" --target orvel_installed
}

case "${1:-run}" in
run)
  install_missing
  build_installed
  exec "$build_dir/bin/orvel" "${@:2}"
  ;;
package)
  install_missing
  build_installed
  (cd "$build_dir" && cpack --config CPackConfig.cmake)
  ;;
test)
  install_missing
  cmake --preset ci
  cmake --build --preset ci -j "$jobs"
  ctest --preset ci -j "$jobs"
  # The fuzzer goes before the sanitizer run, so that the run ends with the test runner's summary.
  if [ -x fuzz/run.sh ] && [ "${ORVEL_SKIP_FUZZ:-0}" != 1 ]; then
    bash fuzz/run.sh "${ORVEL_FUZZ_SECONDS:-60}"
  fi
  if [ "${ORVEL_SKIP_SANITIZERS:-0}" != 1 ]; then
    # The Word engine and orvel-docx2txt, which read on several threads, under ThreadSanitizer.
    cmake --preset tsan
    cmake --build --preset tsan -j "$jobs"
    ctest --preset tsan -j "$jobs"
    cmake --preset asan
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan -j "$jobs"
  fi
  ;;
*)
  echo "usage: $0 run|package|test" >&2
  exit 2
  ;;
esac
