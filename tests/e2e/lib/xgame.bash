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
