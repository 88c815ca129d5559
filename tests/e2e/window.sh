#!/usr/bin/env bash
# The game's window under an X server of its own (Xvfb, no window manager), driven with
# xdotool: the window titled "Vantor" opens centred and drawn with its icon, frames run until it is
# minimised and run again once it is restored, "Quor.ini" gets the window's keys, SIGTERM
# ends the game in order with exit code 0; a stored size larger than the screen is fitted
# to it; full screen covers an 800 x 600 screen and is a frameless 800 x 600 window at the
# origin of a larger one; keys and clicks from the server reach the input devices.
# Usage: window.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

stop_game() {
  kill -TERM "$pid"
  wait_game
  [ "$status" -eq 0 ] || fail "exit code $status"
}

# "X Y W H" of the window.
geometry() {
  local g
  g=$(xdotool getwindowgeometry "$window")
  echo "$(echo "$g" | sed -n 's/.*Position: \([-0-9]*\),\([-0-9]*\).*/\1 \2/p')" \
    "$(echo "$g" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
}

# A running game draws its frames and takes processor time; a paused one blocks for its next
# message. Sets run_span to the seconds (1 at least) the game took to use 10 clock ticks.
measure_run_span() {
  local from=$(game_ticks) started=$SECONDS
  eventually has_run "$from" 10 || fail "$1"
  run_span=$((SECONDS - started > 1 ? SECONDS - started : 1))
}
# Whether the game took at most 3 clock ticks over twice the span in which it used 10 while
# running.
paused_over_run_span() {
  local from=$(game_ticks)
  sleep "$((2 * run_span))"
  paused=$(ticks_since "$from")
  [ "$paused" -le 3 ]
}

is_drawn() { local p; p=$(pixel "$1" "$2"); [ "$p" != "255,255,255" ] && [ "$p" != "0,0,0" ]; }
has_geometry() { [ "$(geometry)" = "$1" ]; }
has_size() { [ "$(geometry | cut -d ' ' -f 3-)" = "$1" ]; }

cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml

# ---- A windowed game on a 1024 x 768 screen.
start_x 1024x768x24
printf 'engine.loglevel = 4\r\n' > Quor.ini.keep
start_game
eventually has_geometry "112 84 800 600" || fail "window at $(geometry), not centred 800x600"
eventually is_drawn 500 400 || fail "the window wasn't drawn: $(pixel 500 400)"
[ "$(pixel 50 50)" = "255,255,255" ] || fail "the screen around the window isn't the root's"
# sed reads the whole picture: head would leave xprop writing into a closed pipe, and its
# SIGPIPE would end this script without a word.
icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | sed -n 1p | tr -cd '[:print:]' || true)
echo "$icon" | grep -q 'Icon (48 x 48)' || fail "the window shows no icon of 48 x 48: $icon"
measure_run_span "the running game took no processor time"

# Minimised (unmapped, without a window manager), no frame runs; restored, they run again.
# The unmapping reaches the game when it reaches it: the frames until then don't count.
xdotool windowunmap "$window"
eventually paused_over_run_span ||
  fail "$paused ticks of processor time in $((2 * run_span)) s while minimised"
xdotool windowmap "$window"
measure_run_span "frames didn't run again after restoring"
stop_game
for key in graphics.min.x graphics.min.y graphics.size.x graphics.size.y graphics.fullscreen; do
  grep -q "^$key = " Quor.ini || fail "Quor.ini lacks $key: $(cat Quor.ini)"
done

# With the log at the level of information: the driver, the viewport and an orderly end.
cp Quor.ini.keep Quor.ini
start_game
stop_game
grep -q "^OpenGL Driver Information" debug.txt || fail "no driver information"
grep -q "^glViewport(0, 0, 800, 600);" debug.txt || fail "no viewport"
grep -q "^wglDeleteContext(" debug.txt || fail "the context wasn't deleted"
grep -q "Average value for 'Engine Frame Rate'" stderr.txt || fail "no frames ran"
last=$(tail -n 1 debug.txt | tr -d '\r')
[ "$last" = "Logger shutting down..." ] || fail "debug.txt ends with '$last'"

# A stored window larger than the screen is fitted to it, and the game starts.
printf 'graphics.size.x = 2000\r\ngraphics.size.y = 700\r\n' > Quor.ini
start_game
eventually has_size "1024 700" || fail "oversized window is $(geometry)"
stop_game

# Full screen on a screen that can't take 800 x 600: a frameless window at the origin.
printf 'graphics.fullscreen = true\r\n' > Quor.ini
start_game
eventually has_geometry "0 0 800 600" || fail "full screen on 1024x768 gives $(geometry)"
stop_game

# Keys and clicks reach the input devices.
env QUOR_X_INPUT_TEST=1 "$build"/tests/test_engine_platform \
  --gtest_filter='XInputTest.*' >xinput.txt 2>&1 || { cat xinput.txt; fail "keys and clicks"; }
grep -q "\[  PASSED  \] 1 test" xinput.txt || { cat xinput.txt; fail "the input test didn't run"; }

# ---- Full screen on an 800 x 600 screen covers it.
start_x 800x600x24
printf 'graphics.fullscreen = true\r\n' > Quor.ini
start_game
eventually has_geometry "0 0 800 600" || fail "full screen on 800x600 gives $(geometry)"
[ "$(xdotool getdisplaygeometry)" = "800 600" ] || fail "the screen changed: $(xdotool getdisplaygeometry)"
eventually is_drawn 799 599 || fail "the corner of the screen isn't the game's: $(pixel 799 599)"
stop_game
echo "PASS"
