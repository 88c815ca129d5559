#!/usr/bin/env bash
# The only level file is a named pipe or a link to /dev/zero: the game starts, refuses it with
# the reason ("Error starting level." on screen, the level and the reason in "debug.txt"),
# and ends on Ctrl+Q and on SIGTERM. Before, the pipe held the start in its open (a black
# window that neither key nor signal ended) and /dev/zero was read without end.
# Usage: stand_in_level_file.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"
source "$(dirname "$0")/lib/stand_in_file.bash"

start_x 800x600x24
play_with_each_stand_in Levels/Canyon.xml "Error starting level. Levels/Canyon.xml: REASON" \
  Levels/Highlands.xml Levels/Meadow.xml
echo "PASS"
