# Sourced by the tests that run the program's window on a virtual display, driven by
# xdotool as a user would drive it. They set $vormel (the program) and source this
# after `set -euo pipefail`; it makes $work, a scratch folder removed at exit (kept
# with KEEP_WORK set), with live/ (where the window runs) and replay/ in it.
#
#   fail MESSAGE           reports, with what the runs wrote on standard error, and exits
#   open_virtual_display   starts Xvfb and exports DISPLAY
#   open_window [OPTIONS]  runs the program in live/ at scale 1, recording the session
#                          into session.txt; its last screen goes to live.png
#   capture_mouse          clicks into the window until it has the mouse
#   await WHAT TEST...     waits up to 20 s for TEST, e.g. `recorded LINE COUNT`
#   await_end              waits for the program to end with status 0
#   check_replay           replays session.txt headless in replay/ and fails unless it
#                          gives the same Ctrl+F5 capture, last screen and printed text

work=
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$work" ]; then
    for file in session.txt live.err replay.err; do
      [ -s "$work/$file" ] && printf -- '--- %s\n%s\n' "$file" "$(cat "$work/$file")" >&2
    done
  fi
  exit 1
}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

work=$(mktemp -d)
mkdir "$work/live" "$work/replay"
xvfb_pid=
vormel_pid=
cleanup() {
  set +e
  if [ -n "$vormel_pid" ]; then kill "$vormel_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; fi
  wait 2>/dev/null
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

# A free display: the server picks its number and tells it. Servers started at the same
# moment by other test runs can pick the same number, and the loser goes away or
# refuses clients; that is the display's start, not the program's, so it gets three tries.
start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -n 1 "$work/display")"
  # On a loaded machine a server that has named its display may still refuse the first
  # clients for a moment, and the program would then take the offscreen driver.
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
open_virtual_display() {
  for attempt in 1 2 3; do
    start_display && return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
    [ "$attempt" -lt 3 ] || fail "no virtual display took clients: $(cat "$work/xvfb.log")"
    sleep 1
  done
}

# Under the leak checker, the window's session leaves out leaks: the desktop's GL
# driver and D-Bus leave blocks behind once SDL has unloaded them, where the checker
# cannot even name them. The headless replay is checked in full.
start_live() {
  rm -f "$work/session.txt"
  (cd "$work/live" && SDL_VIDEODRIVER=x11 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "$vormel" --scale=1 \
    --drive=C:. --record="$work/session.txt" --screenshot="$work/live.png" "$@" \
    >"$work/live.out" 2>"$work/live.err") &
  vormel_pid=$!
  window=
  for _ in $(seq 300); do
    kill -0 "$vormel_pid" 2>/dev/null || return 1
    window=$(xdotool search --onlyvisible --name '^VORMEL' 2>/dev/null | tail -n 1) &&
      [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null && return 0
    window=
    sleep 0.1
  done
  return 0
}
# A freshly started virtual display now and then refuses the first window of a loaded
# machine; that is the display's start, not the program's, so it gets three tries.
open_window() { # open_window [OPTIONS...]
  for attempt in 1 2 3; do
    start_live "$@" && break
    wait "$vormel_pid" 2>/dev/null || true
    vormel_pid=
    [ "$attempt" -lt 3 ] || fail "the program ended before its window showed"
    sleep 0.5
  done
  [ -n "$window" ] || fail "no window appeared within 30 s"
}

# The recording is written as the events reach the program: each step waits until
# its own line is there, so no step overtakes the one before.
recorded() { # recorded LINE COUNT: LINE is in the recording COUNT times
  [ "$(grep -cx -- "$1" "$work/session.txt" 2>/dev/null)" -ge "$2" ]
}
recorded_motions() { # recorded_motions COUNT: COUNT motion lines are in the recording
  [ "$(grep -c "^motion " "$work/session.txt" 2>/dev/null)" -ge "$1" ]
}
await() { # await WHAT TEST...: up to 20 s
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" && return 0
    kill -0 "$vormel_pid" 2>/dev/null || fail "the program ended before $what"
    sleep 0.1
  done
  fail "no $what within 20 s"
}
captured() {
  xdotool search --name 'releases the mouse' >/dev/null 2>&1
}

# A click captures the mouse and stays with the window host; the title tells.
capture_mouse() {
  for _ in $(seq 10); do
    xdotool mousemove --window "$window" 320 240 click 1
    for _ in $(seq 20); do captured && break 2; sleep 0.1; done
  done
  await "the capture of the mouse" captured
}

await_end() {
  for _ in $(seq 150); do
    kill -0 "$vormel_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$vormel_pid" 2>/dev/null && fail "the program did not end"
  status=0
  wait "$vormel_pid" || status=$?
  vormel_pid=
  [ "$status" -eq 0 ] || fail "the session ended with status $status"
}

check_replay() {
  local capture="$work/live/capture/vormel0001.png"
  [ -s "$capture" ] || fail "Ctrl+F5 saved no screenshot"
  # Replayed in a folder like the one the session ran in. Drive C: is that folder in both
  # runs, so each board writes its configuration file there and neither reads the other's.
  status=0
  (cd "$work/replay" && timeout 60 "$vormel" --drive=C:. --script="$work/session.txt" \
    --screenshot="$work/replay.png" >"$work/replay.out" 2>"$work/replay.err") || status=$?
  [ "$status" -eq 0 ] || fail "the replay ended with status $status"
  cmp "$capture" "$work/replay/capture/vormel0001.png" ||
    fail "the replay's screenshot differs from the Ctrl+F5 capture"
  cmp "$work/live.png" "$work/replay.png" || fail "the replay's last screen differs"
  cmp "$work/live.out" "$work/replay.out" || fail "the replay printed other text"
}
