#!/usr/bin/env python3
"""The album's and the recollection's thumbnails, made from the committed stills.

    python3 tools/thumbnails/make_thumbnails.py            # every still in assets/story/
    python3 tools/thumbnails/make_thumbnails.py A_image2   # only these

Each still (assets/story/?_image*.png) gets one picture per list, at the size the list draws
it on the 1920 x 1080 canvas, so the lists never decode a full still:
assets/story/thumbs/album/<name>.png and assets/story/thumbs/recollection/<name>.png.
Run it again after redrawing a still; a test fails when a thumbnail is missing or no longer
has its list's size. Needs ImageMagick's convert. The PNGs are committed.
"""
import argparse
import glob
import os
import subprocess
import sys

# The picture's drawn size in each list (canvas units): the album's cells keep a 16:9 still
# inside 304 x 164, the recollection's inside 420 x 246.
SIZES = {
    "album": (292, 164),
    "recollection": (420, 236),
}


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    story = os.path.join(root, "assets", "story")
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("names", nargs="*", help="still names (A_image1, ...); all when none")
    args = ap.parse_args()
    stills = sorted(glob.glob(os.path.join(story, "[A-Z]_image*.png")))
    if args.names:
        stills = [s for s in stills if os.path.splitext(os.path.basename(s))[0] in args.names]
    if not stills:
        sys.exit("no stills found in " + story)
    for kind, (w, h) in SIZES.items():
        out = os.path.join(story, "thumbs", kind)
        os.makedirs(out, exist_ok=True)
        for still in stills:
            target = os.path.join(out, os.path.basename(still))
            # Fitted and centred on the exact size; stripped so a rerun gives the same bytes.
            subprocess.run(["convert", still, "-filter", "Lanczos", "-resize", f"{w}x{h}^",
                            "-gravity", "center", "-extent", f"{w}x{h}", "-strip",
                            "-define", "png:exclude-chunks=date,time", target], check=True)
            print(os.path.relpath(target, root))


if __name__ == "__main__":
    main()
