#!/usr/bin/env bash
# A soak of the game playing: two-player Classic matches on Meadow thrown with the Real Mouse
# style, one after another in one run of the game, under an X server of its own (Xvfb at
# 800 x 600), driven as the end-to-end tests drive it (the log at the level of information
# for the trace of round states). The resident set (VmRSS) is sampled after every round;
# after the last throw SIGTERM must end the game with exit code 0, and "debug.txt" must hold
# no error. Prints the samples and their spread.
# Usage: bench/soak_match.sh RUN_FOLDER [THROWS (200)]
# Best run on a Release build: a sanitizer's own heap bookkeeping grows by design.
set -euo pipefail
run=$(cd "$1" && pwd)
throws=${2:-200}

lib=$(dirname "$0")/../tests/e2e/lib
source "$lib/xgame.bash"
source "$lib/match.bash"

start_x 800x600x24
seed_run_folder Classic "$run" "0 Ann Real_Mouse" "1 Bob Real_Mouse"
sed -i 's/Real_Mouse/Real Mouse/' Settings.xml
start_match

rss() { awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status; }
samples=()
rounds=0
matches=0
started=$(date +%s)
while [ $((rounds * 6)) -lt "$throws" ]; do
  play_classic_round "Real Mouse"
  rounds=$((rounds + 1))
  samples+=("$(rss)")
  if [ -n "$cue" ]; then
    matches=$((matches + 1))
    next_level_of_play
  fi
done
kill -TERM "$pid"
wait_game
[ "$status" -eq 0 ] || fail "exit code $status on SIGTERM"

echo "$((rounds * 6)) throws in $rounds rounds, $matches matches won, $(($(date +%s) - started)) s"
echo "VmRSS (kB) after each round: ${samples[*]}"
printf '%s\n' "${samples[@]}" | sort -n | awk '
  NR == 1 { min = $1 } { max = $1; sum += $1 }
  END { printf "min %d kB, max %d kB, spread %d kB, mean %.0f kB over %d samples\n", min, max, max - min, sum / NR, NR }'
echo "mean of the first half vs the second (kB), the first round left out as warm-up:"
printf '%s\n' "${samples[@]:1}" | awk '{ v[NR] = $1 } END { h = int(NR / 2); for (i = 1; i <= h; i++) a += v[i]; for (i = h + 1; i <= NR; i++) b += v[i]; printf "%.0f %.0f\n", a / h, b / (NR - h) }'
# Words, so that the driver's list of extensions ("GL_KHR_no_error") doesn't count.
pattern='\b(error|errors|failed|fails|couldn.t|can.t)\b'
errors=$(grep -c -i -E "$pattern" debug.txt || true)
echo "debug.txt: $(grep -c . debug.txt || true) lines, $errors naming an error"
[ "$errors" -eq 0 ] || { grep -i -E "$pattern" debug.txt | sort | uniq -c | head; fail "errors in debug.txt"; }
echo "PASS"
