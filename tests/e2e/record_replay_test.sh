#!/usr/bin/env bash
# A session in the window, recorded with --record on a virtual display and driven
# by xdotool as a user would drive it, replays headless with --script to the same
# screens, byte for byte: the Ctrl+F5 capture and the last screen.
#
#   record_replay_test.sh VORMEL_BINARY
#
# Needs Xvfb and xdotool (scripts/setup.sh installs them); without them it fails.
set -euo pipefail

vormel=$(realpath "$1")
source "$(dirname "${BASH_SOURCE[0]}")/window_session.sh"
open_virtual_display

open_window
capture_mouse
xdotool click 3 # the main menu opens at the pointer
await "the right click" recorded "up right" 1
xdotool mousemove_relative -- 40 90 # onto "about"
await "the motion" grep -q "^motion " "$work/session.txt"
xdotool click 1 # the about box
await "the click on about" recorded "up left" 1
xdotool key ctrl+F5
await "the screenshot" recorded "screenshot capture/vormel0001.png" 1
xdotool click 1 # closes the box
await "the click that closes the box" recorded "up left" 2
xdotool key q # a key, then a click: the program ends
await "the key" recorded "key q" 1
xdotool click 1

await_end
check_replay
echo "the session replayed to the same screens"
