#!/usr/bin/python3
"""The browser's copy of the game's assets, made smaller for the download.

    reencode.py SOURCE OUTPUT [--jobs N]

Mirrors the asset folder SOURCE into OUTPUT. Pictures are reduced to a palette of at most 256
colours by pngquant, which keeps the drawn look (outlines, flat colours, soft shading)
while the files shrink to a third or less. Dithering at half strength: without it the broad
gradients of the backdrops band; at full strength its noise costs half as many bytes again
for no difference that shows side by side. A picture without transparency (the stills, the
backdrops, the title's and the table's pictures, the lists' small pictures) is written as a
WebP at quality 95 instead, when that is smaller still (a third of the palette PNG for the
painted 1920 x 1080 pictures; side by side no banding in their gradients, no ringing at
their outlines, where quality 90 began to step the ceilings' gradients). Its name ends in
.webp; the game finds it by its asset name as it finds the PNG. A picture that pngquant cannot
bring within its quality range stays as it was. Music becomes Ogg Vorbis at quality 2 (about 80 kbit/s stereo: the low-pass stays
above 16 kHz and the spectrum keeps no holes), voices and effects quality 3 (short mono
clips, where the container's headers outweigh the bit rate). Everything else is copied.

A file is made again only when its source is newer, so a second build costs nothing.
"""
import argparse
import hashlib
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

PNG_QUALITY = "70-95"
# One thread per file: the build runs as many files side by side as it has jobs.
ONE_THREAD = dict(os.environ, OMP_NUM_THREADS="1")


def png_command(rel, src, dst):
    return ["pngquant", "--quality=" + PNG_QUALITY, "--floyd=0.5", "--speed", "3", "--strip",
            "--force", "--output", dst, "--", src]


def ogg_command(rel, src, dst):
    quality = "2" if rel.startswith("music/") else "3"
    return ["sox", src, "-C", quality, dst]


def webp(src, dst):
    """A WebP beside dst when the picture has no transparency; its path, or None."""
    with Image.open(src) as image:
        if image.mode in ("RGBA", "LA", "PA") or "transparency" in image.info:
            return None
        out = os.path.splitext(dst)[0] + ".webp"
        image.convert("RGB").save(out + ".tmp", "WEBP", quality=95, method=6)
    return out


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
        made = result.returncode == 0 and os.path.getsize(tmp) < os.path.getsize(src)
        if result.returncode not in (0, 99):
            sys.stderr.write("reencode: %s kept as it is: %s\n" % (rel, result.stderr.decode(errors="replace").strip()))
        if not made:
            if os.path.exists(tmp):
                os.remove(tmp)
            shutil.copyfile(src, tmp)
        other = webp(src, dst) if rel.endswith(".png") else None
        if other and os.path.getsize(other + ".tmp") < os.path.getsize(tmp):
            os.remove(tmp)
            os.replace(other + ".tmp", other)
            return
        if other:
            os.remove(other + ".tmp")
        os.replace(tmp, dst)
        return
    shutil.copyfile(src, dst)


def files_in(folder):
    for base, _, files in os.walk(folder):
        for name in files:
            if not name.endswith(".keep"):
                yield os.path.relpath(os.path.join(base, name), folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--jobs", type=int, default=3)
    args = parser.parse_args()

    # Made by another version of this tool: everything is made again.
    with open(__file__, "rb") as f:
        recipe = hashlib.sha256(f.read()).hexdigest()
    stamp = os.path.join(args.output, ".recipe")
    if os.path.isdir(args.output) and (not os.path.exists(stamp) or open(stamp).read() != recipe):
        shutil.rmtree(args.output)
    os.makedirs(args.output, exist_ok=True)
    with open(stamp, "w") as f:
        f.write(recipe)

    work = []
    wanted = set()
    for folder, _, files in os.walk(args.source):
        for name in files:
            if name.endswith(".keep"):
                continue
            src = os.path.join(folder, name)
            rel = os.path.relpath(src, args.source).replace(os.sep, "/")
            dst = os.path.join(args.output, rel)
            made = [p for p in (dst, os.path.splitext(dst)[0] + ".webp") if os.path.exists(p)]
            if made and os.path.getmtime(made[0]) >= os.path.getmtime(src):
                wanted.add(os.path.normpath(made[0]))
            else:
                for p in made:
                    os.remove(p)
                work.append((rel, src, dst))
    # Files whose source went away go too.
    for folder, _, files in os.walk(args.output):
        for name in files:
            path = os.path.normpath(os.path.join(folder, name))
            if path not in wanted and name != ".recipe":
                os.remove(path)
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for future in [pool.submit(make, *w) for w in work]:
            future.result()
    for _, _, dst in work:
        for p in (dst, os.path.splitext(dst)[0] + ".webp"):
            if os.path.exists(p):
                wanted.add(os.path.normpath(p))
    before = sum(os.path.getsize(os.path.join(args.source, f)) for f in files_in(args.source))
    after = sum(os.path.getsize(p) for p in wanted)
    print("reencode: %d files, %.1f MB -> %.1f MB (%d made again)" % (len(wanted), before / 1e6, after / 1e6, len(work)))


if __name__ == "__main__":
    main()
