#!/usr/bin/env bash
# "Quor.ini" is a named pipe or a link to /dev/zero: the game refuses it with the reason, plays
# with the defaults, never replaces it, and ends on Ctrl+Q and on SIGTERM. Before, the pipe
# held the start in its open (no window) and /dev/zero was read without end.
# Usage: stand_in_engine_settings_file.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"
source "$(dirname "$0")/lib/stand_in_file.bash"

start_x 800x600x24
play_with_each_stand_in Quor.ini "Couldn't read Quor.ini: REASON; using the defaults"
echo "PASS"
