#!/usr/bin/python3
"""The browser's copy of the game's assets, made smaller for the download.

    reencode.py SOURCE OUTPUT [--jobs N]

Mirrors the asset folder SOURCE into OUTPUT. Pictures are reduced to a palette of at most 256
colours by pngquant, which keeps the drawn look (outlines, flat colours, soft shading)
while the files shrink to a third or less. Dithering at half strength: without it the broad
gradients of the backdrops band; at full strength its noise costs half as many bytes again
for no difference that shows side by side. A picture that pngquant cannot bring within its quality range stays as
it was. Music becomes Ogg Vorbis at quality 2 (about 80 kbit/s stereo: the low-pass stays
above 16 kHz and the spectrum keeps no holes), voices and effects quality 3 (short mono
clips, where the container's headers outweigh the bit rate). Everything else is copied.

A file is made again only when its source is newer, so a second build costs nothing.
"""
import argparse
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

PNG_QUALITY = "70-95"
# One thread per file: the build runs as many files side by side as it has jobs.
ONE_THREAD = dict(os.environ, OMP_NUM_THREADS="1")


def png_command(rel, src, dst):
    return ["pngquant", "--quality=" + PNG_QUALITY, "--floyd=0.5", "--speed", "3", "--strip",
            "--force", "--output", dst, "--", src]


def ogg_command(rel, src, dst):
    quality = "2" if rel.startswith("music/") else "3"
    return ["sox", src, "-C", quality, dst]


def make(rel, src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    tmp = dst + ".tmp" + os.path.splitext(dst)[1]
    if rel.endswith(".png"):
        command = png_command(rel, src, tmp)
    elif rel.endswith(".ogg"):
        command = ogg_command(rel, src, tmp)
    else:
        command = None
    if command:
        result = subprocess.run(command, capture_output=True, env=ONE_THREAD)
        # pngquant says 99 when the palette would fall below the quality asked for.
        if result.returncode == 0 and os.path.getsize(tmp) < os.path.getsize(src):
            os.replace(tmp, dst)
            return
        if os.path.exists(tmp):
            os.remove(tmp)
        if result.returncode not in (0, 99):
            sys.stderr.write("reencode: %s kept as it is: %s\n" % (rel, result.stderr.decode(errors="replace").strip()))
    shutil.copyfile(src, dst)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--jobs", type=int, default=3)
    args = parser.parse_args()

    work = []
    wanted = set()
    for folder, _, files in os.walk(args.source):
        for name in files:
            if name.endswith(".keep"):
                continue
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, args.source).replace(os.sep, "/")
            dst = os.path.join(args.output, rel)
            wanted.add(os.path.normpath(dst))
            if not os.path.exists(dst) or os.path.getmtime(dst) < os.path.getmtime(src):
                work.append((rel, src, dst))
    # Files whose source went away go too.
    for folder, _, files in os.walk(args.output):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted:
                os.remove(path)
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for future in [pool.submit(make, *w) for w in work]:
            future.result()
    before = sum(os.path.getsize(os.path.join(args.source, os.path.relpath(p, args.output))) for p in wanted)
    after = sum(os.path.getsize(p) for p in wanted)
    print("reencode: %d files, %.1f MB -> %.1f MB (%d made again)" % (len(wanted), before / 1e6, after / 1e6, len(work)))


if __name__ == "__main__":
    main()
