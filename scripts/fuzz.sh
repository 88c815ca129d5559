#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a few seconds on a copy of its
# seed corpus. A crash, a leak or a sanitizer report fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${QUOR_FUZZ_SECONDS:-5}

dir=$top/build/fuzz
CC=clang CXX=clang++ "$top/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOR_FUZZ=ON \
  -DQUOR_WERROR=ON

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=(); names=()
for src in "$top"/fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  mkdir -p "$work/$name"
  [ -d "$top/fuzz/corpus/$name" ] && cp -r "$top/fuzz/corpus/$name/." "$work/$name/"
  ( cd "$work" && "$dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/$name-" "$work/$name" >"$work/$name.log" 2>&1 ) &
  pids+=($!); names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: ok ($(grep -o 'Done [0-9]* runs' "$work/${names[$i]}.log" | tail -1))"
  else
    echo "fuzz ${names[$i]}: FAILED"; tail -n 40 "$work/${names[$i]}.log"; failed=1
    mkdir -p "$top/build/fuzz-artifacts"; cp "$work/${names[$i]}"-* "$top/build/fuzz-artifacts/" 2>/dev/null || true
  fi
done
exit $failed
