# What the end-to-end scripts that play matches share, on top of xgame.bash: a run folder
# whose "Settings.xml" is seeded with players and the custom game's choice, the start of the
# chosen match from the main menu, and the round cycle followed through the log's trace of
# round states ("Round state: NAME" at the level of information).
# The scenery of every match: the "Canyon" level is kept out of them while a hang there is
# looked into.
scenery=Meadow

# Copies the run folder into the work folder and goes there, with the log at the level of
# information and "Settings.xml" seeded: the run folder's own file (its sounds) with the
# player lines given ("ID NAME STYLE" each, the style the rest of the line; Easy, asking for
# nothing), player 0 and 1 of them default players, and a custom game of GAME on the match's
# scenery, neither cycling.
seed_run_folder() {
  local game=$1 run=$2
  shift 2
  cp -r "$run"/. "$work"/
  cd "$work"
  rm -f debug.txt
  printf 'engine.loglevel = 4\r\n' >Quor.ini
  local lines="" slot=0 id name style next=0
  for player in "$@"; do
    read -r id name style <<<"$player"
    lines+="  <Player id=\"$id\" ask=\"false\" showHints=\"true\" name=\"$name\""
    lines+=" throwingStyle=\"$style\" difficulty=\"Easy\" roundsPlayed=\"0\" gamesPlayed=\"0\"/>\n"
    next=$((id + 1))
  done
  for player in "$@"; do
    read -r id _ <<<"$player"
    lines+="  <DefaultPlayer defaultIndex=\"$slot\" playerID=\"$id\"/>\n"
    slot=$((slot + 1))
  done
  lines+="  <CustomGameDialog scenery=\"$scenery\" cycleScenery=\"false\" game=\"$game\""
  lines+=" cycleGame=\"false\" numPlayers=\"$#\"/>\n"
  sed -i -e "s|<NextObjectID value=\"[0-9]*\"/>|<NextObjectID value=\"$next\"/>|" \
    -e "s|</Vantor>|$lines</Vantor>|" Settings.xml
}

# The number of round states of that name entered so far.
entered() { log_count "^Round state: $1"$'\r'"?$"; }

# Whether the round state of that name has been entered more than N times.
entered_since() { [ "$(entered "$1")" -gt "$2" ]; }

# Waits until the round state of that name has been entered once more than N times.
wait_state() { wait_log "$2" "^Round state: $1"$'\r'"?$" "${3:-}"; }

# From the main menu: "Choose Game", its OK, and the rules description skipped; returns
# once the first pick-up waits.
choose_match() {
  local watching describing
  watching=$(entered WatchingHorseshoesState)
  describing=$(entered DescribingRulesState)
  xdotool mousemove 400 300
  click_at 400 90 # Choose Game
  eventually custom_shows || fail "no custom-game dialog"
  xdotool key Return # its OK
  wait_state DescribingRulesState "$describing"
  xdotool key Return
  wait_state WatchingHorseshoesState "$watching"
}

# The game started and the chosen match begun.
start_match() {
  start_pointed_game
  to_menu
  choose_match
}

# A two-player Classic match of Ann and Bob, both throwing with the Real Mouse style, begun
# under an X server of its own from the run folder given.
start_classic_match() {
  start_x 800x600x24
  seed_run_folder Classic "$1" "0 Ann Real Mouse" "1 Bob Real Mouse"
  start_match
}

# One throw from the pick-up on, the round's state being WatchingHorseshoesState: a right
# click picks the horseshoe up (the right button only ever means "go"), the style's input
# throws it once it is in the hand, and the release returns to watching. STYLE is "Arcade"
# (two left clicks, the second as the backswing is half-way back) or "Real Mouse" (a steady
# motion up, in one xdotool process so that no move comes late).
throw_one() {
  local style=$1 throwing watching whoosh moves=()
  throwing=$(entered ThrowingState)
  watching=$(entered WatchingHorseshoesState)
  whoosh=$(log_count '^Sound cue: Whoosh')
  xdotool click 3
  wait_state ThrowingState "$throwing"
  # The horseshoes thrown before have come to rest, and none is knocked away: with the hand
  # waiting, nothing moves in the thrower's view then.
  eventually view_still || fail "the horseshoes didn't come to rest before the throw"
  case $style in
  Arcade)
    xdotool click 1
    sleep 1.25
    xdotool click 1
    ;;
  "Real Mouse")
    # About 750 pixels a second for 0.64 s, in steps shorter than the game's frames: a frame
    # that saw no motion would lower the hand's speed, averaged over three frames, by a third,
    # and the horseshoe would fall short. Any steady motion up releases in the end; on a slow
    # game one stroke may end short of the release point, so strokes follow until the
    # horseshoe has left the hand.
    for _ in $(seq 1 80); do moves+=(mousemove_relative -- 0 -6 sleep 0.008); done
    local until=$((SECONDS + deadline))
    until entered_since WatchingHorseshoesState "$watching"; do
      [ "$SECONDS" -lt "$until" ] || fail "no stroke released the horseshoe in $deadline s"
      xdotool "${moves[@]}"
    done
    # The stroke goes on after an early release, with the cursor shown again: back to the
    # middle, where the keys go.
    xdotool mousemove 400 300
    ;;
  esac
  wait_state WatchingHorseshoesState "$watching"
  [ "$(log_count '^Sound cue: Whoosh')" -gt "$whoosh" ] || fail "a throw without its Whoosh"
}

# Whether the picture stands still over a few frames of the game (below the top, where a
# turn's clock may run).
view_still() {
  local before
  before=$(region_digest 0 50 800 550)
  game_runs 10
  [ "$(region_digest 0 50 800 550)" = "$before" ]
}

# Whether the round state of that name, or the end of the level of play ("none"), has been
# entered more than the counts given.
retrieving_or_ended() {
  entered_since RetrievingHorseshoesState "$1" || entered_since none "$2"
}

# One round of a two-player Classic match, the round's state being WatchingHorseshoesState:
# six throws of the style, three of each player, and the score check, which a click ends.
# When the score check ended the match (the first player to 21 points wins), sets cue to the
# cue of its hall of fame, whose click has ended the level of play (and describing to the
# rules descriptions entered before it); else returns once the retrieval is over.
play_classic_round() {
  local style=$1 scoring picked ended retrieving watching none
  scoring=$(entered ScoreCheckState)
  picked=$(entered PreparingThrowState)
  ended=$(log_count '^Sound cue: (Yay|WahWah)')
  for _ in 1 2 3 4 5 6; do
    throw_one "$style"
  done
  # After the round's last horseshoe the round goes on by itself to its score check.
  wait_state ScoreCheckState "$scoring"
  [ "$(entered PreparingThrowState)" -eq $((picked + 6)) ] ||
    fail "$(($(entered PreparingThrowState) - picked)) pick-ups in a round of 6 throws"
  retrieving=$(entered RetrievingHorseshoesState)
  watching=$(entered WatchingHorseshoesState)
  none=$(entered none)
  describing=$(entered DescribingRulesState)
  xdotool click 3
  eventually retrieving_or_ended "$retrieving" "$none" || fail "the click didn't end the score check"
  # The hall of fame played its cue as the score check began, frames before the click.
  cue=
  if entered_since none "$none"; then
    [ "$(log_count '^Sound cue: (Yay|WahWah)')" -gt "$ended" ] || fail "a match's end without the hall of fame's cue"
    cue=$(grep -E '^Sound cue: (Yay|WahWah)' debug.txt | tail -n 1 | tr -d '\r')
    cue=${cue#Sound cue: }
    return 0
  fi
  [ "$(log_count '^Sound cue: (Yay|WahWah)')" -eq "$ended" ] || fail "the hall of fame's cue in a match that goes on"
  wait_state WatchingHorseshoesState "$watching"
}

# After the end of a match, its level of play ended by the hall of fame's click: the game
# begins the next one, whose rules description is skipped; returns once its first pick-up
# waits.
next_level_of_play() {
  local watching
  watching=$(entered WatchingHorseshoesState)
  wait_state DescribingRulesState "$describing"
  xdotool key Return
  wait_state WatchingHorseshoesState "$watching"
}
