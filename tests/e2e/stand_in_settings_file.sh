#!/usr/bin/env bash
# "Settings.xml" is a named pipe or a link to /dev/zero: the game refuses it with the reason,
# plays with the defaults, keeps it as it is, and ends on Ctrl+Q and on SIGTERM. Before, the
# pipe held the start in its open and /dev/zero was copied to "Settings.xml.bad" until memory
# ran out.
# Usage: stand_in_settings_file.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"
source "$(dirname "$0")/lib/stand_in_file.bash"

start_x 800x600x24
play_with_each_stand_in Settings.xml "Couldn't load Settings.xml: REASON"
[ -e "$work/run/Settings.xml.bad" ] && fail "something was kept as Settings.xml.bad"
echo "PASS"
