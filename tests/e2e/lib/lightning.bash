# A one-player custom Lightning match on one scenery, played to its end with the throwing
# style STYLE: three rounds of one throw each (no click during a turn's 10 s, or a second
# horseshoe would be picked up), each round's score check clicked away, the hall of fame
# after the third; then Ctrl+Q. "Settings.xml" then holds one "Lightning" list with the one
# score of the player: three horseshoes thrown, 3 to 24 points (each scores 1 to 8), and the
# level's name; the player's rounds and games played are both 1 (one level of play).
# The caller has sourced xgame.bash and match.bash; usage: play_lightning STYLE RUN_FOLDER
play_lightning() {
  local style=$1
  start_x 800x600x24
  seed_run_folder Lightning "$2" "0 Tester $style"
  start_match
  local round scoring retrieving none yay
  for round in 1 2 3; do
    scoring=$(entered ScoreCheckState)
    retrieving=$(entered RetrievingHorseshoesState)
    none=$(entered none)
    yay=$(log_count '^Sound cue: Yay')
    throw_one "$style"
    wait_state ScoreCheckState "$scoring"
    [ "$(entered PreparingThrowState)" -eq "$round" ] || fail "round $round picked up a second horseshoe"
    if [ "$round" -lt 3 ]; then
      local watching
      watching=$(entered WatchingHorseshoesState)
      xdotool click 3
      wait_state RetrievingHorseshoesState "$retrieving"
      wait_state WatchingHorseshoesState "$watching"
    else
      # The hall of fame in its end-of-game form: the score made the empty list.
      wait_log "$yay" '^Sound cue: Yay'
      mkdir -p "$build/e2e-artifacts"
      import -display "$DISPLAY" -window root "$build/e2e-artifacts/lightning_${style// /_}.png" 2>/dev/null || true
      local describing
      describing=$(entered DescribingRulesState)
      xdotool click 3
      wait_state none "$none"
      wait_state DescribingRulesState "$describing" # the next level of play
    fi
  done
  xdotool mousemove 400 300
  quit_keys
  wait_end "Ctrl+Q after the match"

  local lists score points
  lists=$(grep -c '<HighScores ' Settings.xml || true)
  [ "$lists" -eq 1 ] || fail "$lists high-score lists: $(grep -o '<HighScores[^>]*>' Settings.xml)"
  grep -q '<HighScores type="Lightning">' Settings.xml || fail "no Lightning list: $(grep -o '<HighScores[^>]*>' Settings.xml)"
  [ "$(grep -c '<Score ' Settings.xml)" -eq 1 ] || fail "not one score: $(grep -o '<Score [^>]*>' Settings.xml)"
  score=$(grep -o '<Score [^>]*>' Settings.xml)
  for attribute in 'playerID="0"' 'playerName="Tester"' 'numThrown="3"' "levelName=\"$scenery\""; do
    echo "$score" | grep -q "$attribute" || fail "the score lacks $attribute: $score"
  done
  points=$(echo "$score" | sed -n 's/.* score="\([0-9]*\)".*/\1/p')
  [ -n "$points" ] && [ "$points" -ge 3 ] && [ "$points" -le 24 ] || fail "a score of '$points' points: $score"
  echo "$score" | grep -q ' time="[0-9][0-9]*"' || fail "no time in the score: $score"
  local player
  player=$(grep -o '<Player [^>]*name="Tester"[^>]*>' Settings.xml) || fail "no player Tester"
  for attribute in 'roundsPlayed="1"' 'gamesPlayed="1"' "throwingStyle=\"$style\""; do
    echo "$player" | grep -q "$attribute" || fail "Tester lacks $attribute: $player"
  done
  grep -q '<NextObjectID value="1"/>' Settings.xml || fail "NextObjectID changed: $(grep -o '<NextObjectID[^>]*>' Settings.xml)"
  echo "$style: $points points"
}
