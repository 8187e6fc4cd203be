#!/usr/bin/env bash
# Runs random sessions of the program, each on a throw-away folder mapped as C: that holds
# a few pictures, and keeps every session that fails so that it replays.
#
#   run_sessions.sh --vormel=PROGRAM --generator=SCRIPT_GENERATOR --out=FOLDER
#                   [--first=SEED] [--count=N] [--seconds=S] [--jobs=J] [--timeout=S]
#                   [--next-seed-file=FILE] [--family=VESA|TIGA|PGL]
#
# Sessions use the seeds FIRST, FIRST+1, ...: --count runs that many, --seconds starts new
# ones until that time has passed (with both, whichever ends first). --jobs runs that many
# at once. --family draws every session's display from that family only. A session fails on
#   - a sanitizer report on its standard error,
#   - a signal (a crash),
#   - no exit within --timeout seconds (a hang: it is killed),
#   - an exit status the program does not document (the table below),
#   - a file written beside its C: folder instead of inside it.
# A failed session is kept as FOLDER/SEED/: its script, the folder as it was before it ran
# (C/), as it left it (C-after/), its output and replay.sh, which runs it again;
# FOLDER/last-run.txt lists how every session of the run ended. With --next-seed-file, the
# seed after the last one run is written there.
# The summary gives, per display family, the sessions run, how they ended, the failures
# and the time; the exit status is 1 when any session failed.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/../data"

# The exit statuses the program and its host document; anything else is a failure.
#   0    the program ended: "quit", or a key while the main menu is open
#   1    a fatal exit of the program: a GIF or Targa file it cannot read to the end ("Not
#        GIF file", "PrematureEOF", no memory for its rows), a GIF it cannot write, no EMS
#        page frame, a PGL board that no longer answers, no memory for a polygon's edges
#   2    a GIF whose data ends early ("Premature end of data"), or the host refusing its
#        options, its script or a screenshot
#   3    the host: the script ended while the program waits for input
#   255  the super-VGA card's VESA BIOS gives no controller information (exit -1)
documented_statuses=(0 1 2 3 255)

vormel="" generator="" out="" first=1 count="" seconds="" jobs=1 timeout=120 next_seed_file="" family_choice=()
for argument in "$@"; do
  case "$argument" in
  --vormel=*) vormel="${argument#*=}" ;;
  --generator=*) generator="${argument#*=}" ;;
  --out=*) out="${argument#*=}" ;;
  --first=*) first="${argument#*=}" ;;
  --count=*) count="${argument#*=}" ;;
  --seconds=*) seconds="${argument#*=}" ;;
  --jobs=*) jobs="${argument#*=}" ;;
  --timeout=*) timeout="${argument#*=}" ;;
  --next-seed-file=*) next_seed_file="${argument#*=}" ;;
  --family=*) family_choice=("$argument") ;;
  *)
    sed -n '2,/^[^#]/{/^#/p}' "$0" >&2
    exit 2
    ;;
  esac
done
if [ -z "$vormel" ] || [ -z "$generator" ] || [ -z "$out" ] ||
  { [ -z "$count" ] && [ -z "$seconds" ]; }; then
  sed -n '2,/^[^#]/{/^#/p}' "$0" >&2
  exit 2
fi
if ! "$generator" "${family_choice[@]}" --display 1 >/dev/null; then
  exit 2
fi
vormel="$(cd "$(dirname "$vormel")" && pwd)/$(basename "$vormel")"
generator="$(cd "$(dirname "$generator")" && pwd)/$(basename "$generator")"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# What every session's folder holds: pictures under 8.3 names, which the file dialog shows
# as they are, and under a long and a lower-case name, which DOS shows by their aliases; in
# ODD/ files the readers refuse or cut (some end the program, as documented); in MANY/ more
# files than the dialog's list shows at once.
fixtures=(
  "gif/netpbm-16-colours-interlaced.gif COLOURS.GIF"
  "gif/pil-wide-640x40.gif WIDE.GIF"
  "bmp/indexed8.bmp INDEXED.BMP"
  "bmp/rgb24.bmp RGB.BMP"
  "pcx/planar4.pcx PLANAR.PCX"
  "pcx/indexed8.pcx INDEXED.PCX"
  "tga/rgb24_rle.tga RGB.TGA"
  "tga/mapped8.tga MAPPED.TGA"
  "raw/SMALL.RAW SMALL.RAW"
  "pal/GREY.PAL GREY.PAL"
  "tiga/ABC.FNT ABC.FNT"
  "gif/netpbm-2-colours.gif SUB/TWO.GIF"
  "bmp/mono1.bmp SUB/MONO.BMP"
  "gif/pil-gif89-two-frames.gif A picture with a long name.gif"
  "tga/grey8.tga lower.tga"
  "bmp/malformed/width_65535.bmp ODD/WIDE.BMP"
  "bmp/malformed/negative_height_top_down.bmp ODD/UPSIDE.BMP"
  "pcx/malformed/window_reversed.pcx ODD/REVERSED.PCX"
  "pcx/malformed/huge_window_few_bytes.pcx ODD/HUGE.PCX"
  "gif/malformed/wider-than-screen-coordinates.gif ODD/WIDER.GIF"
  "gif/malformed/truncated-inside-sub-block.gif ODD/CUT.GIF"
)

fill_drive() {
  local folder=$1 entry number
  mkdir -p "$folder/SUB" "$folder/ODD" "$folder/MANY"
  for entry in "${fixtures[@]}"; do
    cp "$data/${entry%% *}" "$folder/${entry#* }"
  done
  for number in $(seq 10 39); do
    cp "$data/raw/LINE.RAW" "$folder/MANY/LINE$number.RAW"
  done
}

# Sanitizers exit with a status of their own, which no documented exit shares, and
# report on standard error.
sanitizer_status=86
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=$sanitizer_status:detect_leaks=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}exitcode=$sanitizer_status:print_stacktrace=1:halt_on_error=1"
sanitizer_report='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer'

work="$(mktemp -d "${TMPDIR:-/tmp}/vormel-sessions.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/results" "$work/drive"
fill_drive "$work/drive"

# One session: writes "FAMILY STATUS VERDICT SECONDS" to results/SEED.
run_session() {
  local seed=$1 session="$work/$1"
  local display family options status verdict="" started elapsed
  display="$("$generator" "${family_choice[@]}" --display "$seed")"
  family="${display%% *}"
  options="${display#* }"
  mkdir -p "$session"
  cp -r "$work/drive" "$session/C"
  "$generator" "${family_choice[@]}" "$seed" >"$session/session.script"
  started=$(date +%s.%N)
  # shellcheck disable=SC2086 # the options are words
  (cd "$session/C" &&
    exec timeout -k 5 "$timeout" "$vormel" --script=../session.script --drive=C:. $options \
      >../stdout.txt 2>../stderr.txt)
  status=$?
  elapsed=$(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.2f", e - s }')

  if grep -Eq "$sanitizer_report" "$session/stderr.txt" || [ "$status" -eq $sanitizer_status ]; then
    verdict=sanitizer
  elif [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    verdict=hang
  elif [ "$status" -gt 128 ] && [ "$status" -ne 255 ]; then
    verdict="signal-$((status - 128))"
  elif [[ " ${documented_statuses[*]} " != *" $status "* ]]; then
    verdict=undocumented-status
  elif [ "$(ls -A "$session" | sort | tr '\n' ' ')" != "C session.script stderr.txt stdout.txt " ]; then
    verdict=wrote-outside-its-drive
  fi

  if [ -n "$verdict" ]; then
    local kept="$out/$seed"
    rm -rf "$kept" && mkdir -p "$kept"
    cp -r "$work/drive" "$kept/C"
    cp -r "$session/C" "$kept/C-after"
    cp "$session/session.script" "$session/stdout.txt" "$session/stderr.txt" "$kept/"
    cat >"$kept/replay.sh" <<EOF
#!/usr/bin/env bash
# Session $seed on $family failed ($verdict, exit status $status): runs it again on a fresh
# copy of its folder. VORMEL=PROGRAM picks another build of the program.
set -eu
here="\$(cd "\$(dirname "\$0")" && pwd)"
rm -rf "\$here/replay" && cp -r "\$here/C" "\$here/replay"
cd "\$here/replay" && exec "\${VORMEL:-$vormel}" --script=../session.script --drive=C:. $options
EOF
    chmod +x "$kept/replay.sh"
    echo "session $seed on $family ($options) failed: $verdict, exit status $status; kept in $kept" >&2
    grep -Em3 "$sanitizer_report|SUMMARY" "$session/stderr.txt" | sed 's/^/    /' >&2
  fi
  echo "$family $status ${verdict:-ok} $elapsed" >"$work/results/$seed"
  rm -rf "$session"
}

started=$(date +%s)
seed=$first
ran=0
running=0
while :; do
  if [ -n "$count" ] && [ "$ran" -ge "$count" ]; then
    break
  fi
  if [ -n "$seconds" ] && [ $(($(date +%s) - started)) -ge "$seconds" ]; then
    break
  fi
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_session "$seed" &
  running=$((running + 1))
  seed=$((seed + 1))
  ran=$((ran + 1))
done
wait
if [ -n "$next_seed_file" ]; then
  echo "$seed" >"$next_seed_file"
fi

# Every session's seed, family, exit status, verdict and seconds, for a look at how they
# ended; then the summary: per family, sessions, how they ended, failures, time.
for result in "$work/results"/*; do
  [ -e "$result" ] && echo "$(basename "$result") $(cat "$result")"
done | sort -n >"$out/last-run.txt"
cut -d' ' -f2- "$out/last-run.txt" | awk -v first="$first" -v last=$((seed - 1)) '
  {
    sessions[$1]++; seconds[$1] += $4; ended[$1, $2]++; statuses[$2] = 1
    if ($3 != "ok") { failed[$1]++; failures++ }
  }
  END {
    printf "random sessions %d to %d\n", first, last
    printf "%-6s %8s %8s %10s  %s\n", "family", "sessions", "failed", "seconds", "exit status:sessions"
    split("VESA TIGA PGL", families, " ")
    for (i = 1; i <= 3; i++) {
      f = families[i]
      line = ""
      for (s = 0; s < 256; s++) if ((f, s) in ended) line = line " " s ":" ended[f, s]
      printf "%-6s %8d %8d %10.1f %s\n", f, sessions[f], failed[f] + 0, seconds[f], line
    }
    exit failures > 0
  }'
