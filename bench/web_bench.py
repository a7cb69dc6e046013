#!/usr/bin/python3
"""Measures the browser build (see bench/web.sh); prints one line per goal with its figure."""
import json
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser_test as bt  # noqa: E402  (the test's browser and page helpers)

MB = 1024 * 1024


def renderer_cpu_seconds(profile):
    """User + system CPU so far of the page's renderer processes in the browser on `profile` (its
    user-data folder): other browsers on the machine (another test, another bench) do not count."""
    total = 0.0
    tick = os.sysconf("SC_CLK_TCK")
    # A renderer's command line is one string with spaces (the zygote rewrites it).
    mine = re.compile(rb"--user-data-dir=" + re.escape(profile.encode()) + rb"(\s|\0|$)")
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmd = f.read()
            # The browser's own user interface has a renderer of its own: not the page's.
            if b"--type=renderer" not in cmd or b"--top-chrome-webui" in cmd or not mine.search(cmd):
                continue
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / tick
        except OSError:
            continue
    return total


def idle_cpu(profile, settle):
    """Renderer CPU (% of a core) over ten seconds, after `settle` seconds for what the screen
    still does once (a fade, the end-of-line mark's few bobs) to end."""
    time.sleep(settle)  # a benchmark, not a test
    c0, t0 = renderer_cpu_seconds(profile), time.monotonic()
    time.sleep(10)
    c1, t1 = renderer_cpu_seconds(profile), time.monotonic()
    return 100 * (c1 - c0) / (t1 - t0)


def report(name, value, unit, goal):
    ok = value <= goal
    print("%-44s %8.2f %-3s (goal <= %g %s) %s" % (name, value, unit, goal, unit, "ok" if ok else "MISSED"))
    return ok


def served_sizes(page):
    """Each file of the page at the size the server sends it to a browser that takes brotli
    (FILE.br where the build made one, tools/web/serve.py), and as it is on disk."""
    sent, raw = {}, {}
    for base, _, files in os.walk(page):
        for f in files:
            if f.endswith((".br", ".gz", ".tmp")):
                continue
            path = os.path.join(base, f)
            name = os.path.relpath(path, page)
            raw[name] = os.path.getsize(path)
            sent[name] = os.path.getsize(path + ".br") if os.path.isfile(path + ".br") else raw[name]
    return sent, raw


def network_events(game):
    """The DevTools network events logged since the last call."""
    events = []
    for entry in game.driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"].startswith("Network."):
            events.append(message)
    return events


def bytes_before_first_frame(game, events):
    """Bytes on the wire (DevTools' encodedDataLength: headers and the body as sent, compressed
    where the server compressed it) of every request the page started before the title's first
    frame: the page, its scripts, the module, the data package."""
    before = set(game.driver.execute_script("""
        const urls = [location.href];
        for (const r of performance.getEntriesByType('resource'))
          if (r.startTime <= window.orinFirstFrameMs) urls.push(r.name);
        return urls;"""))
    urls, total, files = {}, 0, {}
    for e in events:
        p = e["params"]
        if e["method"] == "Network.requestWillBeSent":
            urls[p["requestId"]] = p["request"]["url"]
        elif e["method"] == "Network.loadingFinished":
            url = urls.get(p["requestId"])
            if url in before:
                total += p["encodedDataLength"]
                name = url.rsplit("/", 1)[-1] or "index.html"
                files[name] = files.get(name, 0) + p["encodedDataLength"]
    return total, files


def main():
    page = sys.argv[1]
    sent, raw = served_sizes(page)
    server, url = bt.serve(page)
    results = []
    profile = tempfile.mkdtemp(prefix="orin-bench-")
    game = bt.Game(url, 1280, 720, 1, False, profile, tempfile.mkdtemp(prefix="orin-bench-shots-"), "bench",
                   network_log=True)
    try:
        # Loads: the best of three, each with an empty cache and past the service worker, so
        # every byte comes over the network.
        game.cdp("Network.enable", {})
        game.cdp("Network.setBypassServiceWorker", {"bypass": True})
        loads, transfers = [], []
        for _ in range(3):
            game.cdp("Network.clearBrowserCache", {})
            network_events(game)
            game.load()
            loads.append(game.driver.execute_script("return window.orinFirstFrameMs;") / 1000.0)
            transfers.append(bytes_before_first_frame(game, network_events(game)))
        transferred, files = transfers[-1]
        print("  (on the wire before the title: %s)" % ", ".join(
            "%s %.2f MB" % (f, n / MB) for f, n in sorted(files.items(), key=lambda kv: -kv[1]) if n >= 0.01 * MB))
        results.append(report("transferred before the title is playable", transferred / MB, "MB", 8))
        # A browser (or a host) without brotli: gzip only.
        game.cdp("Network.setExtraHTTPHeaders", {"headers": {"Accept-Encoding": "gzip"}})
        game.cdp("Network.clearBrowserCache", {})
        network_events(game)
        game.load()
        print("  (with gzip only: %.2f MB)" % (bytes_before_first_frame(game, network_events(game))[0] / MB))
        game.cdp("Network.setExtraHTTPHeaders", {"headers": {}})
        # What a phone feels: the title over a 10 Mbit/s link with 40 ms of latency.
        game.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 40,
                                                      "downloadThroughput": 10e6 / 8, "uploadThroughput": 2e6 / 8})
        game.cdp("Network.clearBrowserCache", {})
        game.load()
        print("  (the title's first frame over 10 Mbit/s: %.1f s)" % (
            game.driver.execute_script("return window.orinFirstFrameMs;") / 1000.0))
        game.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                      "downloadThroughput": -1, "uploadThroughput": -1})
        network_events(game)
        print("  (the whole page as it is on disk: %.2f MB)" % (sum(raw.values()) / MB))
        results.append(report("the whole game, as the server sends it", sum(sent.values()) / MB, "MB", 30))
        results.append(report("wasm", raw.get("orin.wasm", 0) / MB, "MB", 6))
        results.append(report("page load to the title's first frame", min(loads), "s", 2))

        # Idle: the title (settings closed) left alone, then a story line typed out and waiting.
        game.wait("the settings", lambda: game.probe("CloseButton"))
        game.tap_object("SkipUnreadToggle")  # for the skip to the battle below
        game.wait("skipping unread text on", lambda: (game.probe("SkipUnreadToggle") or {}).get("on"))
        game.tap_object("CloseButton")
        game.wait("the title", lambda: not game.probe("CloseButton"))
        print("  (load average of the machine: %.1f %.1f %.1f on %d cores)" % (os.getloadavg() + (os.cpu_count(),)))
        results.append(report("renderer CPU while the title waits", idle_cpu(profile, 3), "%", 2))
        game.tap_object("Chapter1Button")
        game.wait("the story", lambda: game.probe("TalkWindow"))
        width, height = game.size
        text = game.wait("a line", lambda: (game.probe("Message") or {}).get("text"))
        game.tap(width * 0.5, height * 0.35)  # the rest of the line at once
        # The end-of-line mark bobs a few times (about 5 s), then rests: the line waits from then.
        results.append(report("renderer CPU while a story line waits", idle_cpu(profile, 7), "%", 2))

        # A battle frame with a card dragged back and forth.
        bt.skip_to_battle(game, timeout=300)
        game.wait("the rules card", lambda: game.probe("HowToPlay/Window"))
        bt.close_rules(game)
        time.sleep(1)  # a benchmark, not a test: the table settles before the measure
        card = game.probe("Ally/Hand0")
        x, y = card["x"] + card["w"] / 2, card["y"] + card["h"] / 2
        game.cdp("Performance.enable", {"timeDomain": "threadTicks"})
        game.touch("touchStart", [(x, y)])
        game.driver.execute_script("window.orinFrames = 0; (function count() { window.orinFrames++; requestAnimationFrame(count); })();")
        before = {m["name"]: m["value"] for m in game.cdp("Performance.getMetrics", {})["metrics"]}
        f0 = game.driver.execute_script("return window.orinFrames;")
        for i in range(240):
            dx = 200 * ((i % 60) / 60.0)
            game.touch("touchMove", [(x + dx, y - dx / 2)])
        after = {m["name"]: m["value"] for m in game.cdp("Performance.getMetrics", {})["metrics"]}
        f1 = game.driver.execute_script("return window.orinFrames;")
        if not game.probe("DraggingCard"):
            raise bt.Failure("no card was being dragged")
        game.touch("touchEnd", [])
        frames = max(1, f1 - f0)
        busy = after["TaskDuration"] - before["TaskDuration"]
        print("  (%d frames drawn during the drag)" % frames)
        results.append(report("main-thread time of a battle frame (drag)", 1000 * busy / frames, "ms", 4))
    finally:
        game.close()
        server.shutdown()
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
