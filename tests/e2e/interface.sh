#!/usr/bin/env bash
# The game's interface under an X server of its own (Xvfb at 800 x 600, no window manager),
# driven with xdotool, in a run folder without level files, so that no scene is drawn: the
# application window is drawn dark around the dialogs in its middle, in developer mode with
# the frame rate in its top-right corner; Q alone and F4 alone leave the game running,
# Ctrl+Q and Alt+F4 end it in order with exit code 0.
# Usage: interface.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

start_x 800x600x24

# After the key, the game runs on for a few frames: it neither ended nor began to (its
# settings are saved first thing on the way out).
still_running() {
  game_runs 20
  kill -0 "$pid" 2>/dev/null && [ ! -e Settings.xml ] || fail "the game ended after $1"
}

text_shows() { [ "$(bright_pixels 735 0 65 30)" -ge 20 ]; }
is_dark() { [ "$(bright_pixels "$@")" -eq 0 ]; }

cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml Levels/*.xml

# ---- Developer mode: the frame rate top right, nothing else on the window's black but the
# splash screens and the "Error starting level." dialog in its middle.
printf 'engine.devmode = true\r\nengine.loglevel = 4\r\n' > Quor.ini
start_pointed_game
# The root is white: under load the window's first frame comes late, and until it does the
# corner would pass for text.
eventually is_dark 0 40 170 560 || fail "the application window isn't drawn dark: $(bright_pixels 0 40 170 560) bright pixels"
eventually text_shows || fail "no frame rate in the top-right corner ($(bright_pixels 735 0 65 30) bright pixels)"
is_dark 0 0 700 40 || fail "something is drawn along the top: $(bright_pixels 0 0 700 40) bright pixels"
is_dark 630 40 170 560 || fail "something is drawn under the frame rate"
import -display "$DISPLAY" -window root "$work/interface.png" 2>/dev/null || true
chord q
still_running "Q"
quit_keys ctrl q
wait_end "Ctrl+Q"

# ---- Alt+F4 ends it too; F4 alone does not.
printf 'engine.loglevel = 4\r\n' > Quor.ini
rm Settings.xml
start_pointed_game
eventually is_dark 0 0 170 600 || fail "the application window isn't drawn dark"
chord F4
still_running "F4"
quit_keys alt F4
wait_end "Alt+F4"
echo "PASS"
