# What the end-to-end scripts share that put something else where the game expects one of its
# files: a named pipe ("pipe") or a link to /dev/zero ("zero"). The game must neither wait on
# it nor read it without end: it draws, says in "debug.txt" why it refused the file, ends on
# Ctrl+Q ("keys") or SIGTERM ("term") with exit code 0, and leaves the thing where it was. A
# script sources this after lib/xgame.bash, with run set to the run folder.

# A splash screen shows, or the game has ended (which the caller tells apart).
splash_or_end() { game_ended || maker_splash_shows || main_splash_shows; }

# Plays once in a fresh copy of the run folder with KIND at PATH, ended by ENDING; LINE is the
# line that "debug.txt" must hold. Any further arguments are files to remove first.
play_with_stand_in() {
  local kind=$1 path=$2 ending=$3 line=$4 i
  shift 4
  rm -rf "$work/run"
  mkdir "$work/run"
  cp -r "$run"/. "$work/run"/
  cd "$work/run"
  rm -f Quor.ini debug.txt "$@"
  rm -rf "$path"
  case $kind in
  pipe) mkfifo "$path" ;;
  zero) ln -s /dev/zero "$path" ;;
  esac

  start_pointed_game
  # It draws: a splash screen, however slowly a loaded machine runs it.
  eventually splash_or_end || fail "$kind at $path: no splash screen drawn"
  game_ended && fail "$kind at $path: the game ended by itself"
  wait_log 0 "^$line"$'\r'"?$"

  case $ending in
  keys) quit_keys ;;
  term) kill -TERM "$pid" ;;
  esac
  eventually game_ended || fail "$kind at $path: still running $deadline s after $ending"
  wait_game
  [ "$status" -eq 0 ] || fail "$kind at $path: exit code $status after $ending"
  case $kind in
  pipe) [ -p "$path" ] || fail "$kind at $path: the named pipe was replaced" ;;
  zero) [ "$(readlink "$path")" = /dev/zero ] || fail "$kind at $path: the link was replaced" ;;
  esac
  cd "$work"
}

# Every kind with every ending.
play_with_each_stand_in() {
  local path=$1 kind ending line
  shift
  for kind in pipe zero; do
    for ending in keys term; do
      case $kind in
      pipe) line=${1//REASON/Not a regular file: a named pipe} ;;
      zero) line=${1//REASON/Not a regular file: a character device} ;;
      esac
      play_with_stand_in "$kind" "$path" "$ending" "$line" "${@:2}"
      echo "ok: $kind at $path, ended by $ending"
    done
  done
}
