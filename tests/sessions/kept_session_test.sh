#!/usr/bin/env bash
# A session that fails is kept whole and replays: the runner is given a stand-in for the
# program that reports a sanitizer error, and must keep the session's script, its folder
# before and after, its output and a replay.sh that runs it again.
#
#   kept_session_test.sh GENERATOR
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
generator=$1
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vormel-kept.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

# The stand-in leaves a mark in its drive, says what a sanitizer says and exits as one.
cat >"$scratch/failing-program" <<'PROGRAM'
#!/usr/bin/env bash
echo mark >MARK.TXT
echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow (stand-in)" >&2
exit 86
PROGRAM
chmod +x "$scratch/failing-program"

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

bash "$here/run_sessions.sh" --vormel="$scratch/failing-program" --generator="$generator" \
  --out="$scratch/failed" --first=7 --count=1 >"$scratch/run.txt" 2>&1
status=$?
[ "$status" -eq 1 ] || { cat "$scratch/run.txt"; fail "the run exited with $status, not 1"; }

kept="$scratch/failed/7"
for file in session.script stdout.txt stderr.txt replay.sh C/COLOURS.GIF C-after/MARK.TXT; do
  [ -f "$kept/$file" ] || { cat "$scratch/run.txt"; fail "the kept session has no $file"; }
done
[ ! -e "$kept/C/MARK.TXT" ] || fail "the kept folder before the run holds what the run wrote"
grep -q 'AddressSanitizer' "$kept/stderr.txt" || fail "the kept standard error lost the report"
cmp -s "$kept/session.script" <("$generator" 7) || fail "the kept script is not seed 7's"

"$kept/replay.sh" >/dev/null 2>&1
status=$?
[ "$status" -eq 86 ] || fail "the replay exited with $status, not the failure's 86"
[ -f "$kept/replay/MARK.TXT" ] || fail "the replay did not run in a copy of the folder"
echo "a failed session is kept and replays"
