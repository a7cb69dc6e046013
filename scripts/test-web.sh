#!/usr/bin/env bash
# The browser build's tests, run by scripts/test.sh: builds the page (scripts/web.sh --build:
# the C libraries once per machine, the game incrementally into build-web/), runs the test
# programs that need no window under Node (the stored formats, the whole game headless), then
# plays the page in headless Chromium by touch (tests/web/browser_test.py). Its screenshots
# are kept in build-web/browser-shots/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${ORIN_JOBS:-$(nproc)}"
started=$(date +%s)
page="$("$root/scripts/web.sh" --build)"
echo "web: built in $(( $(date +%s) - started )) s"
ctest --test-dir "$root/build-web" --output-on-failure -j "$jobs" --timeout 600
shots="$root/build-web/browser-shots"
rm -rf "$shots"
/usr/bin/python3 "$root/tests/web/browser_test.py" "$page" "$shots"
echo "web: all done in $(( $(date +%s) - started )) s"
