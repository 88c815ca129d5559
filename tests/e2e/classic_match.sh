#!/usr/bin/env bash
# A two-player custom Classic match played to its end under an X server of its own (Xvfb at
# 800 x 600, no window manager), driven with xdotool by the log's trace of round states. Both
# players throw with the Real Mouse style: each round is six throws, three of each player, its
# score check, and the retrieval, until a score check shows the hall of fame (the first player
# to 21 points wins) with its cue; then Ctrl+Q. "Settings.xml" then holds one "Classic" list
# with both players' scores: three horseshoes a round each, the winner's at least 21 and no
# score beyond what the rounds played allow; each player has one game and one level of play.
# Usage: classic_match.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

lib=$(dirname "$0")/lib
source "$lib/xgame.bash"
source "$lib/match.bash"

start_classic_match "$run"

# A ringer scores 3 and a horseshoe in the ring 1, so 9 a player a round at most: 3 rounds
# can end the match, and do, on an idle machine and on a loaded one. The limit only bounds a
# match that goes wrong.
max_rounds=8
rounds=0
cue=
while [ -z "$cue" ]; do
  rounds=$((rounds + 1))
  [ "$rounds" -le "$max_rounds" ] || fail "no winner after $max_rounds rounds"
  play_classic_round "Real Mouse"
done
mkdir -p "$build/e2e-artifacts"
import -display "$DISPLAY" -window root "$build/e2e-artifacts/classic_match.png" 2>/dev/null || true
# Both results entered the empty list, so the hall of fame cheers.
[ "$cue" = Yay ] || fail "the hall of fame played $cue"
next_level_of_play

xdotool mousemove 400 300
quit_keys
wait_end "Ctrl+Q after the match"

lists=$(grep -c '<HighScores ' Settings.xml || true)
[ "$lists" -eq 1 ] || fail "$lists high-score lists: $(grep -o '<HighScores[^>]*>' Settings.xml)"
grep -q '<HighScores type="Classic">' Settings.xml || fail "no Classic list: $(grep -o '<HighScores[^>]*>' Settings.xml)"
[ "$(grep -c '<Score ' Settings.xml)" -eq 2 ] || fail "not two scores: $(grep -o '<Score [^>]*>' Settings.xml)"
best=0
# Before the last round both were short of 21, and a round adds at most 9.
most=$((rounds * 9 < 29 ? rounds * 9 : 29))
for player in "0 Ann" "1 Bob"; do
  read -r id name <<<"$player"
  score=$(grep -o "<Score [^>]*playerID=\"$id\"[^>]*>" Settings.xml) || fail "no score of $name"
  for attribute in "playerName=\"$name\"" "numThrown=\"$((rounds * 3))\"" "levelName=\"$scenery\""; do
    echo "$score" | grep -q "$attribute" || fail "$name's score lacks $attribute after $rounds rounds: $score"
  done
  points=$(echo "$score" | sed -n 's/.* score="\([0-9]*\)".*/\1/p')
  [ -n "$points" ] && [ "$points" -le "$most" ] || fail "$name scored '$points' in $rounds rounds: $score"
  [ "$points" -gt "$best" ] && best=$points
  record=$(grep -o "<Player [^>]*name=\"$name\"[^>]*>" Settings.xml) || fail "no player $name"
  for attribute in 'gamesPlayed="1"' 'roundsPlayed="1"'; do
    echo "$record" | grep -q "$attribute" || fail "$name lacks $attribute: $record"
  done
  echo "$name: $points points"
done
[ "$best" -ge 21 ] || fail "the match ended with a best score of $best"
echo "PASS after $rounds rounds"
