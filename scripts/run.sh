#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="$("$root/scripts/build.sh" -DORIN_BUILD_TESTS=OFF -DORIN_BUILD_BENCH=OFF)"
exec "$build/src/orin" "$@"
