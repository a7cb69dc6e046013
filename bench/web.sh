#!/usr/bin/env bash
# The browser build against its goals, in headless Chromium on this machine:
#   transferred before the title is playable (<= 8 MB: the bytes on the wire, as the page's
#   server sends them, compressed), the whole game (<= 30 MB, as sent), the wasm
#   (<= 6 MB), page load to the title's first frame (<= 2 s), CPU of Chromium's renderer while
#   the title or a story line waits (<= 2 % of a core), main-thread time of a battle frame with
#   a card being dragged (<= 4 ms); then the controls' hit areas on a phone held sideways
#   (640 x 360 CSS pixels, goal >= 44 px a side).
#
#   bench/web.sh [PAGE_DIR]     (default: builds with scripts/web.sh --build and uses build-web/web)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
page="${1:-}"
[ -n "$page" ] || page="$("$root/scripts/web.sh" --build)"
status=0
/usr/bin/python3 "$root/bench/web_bench.py" "$page" || status=$?
/usr/bin/python3 "$root/bench/web_touch.py" "$page" || status=$?
exit $status
