#!/usr/bin/env bash
# How much of a core the window host uses while the program waits for a click:
# starts the program in a window on a virtual display (Xvfb), captures the mouse,
# lets it settle and reads the process's CPU time over a while.
#
#   tools/window_waiting_cpu.sh [VORMEL_BINARY] [SECONDS]   (default build/vormel, 20)
set -euo pipefail
vormel=$(realpath "${1:-build/vormel}")
seconds=${2:-20}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=
vormel_pid=
cleanup() {
  set +e
  if [ -n "$vormel_pid" ]; then kill "$vormel_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; fi
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
(cd "$work" && exec "$vormel" --scale=1 >/dev/null 2>&1) &
vormel_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^VORMEL' | tail -n 1)
xdotool mousemove --window "$window" 320 240 click 1 # captures the mouse
sleep 3

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$vormel_pid/stat"; } # utime + stime
start_ticks=$(cpu_ticks)
start=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end=$(date +%s.%N)
awk -v ticks=$((end_ticks - start_ticks)) -v hz="$(getconf CLK_TCK)" -v start="$start" -v end="$end" \
  'BEGIN { printf "waiting for a click: %.2f %% of a core (%.2f s of CPU in %.1f s)\n",
           100 * ticks / hz / (end - start), ticks / hz, end - start }'
