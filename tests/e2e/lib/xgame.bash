# What the end-to-end scripts that drive the game under X servers of their own share: a
# work folder that the game runs in, the servers (Xvfb, no window manager), starting the
# game and finding its window, reading the screen, and waiting for a check to hold. A script
# sources this after `set -euo pipefail`; everything it started is ended on exit.

work=$(mktemp -d)
pid=
xpids=()
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  for x in "${xpids[@]}"; do
    kill "$x" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy QUOR_NO_MESSAGE_BOX=1
unset WAYLAND_DISPLAY

fail() {
  echo "FAIL: $*"
  # What the screen showed, for whoever reads the failure.
  if [ -n "${DISPLAY:-}" ] && [ -n "${build:-}" ]; then
    mkdir -p "$build/e2e-artifacts"
    import -display "$DISPLAY" -window root "$build/e2e-artifacts/$(basename "$0" .sh)-failed.png" 2>/dev/null || true
  fi
  [ -f debug.txt ] && { echo "--- debug.txt"; tail -n 12 debug.txt | cut -c 1-200; }
  [ -f stderr.txt ] && { echo "--- stderr"; tail -n 12 stderr.txt | cut -c 1-200; }
  exit 1
}

# Starts an X server with a white root (so that a window nobody drew stands out) and sets
# DISPLAY to it. -noreset: a server resets when its last client leaves, and a game connecting
# during that reset is refused (seen as "x11 not available" on a loaded machine).
start_x() {
  local screen=$1 fdfile=$work/display.$RANDOM
  Xvfb -displayfd 9 -screen 0 "$screen" -nolisten tcp -noreset -wr 9>"$fdfile" 2>/dev/null &
  xpids+=($!)
  for _ in $(seq 1 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  [ -s "$fdfile" ] || fail "no X server for $screen"
  export DISPLAY=:$(head -n 1 "$fdfile")
}

# Starts the game in the current folder, waits for its window and sets window to its id.
# Its interrupt signal is the default one, as from a terminal: a script's background command
# would otherwise ignore it.
start_game() {
  env --default-signal=INT ./vantor >stdout.txt 2>stderr.txt &
  pid=$!
  window=
  for _ in $(seq 1 200); do
    window=$(xdotool search --name '^Vantor$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.05
  done
  [ -n "$window" ] || fail "no window titled Vantor"
  sleep 0.5 # its first frames
}

# Waits for the game and sets status to its exit code. LeakSanitizer's own stop-the-world
# tracer sometimes crashes at exit on a loaded machine, after the program ended in order: that
# counts as the 0 the program returned; a leak report or any other failure stands.
wait_game() {
  status=0
  wait "$pid" || status=$?
  pid=
  if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" stderr.txt &&
    grep -q "LeakSanitizer has encountered a fatal error" stderr.txt &&
    ! grep -q "detected memory leaks" stderr.txt; then
    echo "LeakSanitizer's tracer crashed at exit (exit code $status counted as 0)"
    status=0
  fi
}

# The game, with the pointer in the middle of its window: without a window manager the
# keyboard follows the pointer.
start_pointed_game() {
  start_game
  xdotool mousemove --window "$window" 400 300
}

# Presses the keys in order, holding each until the last is pressed, then lets them go.
chord() {
  for k in "$@"; do
    xdotool keydown "$k"
    sleep 0.2
  done
  for k in "$@"; do
    xdotool keyup "$k"
  done
}

# Ctrl+Q, held until the game ends, for up to half a second: the game reads its keys once a
# frame, and on a loaded machine a frame may take a quarter of a second, so that keys let go
# at once could come and go between two of its looks.
quit_keys() {
  xdotool keydown ctrl
  sleep 0.2
  xdotool keydown q
  for _ in $(seq 1 5); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  xdotool keyup q keyup ctrl
}

# The colour of one screen pixel as "R,G,B".
pixel() {
  import -display "$DISPLAY" -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# How many pixels of the screen rectangle W x H at (X, Y) are bright (every channel above 128).
bright_pixels() {
  import -display "$DISPLAY" -window root -crop "$3x$4+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
    awk '$1 > 128 && $2 > 128 && $3 > 128 { n++ } END { print n + 0 }'
}

# The width of the bright part of the rectangle W x H at (X, Y): from its left edge to the
# rightmost bright pixel; 0 when none is bright.
bright_width() {
  import -display "$DISPLAY" -window root -crop "$3x$4+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/^\([0-9]*\),[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
    awk '$2 > 128 && $3 > 128 && $4 > 128 && $1 + 1 > w { w = $1 + 1 } END { print w + 0 }'
}

# Runs a check until it holds, for up to 5 s: under load the first frames come late.
eventually() {
  for _ in $(seq 1 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Moves the pointer to (X, Y) and clicks there with button B (1 the left, 3 the right; 1
# unless given): a click needs its press and its release over its target.
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click "${3:-1}"
}

# Waits up to 60 s for the game to end (a sanitizer build checks its heap on the way out,
# slowly on a loaded machine); its exit code must be 0 and "Settings.xml" must have been
# written; a log at the level of information must end with the engine's last line.
wait_end() {
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null &&
    fail "the game is still running after $1 (its log ends: $(tail -n 1 debug.txt | tr -d '\r'))"
  wait_game
  [ "$status" -eq 0 ] || fail "exit code $status after $1"
  if grep -q '^engine.loglevel = 4' Quor.ini 2>/dev/null; then
    local last
    last=$(tail -n 1 debug.txt | tr -d '\r')
    [ "$last" = "Logger shutting down..." ] || fail "debug.txt ends with '$last' after $1"
  fi
  grep -q "<Vantor>" Settings.xml || fail "no Settings.xml written after $1"
}

is_white() { [ "$(pixel "$1" "$2")" = "255,255,255" ]; }
# A dialog's white one-pixel frame down its left and right edges, at x0 and x1 - 1, between
# the rows y0 and y1, with the game's drawing on either side of the left edge: the screen's
# root is white too, and until the window's first frame it shows through.
framed() {
  local x0=$1 x1=$2 y0=$3 y1=$4 y
  for y in $(seq "$y0" 40 "$y1"); do
    is_white "$x0" "$y" && is_white "$((x1 - 1))" "$y" || return 1
    ! is_white "$((x0 - 3))" "$y" && ! is_white "$((x0 + 3))" "$y" || return 1
  done
}
# The main menu, 260 x 510 at (270, 45); the maker's splash screen, 470 x 320 at (165, 140);
# the main splash screen, 530 x 402 at (135, 99); the custom-game dialog, 225 x 300 at
# (287, 150); the in-game menu, 260 x 300 at (270, 150).
menu_shows() { framed 270 530 60 540; }
maker_splash_shows() { framed 165 635 150 450; }
main_splash_shows() { framed 135 665 110 490; }
custom_shows() { framed 287 512 160 440; }
game_menu_shows() { framed 270 530 160 440; }
menu_hidden() { ! menu_shows; }

# Both splash screens skipped, one Return each, to the main menu, or to what the check given
# sees over it (menu_shows unless given). Each Return waits for its screen to show; one that
# the game missed is sent again while its screen still shows.
to_menu() {
  local _ shows=${1:-menu_shows}
  eventually maker_splash_shows || fail "no maker's splash screen"
  for _ in 1 2 3; do
    xdotool key Return
    eventually main_splash_shows && break
    maker_splash_shows || break
  done
  main_splash_shows || fail "Return didn't bring the main splash screen"
  menu_shows && fail "one Return skipped both splash screens"
  for _ in 1 2 3; do
    xdotool key Return
    eventually "$shows" && break
    main_splash_shows || break
  done
  "$shows" || fail "the second Return didn't bring the main menu ($shows)"
}

# How many lines of "debug.txt" match the extended regular expression.
log_count() { grep -c -E "$1" debug.txt 2>/dev/null || true; }

# Waits until "debug.txt" has more than N lines matching the pattern, for up to S seconds
# (60 unless given): a sanitizer build on a loaded machine runs the game's clock slowly.
wait_log() {
  local n=$1 pattern=$2 tenths=$((${3:-60} * 10)) _
  for _ in $(seq 1 "$tenths"); do
    [ "$(log_count "$pattern")" -gt "$n" ] && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for '$pattern'"
    sleep 0.1
  done
  fail "no new '$pattern' in debug.txt after ${3:-60} s"
}

# A digest of the screen rectangle W x H at (X, Y): equal digests, equal pixels.
region_digest() {
  import -display "$DISPLAY" -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- 2>/dev/null | md5sum
}

# The player dialog, 250 x 220 at (275, 190): tinted red when it asks for player 1's
# settings, and blue for player 2's.
player_dialog_shows() { framed 275 525 200 400; }
player_dialog_tinted() {
  player_dialog_shows || return 1
  local r g b
  IFS=, read -r r g b <<<"$(pixel 285 360)"
  case $1 in
  red) [ "$r" -gt 120 ] && [ "$g" -lt 100 ] && [ "$b" -lt 100 ] ;;
  *) ! { [ "$r" -gt 120 ] && [ "$g" -lt 100 ] && [ "$b" -lt 100 ]; } ;;
  esac
}
player_dialog_gone() { ! player_dialog_shows; }
# The settings dialog, 240 x 295 at (280, 152); the players dialog, 300 x 310 at (250, 145).
settings_shows() { framed 280 520 162 440; }
players_shows() { framed 250 550 155 450; }

# The player dialog's name field (its text is white): cleared with BackSpace, then the name
# typed. Its width tells when each key has reached it. Keys wait for their frame: a key let
# go in the frame of its own press reaches the field a frame later, after any other key of
# that frame, so each key waits for the last.
name_width() { bright_width 407 202 106 16; }
name_empty() { [ "$(name_width)" -eq 0 ]; }
name_wider() { [ "$(name_width)" -gt "$1" ]; }
name_narrower() { [ "$(name_width)" -lt "$1" ]; }
type_name() {
  local name=$1 width i c
  click_at 460 210 # the name field
  sleep 0.3
  # A key that comes before the field has taken the focus is lost: BackSpace until empty.
  for _ in $(seq 1 20); do
    name_empty && break
    width=$(name_width)
    xdotool key BackSpace
    eventually name_narrower "$width" || true
  done
  name_empty || fail "the name field wasn't cleared: $(name_width) pixels wide"
  for ((i = 0; i < ${#name}; i++)); do
    c=${name:i:1}
    width=$(name_width)
    if [[ $c == [A-Z] ]]; then
      xdotool keydown shift key "${c,,}"
      eventually name_wider "$width" || fail "no $c in the name field"
      xdotool keyup shift
    else
      xdotool key "$c"
      eventually name_wider "$width" || fail "no $c in the name field"
    fi
  done
}
