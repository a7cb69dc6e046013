#!/usr/bin/env python3
"""Draws the battle's card art as SVG files in assets/cards/.

    python3 tools/cards/make_cards.py

The game's SVG loader draws paths and shapes but no <text>, so ranks and suits are paths:
their outlines come from Noto Sans CJK Bold through glyph_paths.cpp (FreeType), which this
script compiles and runs. The outputs are committed; the game never runs this script.

Files: {club,diamond,heart,spade}_{01..13}.svg (faces), back.svg, empty.svg.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "assets", "cards")
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"  # Debian fonts-noto-cjk

W, H = 250, 350  # a 5:7 card
RADIUS = 18
SUITS = [("club", "♣", False), ("diamond", "♦", True), ("heart", "♥", True), ("spade", "♠", False)]
RANKS = {1: "A", 11: "J", 12: "Q", 13: "K"}
RED, BLACK = "#c8102e", "#111418"
FACE_TINT = {True: "#fbe3e6", False: "#e3e8f2"}


def glyphs(text):
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "glyph_paths")
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "freetype2"], text=True).split()
        subprocess.check_call(["g++", "-std=c++20", "-O1", os.path.join(HERE, "glyph_paths.cpp"), "-o", exe] + flags)
        return json.loads(subprocess.check_output([exe, FONT, "0", text], text=True))


def place(glyph_list, x, y, height, anchor="left", squeeze=1.0, gap=20):
    """Paths for glyphs set in a row, scaled so that their ink is `height` tall, with the ink's
    top-left (anchor left) or top-centre (anchor centre) at (x, y)."""
    top = min(g["box"][1] for g in glyph_list)
    bottom = max(g["box"][3] for g in glyph_list)
    scale = height / (bottom - top)
    widths = [(g["box"][2] - g["box"][0]) for g in glyph_list]
    total = (sum(widths) + gap * (len(glyph_list) - 1)) * scale * squeeze
    left = x if anchor == "left" else x - total / 2
    out = []
    pen = 0.0
    for g, w in zip(glyph_list, widths):
        tx = left + (pen - g["box"][0]) * scale * squeeze
        ty = y - top * scale
        out.append(f'<path transform="translate({tx:.2f} {ty:.2f}) scale({scale * squeeze:.5f} {scale:.5f})" d="{g["d"]}"/>')
        pen += w + gap
    return "".join(out), total


def card_frame(fill="#fdfdfb", stroke="#8a8f98"):
    return (f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="{RADIUS}" ry="{RADIUS}" '
            f'fill="{fill}" stroke="{stroke}" stroke-width="4"/>')


def face(rank, suit, red, g):
    colour = RED if red else BLACK
    label = RANKS.get(rank, str(rank))
    rank_glyphs = [g[c] for c in label]
    squeeze = 0.78 if len(label) > 1 else 1.0
    corner_rank, rank_w = place(rank_glyphs, 0, 0, 74, "centre", squeeze)
    corner_suit, _ = place([g[suit]], 0, 0, 44, "centre")
    corner = (f'<g transform="translate(44 22)">{corner_rank}</g>'
              f'<g transform="translate(44 108)">{corner_suit}</g>')
    parts = [card_frame()]
    if rank > 10:
        # Court cards: a tinted panel, so J, Q and K stand out from the numbers.
        parts.append(f'<rect x="78" y="40" width="{W - 156}" height="{H - 80}" rx="10" fill="{FACE_TINT[red]}" '
                     f'stroke="{colour}" stroke-width="3"/>')
    centre_suit, _ = place([g[suit]], W / 2, 0, 100 if rank <= 10 else 90, "centre")
    centre_rank, _ = place(rank_glyphs, W / 2, 0, 96, "centre", squeeze)
    parts.append(f'<g fill="{colour}">')
    parts.append(corner)
    parts.append(f'<g transform="rotate(180 {W / 2} {H / 2})">{corner}</g>')
    parts.append(f'<g transform="translate(0 76)">{centre_rank}</g>')
    parts.append(f'<g transform="translate(0 {196 if rank <= 10 else 200})">{centre_suit}</g>')
    parts.append("</g>")
    return svg("".join(parts))


def back():
    parts = [card_frame("#1d3b72", "#0d1f40"),
             f'<rect x="16" y="16" width="{W - 32}" height="{H - 32}" rx="10" fill="#24498c" '
             'stroke="#e9c46a" stroke-width="4"/>']
    # A lattice of diamonds inside the inner frame, clipped by hand: the loader has no clip paths.
    x0, y0, x1, y1 = 24, 24, W - 24, H - 24
    step = 22
    d = []
    for k in range(-(y1 - y0), x1 - x0, step):
        for sign in (1, -1):
            # The line x = x0 + k + t (rising or falling) for t along y, cut to the rectangle.
            pts = []
            for t in range(0, y1 - y0 + 1):
                x = x0 + k + t if sign > 0 else x1 - k - t
                if x0 <= x <= x1:
                    pts.append((x, y0 + t))
            if len(pts) >= 2:
                (ax, ay), (bx, by) = pts[0], pts[-1]
                d.append(f"M{ax} {ay}L{bx} {by}")
    parts.append(f'<path d="{"".join(d)}" stroke="#5b7fc4" stroke-width="3" fill="none"/>')
    for cx, cy in ((W / 2, H / 2),):
        parts.append(f'<path d="M{cx} {cy - 54}L{cx + 38} {cy}L{cx} {cy + 54}L{cx - 38} {cy}Z" fill="#e9c46a" '
                     'stroke="#0d1f40" stroke-width="4"/>')
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="12" fill="#1d3b72"/>')
    return svg("".join(parts))


def empty():
    return svg(f'<rect x="6" y="6" width="{W - 12}" height="{H - 12}" rx="{RADIUS}" ry="{RADIUS}" '
               'fill="#ffffff" fill-opacity="0.10" stroke="#ffffff" stroke-opacity="0.55" stroke-width="6" '
               'stroke-dasharray="22 14"/>'
               f'<path d="M{W / 2 - 26} {H / 2}H{W / 2 + 26}M{W / 2} {H / 2 - 26}V{H / 2 + 26}" '
               'stroke="#ffffff" stroke-opacity="0.35" stroke-width="8" stroke-linecap="round"/>')


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
            f'{body}</svg>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    g = glyphs("A234567891JQK0♣♦♥♠")
    for name, suit, red in SUITS:
        for rank in range(1, 14):
            with open(os.path.join(OUT, f"{name}_{rank:02d}.svg"), "w") as f:
                f.write(face(rank, suit, red, g))
    with open(os.path.join(OUT, "back.svg"), "w") as f:
        f.write(back())
    with open(os.path.join(OUT, "empty.svg"), "w") as f:
        f.write(empty())
    print(f"wrote {4 * 13 + 2} files to {OUT}")


if __name__ == "__main__":
    sys.exit(main())
