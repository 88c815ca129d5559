#!/usr/bin/env bash
# Starts the game as ./run.sh does, under an X server of its own and without the dummy sound
# driver the other scripts use, in a fresh copy of its run folder. On a machine without a
# sound card the game plays silently: the audio library's search for a device must not
# reach stderr, and "debug.txt" says once, with the reason, that there is no sound. Where a
# device opens, nothing about sound is said.
# Usage: quiet_start.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)

source "$(dirname "$0")/lib/xgame.bash"
unset SDL_AUDIODRIVER

cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml

start_x 800x600x24
start_game
# The sound comes up before the window shows; where it can't, the log has said so.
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
