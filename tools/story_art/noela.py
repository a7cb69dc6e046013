"""Noela in the stills: her head (hair, face, eyes, mouth, brows, pin) is the portraits' own
drawing, imported from tools/portraits/make_portraits.py, so she is the same girl; the bodies
here dress her for each scene (the uniform, the festival yukata, the winter duffel coat).

Everything is drawn in the portraits' head space: origin between the eyes, y down, the face
about 216 units wide, chin at y 131. A figure is placed with a translate, rotate and scale.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "portraits"))

import make_portraits as mp  # noqa: E402
from make_portraits import tapered  # noqa: E402,F401

from common import path, circle, ellipse, group, f, pts, mix, shade, light  # noqa: E402

# palette (docs/art.md)
SKIN, SKIN_SHADE, SKIN_LINE = mp.SKIN, mp.SKIN_SHADE, mp.SKIN_LINE
NAVY, NAVY_SHADE, NAVY_LINE = mp.NAVY, mp.NAVY_SHADE, mp.NAVY_LINE
GOLD, GOLD_SHADE = mp.GOLD, mp.GOLD_SHADE
CRIMSON, CRIMSON_SHADE, CRIMSON_LINE = mp.CRIMSON, mp.CRIMSON_SHADE, mp.CRIMSON_LINE
CRIMSON_LIGHT = "#FF8A9A"
HAIR, HAIR_SHADE, HAIR_DEEP, HAIR_LIGHT, HAIR_LINE = mp.HAIR, mp.HAIR_SHADE, mp.HAIR_DEEP, mp.HAIR_LIGHT, mp.HAIR_LINE
TEAR, TEAR_LINE = mp.TEAR, mp.TEAR_LINE
BLUSH = mp.BLUSH
LAVENDER_PALE = "#D9CCF2"   # the morning glories' second colour
LEAF = "#5C86A6"

# the expressions the stills need beyond the portraits' eight
EXPR = dict(mp.EXPRESSIONS)
EXPR.update({
    # slumped on the desk, peeking over her arms
    "sulk_down": dict(eye=dict(top=-19, outer=6, inner=8, bottom=29, look=(-6, 6), iris=0.95, wet=True),
                      brow=dict(inner=-44, outer=-24, arch=-1), mouth="small_frown", extras=["blush", "tears"]),
    # the teary pout, cheeks red
    "teary_pout": dict(eye=dict(top=-24, outer=6, inner=8, bottom=29, look=(3, 4), iris=0.97, wet=True),
                       brow=dict(inner=-46, outer=-23, arch=-1), mouth="pout", extras=["blush", "tears"]),
    # sulking over the shaved ice
    "sulk": dict(eye=dict(top=-27, outer=4, inner=9, bottom=29, look=(-10, 3), iris=0.95, flat=-2),
                 brow=dict(inner=-22, outer=-30, arch=-1), mouth="pout", extras=["blush"]),
    # wet eyes, smiling, under the fireworks
    "wet_smile": dict(eye=dict(top=-23, outer=5, inner=8, bottom=29, look=(0, -3), iris=1.0, wet=True),
                      brow=dict(inner=-44, outer=-28, arch=-4), mouth="open_smile", extras=["blush", "tears"]),
    # holding out the box: a small, brave smile
    "gentle": dict(eye=dict(top=-24, outer=5, inner=8, bottom=29, look=(0, 2), iris=1.0, wet=True),
                   brow=dict(inner=-42, outer=-26, arch=-3), mouth="soft", extras=["blush_light"]),
    # looking down at the box in her hands
    "look_box": dict(eye=dict(top=-17, outer=7, inner=9, bottom=29, look=(2, 10), iris=0.95, wet=True),
                     brow=dict(inner=-42, outer=-25, arch=-2), mouth="soft", extras=["blush_light"]),
    # crying and laughing at the train door
    "cry_laugh": dict(eye=dict(happy=True), brow=dict(inner=-42, outer=-28, arch=-5), mouth="open_smile",
                      extras=["blush", "tears_happy"]),
})


# Whether she wears her glasses in the stills being drawn (make_story_art.py sets it for the
# second version of each still that shows her face).
GLASSES = False


class Figure:
    """One picture of her in head space, collecting the portrait parts' defs for the document."""

    def __init__(self, svg, tag, scale, line=None, detail=False):
        self.svg = svg
        self.scale = scale
        self.detail = detail
        # the portraits' line weight, scaled with her size
        self.art = mp.Art(dict(line=line or 3.4 * scale / 1.25, scale=scale), svg.tag + "-" + tag)

    def o(self):
        return self.art.outer()

    def i(self):
        return self.art.inner()

    def flush(self):
        self.svg.defs.extend(self.art.defs)
        self.art.defs = []

    def head(self, expr, parts=("hair-back", "face", "eyes", "mouth", "hair-front", "brows", "extras")):
        """The portraits' head layers, by name, for a body to be slipped in between."""
        e = EXPR[expr]
        art, d = self.art, self.detail
        out = {}
        if "hair-back" in parts:
            out["hair-back"] = mp.hair_back(art)
        out["face"] = mp.face(art, d)
        out["eyes"] = mp.eye(art, -1, e["eye"], d) + mp.eye(art, 1, e["eye"], d)
        out["mouth"] = mp.mouth(art, e["mouth"], d)
        out["hair-front"] = mp.hair_front(art, d)
        if GLASSES:
            # her glasses sit over the front hair's ends and under the brows, as in the portraits
            out["hair-front"] = out["hair-front"] + mp.glasses(art, d)
        out["brows"] = mp.brows(art, e["brow"])
        names = [n for n in e["extras"] if n != "tears_happy"]
        out["extras"] = mp.extras(art, names, d)
        if "tears_happy" in e["extras"]:
            out["extras"] += happy_tears(self)
        return out


def place(items, x, y, scale, rotate=0.0):
    return ['<g transform="translate(%s,%s) rotate(%s) scale(%s)">' % (f(x), f(y), f(rotate), f(scale))] + items + ["</g>"]


def happy_tears(fig):
    """Tears squeezed out at the outer corners of closed, laughing eyes, running down the cheeks."""
    i = fig.i()
    out = []
    for s in (-1, 1):
        x = s * (mp.EYE_X + 36)
        out.append(path("M%s C%s %s %s C%s %s %sZ" % (pts(x, 14), pts(x + s * 8, 30), pts(x + s * 4, 44), pts(x, 46),
                                                       pts(x - s * 6, 44), pts(x - s * 6, 30), pts(x, 14)),
                        TEAR, TEAR_LINE, i))
        out.append(path(tapered([(x - s * 4, 44), (x - s * 10, 62), (x - s * 14, 84)], 4.0, 0.6, 3.2), TEAR,
                        extra=' opacity="0.85"'))
        out.append(ellipse(x - s * 2, 28, 1.8, 3.2, "#FFFFFF"))
    return out


def tears_falling(fig):
    """Tear tracks down both cheeks (the teary close-ups)."""
    out = []
    for s in (-1, 1):
        x = s * (mp.EYE_X + 24)
        out.append(path(tapered([(x, 40), (x + s * 2, 62), (x + s * 1, 92)], 5.0, 1.0, 4.0), TEAR, extra=' opacity="0.8"'))
        out.append(path("M%s C%s %s %s C%s %s %sZ" % (pts(x + s, 92), pts(x + s * 7, 102), pts(x + s * 5, 112), pts(x + s, 112),
                                                       pts(x - s * 4, 112), pts(x - s * 5, 102), pts(x + s, 92)),
                        TEAR, TEAR_LINE, fig.i()))
    return out


# --- the uniform -----------------------------------------------------------------------------
def uniform(fig):
    """The portraits' own uniform body, scaled as they scale it."""
    k = mp.BODY_SCALE
    return (['<g transform="translate(0,172) scale(%s) translate(0,-172)">' % f(k)]
            + mp.body(fig.art, 1 / k) + ["</g>"])


def puffed_sleeve(fig, x, y, s, rot=0):
    """A puffed short sleeve with the navy cuff and gold line, centred at (x, y)."""
    o, i = fig.o(), fig.i()
    g = ['<g transform="translate(%s,%s) rotate(%s) scale(%s,1)">' % (f(x), f(y), f(rot), f(s))]
    g.append(path("M-44,-40 C-10,-62 36,-52 48,-16 C56,10 44,34 20,40 C-6,46 -36,40 -48,20 C-58,0 -56,-30 -44,-40Z",
                  mp.BLOUSE, mp.BLOUSE_LINE, o))
    g.append(path("M10,-40 C40,-30 52,0 40,26 C30,38 18,40 6,40 C30,20 34,-10 10,-40Z", mp.BLOUSE_SHADE))
    g.append(path("M-40,26 C-20,40 10,44 34,34 L36,48 C10,58 -22,54 -44,40Z", NAVY, NAVY_LINE, i))
    g.append(path("M-42,34 C-20,46 10,50 35,41", stroke=GOLD, width=2.2 / fig.scale * 1.25))
    g.append("</g>")
    return g


# --- the yukata ------------------------------------------------------------------------------
def morning_glory(x, y, r, colour, rot, line):
    """A five-lobed morning glory, face on, with its pale star and a dark throat."""
    lobes = []
    for k in range(5):
        a0 = math.radians(rot + k * 72)
        a1 = math.radians(rot + k * 72 + 72)
        am = (a0 + a1) / 2
        lobes.append((x + math.cos(a0) * r * 0.86, y + math.sin(a0) * r * 0.86))
        lobes.append((x + math.cos(am) * r * 1.12, y + math.sin(am) * r * 1.12))
    d = "M%s" % pts(*lobes[0])
    for k in range(5):
        c = lobes[2 * k + 1]
        e = lobes[(2 * k + 2) % 10]
        d += " Q%s %s" % (pts(*c), pts(*e))
    out = [path(d + "Z", colour, line, max(0.6, r * 0.06))]
    for k in range(5):
        a = math.radians(rot + k * 72 + 36)
        out.append(path("M%s L%s" % (pts(x, y), pts(x + math.cos(a) * r * 0.9, y + math.sin(a) * r * 0.9)),
                        stroke=mix(colour, "#8C7CC0", 0.45), width=max(0.5, r * 0.07)))
    out.append(circle(x, y, r * 0.2, mix(colour, "#4A3E86", 0.6)))
    return out


def glory_pattern(seed, area, count, scale=1.0):
    """Morning glories scattered over navy cloth (white and pale lavender), with leaves and
    tendrils in a muted blue."""
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    out = []
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.uniform(16, 26) * scale
        # leaf and tendril first, behind the flower
        a = rnd.uniform(0, 6.28)
        lx, ly = x + math.cos(a) * r * 1.5, y + math.sin(a) * r * 1.5
        out.append(path("M%s C%s %s %s C%s %s %sZ" % (pts(lx, ly - r * 0.7), pts(lx + r * 0.8, ly - r * 0.9),
                                                       pts(lx + r * 0.7, ly + r * 0.3), pts(lx, ly + r * 0.7),
                                                       pts(lx - r * 0.7, ly + r * 0.3), pts(lx - r * 0.8, ly - r * 0.9),
                                                       pts(lx, ly - r * 0.7)), LEAF, extra=' opacity="0.85"'))
        out.append(path("M%s Q%s %s" % (pts(x, y), pts(x - r * 1.2, y + r * 1.6), pts(x - r * 0.4, y + r * 2.2)),
                        stroke=LEAF, width=1.6 * scale, extra=' opacity="0.8"'))
        colour = "#FFFFFF" if rnd.random() < 0.55 else LAVENDER_PALE
        out.extend(morning_glory(x, y, r, colour, rnd.uniform(0, 72), "#8C84B8"))
    return out


def yukata_torso(fig, seed=1):
    """The festival yukata from the waist up, left panel over right, with the crimson obi. The
    arms are drawn by the still (each still holds something different)."""
    o, i = fig.o(), fig.i()
    svg = fig.svg
    g = []
    # neck
    g.append(path("M-26,96 L-28,196 L28,196 L26,96Z", SKIN, SKIN_LINE, o))
    # the chin's shadow carried down to the collar, so no pale band reads as a seam
    g.append(path("M-27,106 C-18,138 18,138 27,106 L28,198 L-15,198 C-17,172 -19,150 -25,128Z", SKIN_SHADE))
    torso = ("M-30,166 C-70,176 -130,186 -160,206 C-182,226 -188,300 -184,360 C-180,430 -172,500 -168,600 "
             "L-166,820 L166,820 L168,600 C172,500 180,430 184,360 C188,300 182,226 160,206 C130,186 70,176 30,166Z")
    cid = svg.clip(torso)
    g.append(path(torso, NAVY))
    g.append('<g clip-path="%s">' % cid)
    g.extend(glory_pattern(seed, (-200, 170, 200, 820), 30))
    # shade on her left (the viewer's right), and the fold under the breast
    g.append(path("M110,200 C160,240 176,320 170,420 L170,820 L200,820 L200,180Z", NAVY_SHADE, extra=' opacity="0.75"'))
    g.append(path("M-150,300 C-100,322 -40,330 10,326", stroke=NAVY_LINE, width=i, extra=' opacity="0.7"'))
    g.append("</g>")
    g.append(path(torso.replace("Z", ""), stroke=NAVY_LINE, width=o))
    # the open V at the throat: under panel's collar from her right, the top panel's over it
    g.append(path("M-28,168 L26,168 L2,262Z", SKIN))
    g.append(path("M-28,166 L26,166 L12,206 C4,200 -6,200 -16,196Z", SKIN_SHADE))
    g.append(path("M-30,166 C-24,200 -12,236 4,262 L30,250 C14,222 -2,196 -8,168Z", NAVY, NAVY_LINE, i))
    g.append(path("M-22,170 C-16,200 -4,230 10,254", stroke=light(NAVY, 0.35), width=2.0 / fig.scale * 1.25))
    top = "M30,164 C20,210 -10,270 -60,356 L-20,356 C20,280 48,220 54,170Z"
    g.append(path(top, NAVY, NAVY_LINE, o))
    g.append(path("M36,170 C26,214 -2,270 -46,336", stroke=light(NAVY, 0.35), width=2.2 / fig.scale * 1.25))
    # the crimson obi
    obi = "M-182,362 C-100,352 100,352 182,362 L180,456 C100,448 -100,448 -180,456Z"
    g.append(path(obi, CRIMSON, CRIMSON_LINE, o))
    g.append(path("M60,356 C110,354 150,358 182,362 L180,456 C150,452 110,450 60,450Z", CRIMSON_SHADE))
    g.append(path("M-176,378 C-100,370 80,370 176,378", stroke=CRIMSON_LIGHT, width=3.0 / fig.scale * 1.25, extra=' opacity="0.8"'))
    g.append(path("M-178,410 C-100,404 100,404 178,410", stroke="#F2D27A", width=4.0 / fig.scale * 1.25))
    return g


def yukata_sleeve(fig, side, elbow, wrist, seed):
    """A wide yukata sleeve from the shoulder to the wrist, its hanging pocket below the arm."""
    o, i = fig.o(), fig.i()
    s = side
    sx, sy = s * 150, 200
    ex, ey = elbow
    wx, wy = wrist
    d = ("M%s C%s %s %s L%s C%s %s %s L%s L%s C%s %s %sZ"
         % (pts(sx - s * 20, sy - 6), pts(sx + s * 30, sy + 10), pts(ex + s * 20, ey - 70), pts(ex + s * 14, ey),
            pts(ex + s * 10, ey + 150), pts(ex - s * 30, ey + 175), pts(wx + s * 40, ey + 170), pts(wx + s * 20, ey + 150),
            pts(wx + s * 4, wy + 30), pts(wx, wy - 34),
            pts(wx + s * 30, wy - 60), pts(sx - s * 40, sy + 90), pts(sx - s * 20, sy - 6)))
    cid = fig.svg.clip(d)
    g = [path(d, NAVY), '<g clip-path="%s">' % cid]
    g.extend(glory_pattern(seed, (min(sx, ex, wx) - 80, sy - 20, max(sx, ex, wx) + 80, ey + 200), 9))
    g.append(path("M%s L%s L%s L%sZ" % (pts(ex + s * 20, ey - 40), pts(ex + s * 20, ey + 200), pts(ex - s * 30, ey + 200),
                                        pts(ex - s * 10, ey + 40)), NAVY_SHADE, extra=' opacity="0.6"'))
    g.append("</g>")
    g.append(path(d, "none", NAVY_LINE, o))
    # the light catching the sleeve's top edge (and, in shade, its far side)
    edge = light(NAVY, 0.45) if side < 0 else light(NAVY, 0.2)
    g.append(path(tapered([(sx + s * 10, sy + 4), (ex + s * 6, ey - 80), (ex + s * 12, ey + 60)], 0.6, 0.6, 5.0), edge,
                  extra=' opacity="0.8"'))
    return g


# --- the duffel coat -------------------------------------------------------------------------
COAT, COAT_SHADE, COAT_LINE = "#22335F", "#16213F", "#0C1430"
TOGGLE, TOGGLE_SHADE = "#E2B75C", "#A87E32"


def coat_torso(fig, toggles=3, scarf_tail=True):
    """The navy duffel coat, hood down behind her shoulders, gold toggles on dark rope loops, and
    the long crimson knitted scarf wound at the neck with one end down the front."""
    o, i = fig.o(), fig.i()
    svg = fig.svg
    g = []
    # the hood lying behind the shoulders
    g.append(path("M-150,190 C-150,140 -90,120 0,124 C90,120 150,140 150,190 L120,240 L-120,240Z", COAT_SHADE, COAT_LINE, o))
    body = ("M-40,176 C-90,186 -150,196 -186,226 C-206,250 -214,320 -212,400 C-210,480 -206,540 -204,620 L-202,820 "
            "L202,820 L204,620 C206,540 210,480 212,400 C214,320 206,250 186,226 C150,196 90,186 40,176Z")
    cid = svg.clip(body)
    g.append(path(body, COAT))
    g.append('<g clip-path="%s">' % cid)
    g.append(path("M120,220 C180,260 196,340 192,440 L196,820 L230,820 L230,200Z", COAT_SHADE))
    # the front opening's overlap and the patch pockets' tops
    g.append(path("M18,200 C22,320 24,460 26,820", stroke=COAT_LINE, width=o * 0.9))
    g.append(path("M-170,520 L-60,516", stroke=COAT_LINE, width=i))
    g.append(path("M70,516 L180,520", stroke=COAT_LINE, width=i))
    # a soft light along her right shoulder (the viewer's left)
    g.append(path(tapered([(-170, 236), (-196, 300), (-200, 420)], 1, 1, 10), light(COAT, 0.25), extra=' opacity="0.7"'))
    g.append("</g>")
    g.append(path(body.replace("Z", ""), stroke=COAT_LINE, width=o))
    # toggles: a rope loop on each side and the gold peg through them
    for k in range(toggles):
        y = 300 + k * 80
        g.append(path("M-34,%s C-20,%s -6,%s 8,%s" % (f(y - 4), f(y - 10), f(y - 10), f(y - 4)), stroke="#2A1E24", width=5.0))
        g.append(path("M30,%s C44,%s 58,%s 70,%s" % (f(y - 4), f(y - 10), f(y - 10), f(y - 4)), stroke="#2A1E24", width=5.0))
        g.append('<g transform="translate(%s,%s) rotate(-8)">' % (f(20), f(y - 6)))
        g.append(path("M-26,-7 C-30,-7 -32,0 -28,6 L26,6 C30,0 28,-7 24,-7Z", TOGGLE, "#6A4A1E", i))
        g.append(path("M-24,2 L24,2 L24,6 L-26,6Z", TOGGLE_SHADE))
        g.append(path("M-20,-4 L10,-4", stroke="#FFF1C0", width=1.6))
        g.append("</g>")
    g.extend(scarf(fig, scarf_tail))
    return g


SCARF, SCARF_SHADE, SCARF_LINE, SCARF_LIGHT = CRIMSON, CRIMSON_SHADE, CRIMSON_LINE, CRIMSON_LIGHT


def scarf(fig, tail=True):
    o, i = fig.o(), fig.i()
    g = []
    # the wound part: a thick roll around the neck, up to the chin
    roll = "M-96,150 C-60,122 60,122 96,150 C112,170 108,214 84,230 C40,250 -40,250 -84,230 C-108,214 -112,170 -96,150Z"
    g.append(path(roll, SCARF, SCARF_LINE, o))
    g.append(path("M40,132 C84,136 110,170 96,214 C90,226 80,232 68,236 C92,206 88,160 40,132Z", SCARF_SHADE))
    # knitted ribs
    for k in range(-6, 7):
        x = k * 13
        g.append(path(tapered([(x, 136 + abs(k) * 1.5), (x * 1.04, 190), (x * 0.96, 240 - abs(k) * 1.2)], 0.4, 0.4, i * 1.1),
                      SCARF_SHADE, extra=' opacity="0.7"'))
    g.append(path("M-90,190 C-50,206 50,206 90,190", stroke=SCARF_LINE, width=i))
    if tail:
        # one long end hanging down over the coat, with a fringe
        t = "M-70,210 C-80,290 -86,380 -84,470 L-28,472 C-30,390 -26,300 -14,230Z"
        g.append(path(t, SCARF, SCARF_LINE, o))
        g.append(path("M-44,230 C-52,300 -56,390 -54,470 L-28,472 C-30,390 -26,300 -14,230Z", SCARF_SHADE))
        for k in range(5):
            y = 250 + k * 44
            g.append(path("M%s L%s" % (pts(-80 + k * 0.4, y), pts(-24, y + 4)), stroke=SCARF_LINE, width=i * 0.8, extra=' opacity="0.6"'))
        for k in range(7):
            x = -82 + k * 8.5
            g.append(path(tapered([(x, 470), (x - 1, 484), (x - 2, 498)], 4.0, 1.0), SCARF_SHADE))
    return g


# --- hands -----------------------------------------------------------------------------------
def hand_grip(fig, x, y, side, s=1.0, rot=0.0):
    """A hand holding something from the side: the back of the hand and four curled fingers
    lying over the held thing's front, the thumb above. side=-1 is the hand on the viewer's left."""
    o, i = fig.o(), fig.i()
    g = ['<g transform="translate(%s,%s) rotate(%s) scale(%s,%s)">' % (f(x), f(y), f(rot), f(side * s), f(s))]
    # drawn for the viewer's right hand: the palm to the right, fingers reaching left
    g.append(path("M40,-30 C62,-26 70,0 64,26 C58,44 40,50 24,46 L-4,40 L-4,-22Z", SKIN, SKIN_LINE, o))
    for k in range(4):
        yy = -20 + k * 15
        ln = 34 - abs(k - 1.2) * 4 - (6 if k == 3 else 0)
        g.append(path("M%s C%s %s %s C%s %s %s L%sZ" % (pts(6, yy), pts(-ln * 0.5, yy - 1), pts(-ln, yy), pts(-ln, yy + 6.5),
                                                        pts(-ln, yy + 13), pts(-ln * 0.5, yy + 14), pts(6, yy + 13), pts(6, yy + 13)),
                      SKIN, SKIN_LINE, i * 1.2))
        g.append(path("M%s L%s" % (pts(-ln + 10, yy + 2), pts(-ln + 10, yy + 11)), stroke=SKIN_SHADE, width=i))
    g.append(path("M40,-30 C30,-44 6,-48 -10,-40 C-18,-36 -16,-28 -6,-28 C6,-30 20,-28 30,-22Z", SKIN, SKIN_LINE, i * 1.2))
    g.append(path("M50,10 C58,24 52,40 30,44 C44,34 50,22 50,10Z", SKIN_SHADE))
    g.append("</g>")
    return g


# --- the card box ----------------------------------------------------------------------------
BOX, BOX_SHADE, BOX_LINE, BOX_WORN = "#2A3F73", "#1C2B52", "#0F1736", "#6F7FA8"


def clumsy_star(cx, cy, r, wobble_seed=5):
    """The star he drew as a child with a marker: five points, uneven, one arm a little fat."""
    rnd = random.Random(wobble_seed)
    ptsl = []
    for k in range(10):
        a = math.radians(-90 + k * 36 + rnd.uniform(-9, 9))
        rr = r * (1.0 if k % 2 == 0 else 0.47) * rnd.uniform(0.8, 1.16)
        ptsl.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    d = "M%s" % pts(*ptsl[0])
    for k in range(1, 11):
        p = ptsl[k % 10]
        q = ptsl[k - 1]
        d += " Q%s %s" % (pts((p[0] + q[0]) / 2 + rnd.uniform(-3, 3) * r / 30, (p[1] + q[1]) / 2 + rnd.uniform(-3, 3) * r / 30), pts(*p))
    return d + "Z"


def card_box(svg, w, h, depth, lid_up=True, star=True, line=2.0):
    """The old card box seen from the front and a little above, at the origin (the lid's centre):
    worn dark blue, scuffed corners, the gold star on the lid. Returns items in its own units."""
    g = []
    # side (front face) under the lid
    front = "M%s L%s L%s L%sZ" % (pts(-w / 2, h / 2), pts(w / 2, h / 2), pts(w / 2, h / 2 + depth), pts(-w / 2, h / 2 + depth))
    g.append(path(front, BOX_SHADE, BOX_LINE, line))
    g.append(path("M%s L%s" % (pts(-w / 2 + 6, h / 2 + depth * 0.45), pts(w / 2 - 6, h / 2 + depth * 0.45)),
                  stroke=GOLD_SHADE, width=line * 0.7, extra=' opacity="0.7"'))
    lid = "M%s L%s L%s L%sZ" % (pts(-w / 2, -h / 2), pts(w / 2, -h / 2), pts(w / 2, h / 2), pts(-w / 2, h / 2))
    lg = svg.linear([(0, light(BOX, 0.12)), (1, BOX)], -w / 2, -h / 2, w / 2, h / 2)
    g.append(path(lid, lg, BOX_LINE, line))
    # the thin gold frame printed on the lid, worn away in places
    g.append(path("M%s L%s L%s L%sZ" % (pts(-w / 2 + w * 0.08, -h / 2 + h * 0.1), pts(w / 2 - w * 0.08, -h / 2 + h * 0.1),
                                        pts(w / 2 - w * 0.08, h / 2 - h * 0.1), pts(-w / 2 + w * 0.08, h / 2 - h * 0.1)),
                  "none", GOLD_SHADE, line * 0.7, ' opacity="0.55" stroke-dasharray="%s %s"' % (f(w * 0.3), f(w * 0.04))))
    # scuffs: the paint rubbed off at the corners and edges
    rnd = random.Random(3)
    for cx, cy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
        g.append(ellipse(cx * 0.985, cy * 0.975, w * 0.03, h * 0.03, BOX_WORN, ' opacity="0.45"'))
    for k in range(6):
        x = rnd.uniform(-w / 2, w / 2)
        g.append(path("M%s L%s" % (pts(x, h / 2 - 2), pts(x + rnd.uniform(6, 20) * w / 200, h / 2 - 2)), stroke=BOX_WORN, width=line,
                      extra=' opacity="0.6"'))
    if star:
        r = min(w, h) * 0.33
        g.append(path(clumsy_star(w * 0.02, 0, r), GOLD, "#8A6420", line * 0.9))
        g.append(path(clumsy_star(w * 0.02 - r * 0.08, -r * 0.06, r * 0.5, 9), "#F6DC8E", extra=' opacity="0.6"'))
    return g


# --- the boy ---------------------------------------------------------------------------------
GAKURAN, GAKURAN_SHADE, GAKURAN_LINE = "#232636", "#171925", "#0A0B12"
BOY_HAIR, BOY_HAIR_SHADE, BOY_HAIR_LINE = "#3A3040", "#2A2230", "#140E18"


def uniform_no_arms(fig):
    """The uniform without its hanging arms, for stills where her arms hold something."""
    k = mp.BODY_SCALE
    return (['<g transform="translate(0,172) scale(%s) translate(0,-172)">' % f(k)]
            + mp.body(fig.art, 1 / k)[4:] + ["</g>"])


def bent_arm(fig, side, shoulder, elbow, wrist, colour, line, shade_col, width=46):
    """An arm bent at the elbow (sleeve or bare skin): two round-ended tubes with one outline,
    the shade along the lower side of the forearm."""
    o = fig.o()
    (sx, sy), (ex, ey), (wx, wy) = shoulder, elbow, wrist
    d = "M%s Q%s %s Q%s %s" % (pts(sx, sy), pts(sx + (ex - sx) * 0.7, sy + (ey - sy) * 0.55), pts(ex, ey),
                               pts(ex + (wx - ex) * 0.3, ey + (wy - ey) * 0.2 + width * 0.1), pts(wx, wy))
    attrs = ' stroke-linecap="round" stroke-linejoin="round"'
    out = ['<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (d, line, f(width + 2 * o), attrs),
           '<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (d, colour, f(width), attrs)]
    fd = "M%s Q%s %s" % (pts(ex, ey + width * 0.28), pts(ex + (wx - ex) * 0.3, ey + (wy - ey) * 0.2 + width * 0.35),
                         pts(wx, wy + width * 0.3))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s/>' % (fd, shade_col, f(width * 0.34), attrs))
    return out


def coat_sleeve(fig, side, shoulder, elbow, wrist):
    out = bent_arm(fig, side, shoulder, elbow, wrist, COAT, COAT_LINE, COAT_SHADE, width=70)
    # the light along the sleeve's upper left, so it stands off the coat behind it
    (sx, sy), (ex, ey) = shoulder, elbow
    wx, wy = wrist
    d = "M%s Q%s %s Q%s %s" % (pts(sx, sy), pts(sx + (ex - sx) * 0.7, sy + (ey - sy) * 0.55), pts(ex, ey),
                               pts(ex + (wx - ex) * 0.3, ey + (wy - ey) * 0.2 + 7), pts(wx, wy))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" opacity="0.85" '
               'transform="translate(-20,-9)"/>' % (d, light(COAT, 0.4)))
    out.append(ellipse(wx, wy, 12, 34, COAT_SHADE, ' stroke="%s" stroke-width="%s"' % (COAT_LINE, f(fig.i()))))
    return out


def back_figure_girl(svg, x, y, h, rim):
    """Noela from behind, small, walking: hair to the waist over the blouse, navy skirt, the
    crimson pin on her left. (x, y) is between her feet; h her height in pixels."""
    k = h / 160.0
    g = ['<g transform="translate(%s,%s) scale(%s)">' % (f(x), f(y), f(k))]
    lw = 1.4 / k
    skin_sh = mix(SKIN_SHADE, "#7A5A8A", 0.35)
    # legs, a step in the walk, dark socks and loafers
    g.append(path("M-9,-70 L-11,-6 L-3,-6 L-1,-70Z", skin_sh, SKIN_LINE, lw))
    g.append(path("M2,-70 L6,-10 L13,-11 L9,-70Z", skin_sh, SKIN_LINE, lw))
    g.append(path("M-11,-26 L-11,-4 L-2,-4 L-3,-26Z", "#2A2440"))
    g.append(path("M5,-28 L6,-8 L13,-9 L12,-28Z", "#2A2440"))
    g.append(path("M-13,-5 C-13,0 -1,1 -1,-4Z", "#3A2A30"))
    g.append(path("M5,-9 C4,-4 15,-4 14,-10Z", "#3A2A30"))
    # skirt
    g.append(path("M-17,-100 L17,-100 L22,-66 L-22,-66Z", mix(NAVY, "#2A1E40", 0.3), NAVY_LINE, lw))
    g.append(path("M-5,-100 L-7,-66 M6,-100 L8,-66", stroke=NAVY_LINE, width=lw * 0.6))
    # blouse back and sleeves, arms at her sides (one holds her bag)
    g.append(path("M-20,-135 C-21,-120 -19,-108 -17,-98 L17,-98 C19,-108 21,-120 20,-135 C12,-140 -12,-140 -20,-135Z",
                  mix(mp.BLOUSE_SHADE, "#9A7AA0", 0.3), mp.BLOUSE_LINE, lw))
    g.append(path("M-30,-128 C-28,-118 -28,-110 -26,-86 L-21,-86 C-22,-110 -22,-118 -19,-128Z", skin_sh, SKIN_LINE, lw))
    g.append(path("M30,-128 C28,-118 28,-110 26,-86 L21,-86 C22,-110 22,-118 19,-128Z", skin_sh, SKIN_LINE, lw))
    g.append(path("M-31,-134 C-31,-126 -26,-122 -19,-124 L-19,-136Z", mix(mp.BLOUSE_SHADE, "#9A7AA0", 0.3), mp.BLOUSE_LINE, lw))
    g.append(path("M31,-134 C31,-126 26,-122 19,-124 L19,-136Z", mix(mp.BLOUSE_SHADE, "#9A7AA0", 0.3), mp.BLOUSE_LINE, lw))
    g.append(path("M-34,-88 L-18,-88 L-17,-64 L-35,-64Z", "#3A2A30", "#1E141A", lw))   # her bag
    g.append(path("M-26,-88 L-26,-94", stroke="#1E141A", width=lw * 1.2))
    # the sailor collar's square back, just showing over the hair's edge
    g.append(path("M-19,-136 L19,-136 L18,-124 L-18,-124Z", NAVY, NAVY_LINE, lw))
    # head and the long hair falling to her waist
    g.append(path("M-13,-152 C-16,-130 -17,-112 -15,-96 L-9,-99 L-4,-94 L0,-98 L5,-94 L9,-99 L15,-96 C17,-112 16,-130 13,-152Z",
                  mix(HAIR_SHADE, "#8A6AA0", 0.2), HAIR_LINE, lw))
    g.append(path("M-13,-151 A13,14 0 0 1 13,-151 L14,-140 L-14,-140Z", mix(HAIR, "#8A6AA0", 0.25)))
    g.append(path("M-13,-151 A13,14 0 0 1 13,-151", stroke=HAIR_LINE, width=lw))
    g.append(path("M-6,-160 C-4,-150 -6,-130 -8,-110 M5,-160 C6,-148 6,-128 7,-108", stroke=HAIR_SHADE, width=lw * 0.7))
    g.append(path("M-1,-164 C-3,-171 5,-174 8,-170 C4,-170 2,-167 1,-164Z", mix(HAIR, "#8A6AA0", 0.25), HAIR_LINE, lw * 0.8))
    g.append('<g transform="translate(-9,-158) rotate(-18)"><path d="M0,-3 L2,0 L0,3 L-2,0Z" fill="%s"/></g>' % CRIMSON)
    # the sun behind them: a warm rim on top of the head and shoulders
    g.append(path("M-12,-156 C-10,-161 -6,-164 0,-165", stroke=rim, width=1.1, extra=' opacity="0.8"'))
    g.append(path("M-30,-134 C-24,-139 -20,-138 -13,-140 M30,-134 C24,-139 20,-138 13,-140", stroke=rim, width=1.4 / k * 1.4,
                  extra=' opacity="0.8"'))
    g.append("</g>")
    return g


def back_figure_boy(svg, x, y, h, rim):
    """The boy from behind: dark school uniform (gakuran), dark hair, his bag over his shoulder."""
    k = h / 170.0
    g = ['<g transform="translate(%s,%s) scale(%s)">' % (f(x), f(y), f(k))]
    lw = 1.4 / k
    # trousers, a step
    g.append(path("M-13,-86 L-14,-4 L-3,-4 L-1,-86Z", GAKURAN, GAKURAN_LINE, lw))
    g.append(path("M1,-86 L6,-8 L16,-9 L12,-86Z", GAKURAN, GAKURAN_LINE, lw))
    g.append(path("M-15,-5 C-15,1 -2,2 -2,-3Z", "#1A1416"))
    g.append(path("M6,-9 C5,-3 18,-3 16,-10Z", "#1A1416"))
    # the jacket
    g.append(path("M-25,-140 C-27,-120 -24,-100 -20,-82 L20,-82 C24,-100 27,-120 25,-140 C14,-146 -14,-146 -25,-140Z",
                  GAKURAN, GAKURAN_LINE, lw))
    g.append(path("M6,-143 C14,-120 16,-100 18,-82 L20,-82 C24,-100 27,-120 25,-140Z", GAKURAN_SHADE))
    for s in (-1, 1):
        g.append(path("M%s C%s %s %s L%s C%s %s %sZ" % (pts(s * 25, -140), pts(s * 32, -130), pts(s * 33, -110), pts(s * 32, -88),
                                                        pts(s * 24, -88), pts(s * 25, -110), pts(s * 24, -126), pts(s * 19, -138)),
                      GAKURAN, GAKURAN_LINE, lw))
        g.append(ellipse(s * 28, -86, 4, 3, mix(SKIN_SHADE, "#7A5A8A", 0.35)))
    # the bag's strap over his right shoulder, the bag at his left hip
    g.append(path("M16,-142 L-20,-96", stroke="#3A2A30", width=3.0))
    g.append(path("M-34,-102 L-14,-102 L-14,-80 L-34,-80Z", "#3A2A30", "#1E141A", lw))
    # the standing collar and his dark hair
    g.append(path("M-9,-146 L9,-146 L9,-140 L-9,-140Z", GAKURAN_SHADE))
    g.append(ellipse(0, -156, 12, 13, BOY_HAIR, ' stroke="%s" stroke-width="%s"' % (BOY_HAIR_LINE, f(lw))))
    g.append(path("M-12,-156 C-13,-148 -10,-144 -6,-143 L6,-143 C10,-144 13,-148 12,-156Z", BOY_HAIR_SHADE))
    # short hair: a ragged crown, the nape, a glint on the upper left, a glint on the upper left
    g.append(path("M-11,-163 L-9,-167 L-7,-165 L-4,-169 L-1,-166 L2,-170 L4,-166 L7,-168 L8,-164 L11,-163 L0,-160Z", BOY_HAIR))
    g.append(path("M-10,-146 L-8,-141 L-5,-145 L-2,-140 L1,-145 L4,-140 L7,-145 L10,-141 L11,-147Z", BOY_HAIR_SHADE))
    for x0 in (-6, -1, 4):
        g.append(path("M%s C%s %s %s" % (pts(x0, -166), pts(x0 - 1, -158), pts(x0 - 1, -152), pts(x0, -146)), stroke=BOY_HAIR_LINE, width=lw * 0.6))
    g.append(path("M-9,-161 C-7,-165 -3,-167 1,-167", stroke="#6A5A70", width=1.6, extra=' opacity="0.8"'))
    g.append(path("M-11,-160 C-9,-165 -5,-168 0,-169", stroke=rim, width=1.1, extra=' opacity="0.8"'))
    g.append(path("M-32,-132 C-28,-140 -22,-142 -12,-145 M32,-132 C28,-140 22,-142 12,-145", stroke=rim, width=1.4 / k * 1.4,
                  extra=' opacity="0.8"'))
    g.append("</g>")
    return g
