#!/usr/bin/env python3
"""The story's backdrops and album stills: layered SVG written here, rasterised to PNG.

    python3 tools/story_art/make_story_art.py                 # all eighteen into assets/story/
    python3 tools/story_art/make_story_art.py --only bg_A A_image1
    python3 tools/story_art/make_story_art.py --svg /tmp/story-svg   # keep the SVG too

Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert. The PNGs are committed; the game's
build never runs this.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from common import Svg, rasterize, check_subjects  # noqa: E402
import backdrops  # noqa: E402
import noela  # noqa: E402
import stills  # noqa: E402


def main():
    root = os.path.dirname(os.path.dirname(HERE))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(root, "assets", "story"))
    ap.add_argument("--svg", help="also keep the SVG sources in this folder")
    ap.add_argument("--only", nargs="*", help="picture names (bg_A, A_image1, ...)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    scenes = dict(backdrops.SCENES)
    scenes.update(stills.SCENES)
    for name, draw in scenes.items():
        if args.only and name not in args.only:
            continue
        # a still that shows her face is drawn twice: as it is, and with her glasses
        for glasses in ((False, True) if name in stills.FACES else (False,)):
            noela.GLASSES = glasses
            stem = name + ("_glasses" if glasses else "")
            svg = Svg(stem)
            draw(svg)
            if name in stills.SCENES:
                faults = check_subjects(svg)
                if faults:
                    sys.exit("\n".join(faults))
            out = os.path.join(args.out, stem + ".png")
            size = rasterize(svg, out, args.svg)
            print("wrote %s (%d KB)" % (out, size // 1024))
        noela.GLASSES = False
    return 0


if __name__ == "__main__":
    sys.exit(main())
