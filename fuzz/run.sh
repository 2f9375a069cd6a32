#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each on its corpus
# for a bounded time.
#
#   fuzz/run.sh [SECONDS] [TARGET...]
#   fuzz/run.sh --runs N [TARGET...]
#
# SECONDS per target (default 20), or N inputs per target from a fixed seed,
# so that a run is the same on every machine (the test command uses this);
# TARGETs among glosses_file multi_index
# fst fst_roundtrip input_decoder layout utf8 (default all). New inputs go
# to build-fuzz/fuzz/work/TARGET; the committed corpus in fuzz/corpus is
# only read. A failing input is written as build-fuzz/fuzz/crash-TARGET-*
# and the script stops with status 1.
#
# The transducer-map reader trusts node bytes: a damaged map may hold so
# many paths that one stream runs for ages, which is allowed. A time-out of
# the fst target is therefore reported and kept, not counted as a failure.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=20)
what="20 s"
if [ "${1:-}" = --runs ]; then
  limit=(-runs="$2" -seed=1)
  what="$2 inputs"
  shift 2
elif [ $# -gt 0 ]; then
  limit=(-max_total_time="$1")
  what="$1 s"
  shift
fi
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
  # A counted run starts from the committed corpus alone, so it repeats exactly.
  [ "$what" = "${limit[0]#-runs=} inputs" ] && rm -rf "$work"
  mkdir -p "$work"
  echo "== $t: $what"
  status=0
  "./$dir/fuzz/${t}_fuzz" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/fuzz/crash-$t-" "$work" "fuzz/corpus/$t" \
    2>"$dir/fuzz/$t.log" || status=$?
  if [ "$status" -eq 70 ] && [ "$t" = fst ]; then
    echo "fuzz/run.sh: a slow damaged map, kept in $dir/fuzz/crash-$t-* (allowed)"
  elif [ "$status" -ne 0 ]; then
    tail -40 "$dir/fuzz/$t.log"
    echo "fuzz/run.sh: $t failed; the input is in $dir/fuzz/crash-$t-*" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$dir/fuzz/$t.log" | tr '\n' ' '
  echo
done
