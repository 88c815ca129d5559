#!/usr/bin/env bash
# Two copies of the game in one run folder, each on an X server of its own: the first owns
# the folder's settings; the second says on stderr and in a notice over its menu that it
# won't save them (kept as build/e2e-artifacts/two_copies_notice.png), and plays on.
# Copy A adds the player "Cleo" and copy B turns the sound off, each through its dialogs; A
# quits and saves; B quits after it and saves nothing, so Cleo stays and the sound stays on.
# Usage: two_copies.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

settings_gone() { ! settings_shows; }
players_gone() { ! players_shows; }
ticked() { [ "$(bright_pixels "$(($1 - 3))" "$(($2 - 3))" 7 7)" -gt 0 ]; }
unticked() { ! ticked "$1" "$2"; }
# The notice, 460 pixels wide, centred over the main menu.
notice_shows() { framed 170 630 210 390; }
# To the notice over the menu, kept as a picture; Return closes it.
to_notice() {
  to_menu notice_shows
  mkdir -p "$build/e2e-artifacts"
  import -display "$DISPLAY" -window root "$build/e2e-artifacts/two_copies_notice.png" 2>/dev/null || true
  xdotool key Return
  eventually menu_shows || fail "Return didn't close the notice"
  notice_shows && fail "the notice stayed"
  return 0
}
open_settings() {
  click_at 400 300 # Settings
  eventually settings_shows || fail "no settings dialog"
}

cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml.bad
before=$(sha1sum Settings.xml)

# Each copy's display, process and window. A's stderr is kept as stderr-A.txt (it writes on
# into the renamed file); B's stays stderr.txt.
declare -A display pids windows
use() {
  export DISPLAY=${display[$1]}
  pid=${pids[$1]}
  window=${windows[$1]}
}
keep() {
  pids[$1]=$pid
  windows[$1]=$window
}

# ---- A starts and reaches its menu; then B starts beside it.
start_x 800x600x24
display[A]=$DISPLAY
start_pointed_game
to_menu
mv stderr.txt stderr-A.txt
keep A
start_x 800x600x24
display[B]=$DISPLAY
start_pointed_game
to_notice
keep B
grep -q "^Another copy of the game is using the settings of this folder" stderr.txt ||
  { cat stderr.txt; fail "B didn't say that another copy owns the settings"; }
grep -q "Another copy" stderr-A.txt && fail "A says another copy owns the settings"

# ---- A adds Cleo.
use A
open_settings
click_at 400 194 # Player Setup
eventually players_shows || fail "no players dialog"
click_at 495 175 # New
eventually player_dialog_shows || fail "no player dialog after New"
type_name Cleo
xdotool key Return
eventually player_dialog_gone || fail "the player dialog stayed open"
eventually players_shows || fail "the players dialog didn't come back"
click_at 495 425 # Done
eventually players_gone || fail "Done didn't close the players dialog"
eventually settings_shows || fail "the settings dialog didn't come back"
click_at 452 409 # OK
eventually settings_gone || fail "OK didn't close the settings dialog"

# ---- B turns the sound off.
use B
open_settings
ticked 306 363 || fail "the sound box isn't checked at first"
click_at 306 363
eventually unticked 306 363 || fail "the sound box didn't clear"
click_at 452 409 # OK
eventually settings_gone || fail "OK didn't close B's settings dialog"

# ---- A quits and saves; then B quits.
use A
eventually menu_shows || fail "A's menu didn't come back"
click_at 400 510 # Quit
wait_end "A's Quit"
[ "$(sha1sum Settings.xml)" != "$before" ] || fail "A saved nothing"
grep -q '<Player [^>]*name="Cleo"' Settings.xml || fail "A didn't save Cleo"
saved=$(sha1sum Settings.xml)

use B
eventually menu_shows || fail "B's menu didn't come back"
click_at 400 510 # Quit
wait_end "B's Quit"
grep -q "^Not saving Settings.xml: another copy of the game is using it" stderr.txt ||
  { cat stderr.txt; fail "B didn't say why it saves nothing"; }
[ "$(sha1sum Settings.xml)" = "$saved" ] || fail "B saved over A's file: $(grep -o '<Player [^>]*>' Settings.xml || true)"
grep -q '<PlaySounds value="true"/>' Settings.xml || fail "B's sound switch was saved"
[ ! -e Settings.xml.bad ] || fail "a Settings.xml.bad was made"
echo "PASS"
