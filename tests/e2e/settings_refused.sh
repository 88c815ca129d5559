#!/usr/bin/env bash
# A "Settings.xml" that the game refuses, or none at all, never leaves it silent. With a file
# whose only fault is a player's unknown throwing style, one that isn't XML, and none, the
# game says on stderr why it refused the file and keeps it as "Settings.xml.bad", saves the
# shipped sounds at the end, and its next start opens all 27 WAV files of the shipped cues
# (counted with strace where it is installed, as a user would look).
# Usage: settings_refused.sh RUN_FOLDER BUILD_DIR
set -euo pipefail
run=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)

source "$(dirname "$0")/lib/xgame.bash"

start_x 800x600x24
cp -r "$run"/. "$work"/
cd "$work"
rm -f Quor.ini debug.txt Settings.xml
shipped=$QUOR_SOURCE_DIR/data/Settings.xml
[ "$(grep -c '<Clip ' "$shipped")" -eq 27 ] || fail "the shipped file doesn't list 27 clips"

# Runs the game until its window shows and ends it with SIGTERM, which saves.
play_and_end() {
  start_game
  kill -TERM "$pid"
  wait_end "$1"
}

# How many of the shipped WAV files the traced start opened.
wavs_opened() {
  grep -E '"Sounds/[^"]+\.wav"' opened.txt | grep -v ' = -1 ' |
    grep -oE 'Sounds/[^"]+\.wav' | sort -u | wc -l
}

every_clip_opened_or_end() { game_ended || { [ -f opened.txt ] && [ "$(wavs_opened)" -ge 27 ]; }; }

# The start after: every shipped clip is opened. LeakSanitizer can't trace a process that
# strace traces, so it stays off for this run.
next_start_opens_every_clip() {
  if ! command -v strace >/dev/null; then
    echo "(no strace: the files opened at the next start aren't counted)"
    return
  fi
  rm -f opened.txt
  ASAN_OPTIONS=detect_leaks=0 strace -qq -e trace=openat -o opened.txt \
    env --default-signal=INT ./vantor >stdout.txt 2>stderr.txt &
  pid=$!
  eventually every_clip_opened_or_end || true
  local game
  game=$(pgrep -P "$pid" | head -n 1 || true)
  [ -n "$game" ] && kill -TERM "$game"
  wait_end "the start after $1"
  [ "$(wavs_opened)" -eq 27 ] || fail "the start after $1 opened $(wavs_opened) of the 27 WAV files"
}

said() { grep -q "^$1"$'\r'"\?$" stderr.txt || fail "stderr lacks: $1"; }

# ---- Only the game's part refused: a player of an unknown style.
sed 's|</Vantor>|<Player name="Ann" throwingStyle="Telekinesis" difficulty="Easy"/></Vantor>|' \
  "$shipped" >Settings.xml
cp Settings.xml original.xml
play_and_end "a player of an unknown style"
said "Couldn't load Settings.xml: Unknown throwingStyle 'Telekinesis' in element Player"
said "The settings are kept as Settings.xml.bad; the sound settings stay as read, the rest takes its defaults"
cmp -s original.xml Settings.xml.bad || fail "Settings.xml.bad isn't the file refused"
[ "$(grep -c '<Clip ' Settings.xml)" -eq 27 ] || fail "the saved file lost the clips: $(grep -c '<Clip ' Settings.xml)"
next_start_opens_every_clip "a player of an unknown style"

# ---- The whole file refused: it isn't XML to its end.
head -c 400 "$shipped" >Settings.xml
cp Settings.xml original.xml
play_and_end "a file cut short"
said "Couldn't load Settings.xml: Malformed XML document"
said "The settings are kept as Settings.xml.bad; the defaults are used"
cmp -s original.xml Settings.xml.bad || fail "Settings.xml.bad isn't the file refused"
next_start_opens_every_clip "a file cut short"

# ---- No file at all.
rm -f Settings.xml
play_and_end "no settings file"
[ "$(grep -c '<Clip ' Settings.xml)" -eq 27 ] || fail "the file saved without one has $(grep -c '<Clip ' Settings.xml) clips"
next_start_opens_every_clip "no settings file"
echo "PASS"
