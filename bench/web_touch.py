#!/usr/bin/python3
"""The controls' tap regions on a phone held sideways (640 x 360 CSS pixels), screen by screen:
the smallest side of the region a tap reaches each control in (the phone's layout grows it
round what is drawn), against the 44 CSS pixels a finger needs, with the smallest drawn side
beside it. Part of bench/web.sh; prints the smallest per screen and every control under the
goal, and ends non-zero when one is."""
import json
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402

GOAL = 44


def measure(game, screen, failures):
    found = bt.controls(game)
    if not found:
        print("%-22s no controls" % screen)
        return
    # A control scrolled partly out of its list's view is whole once scrolled in: left out.
    found = [c for c in found if not c.get("clipped")]
    small = sorted((min(c["w"], c["h"]), c["name"], c["w"], c["h"]) for c in found)
    drawn = min(min(c["drawnw"], c["drawnh"]) for c in found)
    print("%-22s smallest region %5.1f CSS px (%s), drawn %5.1f; %d of %d under %d" % (
        screen, small[0][0], small[0][1], drawn, sum(1 for s in small if s[0] < GOAL - 0.2), len(small), GOAL))
    for side, name, w, h in small:
        if side < GOAL - 0.2:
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
        game.tap_object("LanguageButton")
        game.wait("the language list", lambda: game.probe("Choices"))
        bt.settle(game)
        measure(game, "language list", failures)
        game.tap_object("CancelButton")
        game.wait("the list to close", lambda: not game.probe("Choices"))
        game.tap_object("CreditButton")
        game.wait("the credits", lambda: game.probe("CreditWindow"))
        bt.settle(game)
        measure(game, "credits", failures)
        game.tap_object("CreditWindow/CloseButton")
        game.wait("the credits to close", lambda: not game.probe("CreditWindow"))
        game.tap_object("CloseButton")
        game.wait("the title", lambda: not game.probe("CloseButton") and not game.probe("Fade/Fade"))
        measure(game, "title", failures)
        game.tap_object("AlbumButton")
        game.wait("the album or its question", lambda: game.probe("NegativeButton") or game.probe("SelectAlbumWindow"))
        if game.probe("NegativeButton"):
            bt.settle(game)
            measure(game, "question", failures)
            game.tap_object("NegativeButton")
        game.wait("the album", lambda: game.probe("SelectAlbumWindow"))
        bt.settle(game)
        measure(game, "album", failures)
        game.tap_object("SelectAlbumWindow/CloseButton")
        game.wait("the album to close", lambda: not game.probe("SelectAlbumWindow"))
        game.tap_object("Chapter1Button")
        game.wait("the story", lambda: game.probe("TalkWindow") and not game.probe("Fade/Fade"))
        game.wait("a line", lambda: (game.probe("Message") or {}).get("text"))
        measure(game, "story", failures)
        game.tap_object("HistoryButton")
        game.wait("the history", lambda: game.probe("History/Window"))
        bt.settle(game)
        measure(game, "history", failures)
        game.tap_object("History/CloseButton")
        game.wait("the history to close", lambda: not game.probe("History/Window"))
        # Skipping (Ctrl held, with unread lines skipped) to the battle, as the browser test does.
        game.tap_object("ConfigButton")
        game.wait("the settings", lambda: game.probe("SkipUnreadToggle"))
        if not game.probe("SkipUnreadToggle").get("on"):
            game.tap_object("SkipUnreadToggle")
            game.wait("skipping unread lines", lambda: (game.probe("SkipUnreadToggle") or {}).get("on"))
        game.tap_object("CloseButton")
        game.wait("the settings to close", lambda: not game.probe("SkipUnreadToggle"))
        bt.skip_to_battle(game)
        game.wait("the rules card", lambda: game.probe("HowToPlay/Window"))
        bt.close_rules(game)
        bt.settle(game)
        measure(game, "battle", failures)
    finally:
        game.close()
        server.shutdown()
    for f in failures:
        print("  under %d: %s" % (GOAL, f))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
