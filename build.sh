#!/usr/bin/env bash
# Sets up, builds and runs Orvel or its tests on Debian 12.
#   ./build.sh run     install what is missing, build, start Orvel
#   ./build.sh test    install what is missing, build, run every test (and again under ASan+UBSan)
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev libqt6opengl6-dev qt6-qpa-plugins libqt6svg6 qcoro-qt6-dev
  libzip-dev zlib1g-dev libxml2-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick fonts-dejavu-core
  clang-14 libclang-rt-14-dev unzip python3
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

jobs=$(nproc)

case "${1:-run}" in
run)
  install_missing
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs" --target orvel
  exec ./build/bin/orvel "${@:2}"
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
    cmake --preset asan
    cmake --build --preset asan -j "$jobs"
    ctest --preset asan -j "$jobs"
  fi
  ;;
*)
  echo "usage: $0 run|test" >&2
  exit 2
  ;;
esac
