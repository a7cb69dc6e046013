"""Noela's hands, drawn once and used by every picture that shows them (the portraits' poses
and the stills): an open palm, a hand holding something, a fist, the hooked little finger of a
promise and a waving hand. Each has a thumb and four fingers of their own lengths (the middle
one longest, the little one shortest), drawn as round-ended tubes with the skin's line, so
they read at any size.

A hand is drawn in its own frame: the wrist at the origin, the fingers pointing up (-y), for
her right hand seen from the front (the thumb on the viewer's left). `hand()` places it: at
(x, y), turned by rot degrees, scaled by s, mirrored for her left hand (side=+1 is the hand on
the viewer's right). One hand is about 150 units from the wrist to the middle finger's tip,
0.65 of her face's height, as the style draws hands.
"""
import math

SKIN = "#FFEDE3"
SKIN_SHADE = "#F5C9BA"
SKIN_LINE = "#9A5A52"
NAIL = "#FFF6F0"


def _f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _tube(points, width, line, fill, lw):
    """A round-ended tube along a polyline: outline first, then the fill over it."""
    d = "M" + " L".join("%s,%s" % (_f(x), _f(y)) for x, y in points)
    attrs = ' fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return ['<path d="%s" stroke="%s" stroke-width="%s"%s/>' % (d, line, _f(width + 2 * lw), attrs),
            '<path d="%s" stroke="%s" stroke-width="%s"%s/>' % (d, fill, _f(width), attrs)]


def _finger(base, angle, lengths, width, lw, bend=0.0, fill=SKIN):
    """A finger of three joints from base, pointing at angle degrees (0 = up), each joint bent
    by bend degrees toward the palm."""
    x, y = base
    a = angle
    pts = [(x, y)]
    for k, ln in enumerate(lengths):
        a += bend if k else bend * 0.5
        r = math.radians(a)
        x, y = x + math.sin(r) * ln, y - math.cos(r) * ln
        pts.append((x, y))
    out = _tube(pts, width, SKIN_LINE, fill, lw)
    # a soft crease at the middle joint and the nail's light at the tip
    mx, my = pts[2]
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.7"/>' % (_f(mx), _f(my), _f(width * 0.16), SKIN_SHADE))
    return out, pts[-1]


def _palm(w, h, lw, top_round=10):
    d = ("M%s,0 C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,0Z"
         % (_f(-w * 0.42), _f(-w * 0.52), _f(-h * 0.35), _f(-w * 0.56), _f(-h * 0.8), _f(-w * 0.5), _f(-h),
            _f(w * 0.5), _f(-h), _f(w * 0.55), _f(-h * 0.7), _f(w * 0.5), _f(-h * 0.3), _f(w * 0.4)))
    return ['<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, SKIN, SKIN_LINE, _f(lw))]


def open_palm(lw, spread=1.0, wave=False):
    """The palm toward us, fingers up and a little apart, the thumb out to the side."""
    g = []
    W, H = 64, 66
    fw = 15.5
    lengths = [(20, 16, 13), (23, 18, 14), (22, 17, 13), (17, 13, 11)]  # index .. little
    xs = [-22, -7.5, 7.5, 21]
    angles = [-9 * spread, -2 * spread, 5 * spread, 13 * spread]
    if wave:
        angles = [a - 4 for a in angles]
    for x, a, ln in zip(xs, angles, lengths):
        part, _ = _finger((x, -H + 8), a, ln, fw, lw, bend=2)
        g += part
    g += _palm(W, H, lw)
    # the palm's creases and its shaded heel
    g.append('<path d="M-20,-44 C-8,-36 8,-38 22,-48" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
             'opacity="0.8"/>' % (SKIN_SHADE, _f(lw * 0.9)))
    g.append('<path d="M14,-4 C24,-14 30,-28 30,-40 C34,-24 30,-10 20,-2Z" fill="%s"/>' % SKIN_SHADE)
    # the thumb: from the heel of the hand out and up
    part, _ = _finger((-26, -16), -48 * spread - 6, (20, 16), 17, lw, bend=14)
    g += part
    return g


def fist(lw, thumb_over=True):
    """A closed hand seen from the back: the knuckles' row on top, the curled fingers' second
    joints under it, the thumb folded across the front."""
    g = []
    body = "M-30,0 C-36,-16 -38,-40 -34,-58 C-30,-70 30,-72 34,-58 C38,-40 36,-16 30,0Z"
    g.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (body, SKIN, SKIN_LINE, _f(lw)))
    # four curled fingers: round segments in a row, each its own outline
    for k, x in enumerate((-22, -7.5, 7.5, 22)):
        y = -50 + abs(k - 1.4) * 2.5
        g += _tube([(x, y), (x, y + 14)], 15.5, SKIN_LINE, SKIN, lw)
    g.append('<path d="M-34,-30 C-20,-24 20,-24 34,-30 L34,-16 C20,-10 -20,-10 -34,-16Z" fill="%s" opacity="0.6"/>' % SKIN_SHADE)
    if thumb_over:
        g += _tube([(-32, -22), (-14, -30), (4, -30)], 16, SKIN_LINE, SKIN, lw)
    return g


def holding(lw, gap=26):
    """Fingers curled round a held thing of depth `gap` (a box's side, a cup): the four
    fingers lie across its front, the thumb over the top, the back of the hand behind."""
    g = []
    # the back of the hand, to the side of the held thing
    g.append('<path d="M-26,0 C-34,-20 -34,-44 -26,-62 L%s,-62 L%s,0Z" fill="%s" stroke="%s" stroke-width="%s" '
             'stroke-linejoin="round"/>' % (_f(6), _f(6), SKIN, SKIN_LINE, _f(lw)))
    # the four fingers across the front, from the knuckles over to their tips
    for k in range(4):
        y = -56 + k * 14.5
        ln = gap + (26, 30, 28, 22)[k]
        g += _tube([(-6, y), (ln * 0.55, y - 2), (ln, y + 3)], 13.5, SKIN_LINE, SKIN, lw)
    # the thumb over the top
    g += _tube([(-20, -58), (-2, -72), (gap * 0.6, -74)], 15, SKIN_LINE, SKIN, lw)
    return g


def pinky_hook(lw, angle=40, bend=42):
    """The promise: a fist with the little finger out and crooked, ready to hook another."""
    g = fist(lw)
    part, _ = _finger((24, -54), angle, (16, 13, 11), 13.5, lw, bend=bend)
    return part + g


def hand(kind, x, y, rot=0.0, s=1.0, side=-1, lw=3.0, **kw):
    """One hand placed in the picture. lw is the outline's width in the hand's units."""
    draw = {"open": open_palm, "wave": lambda w: open_palm(w, 1.25, True), "fist": fist, "hold": holding,
            "pinky": pinky_hook}[kind]
    items = draw(lw, **kw)
    mirror = -1 if side > 0 else 1
    return (['<g transform="translate(%s,%s) rotate(%s) scale(%s,%s)">' % (_f(x), _f(y), _f(rot), _f(mirror * s), _f(s))]
            + items + ["</g>"])


KINDS = ("open", "hold", "fist", "pinky", "wave")
