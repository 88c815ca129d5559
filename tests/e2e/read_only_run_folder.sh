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

start_x 800x600x24
"${as_user[@]}" ./vantor >"$work/out/stdout.txt" 2>"$work/out/stderr.txt" &
pid=$!
window=
for _ in $(seq 1 200); do
  window=$(xdotool search --name '^Vantor$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/out/stderr.txt"; fail "the game ended before its window opened"; }
  sleep 0.05
done
[ -n "$window" ] || fail "no window titled Vantor"
# It draws: the X server's white root gives way to the game's frame below the splash.
drawn=
for _ in $(seq 1 300); do
  [ "$(pixel 20 580)" != "255,255,255" ] && { drawn=1; break; }
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$drawn" ] || { cat "$work/out/stderr.txt"; fail "the window shows nothing (pixel $(pixel 20 580))"; }
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the game ended while playing"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
err=$work/out/stderr.txt
[ "$status" -eq 0 ] || { cat "$err"; fail "exit code $status"; }

said() { grep -q "^$1"$'\r'"\?$" "$err" || { cat "$err"; fail "stderr lacks: $1"; }; }
said "Couldn't open debug.txt for writing: Permission denied; the game plays without a log file"
said "Couldn't save Quor.ini: Permission denied"
said "Couldn't save Settings.xml: Permission denied; the old file is kept"
[ "$before" = "$(listing)" ] || { diff <(echo "$before") <(listing) || true; fail "the run folder changed"; }
echo "PASS"
