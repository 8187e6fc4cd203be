#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   g++ Release: every test, then all of them once more in one process, shuffled; every
#     benchmark once;
#   the page (emscripten): its screens in headless Chromium against the native host's, its
#     input, its drive, and its benchmark;
#   clang Debug under AddressSanitizer and UndefinedBehaviorSanitizer: every test, and the
#     fuzz targets, each run for a bounded time.
# scripts/test.sh --quick: one build (g++ RelWithDebInfo), every test; no page, no fuzzing.
# Each build has its own folder, so the run command's build/ never changes what is tested here.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
quick=0
case "${1:-}" in
  --quick) quick=1 ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/setup.sh

# Where the time goes: each stage says how long the run has taken when it starts.
stage() {
  echo "== $SECONDS s: $*"
}

# A build folder that holds no tests must fail the run, not pass it.
run_tests() {
  (cd "$1" && shift && "$@" ctest --no-tests=error --output-on-failure -j "$(nproc)")
}
# The same tests in one process, shuffled and run twice: whatever a test or a run of the
# program leaves behind must not reach the next one, as it would in a host that starts
# the PC again without a new process. The seed repeats a failing order.
run_shuffled() {
  local seed=$((RANDOM + 1))
  echo "all tests in one process, shuffled with seed $seed"
  (cd "$1/tests" &&
    ./vormel_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat=2 --gtest_brief=1)
}

if [ "$quick" = 1 ]; then
  scripts/build.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORMEL_WERROR=ON \
    -DVORMEL_TESTS=ON -DVORMEL_BENCH=OFF
  run_tests build-test
  echo "all tests passed (quick: one build, no page, no fuzzing)"
  exit 0
fi

stage "g++ Release: build"
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DVORMEL_WERROR=ON -DVORMEL_TESTS=ON \
  -DVORMEL_BENCH=ON
stage "g++ Release: tests"
run_tests build-release
run_shuffled build-release
stage "g++ Release: benchmarks"
# Every benchmark once, briefly: one whose work failed exits non-zero and fails the run.
build-release/bench/vormel_bench --benchmark_min_time=0.01

# The page: the same PC and program built with emscripten, its screens in headless Chromium
# compared with the native host's.
stage "page: build"
scripts/web.sh --build-only -DVORMEL_WERROR=ON
stage "page: tests and benchmark"
node tests/web/page_test.mjs build-web/page build-release/vormel
node bench/page_bench.mjs build-web/page build-release/vormel

# One clang build serves the sanitizers and the fuzzers: every object carries the fuzzers'
# coverage hooks, which the sanitizers' runtime answers in the test programs.
stage "clang sanitizers: build"
CXX=clang++ scripts/build.sh build-clang -DCMAKE_BUILD_TYPE=Debug -DVORMEL_WERROR=ON \
  -DVORMEL_TESTS=ON -DVORMEL_SANITIZE=ON -DVORMEL_FUZZ=ON -DVORMEL_BENCH=OFF
stage "clang sanitizers: tests"
run_tests build-clang env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# Every fuzz target for a bounded time (VORMEL_FUZZ_SECONDS each, as many at once as there
# are cores), seeded with its fixtures; new inputs go to a scratch corpus.
source scripts/fuzz_targets.sh
fuzz_seconds=${VORMEL_FUZZ_SECONDS:-20}
stage "fuzz targets"
fuzz_one() {
  local name=$1 target corpus
  target=$(fuzz_target_path build-clang "$name")
  mapfile -t seeds < <(fuzz_seed_folders "$name")
  corpus=$(mktemp -d)
  "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -artifact_prefix=build-clang/ "$corpus" "${seeds[@]}" >"build-clang/fuzz-$name.log" 2>&1 ||
    { tail -40 "build-clang/fuzz-$name.log"; rm -rf "$corpus"; return 1; }
  rm -rf "$corpus"
  echo "fuzzed $name for ${fuzz_seconds} s: $(grep -o 'Done [0-9]* runs' "build-clang/fuzz-$name.log"), no finding"
}
export -f fuzz_one fuzz_target_path fuzz_seed_folders
export fuzz_seconds
fuzz_target_names | tr ' ' '\n' | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one "$@"' _ {}
echo "all tests passed in $SECONDS s"
