#!/usr/bin/env bash
# Starts the game in a fresh copy of its run folder, lets it run its loop, ends it with
# SIGTERM and checks what it left: "debug.txt" from start to shut-down, the default
# "Quor.ini" when there was none, and exit code 0.
# Usage: engine_start.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$1

source "$(dirname "$0")/lib/xgame.bash"
# No X server here: SDL's offscreen video.
export SDL_VIDEODRIVER=offscreen

# Whether the file holds the line, or the game has ended.
written_or_ended() { grep -q "$2" "$1" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; }

# Starts the game here, waits until start-up wrote the line into the file, lets the loop run
# a few frames, then ends it with SIGTERM. Sets status to its exit code.
start_and_stop() {
  local file=$1 line=$2
  ./vantor >stdout.txt 2>stderr.txt &
  pid=$!
  eventually written_or_ended "$file" "$line" || true
  grep -q "$line" "$file" 2>/dev/null || fail "start-up wrote no '$line' into $file"
  game_runs 10 # the loop runs
  kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
  kill -TERM "$pid"
  wait_game
}

cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml

# Without "Quor.ini": the defaults are written (the log level is then 2: nothing at the
# level of information reaches "debug.txt").
start_and_stop Quor.ini "graphics.size.x"

[ "$status" -eq 0 ] || fail "exit code $status without Quor.ini"
[ -f Quor.ini ] || fail "no default Quor.ini"
grep -q "^graphics.size.x = 800" Quor.ini || fail "Quor.ini lacks its defaults: $(cat Quor.ini)"

# With a seed and the log level of information.
printf 'engine.randseed = 0x10\r\nengine.loglevel = 4\r\n' > Quor.ini
start_and_stop debug.txt "Using randseed=16"
[ "$status" -eq 0 ] || fail "exit code $status"
grep -q "Using randseed=16" debug.txt || fail "no seed line"
last=$(tail -n 1 debug.txt | tr -d '\r')
[ "$last" = "Logger shutting down..." ] || fail "debug.txt ends with '$last'"
# The frame-rate average reports on the debug output (stderr) after the log file is closed:
# a rate above zero shows that frames ran.
rate=$(sed -n "s/^Average value for 'Engine Frame Rate': \([0-9.]*\).*/\1/p" stderr.txt | tr -d '\r')
[ -n "$rate" ] || fail "no frame-rate report"
awk -v r="$rate" 'BEGIN { exit !(r > 0) }' || fail "no frame ran (rate $rate)"
echo "PASS"
