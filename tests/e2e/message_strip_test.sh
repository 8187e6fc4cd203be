#!/usr/bin/env bash
# A file the BMP reader refuses, loaded in the window on a virtual display: the
# reader's message shows in the strip under the PC's screen, where the graphics screen
# would hide it on the terminal. The strip is the window's alone: the session replays
# headless to the same screens, byte for byte, and prints the same text.
#
#   message_strip_test.sh VORMEL_BINARY STRIP_LINE_CHECK
#
# The whole window is taken with --window-picture, which Ctrl+F5 writes beside its
# screenshot: the window host reads back what it drew, so the check does not depend on
# the virtual display's own screenshots or on a window manager.
#
# Needs Xvfb and xdotool (scripts/setup.sh installs them); without them it fails.
set -euo pipefail

vormel=$(realpath "$1")
strip_line_check=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/window_session.sh"
open_virtual_display

# A bitmap file header that does not start with "BM".
printf 'XY%052d' 0 >"$work/live/BAD.BMP"
cp "$work/live/BAD.BMP" "$work/replay/BAD.BMP"
message="BMP: can't handle this type"

open_window --window-picture="$work/window.png"
capture_mouse
# The main menu opens at the pointer; "load" is its fifth item, 56 counts below.
xdotool click 3
await "the right click" recorded "up right" 1
xdotool mousemove_relative -- 40 56
await "the motion onto load" recorded_motions 1
xdotool click 1
await "the click on load" recorded "up left" 1
# The file dialog puts the pointer in its middle and lists "\" and then BAD.BMP, in
# the row 30 counts up: a click selects it, a second click on the selected row loads it.
xdotool mousemove_relative -- -20 -30
await "the motion onto the file" recorded_motions 2
xdotool click 1
await "the click that selects the file" recorded "up left" 2
xdotool click 1
await "the click that loads the file" recorded "up left" 3
# Standard output goes to a file and so reaches it only at the end; the reader has
# printed its message well before a second is over, and the strip keeps it for longer.
sleep 1
xdotool key ctrl+F5
await "the screenshot" recorded "screenshot capture/vormel0001.png" 1
xdotool key q # a key, then a click: the program ends
await "the key" recorded "key q" 1
xdotool click 1

await_end
grep -qF "$message" "$work/live.out" || fail "the message is not on standard output"
[ -s "$work/window.png" ] || fail "Ctrl+F5 wrote no picture of the window"
"$strip_line_check" "$work/window.png" "$message" || fail "the strip does not show the message"
check_replay
echo "the strip showed the refused file's message; the session replayed to the same screens"
