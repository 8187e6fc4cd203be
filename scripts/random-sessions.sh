#!/usr/bin/env bash
# Runs random sessions of the program for long, under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a g++ sanitizer build of its own (build-sanitize/),
# built here when the program or the script generator is out of date. The build is
# optimised: a session then takes half the time, and tens of thousands are run.
#
#   scripts/random-sessions.sh [--family=VESA|TIGA|PGL] [COUNT | SECONDSs] [FIRST-SEED]
#
# COUNT sessions (default 500), or as many as SECONDS allow ("600s"), on every display or,
# with --family, on the displays of one family. The seeds continue from the last run's of
# the same choice (kept in build-sanitize/sessions-next-seed*) unless FIRST-SEED is given.
# VORMEL_SESSION_JOBS sets how many run at once (default 2, one per core). Failed sessions
# are kept under build-sanitize/sessions-failed/SEED/, each with a replay.sh. Prints how
# many sessions ran, failed and took how long per display family; exits 1 when any failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/setup.sh

family_choice=()
next_seed_name=sessions-next-seed
if [[ "${1:-}" == --family=* ]]; then
  family_choice=("$1")
  next_seed_name="$next_seed_name-${1#--family=}"
  shift
fi
amount=${1:-500}
build=build-sanitize
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORMEL_WERROR=ON -DVORMEL_TESTS=ON \
  -DVORMEL_SANITIZE=ON -DVORMEL_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vormel vormel_session_script

next_seed_file="$build/$next_seed_name"
first=${2:-$(cat "$next_seed_file" 2>/dev/null || echo 1000)}
limit=(--count="$amount")
if [[ "$amount" == *s ]]; then
  limit=(--seconds="${amount%s}")
fi
exec tests/sessions/run_sessions.sh --vormel="$build/vormel" \
  --generator="$build/tests/sessions/vormel_session_script" --out="$build/sessions-failed" \
  --first="$first" "${limit[@]}" --jobs="${VORMEL_SESSION_JOBS:-2}" \
  --next-seed-file="$next_seed_file" "${family_choice[@]}"
