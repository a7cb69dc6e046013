#!/usr/bin/env python3
"""Noela's sixteen portraits: eight expressions, each waist up and as a close-up.

Every picture is layered SVG built from the same parts (body, hair back, face, eyes, mouth,
hair front, brows, extras), drawn in one "head space" (origin between the eyes, y down, the
face about 216 units wide) and framed twice: the waist-up picture and the close-up, which is
the same drawing framed again around the face with its own line weights, not an enlargement.
The design and the palette are written down in docs/art.md; keep the two in step.

    python3 tools/portraits/make_portraits.py            # writes assets/portraits/*.png
    python3 tools/portraits/make_portraits.py --svg DIR  # also keeps the SVG sources in DIR

PNGs are rasterised with rsvg-convert (librsvg2-bin) at the size the game draws them, so the
engine never has to draw gradients or clip paths itself.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Debian's ImageMagick by its full name: a shell may put another "convert" first on the PATH
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"

# --- palette (docs/art.md) -------------------------------------------------------------------
HAIR = "#C3B2EC"        # lavender silver
HAIR_SHADE = "#9583CF"
HAIR_DEEP = "#7462B4"   # the back hair's underside
HAIR_LIGHT = "#EEE8FF"
HAIR_LINE = "#4F3F86"
SKIN = "#FFEDE3"
SKIN_SHADE = "#F5C9BA"
SKIN_LINE = "#9A5A52"
BLUSH = "#FF7F98"
IRIS_TOP = "#7A3A12"
IRIS_MID = "#C8781C"
IRIS_LOW = "#FFCB4E"    # amber gold
PUPIL = "#3C1808"
LASH = "#3A2134"
EYE_WHITE = "#FFFFFF"
EYE_SHADE = "#DCD3EE"
MOUTH = "#8E2F3E"
TONGUE = "#F2909A"
BLOUSE = "#FBF8F3"
BLOUSE_SHADE = "#DDD6EA"
BLOUSE_LINE = "#7C7394"
NAVY = "#24366E"
NAVY_SHADE = "#18244E"
NAVY_LINE = "#0F1736"
GOLD = "#E9C46A"
GOLD_SHADE = "#C39A3A"
CRIMSON = "#D8344C"
CRIMSON_SHADE = "#A11F37"
CRIMSON_LINE = "#5E1020"
TEAR = "#9FDDFB"
TEAR_LINE = "#3E8FC4"
ANGER = "#E0304A"

# --- the two framings ------------------------------------------------------------------------
# scale: output pixels per head-space unit; (cx, cy): where the point between the eyes lands;
# line: the outer contour's width in output pixels (inner lines are 0.55 of it).
FRAMINGS = {
    "normal": dict(width=720, height=900, scale=1.25, cx=360, cy=312, line=3.4, detail=False),
    "up": dict(width=600, height=600, scale=2.1, cx=300, cy=268, line=4.6, detail=True),
}


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(*coords):
    return " ".join(f(c) for c in coords)


def quad(p0, p1, p2, t):
    a = (1 - t) ** 2
    b = 2 * (1 - t) * t
    c = t * t
    return (a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1])


def cubic(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * p0[i] + 3 * u * u * t * p1[i] + 3 * u * t * t * p2[i] + t ** 3 * p3[i] for i in range(2))


def tapered(curve, w0, w1, wmid=None, n=24):
    """A filled stroke along a curve (list of control points, 3 or 4), w0 at the start, w1 at
    the end, wmid in the middle: the brush line of the art."""
    if wmid is None:
        wmid = (w0 + w1) / 2
    ev = (lambda t: quad(*curve, t)) if len(curve) == 3 else (lambda t: cubic(*curve, t))
    samples = [ev(i / n) for i in range(n + 1)]
    left, right = [], []
    for i, p in enumerate(samples):
        q0 = samples[max(i - 1, 0)]
        q1 = samples[min(i + 1, n)]
        dx, dy = q1[0] - q0[0], q1[1] - q0[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        t = i / n
        w = (w0 * (1 - 2 * t) + wmid * 2 * t) if t < 0.5 else (wmid * (2 - 2 * t) + w1 * (2 * t - 1))
        w /= 2
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    ring = left + right[::-1]
    return "M" + " L".join(pts(x, y) for x, y in ring) + "Z"


def mirror_path_points(points):
    return [(-x, y) for x, y in points]


# --- expressions -----------------------------------------------------------------------------
# Eye: lid heights, the look of the irises, a closed (happy) or flat (half-closed) lid.
# Brow: inner and outer end heights (head space, y down) and arch.
EXPRESSIONS = {
    "neutral": dict(
        eye=dict(top=-27, outer=4, inner=9, bottom=30, look=(0, 0), iris=1.0),
        brow=dict(inner=-30, outer=-31, arch=-5),
        mouth="soft", extras=[]),
    "resolute": dict(
        eye=dict(top=-22, outer=-1, inner=9, bottom=27, look=(0, 0), iris=1.0, lidtilt=9),
        brow=dict(inner=-19, outer=-38, arch=0),
        mouth="smirk", extras=["glint"]),
    "doubtful": dict(
        eye=dict(top=-27, outer=4, inner=9, bottom=29, look=(9, 3), iris=0.95, flat=-3),
        brow=dict(inner=-26, outer=-29, arch=-1),
        mouth="pout", extras=["blush_light"]),
    "troubled": dict(
        eye=dict(top=-25, outer=5, inner=8, bottom=29, look=(-2, 3), iris=0.95),
        brow=dict(inner=-48, outer=-22, arch=-2),
        mouth="wobble", extras=["sweat"]),
    "angry": dict(
        eye=dict(top=-20, outer=-3, inner=10, bottom=27, look=(0, 1), iris=0.9, lidtilt=15),
        brow=dict(inner=-10, outer=-42, arch=3),
        mouth="shout", extras=["anger", "blush_light"]),
    "timid": dict(
        eye=dict(top=-23, outer=6, inner=8, bottom=29, look=(-4, 7), iris=0.95, wet=True),
        brow=dict(inner=-47, outer=-22, arch=-1),
        mouth="small_frown", extras=["blush", "tears"]),
    "smile": dict(
        eye=dict(happy=True),
        brow=dict(inner=-34, outer=-33, arch=-7),
        mouth="open_smile", extras=["blush"]),
    "surprised": dict(
        eye=dict(top=-33, outer=5, inner=9, bottom=32, look=(0, 0), iris=0.74, small_pupil=True),
        brow=dict(inner=-50, outer=-45, arch=-11),
        mouth="o", extras=["shock", "sweat_small"]),
}

ORDER = ["neutral", "resolute", "doubtful", "troubled", "angry", "timid", "smile", "surprised"]

EYE_X = 50   # eye centres at (±EYE_X, EYE_Y)
EYE_Y = 14
EYE_SCALE = 1.2
BODY_SCALE = 0.84  # shoulders about 1.7 heads wide


class Art:
    """One picture being drawn: collects <defs> and layers."""

    def __init__(self, framing, tag):
        self.fr = framing
        self.tag = tag
        self.defs = []
        self.ids = 0

    def uid(self, base):
        self.ids += 1
        return "%s-%s-%d" % (base, self.tag, self.ids)

    # line widths in head-space units, so the output lines have the framing's weights
    def outer(self):
        return self.fr["line"] / self.fr["scale"]

    def inner(self):
        return 0.55 * self.fr["line"] / self.fr["scale"]


def path(d, fill="none", stroke=None, width=None, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(width))
    return s + extra + "/>"


# --- body ------------------------------------------------------------------------------------
def body(art, k):
    o, i = art.outer() * k, art.inner() * k
    g = []
    # arms, under the puffed sleeves
    for s in (-1, 1):
        d = "M%s C%s %s %s L%s C%s %s %sZ" % (
            pts(s * 196, 292), pts(s * 212, 380), pts(s * 222, 470), pts(s * 226, 600),
            pts(s * 268, 600), pts(s * 262, 460), pts(s * 252, 360), pts(s * 236, 272))
        g.append(path(d, SKIN, SKIN_LINE, o))
        g.append(path("M%s C%s %s %s L%s C%s %s %sZ" % (
            pts(s * 214, 300), pts(s * 222, 380), pts(s * 230, 470), pts(s * 234, 600),
            pts(s * 222, 600), pts(s * 218, 470), pts(s * 210, 380), pts(s * 204, 300)), SKIN_SHADE))
    # neck, with the head's shadow under the chin
    g.append(path("M-30,96 L-33,196 L33,196 L30,96Z", SKIN, SKIN_LINE, o))
    g.append(path("M-31,106 C-20,140 20,140 31,106 L33,198 L-18,198 C-20,172 -22,150 -29,128Z", SKIN_SHADE))
    # blouse: shoulders, chest, waist
    torso = ("M-34,172 C-70,184 -140,190 -178,214 C-200,232 -206,300 -200,352 "
             "C-192,410 -168,450 -150,488 L150,488 C168,450 192,410 200,352 "
             "C206,300 200,232 178,214 C140,190 70,184 34,172Z")
    g.append(path(torso, BLOUSE))
    g.append(path(torso.replace("Z", ""), stroke=BLOUSE_LINE, width=o))
    # the blouse's shaded side (light comes from the upper left) and its folds
    g.append(path("M150,236 C178,290 190,360 178,420 C170,452 160,472 150,488 "
                  "C168,450 192,410 200,352 C206,300 200,232 178,214Z", BLOUSE_SHADE))
    g.append(path("M-120,396 C-80,410 -40,414 0,412 C40,414 80,410 120,396", stroke=BLOUSE_LINE, width=i))
    g.append(path("M40,412 C80,410 110,402 130,392 C120,420 90,430 40,424Z", BLOUSE_SHADE))
    g.append(path("M-60,420 C-52,450 -50,470 -52,488", stroke=BLOUSE_LINE, width=i))
    g.append(path("M70,410 C64,440 64,468 66,488", stroke=BLOUSE_LINE, width=i))
    # skirt waistband, navy with a gold line
    g.append(path("M-152,484 L152,484 C170,530 182,570 190,610 L-190,610 C-182,570 -170,530 -152,484Z",
                  NAVY, NAVY_LINE, o))
    g.append(path("M-150,500 L150,500", stroke=GOLD, width=3.2))
    g.append(path("M40,500 C60,540 70,575 76,610 L120,610 C110,570 96,536 84,500Z", NAVY_SHADE))
    # puffed sleeves with navy cuffs
    for s in (-1, 1):
        d = "M%s C%s %s %s C%s %s %s C%s %s %sZ" % (
            pts(s * 168, 212), pts(s * 212, 196), pts(s * 250, 232), pts(s * 252, 282),
            pts(s * 254, 304), pts(s * 236, 316), pts(s * 216, 314),
            pts(s * 196, 312), pts(s * 180, 290), pts(s * 168, 212))
        g.append(path(d, BLOUSE, BLOUSE_LINE, o))
        g.append(path("M%s C%s %s %s" % (pts(s * 200, 222), pts(s * 222, 240), pts(s * 230, 268), pts(s * 228, 300)),
                      stroke=BLOUSE_LINE, width=i))
        cuff = "M%s C%s %s %s L%s C%s %s %sZ" % (
            pts(s * 194, 300), pts(s * 214, 312), pts(s * 238, 310), pts(s * 252, 296),
            pts(s * 254, 312), pts(s * 240, 326), pts(s * 214, 328), pts(s * 194, 316))
        g.append(path(cuff, NAVY, NAVY_LINE, i))
        g.append(path("M%s C%s %s %s" % (pts(s * 196, 310), pts(s * 216, 320), pts(s * 236, 318), pts(s * 252, 305)),
                      stroke=GOLD, width=2.2))
    # the open V of the collar: skin at the throat
    # (its top in the shade the collar and chin cast, so the neck runs on into it without a seam)
    g.append(path("M-33,172 L33,172 L0,236Z", SKIN))
    g.append(path("M-33,170 L33,170 L14,210 C6,204 -6,204 -20,200 L-22,184Z", SKIN_SHADE))
    g.append(path("M-33,176 L0,236 L33,176", stroke=SKIN_LINE, width=i))
    # sailor collar, two flaps meeting under the bow
    for s in (-1, 1):
        d = "M%s C%s %s %s C%s %s %s L%s C%s %s %sZ" % (
            pts(s * 34, 172), pts(s * 70, 182), pts(s * 150, 190), pts(s * 196, 232),
            pts(s * 150, 256), pts(s * 60, 290), pts(0, 318),
            pts(0, 300), pts(s * 10, 260), pts(s * 24, 220), pts(s * 34, 172))
        g.append(path(d, NAVY, NAVY_LINE, o))
        trim = "M%s C%s %s %s" % (pts(s * 178, 234), pts(s * 140, 254), pts(s * 64, 280), pts(s * 12, 302))
        g.append(path(trim, stroke=GOLD, width=3.0))
    g.append(path("M34,172 C70,182 150,190 196,232 C176,240 160,246 150,250 C120,222 80,198 34,190Z", NAVY_SHADE))
    # the crimson bow at the V
    g.append(path("M-6,306 C-30,280 -64,284 -62,306 C-60,326 -28,332 -6,314Z", CRIMSON, CRIMSON_LINE, o))
    g.append(path("M6,306 C30,280 64,284 62,306 C60,326 28,332 6,314Z", CRIMSON, CRIMSON_LINE, o))
    g.append(path("M-8,316 C-18,340 -30,372 -36,396 L-18,400 C-12,378 -4,348 0,320Z", CRIMSON, CRIMSON_LINE, o))
    g.append(path("M8,316 C18,342 28,372 32,400 L14,402 C10,378 4,350 0,320Z", CRIMSON, CRIMSON_LINE, o))
    g.append(path("M10,306 C30,296 50,296 56,308 C44,304 28,306 10,312Z", CRIMSON_SHADE))
    g.append(path("M-50,300 C-40,296 -28,298 -18,304", stroke="#FF8A9A", width=2.4))
    g.append('<ellipse cx="0" cy="310" rx="11" ry="12" fill="%s" stroke="%s" stroke-width="%s"/>'
             % (CRIMSON_SHADE, CRIMSON_LINE, f(o)))
    return g


# --- hair ------------------------------------------------------------------------------------
def hair_back(art):
    o = art.outer()
    gid = art.uid("hairback")
    art.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                    '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, HAIR_SHADE, HAIR_SHADE, HAIR_DEEP))
    # full at the crown, close along the neck, then falling to the waist in pointed locks
    d = ("M-118,-120 C-178,-72 -190,40 -186,150 C-182,250 -198,330 -214,416 "
         "L-194,398 L-190,452 L-170,414 L-160,466 L-142,428 L-128,472 "
         "L128,472 L142,428 L160,466 L170,414 L190,452 L194,398 L214,416 "
         "C198,330 182,250 186,150 C190,40 178,-72 118,-120Z")
    i = art.inner()
    return [path(d, "url(#%s)" % gid, HAIR_LINE, o),
            path(tapered([(-168, -40), (-178, 120), (-184, 330)], 0.5, 0.5, 7.0), HAIR),  # light down her right side
            path(tapered([(-150, 60), (-158, 230), (-176, 420)], 0.3, 0.3, i * 1.4), HAIR_LINE),
            path(tapered([(150, 60), (158, 230), (176, 420)], 0.3, 0.3, i * 1.4), HAIR_LINE),
            path(tapered([(-134, 200), (-140, 320), (-150, 440)], 0.3, 0.3, i * 1.2), HAIR_LINE),
            path(tapered([(134, 200), (140, 320), (150, 440)], 0.3, 0.3, i * 1.2), HAIR_LINE)]


BANG_POINTS = [  # the front hair's lower edge, temple to temple: the temple, then each lock's
    # tip and the notch after it. Every tip lies close to the notch on its left and the lock's
    # long right edge rises from it: the locks sweep toward the viewer's left, her parting
    # being on her left.
    (-126, -30), (-112, 12), (-94, -70), (-88, -30), (-60, -84), (-55, -38), (-24, -90), (-20, -42),
    (14, -90), (18, -36), (54, -84), (58, -38), (90, -70), (104, 10), (126, -30)]


def bangs_path(dy=0.0):
    p = [(x, y + dy) for x, y in BANG_POINTS]
    d = "M%s" % pts(*p[0])
    for k, (a, b) in enumerate(zip(p, p[1:])):
        dx, dy_ = b[0] - a[0], b[1] - a[1]
        if dy_ > 0:
            # down into a tip: the lock's short left edge, bowing out to the left, the tip hooked
            d += " C%s %s %s" % (pts(a[0] - 9, a[1] + dy_ * 0.45), pts(b[0] + 5, b[1] - 15), pts(*b))
        else:
            # up from a tip to the next notch: the lock's long right edge, a shallow S
            d += " C%s %s %s" % (pts(a[0] + 6, a[1] - 20), pts(b[0] - dx * 0.4, b[1] + 22), pts(*b))
    d += " C%s %s %s C%s %s %sZ" % (pts(142, -120), pts(84, -182), pts(0, -184),
                                     pts(-84, -182), pts(-142, -120), pts(*p[0]))
    return d


def hair_front(art, detail):
    o, i = art.outer(), art.inner()
    g = []
    # side locks framing the face, down to the chest
    for s in (-1, 1):
        d = "M%s C%s %s %s C%s %s %sZ" % (
            pts(s * 130, -60), pts(s * 142, 40), pts(s * 140, 130), pts(s * 122, 214),
            pts(s * 112, 130), pts(s * 100, 40), pts(s * 96, -40))
        g.append(path(d, HAIR, HAIR_LINE, o))
        g.append(path("M%s C%s %s %s" % (pts(s * 118, -20), pts(s * 124, 60), pts(s * 124, 130), pts(s * 120, 190)),
                      stroke=HAIR_SHADE, width=i * 1.6))
    g.append(path(bangs_path(), HAIR, HAIR_LINE, o))
    # shade on the lower right of the crown
    gid = art.uid("crownshade")
    art.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (gid, bangs_path()))
    g.append('<g clip-path="url(#%s)">' % gid)
    g.append(path("M40,-190 C140,-150 150,-60 140,0 L160,0 L160,-200Z", HAIR_SHADE))
    # strand lines inside the locks
    for (tx, ty), (nx, ny) in zip(BANG_POINTS[1:-1:2], BANG_POINTS[2::2]):
        # one strand down each lock, curving into its tip, and one beside it from the notch
        g.append(path(tapered([(tx * 0.7 + 12, -160), (tx + 16, -96), (tx + 3, ty - 8)], 0.2, 0.2, i * 1.5), HAIR_SHADE))
        g.append(path(tapered([(nx + 6, ny - 46), (nx + 2, ny - 20), (nx - 10, ny + 10)], 0.2, 0.2, i * 1.1), HAIR_SHADE))
    # the ring of light on the crown, broken into glints (light from the upper left)
    for a0, a1, w in ((-150, -128, 9), (-122, -104, 11), (-98, -84, 8), (-78, -66, 6), (-60, -52, 4)):
        pa = [(math.cos(math.radians(a)) * 118, -64 + math.sin(math.radians(a)) * 96) for a in (a0, (a0 + a1) / 2, a1)]
        g.append(path(tapered(pa, 0.5, 0.5, w, n=12), HAIR_LIGHT))
    g.append("</g>")
    # ahoge
    g.append(path("M-6,-182 C-14,-214 18,-236 40,-222 C18,-220 4,-206 6,-182Z", HAIR, HAIR_LINE, o))
    # the hairpin: a crimson diamond with a gold rim, on her left above the parting
    g.append('<g transform="translate(78,-104) rotate(18)">')
    g.append(path("M0,-20 L13,0 L0,20 L-13,0Z", CRIMSON, CRIMSON_LINE, o))
    g.append(path("M0,-14 L8,0 L0,14 L-8,0Z", "none", GOLD, 2.6 if not detail else 1.6))
    g.append(path("M-3,-9 L0,-14 L3,-9Z", "#FFFFFF"))
    g.append("</g>")
    return g


# --- face ------------------------------------------------------------------------------------
FACE = ("M-108,-70 C-110,-20 -106,28 -92,62 C-72,100 -32,126 0,131 "
        "C32,126 72,100 92,62 C106,28 110,-20 108,-70 C100,-170 -100,-170 -108,-70Z")


def face(art, detail):
    o, i = art.outer(), art.inner()
    g = [path(FACE, SKIN)]
    clip = art.uid("face")
    art.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, FACE))
    g.append('<g clip-path="url(#%s)">' % clip)
    # the bangs' shadow on the forehead, and the shaded right cheek
    g.append(path(bangs_path(12), SKIN_SHADE))
    g.append(path("M96,-10 C100,40 84,90 40,122 C74,110 98,80 112,20Z", SKIN_SHADE))
    g.append("</g>")
    g.append(path("M-108,-70 C-110,-20 -106,28 -92,62 C-72,100 -32,126 0,131 "
                  "C32,126 72,100 92,62 C106,28 110,-20 108,-70", stroke=SKIN_LINE, width=o))
    # nose: a small tick and its light
    g.append(path(tapered([(-1, 48), (2, 54), (5, 57)], 0.4, 0.6, i * 1.6), SKIN_LINE))
    if detail:
        g.append('<ellipse cx="-4" cy="46" rx="2" ry="3" fill="#FFFFFF" opacity="0.8"/>')
    return g


# --- eyes ------------------------------------------------------------------------------------
def eye(art, side, p, detail):
    """One eye at (side*EYE_X, EYE_Y); drawn for the viewer's left eye and mirrored for the right."""
    o, i = art.outer(), art.inner()
    g = ['<g transform="translate(%s,%s) scale(%s,%s)">' % (f(side * EYE_X), f(EYE_Y), f(-side * EYE_SCALE),
                                                             f(EYE_SCALE))]
    o, i = o / EYE_SCALE, i / EYE_SCALE
    # local frame: outer corner toward -x
    if p.get("happy"):
        g.append(path(tapered([(-32, 10), (-4, -24), (26, 8)], 2.2, 2.0, 7.0), LASH))
        g.append(path(tapered([(-32, 10), (-40, 6), (-44, -2)], 3.0, 0.5), LASH))
        g.append(path(tapered([(-22, 18), (-4, 24), (14, 20)], 0.3, 0.3, 2.2), SKIN_LINE))
        g.append("</g>")
        return g
    outer = (-32, p["outer"])
    inner = (26, p["inner"])
    top, bottom = p["top"], p["bottom"]
    tilt = p.get("lidtilt", 0)
    flat = p.get("flat")
    if flat is not None:
        # the half-closed lid: one flat curve that is both the eye-white's top edge (so the
        # clip cuts iris and white there) and the lash line's centre
        up = [outer, (-22, flat - 2), (12, flat - 1), inner]
        upper = "M%s C%s %s %s" % (pts(*up[0]), pts(*up[1]), pts(*up[2]), pts(*up[3]))
    else:
        # tilt lowers the lid toward the inner corner: a sharp, narrowed look
        up = [outer, (-26, top - 2 - tilt * 0.2), (10, top + tilt), inner]
        upper = "M%s C%s %s %s" % (pts(*up[0]), pts(*up[1]), pts(*up[2]), pts(*up[3]))
    lower = " C%s %s %s" % (pts(18, bottom), pts(-18, bottom + 3), pts(*outer))
    white = upper + lower + "Z"
    clip = art.uid("eye")
    art.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, white))
    grad = art.uid("iris")
    art.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                    '<stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/>'
                    '<stop offset="1" stop-color="%s"/></linearGradient>' % (grad, IRIS_TOP, IRIS_MID, IRIS_LOW))
    g.append(path(white, EYE_WHITE))
    g.append('<g clip-path="url(#%s)">' % clip)
    lx, ly = p["look"]
    lx *= -side  # the right eye's frame is mirrored, the look is not
    s = p["iris"]
    cx, cy = -3 + lx, 6 + ly
    g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)" stroke="%s" stroke-width="%s"/>'
             % (f(cx), f(cy), f(21 * s), f(27 * s), grad, PUPIL, f(i)))
    pr = 0.55 if p.get("small_pupil") else 1.0
    g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
             % (f(cx), f(cy - 2 * s), f(8.5 * s * pr), f(12 * s * pr), PUPIL))
    if detail:
        for k in range(10):
            a = math.radians(200 + k * 14)
            g.append(path("M%s L%s" % (pts(cx + math.cos(a) * 9 * s, cy + math.sin(a) * 12 * s),
                                       pts(cx + math.cos(a) * 18 * s, cy + math.sin(a) * 23 * s)),
                          stroke=IRIS_LOW, width=i * 0.6, extra=' opacity="0.55"'))
    # the lid's shadow across the top of the eye
    g.append(path(upper + " L26,-60 L-40,-60Z", EYE_SHADE, extra=' opacity="0.55" transform="translate(0,9)"'))
    # highlights: a big one upper left, a small one lower right, a glow at the iris bottom
    g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF"/>'
             % (f(cx - 8 * s), f(cy - 9 * s), f(6.5 * s), f(8.5 * s)))
    g.append('<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (f(cx + 8 * s), f(cy + 10 * s), f(3.2 * s)))
    g.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFF1B8" opacity="0.6"/>'
             % (f(cx + 2), f(cy + 17 * s), f(11 * s), f(5 * s)))
    if p.get("wet"):
        g.append(path("M-26,%s C-10,%s 10,%s 22,%s" % (f(bottom - 8), f(bottom - 2), f(bottom - 3), f(p["inner"] + 6)),
                      stroke=TEAR, width=3.2, extra=' opacity="0.9"'))
        g.append('<circle cx="%s" cy="%s" r="2.2" fill="#FFFFFF"/>' % (f(cx - 12 * s), f(cy + 4)))
    g.append("</g>")
    # the lash line along the upper lid, heavier at the outer corner, with a flick
    if flat is not None:
        g.append(path(tapered(up, 9.0, 4.0, 8.0), LASH))
    else:
        g.append(path(tapered(up, 9.0, 3.0, 6.5), LASH))
    g.append(path(tapered([outer, (-40, outer[1] - 3), (-45, outer[1] - 11)], 5.0, 0.6), LASH))
    if detail:
        for k, (x0, y0) in enumerate([(-28, -8), (-20, -15)]):
            yy = (flat if flat is not None else None)
            if yy is not None:
                y0 = yy - 1
            g.append(path(tapered([(x0, y0), (x0 - 6, y0 - 5), (x0 - 9, y0 - 11)], 2.4, 0.3), LASH))
    # the crease above, and the lower lid (only its outer part is drawn)
    if flat is None:
        g.append(path(tapered([(-24, top - 3 + tilt * 0.3), (-4, top - 7 + tilt), (16, top + tilt)], 0.3, 0.3, i * 1.4),
                      SKIN_LINE))
    g.append(path(tapered([(-30, outer[1] + 6), (-16, bottom + 1), (4, bottom + 1)], 2.6, 0.3), "#7A4652"))
    g.append("</g>")
    return g


def brows(art, p):
    g = []
    for side in (-1, 1):
        s = -side  # local frame has the outer end toward -x
        # viewer-left brow: outer end at x=-88, inner at x=-18
        x_out, x_in = side * 82, side * 22
        y_out, y_in = p["outer"], p["inner"]
        mid = ((x_out + x_in) / 2, (y_out + y_in) / 2 + p["arch"])
        g.append(path(tapered([(x_in, y_in), mid, (x_out, y_out)], 7.0, 1.4, 6.0), HAIR_LINE))
        del s
    return g


# --- mouths ----------------------------------------------------------------------------------
def mouth(art, kind, detail):
    i = art.inner()
    g = []
    line = lambda c, w0=0.8, w1=0.8, wm=None: path(tapered(c, w0, w1, wm if wm else i * 1.9), SKIN_LINE)
    if kind == "soft":
        g.append(line([(-13, 84), (0, 90), (13, 83)]))
    elif kind == "smirk":
        g.append(line([(-14, 86), (2, 90), (15, 80)]))
        g.append(line([(15, 80), (17, 78), (19, 79)], 0.5, 0.5, i * 1.3))
    elif kind == "pout":
        g.append(line([(-10, 88), (-2, 85), (9, 87)]))
        g.append(path(tapered([(-4, 93), (0, 94), (4, 93)], 0.3, 0.3, i), SKIN_SHADE.replace("F5", "E0")))
    elif kind == "wobble":
        g.append(line([(-14, 89), (-5, 80), (5, 96), (14, 86)], 0.8, 0.8, i * 2.0))
    elif kind == "shout":
        d = "M-18,80 C-6,76 6,76 18,80 C16,96 8,106 0,107 C-8,106 -16,96 -18,80Z"
        g.append(path(d, MOUTH, SKIN_LINE, i * 1.3))
        clip = art.uid("mouth")
        art.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, d))
        g.append('<g clip-path="url(#%s)"><ellipse cx="0" cy="106" rx="13" ry="9" fill="%s"/>'
                 '<path d="M-14,79 L-9,79 L-11.5,86Z" fill="#FFFFFF"/></g>' % (clip, TONGUE))
    elif kind == "small_frown":
        g.append(line([(-9, 90), (0, 86), (9, 90)]))
    elif kind == "open_smile":
        d = "M-21,80 C-8,84 8,84 21,80 C18,98 8,108 0,108 C-8,108 -18,98 -21,80Z"
        g.append(path(d, MOUTH, SKIN_LINE, i * 1.3))
        clip = art.uid("mouth")
        art.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, d))
        g.append('<g clip-path="url(#%s)"><ellipse cx="0" cy="108" rx="15" ry="11" fill="%s"/>'
                 '<path d="M-19,80 C-8,84 8,84 19,80 L18,85 C8,88 -8,88 -18,85Z" fill="#FFFFFF"/></g>'
                 % (clip, TONGUE))
    elif kind == "o":
        g.append('<ellipse cx="0" cy="92" rx="8.5" ry="11" fill="%s" stroke="%s" stroke-width="%s"/>'
                 % (MOUTH, SKIN_LINE, f(i * 1.3)))
        g.append('<ellipse cx="0" cy="99" rx="5" ry="3.5" fill="%s"/>' % TONGUE)
    return g


# --- extras ----------------------------------------------------------------------------------
def extras(art, names, detail):
    g = []
    o, i = art.outer(), art.inner()
    for name in names:
        if name in ("blush", "blush_light"):
            strength = 0.55 if name == "blush" else 0.32
            gid = art.uid("blush")
            art.defs.append('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
                            % (gid, BLUSH, f(strength), BLUSH))
            for s in (-1, 1):
                g.append('<ellipse cx="%s" cy="52" rx="30" ry="15" fill="url(#%s)"/>' % (f(s * 64), gid))
                if name == "blush":
                    for k in range(3):
                        x = s * 64 + (k - 1) * 10
                        g.append(path(tapered([(x + 5, 44), (x, 52), (x - 4, 58)], 0.4, 0.4, 2.0), "#F0607C"))
        elif name == "sweat":
            g.append(path("M112,-58 C100,-36 98,-18 112,-14 C126,-18 124,-36 112,-58Z", TEAR, TEAR_LINE, i))
            g.append('<ellipse cx="108" cy="-24" rx="3" ry="5" fill="#FFFFFF"/>')
        elif name == "sweat_small":
            g.append(path("M-116,-64 C-124,-48 -124,-36 -116,-33 C-108,-36 -108,-48 -116,-64Z", TEAR, TEAR_LINE, i))
        elif name == "tears":
            for s in (-1, 1):
                x = s * (EYE_X + 30)
                g.append(path("M%s C%s %s %s C%s %s %sZ" % (
                    pts(x, 26), pts(x - 8 * s + s * 2, 40), pts(x - 6, 52), pts(x, 52),
                    pts(x + 6, 52), pts(x + 8, 40), pts(x, 26)), TEAR, TEAR_LINE, i))
                g.append('<ellipse cx="%s" cy="44" rx="1.8" ry="3" fill="#FFFFFF"/>' % f(x - 2))
        elif name == "anger":
            # the popping-vein mark: four bent strokes around a gap
            g.append('<g transform="translate(96,-66) rotate(12) scale(1.2)">')
            for a in range(4):
                g.append('<g transform="rotate(%d)">' % (a * 90) + path(
                    tapered([(5, -18), (6, -6), (18, -5)], 4.2, 4.2, 6.0), ANGER) + "</g>")
            g.append("</g>")
        elif name == "shock":
            for x0, y0, x1, y1 in ((-72, -200, -90, -226), (-138, -150, -166, -168), (72, -200, 90, -226),
                                   (138, -150, 166, -168)):
                g.append(path(tapered([(x0, y0), ((x0 + x1) / 2, (y0 + y1) / 2), (x1, y1)], 6.0, 1.0), HAIR_LINE))
        elif name == "glint":
            g.append('<g transform="translate(-122,-96)">')
            g.append(path("M0,-16 Q2,-2 16,0 Q2,2 0,16 Q-2,2 -16,0 Q-2,-2 0,-16Z", "#FFF6C8", GOLD_SHADE, i * 0.8))
            g.append("</g>")
    return g


# --- outfits and poses -----------------------------------------------------------------------
OUTFITS = ["uniform", "yukata", "coat"]  # chapter 1, 2 and 3

# Each expression's pose: what her arms do and how far her head tilts (degrees, + toward the
# viewer's right). Six poses over the eight faces, so she never stands to attention throughout.
POSES = {
    "neutral": dict(arms="down", tilt=0),
    "resolute": dict(arms="fist", tilt=-3),
    "doubtful": dict(arms="behind", tilt=6),
    "troubled": dict(arms="chest", tilt=-4),
    "angry": dict(arms="fist_left", tilt=3),
    "timid": dict(arms="chest", tilt=5),
    "smile": dict(arms="wave", tilt=4),
    "surprised": dict(arms="open", tilt=0),
}

# Joints in head space for the viewer's left arm (her right): shoulder, elbow, wrist, and the
# hand drawn at the wrist (kind, turn). The other arm mirrors unless the pose says otherwise.
ARMS = {
    "down": [((-190, 296), (-205, 420), (-212, 560), None)],
    "behind": [((-190, 296), (-200, 400), (-150, 470), None)],
    "chest": [((-190, 296), (-196, 420), (-48, 372), ("fist", 78))],
    "fist": [((-190, 296), (-198, 428), (-86, 352), ("fist", 62)), ((190, 296), (205, 420), (212, 560), None)],
    "fist_left": [((-190, 296), (-205, 420), (-212, 560), None), ((190, 296), (198, 428), (86, 352), ("fist", -62))],
    "open": [((-190, 296), (-210, 420), (-104, 352), ("open", 24))],
    "wave": [((-190, 296), (-205, 420), (-212, 560), None), ((190, 296), (250, 330), (228, 196), ("wave", 12))],
}


def arm_list(pose):
    arms = ARMS[pose]
    if len(arms) == 1:
        (sh, el, wr, h) = arms[0]
        mir = lambda p: (-p[0], p[1])
        turn = (h[0], -h[1]) if h else None
        arms = [arms[0], (mir(sh), mir(el), mir(wr), turn)]
    return arms


class _Doc:
    """What the stills' outfit drawings need of a document, on a portrait's defs."""

    def __init__(self, art):
        self.art = art
        self.tag = art.tag

    def clip(self, d):
        cid = self.art.uid("clip")
        self.art.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid


class _Fig:
    """A figure for the outfit drawings of tools/story_art/noela.py, drawing on a portrait."""

    def __init__(self, art):
        self.art = art
        self.svg = _Doc(art)
        self.scale = art.fr["scale"]

    def o(self):
        return self.art.outer()

    def i(self):
        return self.art.inner()


def _noela():
    # The yukata and the coat are the stills' own drawings, so she wears the same clothes in
    # both; imported here, as tools/story_art imports this file for her head.
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, os.path.join(os.path.dirname(here), "story_art"))
    import noela
    return noela


def sleeve_and_hand(art, outfit, side, arm):
    import hands
    (sh, el, wr, h) = arm
    fig = _Fig(art)
    o = art.outer()
    g = []
    if outfit == "uniform":
        n = _noela()
        g += n.bent_arm(fig, side, (sh[0] + side * -4, sh[1] + 6), el, wr, SKIN, SKIN_LINE, SKIN_SHADE, width=40)
        g += n.puffed_sleeve(fig, sh[0] + side * -10, sh[1] - 40, -side if side else 1, rot=side * -8)
    elif outfit == "yukata":
        n = _noela()
        # the wide sleeve: a tube to the wrist with its pocket hanging under the forearm
        cuff = (wr[0] * 0.86 + el[0] * 0.14, wr[1] * 0.86 + el[1] * 0.14)
        g += n.bent_arm(fig, side, (wr[0] * 0.7 + el[0] * 0.3, wr[1] * 0.7 + el[1] * 0.3), wr, wr, SKIN, SKIN_LINE,
                        SKIN_SHADE, width=34)
        mx, my = (el[0] + cuff[0]) / 2, (el[1] + cuff[1]) / 2
        pocket = "M%s C%s %s %s C%s %s %s Z" % (pts(el[0], el[1] - 10), pts(el[0] - 10, my + 150), pts(mx, my + 170),
                                              pts(cuff[0], cuff[1] + 40), pts(cuff[0] + 10, cuff[1]), pts(mx, my - 20),
                                              pts(el[0], el[1] - 10))
        cid = fig.svg.clip(pocket)
        g.append(path(pocket, NAVY))
        g.append('<g clip-path="%s">' % cid)
        g += n.glory_pattern(21 + (sh[0] > 0), (min(el[0], cuff[0]) - 60, min(el[1], cuff[1]) - 40,
                                                 max(el[0], cuff[0]) + 60, my + 190), 5)
        g.append("</g>")
        g.append(path(pocket, "none", NAVY_LINE, o))
        g += n.bent_arm(fig, side, sh, el, cuff, NAVY, NAVY_LINE, NAVY_SHADE, width=76)
        g.append(path(tapered([sh, (sh[0] * 0.5 + el[0] * 0.5 - 12, sh[1] * 0.5 + el[1] * 0.5), el], 0.6, 0.6, 5.0),
                      "#3C4F8A", extra=' opacity="0.8"'))
    else:
        n = _noela()
        g += n.coat_sleeve(fig, side, (sh[0] * 0.9, sh[1] - 70), el, wr)
    if h:
        kind, turn = h
        g += hands.hand(kind, wr[0], wr[1] + 6, rot=turn, s=0.74, side=(1 if sh[0] > 0 else -1), lw=o / 0.74)
    return g


def body_layers(art, outfit, pose):
    """The body in her outfit with the pose's arms: (items behind the torso, torso, in front)."""
    arms = arm_list(pose)
    behind, front = [], []
    for arm in arms:
        sh = arm[0]
        side = -1 if sh[0] < 0 else 1
        hanging = arm[3] is None
        items = sleeve_and_hand(art, outfit, side, arm)
        (behind if pose == "behind" else front).extend(items)
    if outfit == "uniform":
        k = BODY_SCALE
        parts = body(art, 1 / k)
        # the hanging arms are the body's first four shapes; other poses draw their own
        torso = (['<g transform="translate(0,172) scale(%s) translate(0,-172)">' % f(k)]
                 + (parts if pose == "down" else parts[4:]) + ["</g>"])
        if pose == "down":
            behind, front = [], []
        elif pose not in ("behind",):
            # the hanging arm of a one-armed pose keeps the body's own drawing
            hang = [a for a in arms if a[3] is None]
            if hang:
                keep = parts[:2] if hang[0][0][0] < 0 else parts[2:4]
                torso = (['<g transform="translate(0,172) scale(%s) translate(0,-172)">' % f(k)]
                         + keep + parts[4:] + ["</g>"])
                front = [it for a in arms if a[3] is not None for it in sleeve_and_hand(art, outfit, 0, a)]
        return behind, torso, front
    n = _noela()
    fig = _Fig(art)
    if outfit == "yukata":
        torso = n.yukata_torso(fig, seed=3)
    else:
        torso = n.coat_torso(fig, toggles=2)
    return behind, torso, front


def glasses(art, detail):
    """Her glasses: a slim rounded frame in navy with a gold hinge, the lenses barely tinted,
    one soft glare across each from the upper left."""
    o, i = art.outer(), art.inner()
    g = []
    for s in (-1, 1):
        cx = s * EYE_X
        lens = "M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %sZ" % (
            pts(cx - 44, 2), pts(cx - 44, -22), pts(cx - 30, -26), pts(cx, -26),
            pts(cx + 30, -26), pts(cx + 44, -22), pts(cx + 44, 4),
            pts(cx + 44, 34), pts(cx + 28, 44), pts(cx, 44),
            pts(cx - 28, 44), pts(cx - 44, 30), pts(cx - 44, 2))
        g.append(path(lens, "#E6ECFF", extra=' opacity="0.16"'))
        clip = art.uid("lens")
        art.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, lens))
        g.append('<g clip-path="url(#%s)">' % clip)
        g.append(path("M%s L%s L%s L%sZ" % (pts(cx - 40, 18), pts(cx - 6, -30), pts(cx + 8, -30), pts(cx - 26, 26)),
                      "#FFFFFF", extra=' opacity="0.32"'))
        if detail:
            g.append(path("M%s L%s L%s L%sZ" % (pts(cx + 4, 22), pts(cx + 22, -4), pts(cx + 27, -4), pts(cx + 9, 24)),
                          "#FFFFFF", extra=' opacity="0.22"'))
        g.append("</g>")
        g.append(path(lens, "none", "#2A3566", o * 0.95))
        # the heavier top of the rim, and the hinge with the arm back toward the ear
        g.append(path(tapered([(cx - 44, -2), (cx - 30, -27), (cx + 44, -4)], 2.0, 2.0, o * 1.6), "#2A3566"))
        g.append(path("M%s L%s" % (pts(cx + s * 44, -6), pts(s * 104, -10)), stroke="#2A3566", width=o * 0.9))
        g.append('<circle cx="%s" cy="-6" r="%s" fill="%s"/>' % (f(cx + s * 44), f(o * 0.8), GOLD))
    # the bridge over the nose
    g.append(path("M-8,-6 C-4,-12 4,-12 8,-6", stroke="#2A3566", width=o * 0.95))
    return g


# --- a whole picture -------------------------------------------------------------------------
def picture(name, framing_name, outfit="uniform", with_glasses=False):
    fr = FRAMINGS[framing_name]
    art = Art(fr, "%s-%s-%s%s" % (name, framing_name, outfit, "-g" if with_glasses else ""))
    e = EXPRESSIONS[name]
    pose = POSES[name]
    detail = fr["detail"]
    behind, torso, front = body_layers(art, outfit, pose["arms"])
    head = [
        ("face", face(art, detail)),
        ("eyes", eye(art, -1, e["eye"], detail) + eye(art, 1, e["eye"], detail)),
        ("mouth", mouth(art, e["mouth"], detail)),
        ("hair-front", hair_front(art, detail)),
    ]
    if with_glasses:
        head.append(("glasses", glasses(art, detail)))
    head += [("brows", brows(art, e["brow"])), ("extras", extras(art, e["extras"], detail))]
    # the head turns about the neck; the body stays square to us
    tilt = '<g transform="rotate(%s 0 120)">' % f(pose["tilt"])
    layers = [("hair-back", [tilt] + hair_back(art) + ["</g>"]), ("arms-behind", behind), ("body", torso),
              ("arms", front)]
    layers += [(k, [tilt] + v + ["</g>"]) for k, v in head]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (fr["width"], fr["height"], fr["width"], fr["height"])]
    body_parts = []
    for layer, items in layers:
        body_parts.append('<g id="%s">' % layer)
        body_parts.extend(items)
        body_parts.append("</g>")
    mask = ""
    if framing_name == "up":
        # the close-up fades out at every edge, most at the top of her head, so it ends softly
        # wherever it is drawn
        mid = art.uid("soft")
        blur = art.uid("softblur")
        w, h = fr["width"], fr["height"]
        art.defs.append('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="34"/>'
                        '</filter><mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                        '<rect x="58" y="72" width="%d" height="%d" rx="90" fill="#FFFFFF" filter="url(#%s)"/></mask>'
                        % (blur, mid, w, h, w - 116, h - 136, blur))
        mask = ' mask="url(#%s)"' % mid
    out.append("<defs>" + "".join(art.defs) + "</defs>")
    out.append('<g%s><g transform="translate(%s,%s) scale(%s)">' % (mask, f(fr["cx"]), f(fr["cy"]), f(fr["scale"])))
    out.extend(body_parts)
    out.append("</g></g></svg>")
    return "\n".join(out)


def stem_of(name, framing, outfit, with_glasses):
    """The file's path under assets/portraits: the uniform's at the top, each other outfit in
    its folder, "_glasses" for the pictures with her glasses."""
    stem = name + ("_up" if framing == "up" else "") + ("_glasses" if with_glasses else "")
    return stem if outfit == "uniform" else os.path.join(outfit, stem)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap.add_argument("--out", default=os.path.join(root, "assets", "portraits"))
    ap.add_argument("--svg", help="also keep the SVG sources in this folder")
    ap.add_argument("--only", help="one expression")
    ap.add_argument("--outfit", choices=OUTFITS, help="one outfit")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.svg:
        os.makedirs(args.svg, exist_ok=True)
    outfits = [args.outfit] if args.outfit else OUTFITS
    for outfit in outfits:
        os.makedirs(os.path.join(args.out, outfit) if outfit != "uniform" else args.out, exist_ok=True)
        for name in ORDER:
            if args.only and name != args.only:
                continue
            for framing in ("normal", "up"):
                for with_glasses in (False, True):
                    svg = picture(name, framing, outfit, with_glasses)
                    stem = stem_of(name, framing, outfit, with_glasses)
                    if args.svg:
                        os.makedirs(os.path.dirname(os.path.join(args.svg, stem)), exist_ok=True)
                        with open(os.path.join(args.svg, stem + ".svg"), "w") as fh:
                            fh.write(svg)
                    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as fh:
                        fh.write(svg)
                        src = fh.name
                    out = os.path.join(args.out, stem + ".png")
                    try:
                        subprocess.run(["rsvg-convert", "-f", "png", "-o", out, src], check=True)
                        # no time stamps, so the same drawing gives the same file
                        subprocess.run([CONVERT, out, "-define", "png:compression-level=9",
                                        "-define", "png:exclude-chunk=date,time", out], check=True)
                    finally:
                        os.unlink(src)
                    print("wrote", out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
