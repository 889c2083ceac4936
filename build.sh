#!/usr/bin/env bash
# Set-up, build and run in one step: `./build.sh play` or `./build.sh test`.
# Installs missing Debian packages (as root, apt-get only when something is
# missing), configures, builds, generates the demo data, then plays or tests.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-play}"
shift || true

packages=(cmake ninja-build g++ pkg-config python3 libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev libpango1.0-dev libpugixml-dev libgtest-dev libgmock-dev
  fonts-dejavu fonts-liberation2 espeak-ng lame)
if [ "$mode" = test ]; then
  packages+=(xvfb xauth clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs="$(nproc)"
case "$mode" in
  play)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQD_TESTS=OFF >/dev/null
    cmake --build build -j "$jobs"
    exec ./build/app/quarnel-dovet "$@"
    ;;
  test)
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQD_SANITIZE=ON >/dev/null
    cmake --build build-test -j "$jobs"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    (cd build-test && ctest --output-on-failure -j "$jobs" "$@") | tee build-test/ctest.log
    summary="$(grep -E '^[0-9]+% tests passed' build-test/ctest.log | tail -1)"
    if command -v clang++ >/dev/null && [ -n "$(ls fuzz/*.cpp 2>/dev/null)" ]; then
      CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQD_FUZZ=ON -DQD_TESTS=OFF -DQD_BENCH=OFF >/dev/null
      cmake --build build-fuzz -j "$jobs"
      seconds="${QD_FUZZ_SECONDS:-30}"
      pids=()
      for f in build-fuzz/fuzz/fuzz_*; do
        [ -x "$f" ] || continue
        name="$(basename "$f")"
        corpus="build-fuzz/corpus/$name"
        mkdir -p "$corpus"
        seeds=()
        [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
        dict=()
        [ -f "fuzz/$name.dict" ] && dict=("-dict=fuzz/$name.dict")
        ("$f" -max_total_time="$seconds" -rss_limit_mb=2048 "${dict[@]}" "$corpus" "${seeds[@]}" \
          >"build-fuzz/$name.log" 2>&1 && echo "fuzz $name: ok" \
          || { echo "fuzz $name: FAILED"; tail -40 "build-fuzz/$name.log"; exit 1; }) &
        pids+=($!)
      done
      status=0
      for pid in "${pids[@]}"; do wait "$pid" || status=1; done
      [ "$status" -eq 0 ] || exit "$status"
    fi
    # The test count closes the run, after the fuzz targets' lines.
    if [[ "$summary" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
      echo "tests: $((BASH_REMATCH[2] - BASH_REMATCH[1])) passed, ${BASH_REMATCH[1]} failed"
    fi
    ;;
  *)
    echo "usage: ./build.sh play [game options] | ./build.sh test [ctest options]" >&2
    exit 2
    ;;
esac
