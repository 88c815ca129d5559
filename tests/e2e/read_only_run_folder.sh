#!/usr/bin/env bash
# The game in a run folder it can't write: it plays all the same, says on stderr why it keeps
# no log and why its settings aren't saved, ends with exit code 0 on SIGTERM, and leaves the
# folder as it found it. Root writes into a read-only folder regardless: as root the game
# runs as the unprivileged user "nobody".
# Usage: read_only_run_folder.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)

source "$(dirname "$0")/lib/xgame.bash"
trap 'chmod -R u+w "$work" 2>/dev/null || true; cleanup' EXIT

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: no setpriv to leave root"; exit 0; }
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

mkdir "$work/run" "$work/out"
cp -r "$run"/. "$work/run"/
cd "$work/run"
rm -f Quor.ini debug.txt
[ -f Settings.xml ] || fail "the run folder has no Settings.xml"
chmod -R a-w .
listing() { find . -printf '%p %s %m\n' | sort; sha1sum Settings.xml; }
before=$(listing)
chmod a+rx "$work" "$work/out"
chmod a+w "$work/out"
game_out=$work/out
# The source tree may be closed to that user (a clone in a private folder).
lsan_suppressions_into "$work/out"

start_x 800x600x24
start_game "${as_user[@]}"
# It draws: the X server's white root gives way to the game's frame below the splash.
drawn() { [ "$(pixel 20 580)" != "255,255,255" ]; }
eventually drawn || fail "the window shows nothing (pixel $(pixel 20 580))"
game_runs 10
kill -0 "$pid" 2>/dev/null || fail "the game ended while playing"
kill -TERM "$pid"
wait_game
err=$work/out/stderr.txt
[ "$status" -eq 0 ] || { cat "$err"; fail "exit code $status"; }

said() { grep -q "^$1"$'\r'"\?$" "$err" || { cat "$err"; fail "stderr lacks: $1"; }; }
said "Couldn't open debug.txt for writing: Permission denied; the game plays without a log file"
said "Couldn't save Quor.ini: Permission denied"
said "Couldn't save Settings.xml: Permission denied; the old file is kept"
[ "$before" = "$(listing)" ] || { diff <(echo "$before") <(listing) || true; fail "the run folder changed"; }
echo "PASS"
