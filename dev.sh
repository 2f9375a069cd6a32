#!/usr/bin/env bash
# Set-up, build and run on Debian 12: installs what is missing, configures,
# builds, then runs the dictionary or every test.
#
#   ./dev.sh run     build and start the dictionary (installs only what the
#                    build of the program needs)
#   ./dev.sh test    build and run every test (also the sanitizer build and
#                    a short fuzzing run of every byte parser)
set -euo pipefail
cd "$(dirname "$0")"

# What building the dictionary needs, and what only the tests, the sanitizer
# build, the fuzzing run and the benchmarks need besides.
build_packages=(build-essential cmake ninja-build pkg-config libzstd-dev libicu-dev
                libtomlplusplus-dev)
test_packages=(clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev tmux python3
               procps libvoikko-dev voikko-fi zlib1g-dev)

install_missing() {  # packages...
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

jobs=$(nproc)

configure() {  # folder, extra cmake arguments...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

build() {  # folder, extra cmake arguments...
  configure "$@"
  cmake --build "$1" -j "$jobs"
}

case "${1:-}" in
  run)
    install_missing "${build_packages[@]}"
    configure build-release -DCMAKE_BUILD_TYPE=Release -DVLM_TESTS=OFF -DVLM_BENCH=OFF
    cmake --build build-release -j "$jobs" --target varjolehtimuki
    exec ./build-release/src/app/varjolehtimuki
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++
    ctest --test-dir build -j "$jobs" --output-on-failure
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DVLM_SANITIZE=address,undefined -DVLM_BENCH=OFF
    ctest --test-dir build-asan -j "$jobs" --output-on-failure -LE e2e
    fuzz/run.sh --runs 200000
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
