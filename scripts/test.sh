#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build
# and once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh

scripts/build.sh build
(cd build && ctest --output-on-failure -j "$(nproc)")

scripts/build.sh build-sanitize -DVORMEL_SANITIZE=ON -DVORMEL_BENCH=OFF
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$(nproc)")
# Every reader's fuzz target for a bounded time (VORMEL_FUZZ_SECONDS each), seeded
# with its format's fixtures; new inputs go to a scratch corpus.
CXX=clang++ scripts/build.sh build-fuzz -DVORMEL_FUZZ=ON -DVORMEL_TESTS=OFF -DVORMEL_BENCH=OFF
fuzz_seconds=${VORMEL_FUZZ_SECONDS:-45}
for target in build-fuzz/fuzz/*_fuzz; do
  format=$(basename "$target" _reader_fuzz)
  [ "$format" = targa ] && format=tga
  seeds=()
  for folder in "tests/data/$format" "tests/data/$format/malformed"; do
    [ -d "$folder" ] && seeds+=("$folder")
  done
  corpus=$(mktemp -d)
  echo "fuzzing $(basename "$target") for ${fuzz_seconds} s"
  "$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -artifact_prefix=build-fuzz/ "$corpus" "${seeds[@]}"
  rm -rf "$corpus"
done
echo "all tests passed"
