#!/usr/bin/env bash
# Endings that come from outside the game, each from the main menu in a fresh copy of the run
# folder: SIGHUP (the terminal went away) ends it in order as SIGTERM does, "Settings.xml"
# saved; the X server going away still saves "Settings.xml" (its players kept), says why on
# stderr and ends with a non-zero exit code; under a file size limit (ulimit -f) that
# "Settings.xml" outgrows, Ctrl+Q ends it in order, with the failed save said in "debug.txt"
# and on stderr and the old file whole, never killed by SIGXFSZ.
# Usage: outside_endings.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

# A fresh copy of the run folder as the current one, with the players given as lines of
# "Settings.xml" and no log nor "Quor.ini".
fresh_run_folder() {
  cd "$run"
  rm -rf "$work/run"
  mkdir "$work/run"
  cp -r . "$work/run"/
  cd "$work/run"
  rm -f Quor.ini debug.txt
  sed -i "s|</Vantor>|$1</Vantor>|" Settings.xml
}

# ---- SIGHUP: the file the game read is gone, only its save brings it back.
start_x 800x600x24
fresh_run_folder ""
start_pointed_game
to_menu
rm Settings.xml
kill -HUP "$pid"
wait_end "SIGHUP"

# ---- The display goes away.
fresh_run_folder '<Player id="7" name="Ann" throwingStyle="Arcade" difficulty="Easy"/>'
start_pointed_game
to_menu
rm Settings.xml
kill -KILL "${xpids[0]}"
eventually game_ended || fail "the game is still running after its display went away"
wait_game
[ "$status" -ne 0 ] || fail "exit code 0 after the display went away"
grep -q "^The connection to the X display .* was lost" stderr.txt ||
  fail "no word of the lost display on stderr"
[ -f Settings.xml ] || fail "no Settings.xml saved after the display went away"
grep -q '<Player [^>]*name="Ann"' Settings.xml || fail "the saved Settings.xml lacks Ann"

# ---- A file size limit: 1000 players, written again with every attribute, pass 100 KB.
start_x 800x600x24
players=
for i in $(seq 1 1000); do
  players+="<Player id=\"$i\" name=\"Player $i\" throwingStyle=\"Arcade\" difficulty=\"Easy\"/>"
done
fresh_run_folder "$players"
before=$(sha1sum Settings.xml)
# The limit, in blocks of 1024 bytes, is the game's: it starts under it and keeps it.
ulimit -S -f 64
start_pointed_game
ulimit -S -f unlimited
to_menu
quit_keys
wait_end "Ctrl+Q under a file size limit"
said="Couldn't save Settings.xml: File too large; the old file is kept"
grep -q "^$said" debug.txt || fail "debug.txt doesn't say '$said'"
grep -q "^$said" stderr.txt || fail "stderr doesn't say '$said'"
[ "$(sha1sum Settings.xml)" = "$before" ] || fail "the old Settings.xml was changed"
echo "PASS"
