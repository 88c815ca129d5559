#!/usr/bin/env bash
# A one-player custom Lightning match thrown with the Arcade style, from the main menu to the
# hall of fame and Ctrl+Q, under an X server of its own (Xvfb at 800 x 600, no window
# manager), driven with xdotool by the log's trace of round states; its score, saved in
# "Settings.xml", is checked (see lib/lightning.bash).
# Usage: lightning_arcade.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

lib=$(dirname "$0")/lib
source "$lib/xgame.bash"
source "$lib/match.bash"
source "$lib/lightning.bash"

play_lightning "Arcade" "$run"
echo "PASS"
