#!/usr/bin/env bash
# Scrapdrive set-up: installs what the build needs, builds, then plays, tests or measures.
#   ./run.sh          build in Release and start the game
#   ./run.sh test     build and run every test
#   ./run.sh bench    build and run the benchmarks, on one core (SCRAPDRIVE_BENCH_CPU)
#   ./run.sh demo     a headless autopilot level, printing its summary
#   ./run.sh package  build in Release for /usr and make the Debian package build/package/scrapdrive_*.deb
#   ./run.sh fuzz [S] build the fuzz targets (clang, libFuzzer) and run each for S seconds (60);
#                     a finding stops it, with the input saved under build/fuzz/findings/
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake make pkg-config git libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libcurl4-openssl-dev libgtest-dev libgmock-dev
  libbenchmark-dev libstb-dev xvfb xauth fonts-dejavu-core gnuplot-nox)

# Only the fuzz targets need clang and libFuzzer.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# The benchmarks keep to one core, as their figures are read: a step moved to another core
# midway fills that core's caches again, which costs the game's share of a step far more than
# the solver's. The last core this shell may use is the one least busy with the system's own work.
last_allowed_cpu() {
  taskset -pc $$ 2>/dev/null | sed 's/.*: //; s/.*[,-]//'
}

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

# Each fuzz target from its seeds (the shipped content for the content readers, whose first byte
# picks the file and whether to play it), in parallel, for the given seconds; fails when any target
# finds a crash.
fuzz() {
  local seconds=$1 out=build/fuzz
  local content_seeds=$out/seeds/content
  rm -rf "$content_seeds" && mkdir -p "$content_seeds" "$out/findings"
  local f i=0
  for f in $(cd data && ls *.json | LC_ALL=C sort); do
    { printf "\\x$(printf %02x $i)"; cat "data/$f"; } >"$content_seeds/load-$f"
    { printf "\\x$(printf %02x $((i + 128)))"; cat "data/$f"; } >"$content_seeds/play-$f"
    i=$((i + 1))
  done
  local pids=() target
  for target in content scenario remote_config; do
    local seeds=fuzz/seeds/$target
    [ "$target" = content ] && seeds=$content_seeds
    mkdir -p "$out/corpus/$target"
    "$out/fuzz/fuzz_$target" "$out/corpus/$target" "$seeds" -dict=fuzz/json.dict -max_len=65536 \
      -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/findings/$target-" \
      >"$out/$target.log" 2>&1 &
    pids+=($!)
  done
  local failed=0 n=0
  for target in content scenario remote_config; do
    if ! wait "${pids[$n]}"; then
      failed=1
      echo "fuzz_$target found a crash:" && grep -E "ERROR|SUMMARY|Test unit written" "$out/$target.log"
    fi
    echo "fuzz_$target: $(grep -E "^stat::number_of_executed_units" "$out/$target.log" | awk '{print $2}') executions in ${seconds}s"
    n=$((n + 1))
  done
  return $failed
}

mode=${1:-play}
[ $# -gt 0 ] && shift
[ "$mode" = fuzz ] && PACKAGES+=("${FUZZ_PACKAGES[@]}")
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
    cpu=${SCRAPDRIVE_BENCH_CPU:-$(last_allowed_cpu)}
    if [ "$cpu" != none ] && [ -n "$cpu" ] && command -v taskset >/dev/null; then
      echo "benchmarks on CPU $cpu (SCRAPDRIVE_BENCH_CPU=N for another, =none to let the system move them)" >&2
      exec taskset -c "$cpu" build/release/bench/scrapdrive_bench "$@"
    fi
    exec build/release/bench/scrapdrive_bench "$@"
    ;;
  fuzz)
    build fuzz
    fuzz "${1:-60}"
    ;;
  package)
    cmake --preset release -B build/package -DCMAKE_INSTALL_PREFIX=/usr -DSCRAPDRIVE_TESTS=OFF \
      -DSCRAPDRIVE_BENCH=OFF >/dev/null
    cmake --build build/package -j "$(nproc)"
    (cd build/package && cpack -G DEB)
    ;;
  demo)
    build release
    exec build/release/src/app/scrapdrive --headless --autopilot --seconds 60 --summary - "$@"
    ;;
  *)
    echo "usage: ./run.sh [test|sanitize|bench|demo|package|fuzz [SECONDS]]" >&2
    exit 2
    ;;
esac
