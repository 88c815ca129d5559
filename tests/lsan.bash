# What the test runs under LeakSanitizer share. Sourced by tests/rerun-on-tracer-crash.sh and
# tests/e2e/lib/xgame.bash.

# Whether the output in FILE shows LeakSanitizer's own stop-the-world tracer crashing at exit
# and no leak report: an intermittent fault of the sanitizer runtime on a loaded machine,
# seen after the program had ended in order.
lsan_tracer_crashed() {
  grep -q "Tracer caught signal" "$1" &&
    grep -q "LeakSanitizer has encountered a fatal error" "$1" &&
    ! grep -q "detected memory leaks" "$1"
}

# Copies the suppressions file that LSAN_OPTIONS names into FOLDER and points LSAN_OPTIONS at
# the copy, readable by everyone: a run as another user may not read the source tree (a clone
# in a private folder), and the sanitizer ends a program whose suppressions it can't read.
lsan_suppressions_into() {
  local folder=$1 file
  file=$(printf '%s\n' "${LSAN_OPTIONS:-}" | tr ':' '\n' | sed -n 's/^suppressions=//p' | head -n 1)
  [ -n "$file" ] && [ -r "$file" ] || return 0
  cp "$file" "$folder/lsan.supp"
  chmod a+r "$folder/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=$file/suppressions=$folder/lsan.supp}
}
