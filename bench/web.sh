#!/usr/bin/env bash
# The browser build against its goals, in headless Chromium on this machine:
#   transferred before the title is playable (<= 8 MB), the whole page (<= 30 MB), the wasm
#   (<= 6 MB), page load to the title's first frame (<= 2 s), CPU of Chromium's renderer while
#   the title waits (<= 2 % of a core), main-thread time of a battle frame with a card being
#   dragged (<= 4 ms).
#
#   bench/web.sh [PAGE_DIR]     (default: builds with scripts/web.sh --build and uses build-web/web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
page="${1:-}"
[ -n "$page" ] || page="$("$root/scripts/web.sh" --build)"
exec /usr/bin/python3 "$root/bench/web_bench.py" "$page"
