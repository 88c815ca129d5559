# What the end-to-end scripts that drive the game under X servers of their own share: a
# work folder that the game runs in, the servers (Xvfb, no window manager), starting the
# game and finding its window, reading the screen, and waiting for a check to hold. A script
# sources this after `set -euo pipefail`; everything it started is ended on exit.
#
# Every wait is for a condition, up to one deadline: E2E_DEADLINE seconds (120 unless set).
# The game sees every key and click, also on a slow frame, so nothing is sent twice; on a
# machine so busy that a wait runs out, raise the deadline. A wait that runs out keeps a
# screenshot and the log's tail in BUILD_DIR/e2e-artifacts.

source "$(dirname "${BASH_SOURCE[0]}")/../../lsan.bash"

deadline=${E2E_DEADLINE:-120}
# Where the evidence of a failure goes: the build folder, the scripts' second argument (the
# current folder for a script that has none).
if [ -z "${build:-}" ]; then
  build=$PWD
  [ -d "${2:-}" ] && build=$(cd "$2" && pwd)
fi

work=$(mktemp -d)
# The folder of the game's stdout.txt and stderr.txt: the one it runs in, unless a script
# sets another.
game_out=.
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

# Keeps what the screen shows as NAME.png in the artifacts folder and prints the tails of
# the game's log and stderr.
keep_evidence() {
  if [ -n "${DISPLAY:-}" ]; then
    mkdir -p "$build/e2e-artifacts"
    import -display "$DISPLAY" -window root "$build/e2e-artifacts/$1.png" 2>/dev/null || true
  fi
  [ -f debug.txt ] && { echo "--- debug.txt"; tail -n 12 debug.txt | cut -c 1-200; }
  [ -f "$game_out/stderr.txt" ] && { echo "--- stderr"; tail -n 12 "$game_out/stderr.txt" | cut -c 1-200; }
  return 0
}

fail() {
  echo "FAIL: $*"
  keep_evidence "$(basename "$0" .sh)-failed"
  exit 1
}

# Runs a check until it holds, up to the deadline; 1 when it never did, with the evidence of
# that moment kept (named after the script and the check).
waits=0
eventually() {
  local until=$((SECONDS + deadline))
  until "$@"; do
    if [ "$SECONDS" -ge "$until" ]; then
      waits=$((waits + 1))
      echo "waited $deadline s in vain for: $*"
      keep_evidence "$(basename "$0" .sh)-wait$waits"
      return 1
    fi
    sleep 0.1
  done
}

# Starts an X server with a white root (so that a window nobody drew stands out) and sets
# DISPLAY to it. -noreset: a server resets when its last client leaves, and a game connecting
# during that reset is refused (seen as "x11 not available" on a loaded machine).
start_x() {
  local screen=$1 fdfile=$work/display.$RANDOM
  Xvfb -displayfd 9 -screen 0 "$screen" -nolisten tcp -noreset -wr 9>"$fdfile" 2>/dev/null &
  xpids+=($!)
  unset DISPLAY
  eventually test -s "$fdfile" || fail "no X server for $screen"
  export DISPLAY=:$(head -n 1 "$fdfile")
  screen_width=${screen%%x*}
}

# The game's window once it shows (its id in window), or nothing while the game runs
# without one; the check fails when the game has ended.
game_window() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended before its window showed"
  window=$(xdotool search --onlyvisible --name '^Vantor$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ]
}

# Starts the game in the current folder (through the command given, if any) and waits for its
# window to show; sets window to its id. Its interrupt signal is the default one, as from a
# terminal: a script's background command would otherwise ignore it.
start_game() {
  env --default-signal=INT "$@" ./vantor >"$game_out/stdout.txt" 2>"$game_out/stderr.txt" &
  pid=$!
  window=
  eventually game_window || fail "no window titled Vantor"
}

# Waits for the game and sets status to its exit code. A crash of LeakSanitizer's own tracer
# at exit, after the program ended in order, counts as the 0 the program returned (see
# lsan.bash); a leak report or any other failure stands.
wait_game() {
  status=0
  wait "$pid" || status=$?
  pid=
  if [ "$status" -ne 0 ] && lsan_tracer_crashed "$game_out/stderr.txt"; then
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

# Presses the keys in order and holds them down until the game has run a few frames, then
# lets them go. The game reads its modifier keys in the frame of a key's press: a frame that
# sees a key go down and the key before it go up sees no chord, so each is held past a frame.
keys_down() { local k args=(); for k in "$@"; do args+=(keydown "$k"); done; xdotool "${args[@]}"; }
keys_up() { local k args=(); for k in "$@"; do args+=(keyup "$k"); done; xdotool "${args[@]}"; }
chord() {
  keys_down "$@"
  game_runs 20
  keys_up "$@"
}

# Ctrl+Q, or the keys given, held until the game ends, up to the deadline (see chord);
# wait_end follows.
quit_keys() {
  local keys=(ctrl q) until=$((SECONDS + deadline))
  [ "$#" -eq 0 ] || keys=("$@")
  keys_down "${keys[@]}"
  until game_ended || [ "$SECONDS" -ge "$until" ]; do sleep 0.1; done
  keys_up "${keys[@]}"
}

# The colour of one screen pixel as "R,G,B".
pixel() {
  import -display "$DISPLAY" -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The screen as it is now, kept for the pixel reads of one check (one capture for many
# pixels: a check that reads each pixel anew takes seconds on a busy machine).
capture() {
  import -display "$DISPLAY" -window root -depth 8 "rgb:$work/screen.rgb" 2>/dev/null
}
# The colour "R,G,B" of pixel (X, Y) of the last capture; whether it is white.
captured() {
  od -An -tu1 -j $((($2 * screen_width + $1) * 3)) -N 3 "$work/screen.rgb" |
    awk '{ printf "%s,%s,%s", $1, $2, $3 }'
}
captured_white() { [ "$(captured "$1" "$2")" = "255,255,255" ]; }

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

# Moves the pointer to (X, Y) and clicks there with button B (1 the left, 3 the right; 1
# unless given). The game reads the pointer before the buttons of a frame, so the press and
# the release land on the target however the frames fall.
click_at() { xdotool mousemove "$1" "$2" click "${3:-1}"; }

# The game's processor time so far, in clock ticks (0 once it has ended); what it has taken
# since TICKS; whether that is N at least, or the game has ended.
game_ticks() { awk '{ print $14 + $15 }' /proc/"$pid"/stat 2>/dev/null || echo 0; }
ticks_since() { echo $(($(game_ticks) - $1)); }
has_run() { ! kill -0 "$pid" 2>/dev/null || [ "$(ticks_since "$1")" -ge "$2" ]; }
# Waits until the game has taken N more clock ticks of processor time: it has run for a few
# frames (N = 10: a tenth of a second of its own work), however busy the machine; or until
# it has ended, which the caller tells apart.
game_runs() {
  local from
  from=$(game_ticks)
  eventually has_run "$from" "$1" || fail "the game took no processor time"
}

# Waits for the game to end; its exit code must be 0 and "Settings.xml" must have been
# written; a log at the level of information must end with the engine's last line.
game_ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_end() {
  eventually game_ended ||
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
  capture || return 1
  for y in $(seq "$y0" 40 "$y1"); do
    captured_white "$x0" "$y" && captured_white "$((x1 - 1))" "$y" || return 1
    ! captured_white "$((x0 - 3))" "$y" && ! captured_white "$((x0 + 3))" "$y" || return 1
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
# sees over it (menu_shows unless given). The maker's splash goes by itself after 8 s of the
# game's time, so its Return follows its showing at once.
to_menu() {
  local shows=${1:-menu_shows}
  eventually maker_splash_shows || fail "no maker's splash screen"
  xdotool key Return
  eventually main_splash_shows || fail "Return didn't bring the main splash screen"
  menu_shows && fail "one Return skipped both splash screens"
  xdotool key Return
  eventually "$shows" || fail "the second Return didn't bring the main menu ($shows)"
}

# How many lines of "debug.txt" match the extended regular expression.
log_count() { grep -c -E "$1" debug.txt 2>/dev/null || true; }

# Waits until "debug.txt" has more than N lines matching the pattern, up to the deadline (or
# S seconds, when given and longer).
log_grew() {
  kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for '$2'"
  [ "$(log_count "$2")" -gt "$1" ]
}
wait_log() {
  local deadline=$((${3:-0} > deadline ? ${3:-0} : deadline))
  eventually log_grew "$1" "$2" || fail "no new '$2' in debug.txt after $deadline s"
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
  IFS=, read -r r g b <<<"$(captured 285 360)"
  case $1 in
  red) [ "$r" -gt 120 ] && [ "$g" -lt 100 ] && [ "$b" -lt 100 ] ;;
  *) ! { [ "$r" -gt 120 ] && [ "$g" -lt 100 ] && [ "$b" -lt 100 ]; } ;;
  esac
}
player_dialog_gone() { ! player_dialog_shows; }
# The settings dialog, 240 x 295 at (280, 152); the players dialog, 300 x 310 at (250, 145).
settings_shows() { framed 280 520 162 440; }
players_shows() { framed 250 550 155 450; }

# The player dialog's name field (its text is white): cleared with BackSpace, then NAME
# (without spaces) typed. The click gives the field the focus in its frame, before any key
# that follows it, and every key is seen, one a frame. The field's width tells when a key
# has reached it, and each waits for the last, so that no key of the name goes before the
# field is empty and Shift goes with its letter only. A space that goes shows nothing: given
# the field's text OLD, its BackSpaces go at once; without it each waits for the field to
# narrow or for a few frames of the game, and a few more frames follow the last.
name_width() { bright_width 407 202 106 16; }
name_empty() { [ "$(name_width)" -eq 0 ]; }
name_wider() { [ "$(name_width)" -gt "$1" ]; }
narrower_or_ran() { [ "$(name_width)" -lt "$1" ] || has_run "$2" 20; }
type_name() {
  local name=$1 old=${2-} width from i c backspaces=()
  click_at 460 210 # the name field
  if [ -n "$old" ]; then
    for ((i = 0; i < ${#old}; i++)); do backspaces+=(key BackSpace); done
    xdotool "${backspaces[@]}"
  else
    until name_empty; do
      width=$(name_width)
      from=$(game_ticks)
      xdotool key BackSpace
      eventually narrower_or_ran "$width" "$from" || fail "BackSpace did nothing"
    done
    game_runs 20
  fi
  eventually name_empty || fail "the name field wasn't cleared: $(name_width) pixels wide"
  for ((i = 0; i < ${#name}; i++)); do
    c=${name:i:1}
    width=$(name_width)
    if [[ $c == [A-Z] ]]; then
      # Shift held until its letter shows (see chord).
      xdotool keydown shift key "${c,,}"
      eventually name_wider "$width" || fail "no $c in the name field"
      xdotool keyup shift
    else
      xdotool key "$c"
      eventually name_wider "$width" || fail "no $c in the name field"
    fi
  done
}
