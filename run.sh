#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it in its run folder.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/deps.sh" run

dir=$top/build/release
"$top/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DQUOR_TESTS=OFF

# The game takes no arguments.
cd "$dir/game"
exec ./vantor
