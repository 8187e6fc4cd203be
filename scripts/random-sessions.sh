#!/usr/bin/env bash
# Runs random sessions of the program for long, under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a g++ sanitizer build of its own (build-sanitize/),
# built here when the program or the script generator is out of date.
#
#   scripts/random-sessions.sh [COUNT | SECONDSs] [FIRST-SEED]
#
# COUNT sessions (default 500), or as many as SECONDS allow ("600s"). The seeds continue
# from the last run's (kept in build-sanitize/sessions-next-seed) unless FIRST-SEED is given.
# VORMEL_SESSION_JOBS sets how many run at once (default 2, one per core). Failed sessions
# are kept under build-sanitize/sessions-failed/SEED/, each with a replay.sh. Prints how
# many sessions ran, failed and took how long per display family; exits 1 when any failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh

amount=${1:-500}
build=build-sanitize
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVORMEL_WERROR=ON -DVORMEL_TESTS=ON \
  -DVORMEL_SANITIZE=ON -DVORMEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vormel vormel_session_script

next_seed_file="$build/sessions-next-seed"
first=${2:-$(cat "$next_seed_file" 2>/dev/null || echo 1000)}
limit=(--count="$amount")
if [[ "$amount" == *s ]]; then
  limit=(--seconds="${amount%s}")
fi
exec tests/sessions/run_sessions.sh --vormel="$build/vormel" \
  --generator="$build/tests/sessions/vormel_session_script" --out="$build/sessions-failed" \
  --first="$first" "${limit[@]}" --jobs="${VORMEL_SESSION_JOBS:-2}" \
  --next-seed-file="$next_seed_file"
