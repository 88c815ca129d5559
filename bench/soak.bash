# What the soak scripts and bench/menu_frame.sh share: the run folder's copy, the resident
# set of the running game, and the report of its samples. A script sources this after
# tests/e2e/lib/xgame.bash (which sets pid).

# An X server of 800 x 600 and the work folder a fresh copy of the run folder, without the
# files the game writes; the current folder from then on.
start_in_copy_of() {
  start_x 800x600x24
  cp -r "$1"/. "$work"/
  cd "$work"
  rm -f Quor.ini debug.txt
}

# The game's resident set in kB.
rss() { awk '/^VmRSS/ { print $2 }' /proc/"$pid"/status; }

# Prints the samples (kB) under the heading given, their least, greatest, spread and mean,
# and the means of their first and second halves.
report_samples() {
  local heading=$1
  shift
  [ "$#" -ge 1 ] || { echo "$heading: none"; return 0; }
  echo "$heading: $*"
  printf '%s\n' "$@" | sort -n | awk '
    NR == 1 { min = $1 } { max = $1; sum += $1 }
    END { printf "min %d kB, max %d kB, spread %d kB, mean %.0f kB over %d samples\n", min, max, max - min, sum / NR, NR }'
  [ "$#" -ge 2 ] || return 0
  echo "first half mean vs second half mean (kB):"
  printf '%s\n' "$@" | awk '{ v[NR] = $1 } END { h = int(NR / 2); for (i = 1; i <= h; i++) a += v[i]; for (i = h + 1; i <= NR; i++) b += v[i]; printf "%.0f %.0f\n", a / h, b / (NR - h) }'
  # Whether it still grows at the end: the last quarter's spread and its halves' means.
  [ "$#" -ge 8 ] || return 0
  printf '%s\n' "$@" | awk '{ v[NR] = $1 } END {
    s = NR - int(NR / 4) + 1; n = NR - s + 1; h = int(n / 2); min = v[s]; max = v[s]
    for (i = s; i <= NR; i++) { if (v[i] < min) min = v[i]; if (v[i] > max) max = v[i] }
    for (i = s; i < s + h; i++) a += v[i]; for (i = s + h; i <= NR; i++) b += v[i]
    printf "last quarter (%d samples): min %d kB, max %d kB, spread %d kB; its halves mean %.0f and %.0f kB\n", n, min, max, max - min, a / h, b / (n - h) }'
}
