#!/usr/bin/python3
"""The game in a real browser: headless Chromium, played by touch through the DevTools protocol.

    browser_test.py PAGE_DIR [SHOT_DIR]

For a desktop window (1280 x 720) and a phone held sideways (740 x 360 at device scale 3) it
loads the page from a local server, taps through the settings shown at the first start
(moving the music slider, turning on skipping unread text), switches the page to full
screen and back from the title, starts chapter 1, reads three lines by tapping, copies one, skips to the battle
and drags a card of the hand by touch, then reloads the page and finds the music volume still
where it was set. On the phone, every control a tap reaches on the settings, the title, the
story and the battle has a tap region of at least 44 CSS pixels a side. Each step's screenshot is checked for its size and for showing something;
they are kept in SHOT_DIR. Every wait is on a condition, with a generous timeout.
"""
import json
import os
import shutil
import sys
import tempfile
import time

from PIL import Image, ImageStat
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import serve as web_server  # noqa: E402

PROFILES = [
    # name, CSS width, CSS height, device scale, mobile
    ("desktop", 1280, 720, 1, False),
    ("phone", 740, 360, 3, True),
]
TIMEOUT = 120  # seconds for any one condition; a cold cache on a busy machine is slow
LINES = 3
# A fingertip on a phone: the least side of a control's tap region, CSS pixels.
FINGER = 44


def serve(folder):
    """The page from the server scripts/web.sh runs (compressed files as a static host sends them)."""
    return web_server.serve(folder)


class Failure(Exception):
    pass


class Game:
    """One browser on the page, with the helpers a player's hand needs."""

    def __init__(self, url, width, height, scale, mobile, profile_dir, shots, name, network_log=False):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        options.add_argument("--headless=new")
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        options.add_argument("--user-data-dir=" + profile_dir)
        options.add_argument("--window-size=%d,%d" % (width, height))
        options.add_argument("--disable-dev-shm-usage")
        options.add_argument("--use-gl=swiftshader")
        options.add_argument("--enable-unsafe-swiftshader")
        # The network's events (the bench counts the bytes on the wire) only when asked for.
        options.set_capability("goog:loggingPrefs", dict({"browser": "ALL"}, **({"performance": "ALL"} if network_log else {})))
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(30)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.url, self.size, self.scale = url, (width, height), scale
        self.shots, self.name, self.step = shots, name, 0

    def cdp(self, method, params):
        return self.driver.execute_cdp_cmd(method, params)

    def close(self):
        self.driver.quit()

    def log(self):
        try:
            return "\n".join(e["message"] for e in self.driver.get_log("browser"))
        except Exception:  # the log is only a help for reading a failure
            return ""

    def wait(self, what, condition, timeout=TIMEOUT):
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                raise Failure("%s: timed out waiting for %s\n%s" % (self.name, what, self.log()[-4000:]))
            time.sleep(0.1)  # polling a condition, not waiting for a guess

    def probe(self, name):
        """Where the named object is (CSS pixels), or None while it is not shown."""
        text = self.driver.execute_script(
            "return window.orinReady ? Module.ccall('orin_probe', 'string', ['string'], [arguments[0]]) : '{}';", name)
        found = json.loads(text)
        return found if found else None

    def load(self):
        self.driver.get(self.url)
        self.wait("the title's first frame", lambda: self.driver.execute_script("return window.orinReady === true;"))
        # Where the browser holds sound back until a gesture, the page asks for a tap first.
        if self.driver.execute_script("return !document.getElementById('tap').hidden;"):
            self.tap(self.size[0] / 2, self.size[1] / 2)
            self.wait("the tap to start", lambda: self.driver.execute_script("return document.getElementById('tap').hidden;"))

    def touch(self, kind, points):
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, (x, y) in enumerate(points)]})

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.touch("touchEnd", [])

    def tap_object(self, name, fx=0.5, fy=0.5):
        # While the screen fades in, its overlay keeps taps from what is below it.
        found = self.wait(name + " on the screen", lambda: not self.probe("Fade/Fade") and self.probe(name))
        self.tap(found["x"] + found["w"] * fx, found["y"] + found["h"] * fy)
        return found

    def drag(self, start, end, steps=12):
        self.touch("touchStart", [start])
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)])
        self.touch("touchEnd", [])

    def shot(self, what, settle=False):
        """A screenshot of the step, checked for its size and for showing something. With
        settle, a screen still fading in is waited for (a blank one is taken again)."""
        self.step += 1
        path = os.path.join(self.shots, "%s-%d-%s.png" % (self.name, self.step, what))
        want = (self.size[0] * self.scale, self.size[1] * self.scale)
        problem = [None]

        def take():
            self.driver.save_screenshot(path)
            with Image.open(path) as image:
                if image.size != want:
                    raise Failure("%s: %s is %dx%d, not %dx%d" % (self.name, path, *image.size, *want))
                spread = ImageStat.Stat(image.convert("L")).stddev[0]
                colours = len(image.convert("RGB").resize((160, 90)).getcolors(160 * 90) or [])
            problem[0] = None if spread >= 8 and colours >= 24 else "spread %.1f, %d colours" % (spread, colours)
            return problem[0] is None or not settle

        self.wait("%s to show" % what, take, timeout=30)
        if problem[0]:
            raise Failure("%s: %s looks blank (%s)" % (self.name, path, problem[0]))
        return path


def controls(game):
    """Every control a tap reaches now: its tap region (x, y, w, h) and drawn rectangle (drawnx,
    ...) in CSS pixels, and its name."""
    return json.loads(game.driver.execute_script(
        "return window.orinReady ? Module.ccall('orin_probe_controls', 'string', [], []) : '[]';"))


def settle(game):
    """Until a window has opened: its controls stand still between two looks."""
    last = [None]

    def still():
        now = controls(game)
        same = now == last[0]
        last[0] = now
        return same
    game.wait("the controls to stand still", still)


def check_touch(game, screen):
    """On the phone, every control a tap reaches takes a fingertip (44 CSS pixels a side)."""
    if game.name != "phone":
        return
    settle(game)
    small = [c for c in controls(game) if not c.get("clipped") and min(c["w"], c["h"]) < FINGER - 0.2]
    if small:
        raise Failure("%s: on the %s, under %d CSS px: %s" % (game.name, screen, FINGER, ", ".join(
            "%s %.0fx%.0f" % (c["name"], c["w"], c["h"]) for c in small)))


def close_rules(game):
    """Taps the rules card of the first battle away (again while it is still opening)."""
    width, height = game.size
    last = [0.0]

    def closed():
        if not game.probe("HowToPlay/Window"):
            return True
        if time.monotonic() - last[0] > 1:
            game.tap(width * 0.5, height * 0.5)
            last[0] = time.monotonic()
        return False
    game.wait("the rules card to close", closed)


def full_screen(game):
    """The title's Full Screen (in Quit's place on a page) fills the screen with the page at one
    tap, the game drawn at the screen's size, and gives the window back at the next."""
    full = lambda: game.driver.execute_script("return !!document.fullscreenElement")
    game.tap_object("FullScreenButton")
    game.wait("the page to fill the screen", full)
    settle(game)  # at the new size: a tap where the game drew the button before would miss it
    game.shot("full-screen", settle=True)
    game.tap_object("FullScreenButton")
    game.wait("the page to leave full screen", lambda: not full())
    settle(game)


def skip_to_battle(game, timeout=240):
    """Ctrl held skips the story; skipping stops at a scene's last line, which a tap ends."""
    width, height = game.size
    game.cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": "Control", "code": "ControlLeft",
                                          "windowsVirtualKeyCode": 17, "modifiers": 2})

    def battle():
        found = game.probe("Ally/Hand0")
        if not found and game.probe("Message"):
            game.tap(width * 0.5, height * 0.35)
        return found
    try:
        game.wait("the battle", battle, timeout=timeout)
    finally:
        game.cdp("Input.dispatchKeyEvent", {"type": "keyUp", "key": "Control", "code": "ControlLeft",
                                              "windowsVirtualKeyCode": 17})


def play(game):
    game.load()
    # The first start opens the settings: set the music lower, then close them.
    game.wait("the settings of the first start", lambda: game.probe("CloseButton"))
    game.shot("first-start-settings")
    check_touch(game, "first-start settings")
    before = game.probe("MusicSlider")["value"]
    game.tap_object("MusicSlider", fx=0.2)
    moved = game.wait("the music slider to follow the tap", lambda: (game.probe("MusicSlider") or {}).get("value", before) < before - 0.2 and game.probe("MusicSlider"))
    set_value = moved["value"]
    # Skipping (Ctrl held, below) passes unread lines only with this on.
    game.tap_object("SkipUnreadToggle")
    game.wait("the skip-unread toggle to turn on", lambda: (game.probe("SkipUnreadToggle") or {}).get("on"))
    game.shot("music-lowered")
    game.tap_object("CloseButton")
    game.wait("the settings to close", lambda: not game.probe("CloseButton"))
    game.shot("title")
    full_screen(game)
    check_touch(game, "title")

    # Chapter 1: the story window, three lines read by tapping the screen.
    game.tap_object("Chapter1Button")
    game.wait("the story window", lambda: game.probe("TalkWindow"))
    game.shot("story", settle=True)
    check_touch(game, "story")
    width, height = game.size
    for line in range(LINES):
        text = game.wait("a line", lambda: (game.probe("Message") or {}).get("text") or None)
        # The first tap finishes the typing, the second goes on: tap until the line changes.
        def next_line():
            game.tap(width * 0.5, height * 0.35)
            return (game.probe("Message") or {}).get("text") not in (None, text)
        game.wait("line %d to follow a tap" % (line + 2), next_line, timeout=60)
        game.shot("line-%d" % (line + 2))

    # Copy puts the shown line on the browser's clipboard (SDL alone keeps it inside the page).
    game.cdp("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    line = game.wait("the line typed out", lambda: not game.probe("TypingButton") and (game.probe("Message") or {}).get("text"))
    game.tap_object("CopyButton")
    game.wait("the line on the clipboard", lambda: game.driver.execute_async_script(
        "const done = arguments[0]; navigator.clipboard.readText().then(done, () => done(''));") == line, timeout=30)

    skip_to_battle(game)
    game.shot("battle", settle=True)
    # The first battle opens with the rules card; a tap closes it.
    game.wait("the rules card", lambda: game.probe("HowToPlay/Window"))
    game.shot("rules")
    close_rules(game)
    check_touch(game, "battle")
    # A card of the hand follows the finger while it is dragged (the dragged copy of it).
    card = game.probe("Ally/Hand0")
    pile = game.probe("DiscardPile0")
    start = (card["x"] + card["w"] / 2, card["y"] + card["h"] / 2)
    end = (pile["x"] + pile["w"] / 2, pile["y"] + pile["h"] / 2)
    game.touch("touchStart", [start])
    for i in range(1, 11):
        t = i / 20
        game.touch("touchMove", [(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)])
    middle = (start[0] + (end[0] - start[0]) / 2, start[1] + (end[1] - start[1]) / 2)

    def follows():
        now = game.probe("DraggingCard")
        return now and abs(now["x"] + now["w"] / 2 - middle[0]) < card["w"] / 2 and \
            abs(now["y"] + now["h"] / 2 - middle[1]) < card["h"] / 2
    game.wait("the card to follow the finger", follows, timeout=30)
    game.shot("card-dragged")
    game.touch("touchEnd", [])
    game.shot("card-dropped")
    return set_value, middle


def reload_and_check(game, set_value):
    game.load()
    game.tap_object("ConfigButton")
    slider = game.wait("the settings after the reload", lambda: game.probe("MusicSlider"))
    if abs(slider["value"] - set_value) > 0.02:
        raise Failure("%s: the music volume came back as %.3f, not %.3f" % (game.name, slider["value"], set_value))
    if not game.probe("SkipUnreadToggle").get("on"):
        raise Failure("%s: skipping unread text came back off" % game.name)
    game.shot("setting-kept")


def offline(game, server):
    """With the server gone, the page still starts to the title from the service worker's copies
    (the files came compressed; the copies must still be whole)."""
    game.wait("the service worker", lambda: game.driver.execute_script(
        "return !!(navigator.serviceWorker && navigator.serviceWorker.controller);"))
    server.shutdown()
    server.server_close()
    game.load()
    game.wait("the title offline", lambda: game.probe("Chapter1Button"))
    game.shot("offline-title", settle=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="orin-browser-")
    os.makedirs(shots, exist_ok=True)
    failures = ran = 0
    only = os.environ.get("ORIN_BROWSER_PROFILE")  # one profile by name, when looking into a failure
    for name, width, height, scale, mobile in PROFILES:
        if only and name != only:
            continue
        ran += 1
        profile = tempfile.mkdtemp(prefix="orin-chromium-")
        game = None
        server, url = serve(page)  # one for each profile: the last step stops it
        try:
            game = Game(url, width, height, scale, mobile, profile, shots, name)
            set_value, _ = play(game)
            # The title's music, the story's voices and the battle's sounds all decoded.
            heard = game.log()
            if "cannot decode audio" in heard or "[I]" not in heard:
                raise Failure("%s: sounds that would not decode (or no game log)\n%s" % (name, heard[-4000:]))
            reload_and_check(game, set_value)
            offline(game, server)
            print("%s: passed" % name)
        except Failure as e:
            failures += 1
            print("%s: FAILED %s" % (name, e))
            try:  # what the screen showed when it failed
                game.driver.save_screenshot(os.path.join(shots, "%s-failed.png" % name))
            except Exception:
                pass
        finally:
            if game:
                game.close()
            server.shutdown()
            shutil.rmtree(profile, ignore_errors=True)
    print("screenshots in " + shots)
    print("%d passed, %d failed" % (ran - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
