#!/usr/bin/env bash
# Runs one test process and reruns it once when LeakSanitizer's own stop-the-world tracer
# crashed at exit (see lsan.bash). A real leak report or any other failure stands.
source "$(dirname "$0")/lsan.bash"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
    "$@" 2>&1 | tee "$out"
    rc=${PIPESTATUS[0]}
    if [ "$rc" -ne 0 ] && [ "$attempt" -eq 1 ] && lsan_tracer_crashed "$out"; then
        echo "LeakSanitizer's tracer crashed at exit; running the test once more"
        continue
    fi
    break
done
exit "$rc"
