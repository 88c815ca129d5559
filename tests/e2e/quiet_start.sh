#!/usr/bin/env bash
# Starts the game as ./run.sh does, without the dummy sound driver the other scripts use, in
# a fresh copy of its run folder. On a machine without a sound card the game plays silently:
# the audio library's search for a device must not reach stderr, and "debug.txt" says once,
# with the reason, that there is no sound. Where a device opens, nothing about sound is said.
# Usage: quiet_start.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$1

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

export SDL_VIDEODRIVER=offscreen QUOR_NO_MESSAGE_BOX=1
unset SDL_AUDIODRIVER

fail() {
  echo "FAIL: $*"
  [ -f debug.txt ] && { echo "--- debug.txt"; cat debug.txt; }
  [ -f stderr.txt ] && { echo "--- stderr"; cat stderr.txt; }
  exit 1
}

cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml

./vantor >stdout.txt 2>stderr.txt &
pid=$!
# The sound comes up during start-up; where it can't, the log says so. Without that line
# after 20 s, a device opened.
for _ in $(seq 1 200); do
  grep -q "No sound" debug.txt 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
  sleep 0.1
done
sleep 1 # the loop runs
kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"

said=$(grep -c "No sound" debug.txt || true)
if [ "$said" -eq 0 ]; then
  grep -q "ALSA" stderr.txt && fail "the sound device's search reached stderr"
  echo "PASS (a sound device opened)"
  exit 0
fi
[ "$said" -eq 1 ] || fail "no sound is said $said times"
grep -q "^No sound, the game plays silently: .* (.\+)" debug.txt || fail "no reason is given"
# stderr carries the log's one line and nothing of the search.
others=$(grep -v "^No sound, the game plays silently" stderr.txt || true)
[ -z "$others" ] || fail "stderr is not quiet"
echo "PASS"
