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


def visit(game, failures, opener, window, name, closer):
    """Opens a window by a tap, measures it once its controls stand still, and closes it."""
    game.tap_object(opener)
    game.wait("the " + name, lambda: game.probe(window))
    bt.settle(game)
    measure(game, name, failures)
    game.tap_object(closer)
    game.wait("the %s to close" % name, lambda: not game.probe(window))


def main():
    server, url = bt.serve(sys.argv[1])
    game = bt.Game(url, 640, 360, 2, True, tempfile.mkdtemp(prefix="orin-touch-"),
                   tempfile.mkdtemp(prefix="orin-touch-shots-"), "touch")
    failures = []
    try:
        game.load()
        game.wait("the settings", lambda: game.probe("CloseButton"))
        game.wait("the settings' controls", lambda: bt.controls(game))  # once its fade-in lets taps through
        bt.settle(game)
        measure(game, "first-start settings", failures)
        visit(game, failures, "LanguageButton", "Choices", "language list", "CancelButton")
        visit(game, failures, "CreditButton", "CreditWindow", "credits", "CreditWindow/CloseButton")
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
        visit(game, failures, "HistoryButton", "History/Window", "history", "History/CloseButton")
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
