#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer Debug build and runs every test headless:
# the naming check, unit and GL suites, end-to-end runs of the game under Xvfb, and the fuzz
# smoke runs.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/deps.sh" test

dir=$top/build/debug
# Warnings are errors here, so none creeps in.
"$top/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON -DQUOR_WERROR=ON

status=0
# Private members end in '_' and constants are UPPER_CASE (.clang-tidy).
"$top/scripts/naming.py" "$dir" || status=1
(cd "$dir" && ctest -j "$(nproc)" --output-on-failure --timeout 300) || status=1
"$top/scripts/fuzz.sh" || status=1
exit $status
