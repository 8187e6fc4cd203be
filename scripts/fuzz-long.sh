#!/usr/bin/env bash
# Fuzzes the program's inputs for a long time: by default one CPU-hour per target, spread
# over two fuzzing processes that share one corpus. Not part of the test command, which
# fuzzes each target for a bounded time only.
#
#   scripts/fuzz-long.sh [CPU-SECONDS-PER-TARGET] [TARGET...]
#
# TARGET is gif, bmp, pcx, targa, pal_file, raw_file, tiga_font, pgl_packet, config_file
# or event_script (default: the four image readers). VORMEL_FUZZ_WORKERS sets the number
# of processes (default 2, one per core). Everything stays under fuzz/long-run/, which
# git ignores: corpus/READER grows from run to run and seeds the next one, findings/READER
# keeps what was found (crash-*, leak-*, timeout-*, oom-*), logs/READER the last run's logs.
# Rerun a finding alone with its target: build-fuzz/fuzz/READER_reader_fuzz FILE for an
# image reader, build-fuzz/fuzz/TARGET_fuzz FILE for the rest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
source scripts/fuzz_targets.sh
scripts/setup.sh

cpu_seconds=${1:-3600}
shift || true
workers=${VORMEL_FUZZ_WORKERS:-2}
readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  readers=(gif bmp pcx targa)
fi
CXX=clang++ scripts/build.sh build-fuzz -DVORMEL_FUZZ=ON -DVORMEL_TESTS=OFF -DVORMEL_BENCH=OFF

run="$root/fuzz/long-run"
summary=()
for reader in "${readers[@]}"; do
  target="$root/$(fuzz_target_path build-fuzz "$reader")"
  if [ ! -x "$target" ]; then
    echo "no fuzz target for '$reader' ($(fuzz_target_names))" >&2
    exit 2
  fi
  seeds=()
  for folder in $(fuzz_seed_folders "$reader"); do
    seeds+=("$root/$folder")
  done
  corpus="$run/corpus/$reader"
  findings="$run/findings/$reader"
  logs="$run/logs/$reader"
  mkdir -p "$corpus" "$findings"
  rm -rf "$logs"
  mkdir -p "$logs"
  found_before=$(find "$findings" -type f | wc -l)

  # The processes run for a wall time; on a busy machine they get less CPU time than
  # that, so further rounds make up what is missing (at most ten rounds).
  TIMEFORMAT='%R %U %S'
  wall_total=0
  cpu_total=0
  inputs=0
  for round in 1 2 3 4 5 6 7 8 9 10; do
    missing=$(awk -v a="$cpu_seconds" -v u="$cpu_total" 'BEGIN { printf "%d", a - u }')
    [ "$missing" -ge 10 ] || break
    wall_seconds=$(( (missing + workers - 1) / workers ))
    round_logs="$logs/round-$round"
    mkdir -p "$round_logs"
    echo "fuzzing $reader, round $round: $workers processes for ${wall_seconds} s"
    # libFuzzer writes each process's output to fuzz-N.log in the folder it runs in.
    times=$( { time (cd "$round_logs" && nice "$target" -jobs="$workers" -workers="$workers" \
        -max_total_time="$wall_seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
        -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$round_logs/main.log" 2>&1); } \
        2>&1 ) || true
    read -r wall user system <<<"$times"
    wall_total=$(awk -v a="$wall_total" -v b="$wall" 'BEGIN { printf "%.0f", a + b }')
    cpu_total=$(awk -v a="$cpu_total" -v u="$user" -v s="$system" 'BEGIN { printf "%.0f", a + u + s }')
    for log in "$round_logs"/fuzz-*.log; do
      [ -f "$log" ] || continue
      # The last status line counts the inputs run, also when the process stopped early.
      last=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
      inputs=$(( inputs + ${last:-0} ))
    done
    # A finding ends the process that made it: look at it before fuzzing on.
    [ "$(find "$findings" -type f | wc -l)" -eq "$found_before" ] || break
  done

  found_after=$(find "$findings" -type f | wc -l)
  new_findings=$(( found_after - found_before ))
  if [ "$new_findings" -gt 0 ]; then
    verdict="FOUND $new_findings (in ${findings#"$root"/})"
  elif grep -rqE '^==[0-9]+==ERROR|^SUMMARY: |deadly signal|ALARM: working on the last Unit' \
         "$logs"; then
    verdict="FOUND (see the logs)"
  else
    verdict="nothing found"
  fi
  line="$reader: $wall_total s wall, $cpu_total s CPU, $inputs inputs, corpus $(find "$corpus" -type f | wc -l) files, $verdict"
  echo "$line"
  summary+=("$line")
done

echo
echo "long fuzzing, ${cpu_seconds} CPU-seconds asked per reader:"
printf '  %s\n' "${summary[@]}"
