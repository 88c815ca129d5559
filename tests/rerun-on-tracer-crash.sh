#!/usr/bin/env bash
# Runs one test process and reruns it once when LeakSanitizer's own stop-the-world tracer
# crashed at exit: an intermittent fault of the sanitizer runtime on a loaded machine, seen
# after every test of the process had passed. A real leak report or any other failure stands.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
    "$@" 2>&1 | tee "$out"
    rc=${PIPESTATUS[0]}
    if [ "$rc" -ne 0 ] && [ "$attempt" -eq 1 ] &&
        grep -q "Tracer caught signal" "$out" &&
        grep -q "LeakSanitizer has encountered a fatal error" "$out" &&
        ! grep -q "detected memory leaks" "$out"; then
        echo "LeakSanitizer's tracer crashed at exit; running the test once more"
        continue
    fi
    break
done
exit "$rc"
