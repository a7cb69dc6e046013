#!/usr/bin/python3
"""The controls' hit areas on a phone held sideways (640 x 360 CSS pixels), screen by screen:
the smallest side of each control a tap can reach, against the 44 CSS pixels a finger needs.
Part of bench/web.sh; prints the smallest per screen and every control under the goal."""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402

GOAL = 44


def controls(game):
    return json.loads(game.driver.execute_script(
        "return Module.ccall('orin_probe_controls', 'string', [], []);"))


def measure(game, screen, failures):
    found = controls(game)
    small = sorted((min(c["w"], c["h"]), c["name"], c["w"], c["h"]) for c in found)
    if not small:
        print("%-22s no controls" % screen)
        return
    print("%-22s smallest %5.1f CSS px (%s), %d of %d under %d" % (
        screen, small[0][0], small[0][1], sum(1 for s in small if s[0] < GOAL), len(small), GOAL))
    for side, name, w, h in small:
        if side < GOAL:
            failures.append("%s: %s %.0fx%.0f" % (screen, name, w, h))


def main():
    server, url = bt.serve(sys.argv[1])
    game = bt.Game(url, 640, 360, 2, True, tempfile.mkdtemp(prefix="orin-touch-"),
                   tempfile.mkdtemp(prefix="orin-touch-shots-"), "touch")
    failures = []
    try:
        game.load()
        game.wait("the settings", lambda: game.probe("CloseButton"))
        measure(game, "first-start settings", failures)
        game.tap_object("CloseButton")
        game.wait("the title", lambda: not game.probe("CloseButton") and not game.probe("Fade/Fade"))
        measure(game, "title", failures)
        game.tap_object("Chapter1Button")
        game.wait("the story", lambda: game.probe("TalkWindow") and not game.probe("Fade/Fade"))
        game.wait("a line", lambda: (game.probe("Message") or {}).get("text"))
        measure(game, "story", failures)
    finally:
        game.close()
        server.shutdown()
    for f in failures:
        print("  under %d: %s" % (GOAL, f))
    return 0


if __name__ == "__main__":
    sys.exit(main())
