#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test in every build this project supports:
# g++ RelWithDebInfo (and its tests once more in one process, shuffled), the page (emscripten,
# its tests in headless Chromium against the native host), Release (with the benchmarks, the
# page's among them), g++ Debug under AddressSanitizer and UndefinedBehaviorSanitizer, clang++
# Debug; then every fuzz target for a bounded time.
# Each build has its own folder, so the run command's build/ never changes what is tested here.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh

# A build folder that holds no tests must fail the run, not pass it.
run_tests() {
  (cd "$1" && shift && "$@" ctest --no-tests=error --output-on-failure -j "$(nproc)")
}

scripts/build.sh build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORMEL_WERROR=ON \
  -DVORMEL_TESTS=ON -DVORMEL_BENCH=OFF
run_tests build-test
# The same tests in one process, shuffled and run twice: whatever a test or a run of the
# program leaves behind must not reach the next one, as it would in a host that starts
# the PC again without a new process. The seed repeats a failing order.
seed=$((RANDOM + 1))
echo "all tests in one process, shuffled with seed $seed"
(cd build-test/tests &&
  ./vormel_tests --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat=2 --gtest_brief=1)

# The page: the same PC and program built with emscripten, and its screens in headless
# Chromium compared with the native host's.
scripts/web.sh --build-only -DVORMEL_WERROR=ON
node tests/web/page_test.mjs build-web/page build-test/vormel

scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DVORMEL_WERROR=ON -DVORMEL_TESTS=ON \
  -DVORMEL_BENCH=ON
run_tests build-release
# Every benchmark once, briefly: one whose work failed exits non-zero and fails the run.
build-release/bench/vormel_bench --benchmark_min_time=0.01
node bench/page_bench.mjs build-web/page build-release/vormel

scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVORMEL_WERROR=ON -DVORMEL_TESTS=ON \
  -DVORMEL_SANITIZE=ON -DVORMEL_BENCH=OFF
run_tests build-sanitize env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

CXX=clang++ scripts/build.sh build-clang -DCMAKE_BUILD_TYPE=Debug -DVORMEL_WERROR=ON \
  -DVORMEL_TESTS=ON -DVORMEL_BENCH=OFF
run_tests build-clang

# Every fuzz target for a bounded time (VORMEL_FUZZ_SECONDS each), seeded with its
# fixtures; new inputs go to a scratch corpus.
CXX=clang++ scripts/build.sh build-fuzz -DVORMEL_WERROR=ON -DVORMEL_FUZZ=ON -DVORMEL_TESTS=OFF \
  -DVORMEL_BENCH=OFF
source scripts/fuzz_targets.sh
fuzz_seconds=${VORMEL_FUZZ_SECONDS:-30}
for name in $(fuzz_target_names); do
  target=$(fuzz_target_path build-fuzz "$name")
  mapfile -t seeds < <(fuzz_seed_folders "$name")
  corpus=$(mktemp -d)
  echo "fuzzing $(basename "$target") for ${fuzz_seconds} s"
  "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -artifact_prefix=build-fuzz/ "$corpus" "${seeds[@]}"
  rm -rf "$corpus"
done
echo "all tests passed"
