#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each on its corpus
# for a bounded time.
#
#   fuzz/run.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 20); TARGETs among glosses_file multi_index
# fst fst_roundtrip input_decoder layout utf8 (default all). New inputs go
# to build-fuzz/fuzz/work/TARGET; the committed corpus in fuzz/corpus is
# only read. A failing input is written as build-fuzz/fuzz/crash-TARGET-*
# and the script stops with status 1.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] &&
  targets=(glosses_file multi_index fst fst_roundtrip input_decoder layout utf8)

dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVLM_SANITIZE=address,undefined -DVLM_FUZZ=ON -DVLM_TESTS=OFF -DVLM_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target fuzzers

for t in "${targets[@]}"; do
  work="$dir/fuzz/work/$t"
  mkdir -p "$work"
  echo "== $t: $seconds s"
  "./$dir/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/fuzz/crash-$t-" "$work" "fuzz/corpus/$t" \
    2>"$dir/fuzz/$t.log" || {
    tail -40 "$dir/fuzz/$t.log"
    echo "fuzz/run.sh: $t failed; the input is in $dir/fuzz/crash-$t-*" >&2
    exit 1
  }
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$dir/fuzz/$t.log" | tr '\n' ' '
  echo
done
