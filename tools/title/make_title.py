#!/usr/bin/env python3
"""Draws the title screen's art and the game's icon.

    python3 tools/title/make_title.py

Writes the SVG sources to assets-src/title/ and their PNG renderings (rsvg-convert, from
Debian's librsvg2-bin) to assets/title/: the logo "Orin" with its subtitle, the backdrop, the
lock picture of the recollection list and the album, and the icon (the SVG and a 256-pixel PNG,
installed into the desktop's icon theme). Letters are paths taken from Noto Serif CJK Bold
through tools/cards/glyph_paths.cpp (FreeType), so no picture depends on a font at run time.
The outputs are committed; the game never runs this script.
"""
import json
import math
import os
import random
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SRC = os.path.join(ROOT, "assets-src", "title")
OUT = os.path.join(ROOT, "assets", "title")
SERIF = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"  # Debian fonts-noto-cjk-extra

# docs/style.md and docs/art.md
FELT, FELT_SHADE = "#175C38", "#0D3D24"
WALNUT, WALNUT_DEEP = "#2B1B12", "#1C110B"
GOLD, GOLD_LIGHT, GOLD_DEEP = "#C9A45C", "#E8CF8F", "#9C7A3C"
IVORY = "#F4ECD8"
CRIMSON, CRIMSON_SHADE, CRIMSON_LIGHT, CRIMSON_LINE = "#D8344C", "#A11F37", "#FF8A9A", "#5E1020"
NAVY, NAVY_SHADE = "#24366E", "#18244E"
LAVENDER = "#C3B2EC"


def glyphs(text):
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "glyph_paths")
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "freetype2"], text=True).split()
        source = os.path.join(ROOT, "tools", "cards", "glyph_paths.cpp")
        subprocess.check_call(["g++", "-std=c++20", "-O1", source, "-o", exe] + flags)
        return json.loads(subprocess.check_output([exe, SERIF, "0", text], text=True))


def set_row(gl, text, x, baseline, height, tracking=0.0, anchor="centre"):
    """Glyph paths of text in a row, scaled so that a capital's height (the box of the first
    glyph) is `height`, on the baseline; tracking in units of the height."""
    ref = gl[text[0]]["box"]
    scale = height / (ref[3] - ref[1])
    widths = [(gl[c]["box"][2] - gl[c]["box"][0]) * scale for c in text]
    total = sum(widths) + tracking * height * (len(text) - 1)
    pen = x - total / 2 if anchor == "centre" else x
    out = []
    for c, w in zip(text, widths):
        g = gl[c]
        tx = pen - g["box"][0] * scale
        out.append(f'<path transform="translate({tx:.2f} {baseline:.2f}) scale({scale:.5f})" d="{g["d"]}"/>')
        pen += w + tracking * height
    return "".join(out), total


def diamond(cx, cy, w, h, rim=True):
    """Her hairpin's diamond: crimson with a gold inner rim and a light facet."""
    pts = f"{cx},{cy - h / 2} {cx + w / 2},{cy} {cx},{cy + h / 2} {cx - w / 2},{cy}"
    inner = f"{cx},{cy - h * 0.32} {cx + w * 0.32},{cy} {cx},{cy + h * 0.32} {cx - w * 0.32},{cy}"
    facet = f"{cx},{cy - h * 0.32} {cx - w * 0.32},{cy} {cx - w * 0.12},{cy - h * 0.02}"
    s = (f'<polygon points="{pts}" fill="{CRIMSON}" stroke="{CRIMSON_LINE}" stroke-width="{w * 0.05:.2f}" '
         f'stroke-linejoin="round"/>')
    if rim:
        s += f'<polygon points="{inner}" fill="{CRIMSON_SHADE}" stroke="{GOLD}" stroke-width="{w * 0.06:.2f}"/>'
        s += f'<polygon points="{facet}" fill="{CRIMSON_LIGHT}" opacity="0.7"/>'
    return s


def write(name, svg, width, height):
    src = os.path.join(SRC, name + ".svg")
    with open(src, "w") as f:
        f.write(svg)
    subprocess.check_call(["rsvg-convert", "-w", str(width), "-h", str(height), src, "-o",
                           os.path.join(OUT, name + ".png")])


def logo(gl):
    W, H = 1880, 600
    word, width = set_row(gl, "Orin", W / 2, 330, 250, tracking=0.10)
    sub, sub_w = set_row(gl, "七年越しのスピード", W / 2, 520, 62, tracking=0.28)
    line_y = 420
    half = max(width, sub_w) / 2 + 40
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
             '<defs>',
             '<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">',
             f'<stop offset="0" stop-color="#FFF3CF"/><stop offset="0.38" stop-color="{GOLD_LIGHT}"/>',
             f'<stop offset="0.62" stop-color="{GOLD}"/><stop offset="1" stop-color="{GOLD_DEEP}"/>',
             '</linearGradient>',
             '<filter id="soft" x="-10%" y="-10%" width="120%" height="130%">',
             '<feGaussianBlur stdDeviation="9"/></filter>',
             '</defs>',
             # A soft dark halo, so the gold reads on any part of the backdrop.
             f'<g fill="{WALNUT_DEEP}" opacity="0.75" filter="url(#soft)" transform="translate(8 12)">{word}</g>',
             f'<g fill="none" stroke="{WALNUT_DEEP}" stroke-width="26" stroke-linejoin="round">{word}</g>',
             f'<g fill="url(#gold)" stroke="{GOLD_DEEP}" stroke-width="3">{word}</g>',
             # A thin highlight on the upper-left edges of the letters: the light of docs/art.md.
             f'<g fill="none" stroke="#FFF8E6" stroke-width="2" opacity="0.55" transform="translate(-2 -2)">{word}</g>',
             # The inlay line with her diamond at its centre.
             f'<g stroke="{WALNUT_DEEP}" stroke-width="8" opacity="0.6">'
             f'<line x1="{W / 2 - half}" y1="{line_y}" x2="{W / 2 + half}" y2="{line_y}"/></g>',
             f'<line x1="{W / 2 - half}" y1="{line_y}" x2="{W / 2 - 40}" y2="{line_y}" stroke="{GOLD}" stroke-width="3"/>',
             f'<line x1="{W / 2 + 40}" y1="{line_y}" x2="{W / 2 + half}" y2="{line_y}" stroke="{GOLD}" stroke-width="3"/>',
             f'<circle cx="{W / 2 - half}" cy="{line_y}" r="6" fill="{GOLD}"/>',
             f'<circle cx="{W / 2 + half}" cy="{line_y}" r="6" fill="{GOLD}"/>',
             diamond(W / 2, line_y, 46, 62),
             f'<g fill="none" stroke="{WALNUT_DEEP}" stroke-width="12" stroke-linejoin="round" opacity="0.85">{sub}</g>',
             f'<g fill="{IVORY}">{sub}</g>',
             '</svg>']
    write("logo", "".join(parts), W // 2, H // 2)


CARDS = os.path.join(ROOT, "assets", "cards")


def card(x, y, angle, scale, back=True, suit=None, rank=1):
    """A card lying on the table: the game's own back or face (assets/cards), so the title's
    cards are the cards the player plays with, each suit drawn as its suit."""
    name = "back" if back else "%s_%02d" % (suit, rank)
    with open(os.path.join(CARDS, name + ".svg")) as fh:
        text = fh.read()
    body = text[text.index(">") + 1:text.rindex("</svg>")]
    w, h = 250 * scale, 350 * scale
    return (f'<g transform="translate({x} {y}) rotate({angle})">'
            f'<rect x="{-w / 2 + 10}" y="{-h / 2 + 14}" width="{w}" height="{h}" rx="{16 * scale}" fill="#000" opacity="0.28" '
            f'filter="url(#blur)"/>'
            f'<g transform="scale({scale}) translate(-125 -175)">{body}</g></g>')


def backdrop():
    W, H = 1920, 1080
    rnd = random.Random(7)
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
         '<defs>',
         f'<radialGradient id="light" cx="0.28" cy="0.18" r="1.05">'
         f'<stop offset="0" stop-color="#2E8A58"/><stop offset="0.45" stop-color="{FELT}"/>'
         f'<stop offset="1" stop-color="#08261A"/></radialGradient>',
         f'<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
         f'<stop offset="0" stop-color="#FFE9B8" stop-opacity="0.55"/><stop offset="1" stop-color="#FFE9B8" stop-opacity="0"/>'
         '</radialGradient>',
         f'<linearGradient id="left" x1="0" y1="0" x2="1" y2="0">'
         f'<stop offset="0" stop-color="{WALNUT_DEEP}" stop-opacity="0.55"/><stop offset="0.55" stop-color="{WALNUT_DEEP}" stop-opacity="0"/>'
         '</linearGradient>',
         '<filter id="blur" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="10"/></filter>',
         '<filter id="bokeh" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>',
         '<pattern id="lattice" width="64" height="64" patternUnits="userSpaceOnUse" patternTransform="rotate(0)">',
         f'<path d="M32 4 L60 32 L32 60 L4 32 Z" fill="none" stroke="{FELT_SHADE}" stroke-width="2" opacity="0.55"/>',
         '</pattern>',
         '</defs>',
         f'<rect width="{W}" height="{H}" fill="url(#light)"/>',
         f'<rect width="{W}" height="{H}" fill="url(#lattice)"/>']
    # Cards fanned across the table behind her, as if a game had just been put down.
    spread = [(1180, 770, -24, 0.9, True), (1320, 760, -8, 0.9, True), (1460, 780, 8, 0.9, True),
              (1600, 815, 22, 0.9, True), (1760, 300, 14, 0.85, False, "diamond", 1),
              (1080, 230, -16, 0.8, False, "heart", 1), (200, 170, 12, 0.7, True), (1860, 980, -18, 0.75, True)]
    for c in spread:
        p.append(card(*c))
    # Warm light falling from the upper left, and a few soft motes in it.
    p.append(f'<ellipse cx="520" cy="180" rx="900" ry="560" fill="url(#glow)"/>')
    for _ in range(26):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.7)
        r = rnd.uniform(6, 22)
        p.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#FFF1C9" opacity="{rnd.uniform(0.08, 0.22):.2f}" filter="url(#bokeh)"/>')
    # The left side darkens a little under the logo and the introduction.
    p.append(f'<rect width="{W}" height="{H}" fill="url(#left)"/>')
    # The table's edge: a walnut rail with a gold inlay along every side.
    p.append(f'<rect x="10" y="10" width="{W - 20}" height="{H - 20}" fill="none" stroke="{WALNUT}" stroke-width="20"/>')
    p.append(f'<rect x="22" y="22" width="{W - 44}" height="{H - 44}" fill="none" stroke="{GOLD}" stroke-width="2"/>')
    p.append(f'<rect x="30" y="30" width="{W - 60}" height="{H - 60}" fill="none" stroke="{GOLD_DEEP}" stroke-width="1"/>')
    p.append('</svg>')
    write("backdrop", "".join(p), W, H)


def table():
    """The battle table: the title's felt without the cards, its light in the middle, calm
    enough that the cards on it read first."""
    W, H = 1920, 1080
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
         '<defs>',
         f'<radialGradient id="light" cx="0.42" cy="0.45" r="0.85">'
         f'<stop offset="0" stop-color="#24744A"/><stop offset="0.55" stop-color="{FELT}"/>'
         f'<stop offset="1" stop-color="#0A2C1D"/></radialGradient>',
         '<pattern id="lattice" width="64" height="64" patternUnits="userSpaceOnUse">',
         f'<path d="M32 4 L60 32 L32 60 L4 32 Z" fill="none" stroke="{FELT_SHADE}" stroke-width="2" opacity="0.35"/>',
         '</pattern>',
         '</defs>',
         f'<rect width="{W}" height="{H}" fill="url(#light)"/>',
         f'<rect width="{W}" height="{H}" fill="url(#lattice)"/>',
         f'<rect x="10" y="10" width="{W - 20}" height="{H - 20}" fill="none" stroke="{WALNUT}" stroke-width="20"/>',
         f'<rect x="22" y="22" width="{W - 44}" height="{H - 44}" fill="none" stroke="{GOLD}" stroke-width="2"/>',
         '</svg>']
    write("table", "".join(p), W, H)


def padlock(cx, cy, s):
    body = (f'<rect x="{cx - 60 * s}" y="{cy - 20 * s}" width="{120 * s}" height="{96 * s}" rx="{14 * s}" '
            f'fill="{GOLD}" stroke="{GOLD_DEEP}" stroke-width="{5 * s}"/>')
    shackle = (f'<path d="M{cx - 38 * s} {cy - 20 * s} V{cy - 52 * s} A{38 * s} {38 * s} 0 0 1 {cx + 38 * s} {cy - 52 * s} '
               f'V{cy - 20 * s}" fill="none" stroke="{GOLD}" stroke-width="{16 * s}" stroke-linecap="round"/>')
    light = (f'<rect x="{cx - 48 * s}" y="{cy - 10 * s}" width="{40 * s}" height="{12 * s}" rx="{6 * s}" '
             f'fill="{GOLD_LIGHT}" opacity="0.8"/>')
    return shackle + body + light + diamond(cx, cy + 30 * s, 34 * s, 46 * s)


def lock():
    W, H = 640, 360
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
         '<defs><pattern id="lattice" width="40" height="40" patternUnits="userSpaceOnUse">',
         f'<path d="M20 3 L37 20 L20 37 L3 20 Z" fill="none" stroke="{GOLD_DEEP}" stroke-width="1.5" opacity="0.35"/>',
         '</pattern>',
         f'<radialGradient id="v" cx="0.4" cy="0.35" r="0.8"><stop offset="0" stop-color="#3A2619"/>'
         f'<stop offset="1" stop-color="{WALNUT_DEEP}"/></radialGradient></defs>',
         f'<rect width="{W}" height="{H}" fill="url(#v)"/>',
         f'<rect width="{W}" height="{H}" fill="url(#lattice)"/>',
         padlock(W / 2, H / 2 + 8, 1.3),
         '</svg>']
    write("lock", "".join(p), W, H)


def icon():
    S = 256
    p = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{S}" height="{S}" viewBox="0 0 {S} {S}">',
         f'<defs><radialGradient id="f" cx="0.3" cy="0.25" r="0.9"><stop offset="0" stop-color="#2E8A58"/>'
         f'<stop offset="1" stop-color="{FELT_SHADE}"/></radialGradient></defs>',
         f'<rect x="8" y="8" width="240" height="240" rx="44" fill="{WALNUT}"/>',
         f'<rect x="18" y="18" width="220" height="220" rx="36" fill="url(#f)" stroke="{GOLD}" stroke-width="4"/>',
         '<g transform="translate(104 134) rotate(-14)">',
         f'<rect x="-58" y="-80" width="116" height="160" rx="12" fill="{IVORY}" stroke="{GOLD_DEEP}" stroke-width="3"/>',
         f'<rect x="-48" y="-70" width="96" height="140" rx="8" fill="{NAVY}" stroke="{GOLD}" stroke-width="3"/>',
         '</g>',
         '<g transform="translate(150 124) rotate(12)">',
         f'<rect x="-58" y="-80" width="116" height="160" rx="12" fill="#FDFBF6" stroke="{GOLD_DEEP}" stroke-width="3"/>',
         diamond(0, 0, 74, 104),
         '</g>',
         '</svg>']
    svg = "".join(p)
    with open(os.path.join(SRC, "icon.svg"), "w") as f:
        f.write(svg)
    subprocess.check_call(["rsvg-convert", "-w", "256", "-h", "256", os.path.join(SRC, "icon.svg"), "-o",
                           os.path.join(SRC, "icon.png")])


def main():
    os.makedirs(SRC, exist_ok=True)
    os.makedirs(OUT, exist_ok=True)
    gl = glyphs("Orin七年越しのスピード")
    logo(gl)
    backdrop()
    table()
    lock()
    icon()


if __name__ == "__main__":
    main()
