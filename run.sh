#!/usr/bin/env bash
# Scrapdrive set-up: installs what the build needs, builds, then plays, tests or measures.
#   ./run.sh          build in Release and start the game
#   ./run.sh test     build and run every test
#   ./run.sh bench    build and run the benchmarks
#   ./run.sh demo     a headless autopilot level, printing its summary
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake make pkg-config git libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libstb-dev xvfb xauth fonts-dejavu-core)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

mode=${1:-play}
[ $# -gt 0 ] && shift
install_packages
case "$mode" in
  play)
    build release
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: running the headless autopilot demo instead."
      exec build/release/src/app/scrapdrive --headless --autopilot --seconds 60 --summary - "$@"
    fi
    exec build/release/src/app/scrapdrive "$@"
    ;;
  test)
    preset=release
    [ -n "${CI:-}" ] && preset=ci
    build "$preset"
    ctest --preset "$preset" -j "$(nproc)" "$@"
    ;;
  sanitize)
    build sanitize
    ctest --preset sanitize -j "$(nproc)" "$@"
    ;;
  bench)
    build release
    exec build/release/bench/scrapdrive_bench "$@"
    ;;
  demo)
    build release
    exec build/release/src/app/scrapdrive --headless --autopilot --seconds 60 --summary - "$@"
    ;;
  *)
    echo "usage: ./run.sh [test|bench|demo]" >&2
    exit 2
    ;;
esac
