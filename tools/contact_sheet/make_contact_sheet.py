#!/usr/bin/env python3
"""Contact sheets of every picture of the game, to be looked at side by side:

* portraits-<outfit>.png, one for each of her outfits: the eight expressions in a row, waist up
  and close up, each without and with her glasses, on the story window's dark ground;
* stills.png: the twelve album stills (and the glasses versions of those that show her face),
  each with the story window's talk box outlined in red, the line of the upper 55 % in yellow
  and what the still is about (the subject the generator checks) in green;
* backdrops.png: the six backdrops with the talk box outlined;
* title.png: the title's backdrop with its logo, and the lock picture and the icon.

    python3 tools/contact_sheet/make_contact_sheet.py --out build/contact-sheets

Reads the committed PNGs under assets/ (run the generators first) and the stills' subjects from
tools/story_art; needs ImageMagick's convert. Nothing it writes is committed.
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "story_art"))
sys.path.insert(0, os.path.join(ROOT, "tools", "portraits"))

import make_portraits as mp  # noqa: E402
from common import Svg, TALK_BOX, UPPER, W, H  # noqa: E402
import backdrops  # noqa: E402
import stills  # noqa: E402

CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
GROUND = "#2A2238"
# the labels' face: the game's own (Debian's fonts-noto-cjk)
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"


def run(args):
    subprocess.run([CONVERT] + args, check=True)


def tile(files, columns, out, size, label=None):
    """The files in rows of `columns`, each fitted into size (w, h) on the ground colour."""
    w, h = size
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for r in range(0, len(files), columns):
            row = os.path.join(tmp, "row%d.png" % r)
            cells = []
            for f in files[r:r + columns]:
                cells += ["(", f, "-background", GROUND, "-flatten", "-resize", "%dx%d" % (w, h), "-gravity", "center",
                          "-extent", "%dx%d" % (w + 8, h + 8), ")"]
            run(cells + ["-background", GROUND, "+append", row])
            rows.append(row)
        args = rows + ["-background", GROUND, "-append"]
        if label:
            args += ["-gravity", "northwest", "-splice", "0x36"]
        if os.path.exists(FONT):
            args += ["-font", FONT, "-fill", "#F4ECD8", "-pointsize", "24", "-annotate", "+12+4", label]
        run(args + [out])


def portraits(out):
    for outfit in mp.OUTFITS:
        files = []
        for framing in ("normal", "up"):
            for glasses in (False, True):
                for name in mp.ORDER:
                    files.append(os.path.join(ASSETS, "portraits", mp.stem_of(name, framing, outfit, glasses) + ".png"))
        path = os.path.join(out, "portraits-%s.png" % outfit)
        tile(files, len(mp.ORDER), path, (240, 300), "%s: waist up, with glasses, close-up, with glasses" % outfit)
        print("wrote", path)


def framed(src, dst, subjects):
    """A copy of the picture with the talk box, the upper 55 % line and the subjects drawn on."""
    draw = ["-fill", "none", "-strokewidth", "6", "-stroke", "#FF3040",
            "-draw", "rectangle %d,%d %d,%d" % TALK_BOX,
            "-stroke", "#FFE040", "-strokewidth", "3", "-draw", "line 0,%d %d,%d" % (UPPER, W, UPPER)]
    for _, x0, y0, x1, y1 in subjects:
        draw += ["-stroke", "#40FF80", "-strokewidth", "4", "-draw", "rectangle %d,%d %d,%d" % (x0, y0, x1, y1)]
    run([src] + draw + [dst])


def story(out):
    with tempfile.TemporaryDirectory() as tmp:
        files = []
        for name, drawing in stills.SCENES.items():
            svg = Svg(name)
            drawing(svg)  # only for its subjects: nothing is rasterised here
            for suffix in ("", "_glasses") if name in stills.FACES else ("",):
                dst = os.path.join(tmp, name + suffix + ".png")
                framed(os.path.join(ASSETS, "story", name + suffix + ".png"), dst, svg.subjects)
                files.append(dst)
        path = os.path.join(out, "stills.png")
        tile(files, 4, path, (480, 270), "stills: talk box red, upper 55 percent yellow, subject green")
        print("wrote", path)
        files = []
        for name in backdrops.SCENES:
            dst = os.path.join(tmp, name + ".png")
            framed(os.path.join(ASSETS, "story", name + ".png"), dst, [])
            files.append(dst)
        path = os.path.join(out, "backdrops.png")
        tile(files, 3, path, (640, 360), "backdrops: talk box red")
        print("wrote", path)


def title(out):
    t = os.path.join(ASSETS, "title")
    with tempfile.TemporaryDirectory() as tmp:
        screen = os.path.join(tmp, "screen.png")
        run([os.path.join(t, "backdrop.png"), os.path.join(t, "logo.png"), "-gravity", "northwest", "-geometry", "+90+70",
             "-composite", os.path.join(ASSETS, "portraits", "smile.png"), "-gravity", "southeast", "-geometry", "+120+0",
             "-composite", screen])
        path = os.path.join(out, "title.png")
        icon = os.path.join(ROOT, "assets-src", "title", "icon.png")
        tile([screen, os.path.join(t, "lock.png"), icon], 3, path, (640, 360), "title")
        print("wrote", path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "contact-sheets"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    portraits(args.out)
    story(args.out)
    title(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
