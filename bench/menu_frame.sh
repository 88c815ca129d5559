#!/usr/bin/env bash
# The main menu's frame as a player meets it, under an X server of its own (Xvfb at 800 x
# 600): the frame rate and the processor use (cores busy, from the kernel's count of the
# game's time) over a stretch at the menu, then the first hall of fame: the draws and
# texture binds of a menu frame and of a hall-of-fame frame (counted by a library preloaded
# into the game, bench/start/FrameCount.cpp), and the resident set (VmRSS) before and after.
# The halls of fame are full: five scores in each list.
# Usage: bench/menu_frame.sh RUN_FOLDER [SECONDS (10)] [FRAME_COUNT_LIBRARY]
# The library is libbench_frame_count.so beside the run folder's "bench" unless given. Best
# run on a Release build.
set -euo pipefail
run=$(cd "$1" && pwd)
seconds=${2:-10}
library=$(cd "$(dirname "${3:-$run/../bench/libbench_frame_count.so}")" && pwd)/$(basename "${3:-libbench_frame_count.so}")
[ -f "$library" ] || { echo "no $library"; exit 1; }

source "$(dirname "$0")/../tests/e2e/lib/xgame.bash"
source "$(dirname "$0")/soak.bash"

start_in_copy_of "$run"
# The cue trace, which tells when the hall of fame is up.
printf 'engine.loglevel = 4\r\n' > Quor.ini
scores=
for type in Official Classic Lightning; do
  scores+="<HighScores type=\"$type\">"
  for i in 1 2 3 4 5; do
    scores+="<Score playerID=\"$i\" playerName=\"Player-$i\" score=\"$((20 - i))\" numThrown=\"$((10 + i))\" levelName=\"Meadow\" time=\"100$i\"/>"
  done
  scores+="</HighScores>"
done
sed -i "s#</Vantor>#<HighScoreLists>$scores</HighScoreLists></Vantor>#" Settings.xml
grep -q "<HighScoreLists>" Settings.xml || fail "no halls of fame in Settings.xml"

counts=$work/frames.txt
export QUOR_FRAME_COUNT_FILE=$counts LD_PRELOAD=$library
start_pointed_game
unset LD_PRELOAD
to_menu
sleep 2 # the menu settles

# The counter's fields: frames, draws and binds of the last frame.
field() { awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }' "$counts"; }
# The game's processor time in clock ticks.
ticks() { awk '{ print $14 + $15 }' /proc/"$pid"/stat; }

f0=$(field frames) c0=$(ticks) t0=$(date +%s%N)
sleep "$seconds"
f1=$(field frames) c1=$(ticks) t1=$(date +%s%N)
menu_draws=$(field draws) menu_binds=$(field binds)
menu_rss=$(rss)
hz=$(getconf CLK_TCK)
awk -v f="$((f1 - f0))" -v c="$((c1 - c0))" -v ns="$((t1 - t0))" -v hz="$hz" 'BEGIN {
  s = ns / 1e9
  printf "main menu: %.1f fps over %.1f s, %.2f cores busy\n", f / s, s, c / hz / s }'
echo "main menu frame: $menu_draws draws, $menu_binds texture binds; VmRSS $menu_rss kB"

click_at 400 440 # Hall of Fame
wait_log 0 '^Sound cue: EveryonesaWinner' 20
sleep 2
echo "hall of fame frame: $(field draws) draws, $(field binds) texture binds; VmRSS $(rss) kB" \
  "($(($(rss) - menu_rss)) kB more than at the menu)"
kill -TERM "$pid"
wait_game
[ "$status" -eq 0 ] || fail "exit code $status on SIGTERM"
