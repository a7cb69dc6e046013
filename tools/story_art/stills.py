"""The twelve album stills, four for each event scene: the rewards of the game, so each one reads
at a glance and is lit like a moment (sunset, fireworks, snow at dusk).

Noela is drawn with the portraits' own head (noela.py); the boy, when seen, is a dark school
uniform from behind or only his hand.
"""
import math
import os
import random

import backdrops
from common import (card_on_plane, W, H, path, poly_d, smooth_d, rect, circle, ellipse, group, glow, mix, shade, light, line_of, snowfall,
                    stars, sky, f, pts)
import noela as nz
import hands as hd
from noela import (Figure, place, tapered, SKIN, SKIN_SHADE, SKIN_LINE, NAVY, NAVY_SHADE, NAVY_LINE, GOLD, GOLD_SHADE,
                   CRIMSON, CRIMSON_SHADE, CRIMSON_LINE, HAIR, HAIR_SHADE, HAIR_DEEP, HAIR_LIGHT, HAIR_LINE, TEAR,
                   TEAR_LINE, BLUSH)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CARDS = os.path.join(ROOT, "assets", "cards")


def backdrop_blurred(svg, draw, blur, dim=None):
    """One of the backdrops behind her, out of focus (the stills' depth)."""
    start = len(svg.items)
    draw(svg)
    inner = svg.items[start:]
    del svg.items[start:]
    svg.add(group(inner, ' filter="%s"' % svg.blur(blur)))
    if dim:
        svg.add(rect(0, 0, W, H, dim[0], ' opacity="%s"' % f(dim[1])))


def game_card(name, x, y, width, rot=0.0, extra=""):
    """One of the game's own cards (assets/cards), laid into the picture."""
    with open(os.path.join(CARDS, name + ".svg")) as fh:
        text = fh.read()
    body = text[text.index(">") + 1:text.rindex("</svg>")]
    s = width / 250.0
    return ['<g transform="translate(%s,%s) rotate(%s) scale(%s) translate(-125,-175)"%s>' % (f(x), f(y), f(rot), f(s), extra),
            body, "</g>"]


def firework(svg, cx, cy, r, colour, seed, n=44, core="#FFFFFF", droop=0.12):
    """A chrysanthemum burst: trails from the centre, bright heads, a glow in the sky."""
    rnd = random.Random(seed)
    out = [glow(svg, cx, cy, r * 1.6, colour, 0.35)]
    trails, heads = [], []
    for k in range(n):
        a = 2 * math.pi * k / n + rnd.uniform(-0.05, 0.05)
        rr = r * rnd.uniform(0.85, 1.05)
        x1, y1 = cx + math.cos(a) * rr, cy + math.sin(a) * rr + droop * rr * (0.4 + 0.6 * abs(math.cos(a)))
        xm, ym = cx + math.cos(a) * rr * 0.55, cy + math.sin(a) * rr * 0.55
        trails.append(path(tapered([(cx + math.cos(a) * r * 0.12, cy + math.sin(a) * r * 0.12), (xm, ym), (x1, y1)],
                                   0.3, r * 0.022, r * 0.012), colour, extra=' opacity="0.8"'))
        heads.append(circle(x1, y1, r * 0.014, core))
        heads.append(circle(x1, y1, r * 0.032, colour, ' opacity="0.45"'))
        for t in (0.62, 0.78):
            gx, gy = cx + (x1 - cx) * t, cy + (y1 - cy) * t - droop * rr * 0.2 * t
            heads.append(circle(gx + rnd.uniform(-3, 3), gy + rnd.uniform(-3, 3), r * 0.008 * rnd.uniform(0.6, 1.4), core,
                                ' opacity="%s"' % f(rnd.uniform(0.4, 0.9))))
    out.extend(group(trails, ' filter="%s"' % svg.blur(max(0.6, r * 0.004))))
    out.extend(heads)
    # glitter drifting down inside the burst as it fades
    glitter = []
    for _ in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        rr = r * math.sqrt(rnd.random()) * 0.9
        glitter.append(circle(cx + math.cos(a) * rr, cy + math.sin(a) * rr + r * 0.15 * rnd.random(), r * 0.006 * rnd.uniform(0.6, 1.6),
                              core, ' opacity="%s"' % f(rnd.uniform(0.3, 0.8))))
    out.extend(glitter)
    out.append(glow(svg, cx, cy, r * 0.3, core, 0.6))
    return group(out, ' style="mix-blend-mode:screen"')


def smoke(svg, seed, area, colour="#8A7AA8", opacity=0.18):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    out = []
    for _ in range(14):
        out.append(ellipse(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(120, 260), rnd.uniform(40, 90), colour,
                           ' opacity="%s"' % f(opacity * rnd.uniform(0.5, 1))))
    return group(out, ' filter="%s"' % svg.blur(30))


def bokeh(svg, seed, count, area, colours, rmin, rmax, opacity=0.5, blur=3):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    out = []
    for _ in range(count):
        out.append(circle(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax), rnd.choice(colours),
                          ' opacity="%s"' % f(opacity * rnd.uniform(0.5, 1))))
    return group(out, ' filter="%s"' % svg.blur(blur))


def vignette(svg, colour="#140C24", strength=0.45):
    g = svg.radial([(0, colour, 0), (0.65, colour, 0), (1, colour, strength)], W / 2, H / 2, 1150)
    return rect(0, 0, W, H, g)


# === A: the classroom at sunset ==============================================================
SUNSET_RIM = "#FFB070"


def A_image1(svg):
    """Slumped over the desk among the scattered cards, peeking over her arms."""
    svg.subject("her eyes over her folded arms", 700, 180, 1180, 560)
    backdrop_blurred(svg, lambda s: backdrops.classroom(s, sunset=True), 7)
    # the desk top, close, in the sunset light
    desk = "M-40,630 L1960,570 L1960,1080 L-40,1080Z"
    svg.add(path(desk, svg.linear([(0, "#E7B48A"), (1, "#C98E68")], 0, 570, 0, 1080), "#7A4E3C", 3))
    svg.add(path("M-40,630 L1960,570 L1960,590 L-40,652Z", "#F6CFA4"))
    # cards spilled over the desk
    for name, x, y, rot in (("heart_07", 260, 800, -24), ("back", 430, 710, 12), ("spade_11", 1500, 840, 18),
                            ("back", 1660, 700, -8), ("diamond_03", 1290, 950, 64), ("club_12", 560, 960, 80),
                            ("back", 160, 960, 40), ("heart_01", 1760, 920, -30)):
        svg.add(game_card(name, x + 10, y + 10, 190, rot, ' opacity="0.3" filter="%s"' % svg.blur(6)))
        svg.add(game_card(name, x, y, 190, rot))
    fig = Figure(svg, "a1", 1.7)
    h = fig.head("sulk_down")
    o, i = fig.o(), fig.i()
    arms = []
    # the puffed sleeves at her shoulders, behind the arms folded in front of her mouth
    arms += nz.puffed_sleeve(fig, -196, 92, 1.15, 28)
    arms += nz.puffed_sleeve(fig, 196, 92, -1.15, -28)
    # her left forearm (the viewer's right) underneath, its hand hidden under the other arm
    arms.append(path("M250,170 C240,120 200,104 150,100 C60,94 -20,96 -90,104 L-80,170 C0,164 100,170 200,196 C236,204 254,196 250,170Z",
                     SKIN, SKIN_LINE, o))
    arms.append(path("M-80,160 C0,154 100,160 200,184 C230,190 246,186 250,170 C254,196 236,204 200,196 C100,170 0,164 -80,170Z", SKIN_SHADE))
    # her right forearm on top, from the elbow on the left to the hand lying on the other arm
    arms.append(path("M-250,150 C-256,120 -220,92 -170,86 C-80,74 20,66 110,70 C150,72 176,92 172,116 C168,140 140,148 110,146 "
                     "C20,142 -80,150 -190,186 C-230,196 -248,176 -250,150Z", SKIN, SKIN_LINE, o))
    arms.append(path("M-240,170 C-160,150 -40,130 100,136 C130,138 160,132 170,122 C166,142 140,148 110,146 C20,142 -80,150 -190,186Z", SKIN_SHADE))
    for k in range(3):
        x = 118 + k * 16
        arms.append(path("M%s C%s %s %s" % (pts(x, 76 + k * 2), pts(x + 8, 96), pts(x + 6, 120), pts(x - 2, 142 - k * 3)),
                         stroke=SKIN_LINE, width=i * 1.1))
    # her shoulders behind her arms: only what shows above them
    back = [path("M-230,150 C-200,80 -120,56 0,56 C120,56 200,80 230,150Z", nz.mp.BLOUSE_SHADE, nz.mp.BLOUSE_LINE, o),
            path("M-150,86 C-80,60 80,60 150,86 L120,140 L-120,140Z", NAVY, NAVY_LINE, o)]
    cid = svg.clip("M-400,-400 L400,-400 L400,170 L-400,170Z")
    items = (['<g clip-path="%s">' % cid] + h["hair-back"] + back + ["</g>"] + h["face"] + h["eyes"] + h["mouth"]
             + h["hair-front"] + h["brows"] + h["extras"] + arms)
    fig.flush()
    # her hair spilling over the desk around her arms
    svg.add(path("M640,630 C600,690 560,790 600,870 L700,860 C690,790 700,710 720,650Z", HAIR_SHADE, HAIR_LINE, 3))
    svg.add(path("M1230,620 C1280,690 1330,790 1300,860 L1200,855 C1210,780 1200,700 1180,640Z", HAIR_SHADE, HAIR_LINE, 3))
    svg.add(place(items, 930, 380, 1.7, -10))
    svg.add(game_card("back", 900, 900, 200, -6))
    # the sunset from the window on the left: warm rim, long light across the desk
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FFB070", 0.55), (0.5, "#FF9A70", 0.15), (1, "#7A5AA0", 0.25)], 0, 0, W, 0),
                 ' style="mix-blend-mode:soft-light"'))
    svg.add(glow(svg, 0, 300, 1100, SUNSET_RIM, 0.35, ' style="mix-blend-mode:screen"'))
    svg.add(vignette(svg, "#3A1E30", 0.4))


def A_image3(svg):
    """Close up: her teary pout, cheeks red, in the last of the sun."""
    svg.subject("the teary pout", 840, 200, 1320, 566)
    backdrop_blurred(svg, lambda s: backdrops.classroom(s, sunset=True, cards=True), 12)
    fig = Figure(svg, "a3", 2.75, line=4.6 * 2.75 / 2.1, detail=True)
    h = fig.head("teary_pout")
    items = (h["hair-back"] + nz.uniform(fig) + h["face"] + h["eyes"] + h["mouth"] + nz.tears_falling(fig)
             + h["hair-front"] + h["brows"] + h["extras"])
    # a deeper blush for the close-up
    g = svg.radial([(0, BLUSH, 0.45), (1, BLUSH, 0)], 0, 0, 1)
    items += [ellipse(s * 64, 56, 40, 20, svg.radial([(0, BLUSH, 0.5), (1, BLUSH, 0)], s * 64, 56, 40)) for s in (-1, 1)]
    del g
    fig.flush()
    svg.add(place(items, 1080, 290, 2.75, 4))
    svg.add(path(tapered([(820, 60), (650, 330), (640, 760)], 2, 2, 22), "#FFC890",
                 extra=' opacity="0.55" filter="%s" style="mix-blend-mode:screen"' % svg.blur(6)))
    # sun from the left: a warm edge on her hair and cheek, the room behind going violet
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FFB070", 0.5), (0.45, "#FFB070", 0.0), (1, "#6A4A9A", 0.35)], 0, 0, W, 0),
                 ' style="mix-blend-mode:soft-light"'))
    svg.add(bokeh(svg, 31, 26, (0, 0, 700, 1080), ["#FFD8A0", "#FFB080"], 14, 40, 0.35, 6))
    svg.add(vignette(svg, "#2A1430", 0.45))


# === B: the festival night ===================================================================
def B_image1(svg):
    """In her yukata with a big strawberry shaved ice, sulking."""
    svg.subject("her sulking face and the shaved ice", 860, 60, 1300, 588)
    backdrop_blurred(svg, backdrops.festival_street, 9, ("#140C24", 0.15))
    svg.add(bokeh(svg, 41, 40, (0, 0, W, 700), ["#FFB36A", "#FF7A5A", "#FFE0A0"], 18, 46, 0.45, 5))
    fig = Figure(svg, "b1", 1.15)
    h = fig.head("sulk")
    body = nz.yukata_torso(fig, seed=3)
    sleeves = nz.yukata_sleeve(fig, -1, (-205, 350), (-84, 318), 5) + nz.yukata_sleeve(fig, 1, (205, 350), (84, 318), 6)
    cup = ['<g transform="translate(0,36) scale(0.72)">'] + shaved_ice(fig) + ["</g>"]
    lw = fig.o() / 0.8
    hands = hd.hand("hold", -78, 332, rot=4, s=0.8, side=-1, lw=lw) + hd.hand("hold", 78, 332, rot=-4, s=0.8, side=1, lw=lw)
    items = (h["hair-back"] + body + sleeves + h["face"] + h["eyes"] + h["mouth"] + h["hair-front"] + h["brows"]
             + h["extras"] + cup + hands)
    fig.flush()
    svg.add(place(items, 1080, 180, 1.15, -3))
    # lantern light from the stalls: warm from the left, the night's blue from the right
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FFB070", 0.45), (0.6, "#FFB070", 0.0), (1, "#3A3A8A", 0.4)], 0, 0, W, 0),
                 ' style="mix-blend-mode:soft-light"'))
    svg.add(vignette(svg, "#140C24", 0.45))


def shaved_ice(fig):
    """A paper cup of shaved ice heaped high, strawberry syrup soaking down from the top, a
    spoon-straw stuck in it."""
    o, i = fig.o(), fig.i()
    svg = fig.svg
    g = []
    # the cup
    cup = "M-82,300 L82,300 L64,440 L-64,440Z"
    g.append(path(cup, "#FBF8F1", "#7C7394", o))
    g.append(path("M40,300 L82,300 L64,440 L34,440Z", "#DDD6EA"))
    # its print: a blue wave band and red dots (no lettering)
    g.append(path("M-78,334 Q-58,320 -38,334 T2,334 T42,334 T80,334 L77,356 Q58,342 38,356 T-2,356 T-42,356 T-75,356Z",
                  "#5A8AC8"))
    for x, y in ((-40, 392), (0, 404), (38, 390)):
        g.append(circle(x, y, 8, "#E04A5A"))
    # the heap of ice with its syrup
    heap = "M-96,304 C-110,270 -90,214 -50,190 C-20,160 30,158 62,186 C98,210 112,262 96,304Z"
    cid = svg.clip(heap)
    g.append(path(heap, "#FFFFFF"))
    g.append('<g clip-path="%s">' % cid)
    g.append(path("M-120,150 L130,150 L130,262 C90,250 70,288 40,262 C10,240 -10,290 -40,268 C-70,246 -90,280 -120,262Z",
                  svg.linear([(0, "#E8283E"), (0.6, "#F25A6C"), (1, "#FF9AA6")], 0, 150, 0, 290)))
    g.append(path("M30,170 C80,180 110,230 110,304 L60,304 C70,250 60,200 30,170Z", "#000000", extra=' opacity="0.1"'))
    rnd = random.Random(2)
    for _ in range(40):
        x, y = rnd.uniform(-90, 90), rnd.uniform(170, 300)
        g.append(circle(x, y, rnd.uniform(1.5, 3.5), "#FFFFFF", ' opacity="0.8"'))
    g.append(path(tapered([(-60, 206), (-40, 186), (-10, 176)], 1, 1, 8), "#FFFFFF", extra=' opacity="0.7"'))
    g.append("</g>")
    g.append(path(heap, "none", "#B0405A", o))
    # the spoon-straw
    g.append(path("M44,204 L104,146 L110,152 L52,210Z", "#F2E6A0", "#9A8A50", i))
    g.append(path("M100,140 C104,128 122,130 120,144 L112,154Z", "#F2E6A0", "#9A8A50", i))
    return g


def B_image2(svg):
    """Fireworks over the shrine roof."""
    svg.subject("the bursts over the shrine's roof", 180, 20, 1740, 560)
    svg.add(sky(svg, [(0, "#070B22"), (0.6, "#151A44"), (1, "#3A2A58")], 0, 900))
    svg.add(stars(51, 160, (0, 0, W, 600)))
    svg.add(smoke(svg, 5, (200, 200, 1800, 700)))
    svg.add(firework(svg, 760, 200, 190, "#FF6A7A", 1, n=56))
    svg.add(firework(svg, 1380, 150, 150, "#7AC8FF", 2, n=48))
    svg.add(firework(svg, 1110, 290, 100, "#FFD36A", 3, n=36))
    svg.add(firework(svg, 380, 120, 90, "#C89AFF", 4, n=32))
    svg.add(firework(svg, 1660, 300, 80, "#FFB36A", 6, n=28))
    # the sky lit up behind the roof
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FF8AA0", 0), (0.6, "#FF8AA0", 0.12), (1, "#FF8AA0", 0.0)], 0, 0, 0, H)))
    # the roof raised into the upper half (the talk box covers the lower), the hall's dark front
    # and the trees carried down below it
    svg.add(['<g transform="translate(0,-380)">'] + shrine_roof(svg) + ["</g>"])
    svg.add(rect(0, 690, W, H - 690, "#0B0C1E"))
    svg.add(rect(420, 680, 1080, H - 680, "#1E0E18"))
    for x in (470, 760, 1160, 1450):
        svg.add(rect(x - 14, 690, 28, H - 690, "#2E1822"))
    svg.add(vignette(svg, "#05060F", 0.55))


def shrine_roof(svg):
    """The shrine hall's roof against the sky: sweeping eaves, crossed finials and ridge logs,
    the edge catching the fireworks' light."""
    g = []
    # trees either side
    rnd = random.Random(6)
    for side in (0, 1):
        for k in range(6):
            bx = (120 + k * 60) if side == 0 else (1800 - k * 60)
            top = 560 + rnd.uniform(-60, 60)
            for j in range(6):
                y = top + j * 80
                ww = 70 + j * 28
                g.append(path("M%s L%s L%sZ" % (pts(bx - ww, y + 110), pts(bx, y), pts(bx + ww, y + 110)), "#0B0C1E"))
    roof = ("M180,905 C420,880 600,800 720,700 L1200,700 C1320,800 1500,880 1740,905 C1700,930 1640,936 1600,934 "
            "L1560,1080 L360,1080 L320,934 C280,936 220,930 180,905Z")
    g.append(path(roof, svg.linear([(0, "#2A2440"), (1, "#14122A")], 0, 700, 0, 1080), "#08070F", 3))
    # copper-green tiles in the light: ribs down the roof
    for k in range(26):
        x = 740 + k * 17.5
        xb = 330 + k * 48
        g.append(path("M%s L%s" % (pts(x, 704), pts(xb, 930)), stroke="#3A3E5A", width=2.4, extra=' opacity="0.8"'))
    g.append(path("M180,905 C420,880 600,800 720,700 L1200,700 C1320,800 1500,880 1740,905",
                  "none", "#FF9AAE", 4, ' opacity="0.65"'))
    # the ridge, its logs, the crossed finials
    g.append(path("M700,690 L1220,690 L1210,712 L710,712Z", "#1A1630", "#08070F", 2.5))
    for k in range(5):
        x = 780 + k * 90
        g.append('<rect x="%s" y="664" width="46" height="22" rx="9" fill="#1E1A34" stroke="#FF9AAE" stroke-width="1.6" stroke-opacity="0.5"/>' % f(x - 23))
    for sx in (710, 1210):
        g.append(path("M%s L%s L%s L%sZ" % (pts(sx, 700), pts(sx - 60 if sx < 960 else sx + 60, 590),
                                            pts(sx - 46 if sx < 960 else sx + 46, 586), pts(sx + 14 if sx < 960 else sx - 14, 700)),
                      "#1E1A34", "#08070F", 2.5))
        g.append(path("M%s L%s L%s L%sZ" % (pts(sx, 700), pts(sx + 60 if sx < 960 else sx - 60, 590),
                                            pts(sx + 46 if sx < 960 else sx - 46, 586), pts(sx - 14 if sx < 960 else sx + 14, 700)),
                      "#1E1A34", "#08070F", 2.5))
    # warm festival light from below on the eaves' underside
    g.append(path("M320,934 C420,930 520,926 600,924 L1320,924 C1400,926 1500,930 1600,934 L1560,1000 L360,1000Z",
                  svg.linear([(0, "#FFB070", 0.55), (1, "#FFB070", 0.0)], 0, 934, 0, 1000)))
    # the hall under the eaves, lanterns lit
    g.append(rect(420, 940, 1080, 140, "#2A1420"))
    for x in (560, 760, 1160, 1360):
        g.append(glow(svg, x, 990, 70, "#FFB070", 0.7))
        g.append(ellipse(x, 990, 18, 24, "#FFD08A", ' stroke="#6E1E26" stroke-width="2"'))
    return g


def B_image3(svg):
    """Her face lit by the fireworks, eyes wet, smiling."""
    svg.subject("her wet eyes and smile", 800, 150, 1330, 570)
    svg.add(sky(svg, [(0, "#080C26"), (0.7, "#1A1C48"), (1, "#3A2A58")], 0, H))
    svg.add(stars(52, 90, (0, 0, W, 500)))
    svg.add(firework(svg, 420, 260, 300, "#FF6A7A", 7, n=52))
    svg.add(firework(svg, 1640, 200, 220, "#7AC8FF", 8, n=44))
    svg.add(firework(svg, 300, 700, 140, "#FFD36A", 9, n=30))
    svg.add(bokeh(svg, 53, 30, (0, 600, W, H), ["#FFB36A", "#FF7A5A", "#FFE0A0"], 16, 40, 0.4, 6))
    fig = Figure(svg, "b3", 2.6, line=4.6 * 2.6 / 2.1, detail=True)
    h = fig.head("wet_smile")
    body = nz.yukata_torso(fig, seed=8)
    items = (h["hair-back"] + body + h["face"] + h["eyes"] + h["mouth"] + h["hair-front"] + h["brows"] + h["extras"])
    fig.flush()
    # her face and the light on it, clipped to her
    svg.add(place(items, 1060, 280, 2.6, -5))
    # the bursts' colours on her face: red from the left, blue from the right
    svg.add(ellipse(860, 280, 360, 520, svg.radial([(0, "#FF7A9A", 0.55), (1, "#FF7A9A", 0)], 860, 280, 420),
                    ' style="mix-blend-mode:multiply"'))
    svg.add(ellipse(1290, 280, 360, 520, svg.radial([(0, "#7AAAFF", 0.5), (1, "#7AAAFF", 0)], 1290, 280, 420),
                    ' style="mix-blend-mode:multiply"'))
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FF6A8A", 0.55), (0.45, "#FF6A8A", 0.1), (0.6, "#6AB8FF", 0.1), (1, "#6AB8FF", 0.5)],
                                         0, 0, W, 0), ' style="mix-blend-mode:soft-light"'))
    svg.add(glow(svg, 420, 260, 700, "#FF8AA0", 0.2, ' style="mix-blend-mode:screen"'))
    svg.add(vignette(svg, "#05060F", 0.5))


def A_image2(svg):
    """The old card box with his hand-drawn star, in her hands."""
    svg.subject("her face and the box in her hands", 800, 60, 1120, 580)
    backdrop_blurred(svg, lambda s: backdrops.classroom(s, sunset=True, cards=True), 10)
    fig = Figure(svg, "a2", 1.2)
    o = fig.o()
    h = fig.head("look_box")
    body = nz.uniform_no_arms(fig)
    # the skirt carried on to the picture's bottom edge (the portraits stop at the waist)
    body += [path("M-161,528 L161,528 L178,820 L-178,820Z", NAVY),
             path("M60,528 L161,528 L178,820 L80,820Z", NAVY_SHADE),
             path("M-161,528 L-178,820 M161,528 L178,820", stroke=NAVY_LINE, width=fig.o()),
             path("M-60,528 L-66,820 M40,528 L44,820", stroke=NAVY_LINE, width=fig.i())]
    arms = []
    # held up close under her chin, so it shows above the talk window
    for side in (-1, 1):
        arms += nz.bent_arm(fig, side, (side * 186, 300), (side * 214, 410), (side * 92, 292), SKIN, SKIN_LINE, SKIN_SHADE, 40)
    # a card box is a little wider than her palm: 9 by 6.5 cm, 2 cm deep, against a face 14 cm wide
    box = ['<g transform="translate(0,244) rotate(-4)">'] + nz.card_box(svg, 134, 94, 26, line=o) + ["</g>"]
    lw = o / 0.8
    hands = hd.hand("hold", -96, 300, rot=8, s=0.8, side=-1, lw=lw) + hd.hand("hold", 92, 296, rot=-12, s=0.8, side=1, lw=lw)
    items = (h["hair-back"] + body + arms + h["face"] + h["eyes"] + h["mouth"] + h["hair-front"] + h["brows"]
             + h["extras"] + box + hands)
    fig.flush()
    svg.add(place(items, 960, 196, 1.2, 2))
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FFB070", 0.5), (0.5, "#FFB070", 0.05), (1, "#6A4A9A", 0.35)], 0, 0, W, 0),
                 ' style="mix-blend-mode:soft-light"'))
    svg.add(glow(svg, 960, 460, 340, "#FFE0A0", 0.25, ' style="mix-blend-mode:screen"'))
    svg.add(bokeh(svg, 21, 20, (0, 0, 620, 900), ["#FFD8A0", "#FFB080"], 14, 36, 0.35, 6))
    svg.add(vignette(svg, "#2A1430", 0.45))


def A_image4(svg):
    """The two of them walking home along the river at sunset, long shadows behind them."""
    svg.subject("the two of them and their long shadows", 820, 170, 1240, 590)
    start = len(svg.items)
    svg.add(sky(svg, [(0, "#4A3E86"), (0.35, "#B06A9A"), (0.62, "#FF9A6A"), (0.78, "#FFC27A"), (1, "#FFE0A0")], 0, 560))
    sun = (760, 470)
    svg.add(glow(svg, sun[0], sun[1], 700, "#FFD890", 0.75))
    svg.add(circle(sun[0], sun[1], 62, "#FFF2C8"))
    rnd = random.Random(17)
    # thin clouds lit from below
    for k in range(7):
        cx, cy = rnd.uniform(100, 1800), rnd.uniform(90, 330)
        svg.add(ellipse(cx, cy, rnd.uniform(160, 320), rnd.uniform(12, 26), rnd.choice(["#FFB08A", "#F2A0B0", "#FFC89A"]),
                        ' opacity="0.7" filter="%s"' % svg.blur(4)))
    # the far bank: town and a steel bridge
    far = []
    x = -20
    while x < W:
        w_ = rnd.uniform(40, 110)
        h_ = rnd.uniform(16, 60)
        far.append(rect(x, 520 - h_, w_, h_ + 30, "#8A5A86"))
        x += w_
    svg.add(group(far, ' opacity="0.85" filter="%s"' % svg.blur(1.2)))
    bridge = []
    for k in range(12):
        x0 = 1180 + k * 60
        bridge.append(path("M%s L%s L%s" % (pts(x0, 520), pts(x0 + 30, 488), pts(x0 + 60, 520)), stroke="#6A4A78", width=3))
    bridge.append(path("M1180,520 L1900,520 M1180,488 L1900,488", stroke="#6A4A78", width=4))
    svg.add(group(bridge, ' opacity="0.9"'))
    # the river, with the sun's path on it
    svg.add(rect(0, 540, W, 160, svg.linear([(0, "#E89A8A"), (1, "#9A6A9E")], 0, 540, 0, 700)))
    for k in range(40):
        y = 548 + k * 4 + rnd.uniform(-1, 1)
        wv = 30 + k * 5 + rnd.uniform(-10, 10)
        svg.add(rect(sun[0] - wv / 2 + rnd.uniform(-20, 20), y, wv, 2.2, "#FFE8B0", ' opacity="%s"' % f(0.9 - k * 0.018)))
    # the embankment path and the grass slope down to the river
    svg.add(path("M0,700 L0,640 C400,610 700,600 960,604 C1300,608 1600,624 1920,660 L1920,700Z", "#7A6A5A"))
    svg.add(path("M0,1080 L0,700 C300,660 600,640 860,630 C1000,626 1150,630 1300,640 C1550,656 1750,690 1920,720 L1920,1080Z",
                 svg.linear([(0, "#B08A6A"), (1, "#6A4A5A")], 0, 630, 0, 1080)))
    svg.add(path("M0,700 C300,660 600,640 860,630 C1000,626 1150,630 1300,640 C1550,656 1750,690 1920,720",
                 "none", "#FFD8A0", 3, ' opacity="0.6"'))
    grass = []
    for k in range(160):
        x = rnd.uniform(0, W)
        y = rnd.uniform(700, 1080)
        grass.append(path(tapered([(x, y), (x + 2, y - 10), (x + 6, y - 22)], 2.0, 0.3), "#5A3A50", extra=' opacity="0.5"'))
    svg.add(grass)
    # utility poles along the path
    for x, top, w_ in ((1500, 240, 10), (1240, 400, 6), (1180, 470, 4)):
        svg.add(rect(x, top, w_, 640 - top, "#4A2E48"))
    svg.add(path("M1505,270 C1380,330 1300,400 1243,420 M1505,290 C1380,350 1300,420 1243,440 M1243,420 C1215,440 1195,460 1182,472", stroke="#4A2E48", width=1.6))
    # the land raised so the path, the two of them and their shadows sit in the upper half
    # (the talk box covers the lower); the grass slope carried on below
    land = svg.items[start:]
    del svg.items[start:]
    svg.add(rect(0, 0, W, H, "#6A4A5A"))
    svg.add(group(land, ' transform="translate(0,-250)"'))
    svg.add(rect(0, 826, W, H - 826, svg.linear([(0, "#6A4A5A"), (1, "#4A3048")], 0, 826, 0, H)))
    # their long shadows stretching back toward us, down the path to the picture's middle
    for fx, sw in ((890, 30), (1000, 34)):
        svg.add(path("M%s L%s L%s L%sZ" % (pts(fx - 6, 444), pts(fx + 8, 444), pts(fx + 150 + sw, 590), pts(fx + 60 - sw, 590)),
                     "#3A2246", extra=' opacity="0.6" filter="%s"' % svg.blur(2)))
        svg.add(path("M%s L%s L%s L%sZ" % (pts(fx + 60 - sw, 590), pts(fx + 150 + sw, 590), pts(fx + 250 + sw, 760),
                                            pts(fx + 100 - sw, 760)), "#3A2246", extra=' opacity="0.35" filter="%s"' % svg.blur(4)))
    svg.add(nz.back_figure_boy(svg, 1000, 444, 270, "#FFD890"))
    svg.add(nz.back_figure_girl(svg, 890, 446, 226, "#FFD890"))  # a head shorter than he is now
    # reeds on the bank, dark against the evening
    for k in range(38):
        x = rnd.uniform(-20, 360) if k % 2 else rnd.uniform(1560, 1940)
        y = rnd.uniform(640, 1080)
        h_ = rnd.uniform(120, 260)
        bend = rnd.uniform(-40, 40)
        svg.add(path(tapered([(x, y), (x + bend * 0.3, y - h_ * 0.5), (x + bend, y - h_)], 5.0, 0.6), "#3A2240", extra=' opacity="0.85"'))
        if k % 3 == 0:
            svg.add(path(tapered([(x + bend, y - h_), (x + bend * 1.3 + 10, y - h_ - 30), (x + bend * 1.6 + 24, y - h_ - 50)], 7.0, 1.0),
                         "#C89A7A", extra=' opacity="0.8"'))
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FF9A6A", 0.0), (0.6, "#FF9A6A", 0.0), (1, "#3A1E40", 0.4)], 0, 0, 0, H)))
    svg.add(vignette(svg, "#2A1430", 0.4))


def B_image4(svg):
    """Two little fingers hooked in a pinky promise, against the fireworks."""
    svg.subject("the hooked little fingers", 840, 420, 1080, 580)
    svg.add(sky(svg, [(0, "#080C26"), (0.7, "#1A1C48"), (1, "#3A2A58")], 0, H))
    svg.add(stars(61, 80, (0, 0, W, 500)))
    svg.add(group(firework(svg, 520, 300, 340, "#FF6A7A", 11, n=56), ' filter="%s"' % svg.blur(3)))
    svg.add(group(firework(svg, 1450, 260, 300, "#FFD36A", 12, n=52), ' filter="%s"' % svg.blur(3)))
    svg.add(group(firework(svg, 1000, 120, 160, "#7AC8FF", 13, n=36), ' filter="%s"' % svg.blur(4)))
    svg.add(bokeh(svg, 62, 40, (0, 500, W, H), ["#FFB36A", "#FF7A5A", "#FFE0A0", "#7AC8FF"], 20, 50, 0.4, 8))
    svg.add(pinky_promise(svg))
    svg.add(glow(svg, 960, 480, 500, "#FFC0A0", 0.2, ' style="mix-blend-mode:screen"'))
    svg.add(vignette(svg, "#05060F", 0.5))


def pinky_promise(svg):
    """His hand from the left (dark sleeve), hers from the right (yukata sleeve), fists closed
    and the little fingers hooked in the middle: the hands of every picture (hands.py), large."""
    g = []
    lw = 4.2
    # his sleeve, out of the left edge, and his wrist
    his_wrist, her_wrist = (770, 420), (1150, 610)
    hx, hy = his_wrist
    sl = "M-40,250 C200,270 480,330 %s,%s L%s,%s C480,500 200,560 -40,600Z" % (f(hx - 90), f(hy - 80), f(hx - 90), f(hy + 80))
    g += hd._tube([(hx - 140, hy), (hx + 10, hy)], 118, SKIN_LINE, SKIN, lw)
    g.append(path(sl, nz.GAKURAN, nz.GAKURAN_LINE, lw))
    g.append(path("M-40,250 C200,270 480,330 %s,%s" % (f(hx - 90), f(hy - 80)), "none", light(nz.GAKURAN, 0.3), lw * 1.4))
    # her wide yukata sleeve with its morning glories, out of the right edge, and her wrist
    ex, ey = her_wrist
    sl2 = "M1960,380 C1700,400 1440,480 %s,%s L%s,%s C1440,690 1700,800 1960,860Z" % (f(ex + 90), f(ey - 78), f(ex + 90), f(ey + 78))
    g += hd._tube([(ex - 10, ey), (ex + 140, ey)], 110, SKIN_LINE, SKIN, lw)
    cid = svg.clip(sl2)
    g.append(path(sl2, NAVY))
    g.append('<g clip-path="%s">' % cid)
    g.extend(nz.glory_pattern(71, (1200, 360, 1960, 880), 14, scale=2.2))
    g.append(path("M1960,720 C1700,700 1440,680 1200,660 L1200,880 L1960,880Z", NAVY_SHADE, extra=' opacity="0.55"'))
    g.append("</g>")
    g.append(path(sl2, "none", NAVY_LINE, lw))
    # the fists face each other; his little finger reaches over from above and curls down,
    # hers reaches under it from below and curls up: hooked
    g += hd.hand("pinky", hx, hy, rot=90, s=2.6, side=-1, lw=lw / 2.6, angle=8, bend=38)
    g += hd.hand("pinky", ex, ey, rot=-90, s=2.5, side=-1, lw=lw / 2.5, angle=8, bend=38)
    g.append(glow(svg, 962, 515, 170, "#FFE0C0", 0.4, ' style="mix-blend-mode:screen"'))
    return g


# === C: the snowy platform ===================================================================
def C_image1(svg):
    """The last card on the bench, in the snow."""
    backdrop_blurred(svg, lambda s: backdrops.platform(s, night=True), 14, ("#101030", 0.15))
    svg.add(bokeh(svg, 81, 30, (0, 0, W, 460), ["#FFE2A8", "#F8F4E0", "#C8D0FF"], 20, 60, 0.45, 10))
    # a platform bench as it is: a seat of four slats 1.8 m long on two steel legs, a back of
    # two slats, seen from in front and a little above, the card lying on the seat
    cam = backdrops.Camera((0.2, 1.36, -1.25), focal=2300, cy=330, yaw=-6, pitch=-29)
    wood, metal = "#7A5A66", "#4E5068"
    sc = backdrops.Scene3(cam)
    for x in (-0.7, 0.7):
        sc.box(x - 0.03, x + 0.03, 0.0, 0.40, 0.02, 0.08, metal, width=1.4)
        sc.box(x - 0.03, x + 0.03, 0.0, 0.40, 0.36, 0.42, metal, width=1.4)
        sc.box(x - 0.03, x + 0.03, 0.36, 0.40, 0.0, 0.44, metal, width=1.4, bias=0.05)
        sc.box(x - 0.03, x + 0.03, 0.40, 0.92, 0.42, 0.46, metal, width=1.4, bias=0.1)
    slats = [(0.0 + k * 0.11, 0.0 + k * 0.11 + 0.09) for k in range(4)]
    for z0, z1 in slats:
        sc.box(-0.9, 0.9, 0.40, 0.44, z0, z1, wood, top=light(wood, 0.22), width=2.0, bias=-0.02)
    for y0 in (0.56, 0.74):
        sc.box(-0.9, 0.9, y0, y0 + 0.12, 0.46, 0.5, wood, width=2.0, bias=0.02)
    svg.add(sc.items())
    # snow lying along each slat, soft and rounded, and on the back's top edge
    rnd = random.Random(19)
    snow = []
    for z0, z1 in slats:
        xs = [-0.88 + 0.12 * k for k in range(16)]
        pts3 = [(x, 0.445 + 0.012 * rnd.random(), z0 + 0.008 + rnd.uniform(0, 0.012)) for x in xs]
        pts3 += [(x, 0.445 + 0.012 * rnd.random(), z1 - 0.008 - rnd.uniform(0, 0.012)) for x in reversed(xs)]
        snow.append(path(smooth_d([cam.project(p) for p in pts3]), "#F4F6FC", "#B8C0D8", 1.6))
    for y0 in (0.56, 0.74):
        xs = [-0.88 + 0.12 * k for k in range(16)]
        pts3 = [(x, y0 + 0.125 + 0.01 * rnd.random(), 0.462) for x in xs] + [(x, y0 + 0.12, 0.492) for x in reversed(xs)]
        snow.append(path(smooth_d([cam.project(p) for p in pts3]), "#F4F6FC", "#B8C0D8", 1.4))
    svg.add(group(snow, ' filter="%s"' % svg.blur(1.4)))
    # the last card he played, face up on the snow: his suits are clubs and spades
    card, corners = card_on_plane(cam, "spade_01", (0.05, 0.2), 0.063, -14, 0.452)
    svg.subject("the ace of spades on the bench", min(x for x, _ in corners), min(y for _, y in corners),
                max(x for x, _ in corners), max(y for _, y in corners))
    shadow = [(x + 5, y + 6) for x, y in corners]
    svg.add(path(backdrops.poly_d(shadow), "#4A4E78", extra=' opacity="0.35" filter="%s"' % svg.blur(4)))
    svg.add(card)
    for _ in range(10):
        u, v = rnd.random(), rnd.random()
        x = corners[0][0] + (corners[1][0] - corners[0][0]) * u + (corners[3][0] - corners[0][0]) * v
        y = corners[0][1] + (corners[1][1] - corners[0][1]) * u + (corners[3][1] - corners[0][1]) * v
        svg.add(circle(x, y, rnd.uniform(1.5, 3), "#FFFFFF", ' opacity="0.9"'))
    cc = cam.project((0.05, 0.46, 0.2))
    svg.add(glow(svg, cc[0], cc[1], 420, "#FFE8C0", 0.28, ' style="mix-blend-mode:screen"'))
    svg.add(snowfall(svg, 82, count=300, near=40, opacity=0.85))
    svg.add(rect(0, 0, W, H, "#2A3060", ' opacity="0.2" style="mix-blend-mode:multiply"'))
    svg.add(vignette(svg, "#080A1E", 0.5))


def C_image2(svg):
    """She holds out the star box with both hands."""
    svg.subject("her face and the box held out", 800, 70, 1160, 592)
    backdrop_blurred(svg, lambda s: backdrops.platform(s, night=True), 10, ("#20203A", 0.12))
    fig = Figure(svg, "c2", 1.15)
    o = fig.o()
    h = fig.head("gentle")
    body = nz.coat_torso(fig)
    arms = []
    # held out at her chest, so it shows above the talk window
    for side in (-1, 1):
        arms += nz.coat_sleeve(fig, side, (side * 190, 250), (side * 230, 380), (side * 118, 300))
    box = ['<g transform="translate(0,268) rotate(3)">'] + nz.card_box(svg, 134, 94, 26, line=o) + ["</g>"]
    lw = o / 0.8
    hands = hd.hand("hold", -98, 326, rot=6, s=0.8, side=-1, lw=lw) + hd.hand("hold", 96, 330, rot=-6, s=0.8, side=1, lw=lw)
    items = (h["hair-back"] + body + h["face"] + h["eyes"] + h["mouth"] + h["hair-front"] + h["brows"] + h["extras"]
             + arms + box + hands)
    fig.flush()
    svg.add(place(items, 980, 200, 1.15, 0))
    # snow caught in her hair
    rnd = random.Random(4)
    for _ in range(18):
        svg.add(circle(980 + rnd.uniform(-150, 150), 90 + rnd.uniform(-60, 40), rnd.uniform(2, 4.5), "#FFFFFF", ' opacity="0.9"'))
    svg.add(snowfall(svg, 83, count=320, near=34, opacity=0.8))
    # night: the platform lamps warm on her from the left, the dark blue of the sky on the right
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FFD8A0", 0.3), (0.5, "#FFD8A0", 0.0), (1, "#2A3478", 0.45)], 0, 0, W, 0),
                 ' style="mix-blend-mode:soft-light"'))
    svg.add(vignette(svg, "#080A22", 0.5))


def C_image3(svg):
    """At the train door, crying and laughing."""
    svg.subject("her crying, laughing face and the waving hand", 780, 30, 1320, 380)
    svg.add(rect(0, 0, W, H, "#1A1E3A"))
    # the train's side: silver, a navy and gold line, the open door lit from inside
    body = svg.linear([(0, "#B8BCD0"), (0.5, "#9EA2B8"), (1, "#7A7E98")], 0, 0, 0, H)
    svg.add(rect(0, 0, W, H, body))
    svg.add(rect(0, 690, W, 40, "#24366E"))
    svg.add(rect(0, 730, W, 10, "#E9C46A"))
    for x in (20, 1600):
        svg.add(rect(x, 140, 300, 300, "#2A2E4A", ' stroke="#5A5E78" stroke-width="6"'))
        svg.add(rect(x + 14, 154, 272, 272, svg.linear([(0, "#FFE6B0"), (1, "#E8B880")], 0, 154, 0, 426), ' opacity="0.85"'))
        # seats and a passenger-less carriage inside, and the platform lamps caught on the glass
        svg.add(rect(x + 14, 350, 272, 76, "#8A3A48", ' opacity="0.7"'))
        svg.add(path("M%s L%s L%s L%sZ" % (pts(x + 40, 154), pts(x + 110, 154), pts(x + 30, 426), pts(x + 14, 426)), "#FFFFFF",
                     extra=' opacity="0.22"'))
        svg.add(path("M%s L%s L%s L%sZ" % (pts(x + 140, 154), pts(x + 165, 154), pts(x + 85, 426), pts(x + 60, 426)), "#FFFFFF",
                     extra=' opacity="0.15"'))
    # a door 1.3 m wide and 1.9 m tall at the scale she is drawn (her face about 15 cm wide),
    # its top above the picture: she stands in it at her own height
    door = (375, -300, 1170, 1710)
    dx, dy, dw, dh = door
    svg.add(rect(dx - 24, dy - 24, dw + 48, dh + 48, "#6A6E88", ' stroke="#3A3E58" stroke-width="4"'))
    svg.add(rect(dx, dy, dw, dh, svg.linear([(0, "#FFF0CC"), (0.6, "#F2D8A8"), (1, "#D8B888")], 0, dy, 0, dy + dh)))
    # inside: the far windows, a pole, the seats' edge, all in the warm light
    svg.add(rect(dx + 60, dy + 140, dw - 120, 300, "#4A4E70", ' opacity="0.35"'))
    svg.add(rect(dx + 80, dy + 160, dw - 160, 260, "#2A2E4A", ' opacity="0.35"'))
    svg.add(rect(dx + 100, dy, 22, dh, "#D8D0C0", ' stroke="#8A8070" stroke-width="2"'))
    svg.add(rect(dx + dw - 140, dy, 22, dh, "#D8D0C0", ' stroke="#8A8070" stroke-width="2"'))
    for k in range(8):
        x = dx + 110 + k * 136
        svg.add(path("M%s L%s" % (pts(x, 0), pts(x, 60)), stroke="#8A8070", width=3))
        svg.add(ellipse(x, 78, 18, 20, "none", ' stroke="#F4EEE0" stroke-width="6"'))
    svg.add(glow(svg, dx + dw / 2, dy + 400, 700, "#FFF0C8", 0.5))
    fig = Figure(svg, "c3", 1.0)
    h = fig.head("cry_laugh")
    body_ = nz.coat_torso(fig)
    # waving goodbye with her left hand, up beside her head
    arm = nz.coat_sleeve(fig, 1, (190, 250), (300, 300), (262, 120))
    lw = fig.o() / 0.9
    hand = hd.hand("wave", 262, 128, rot=14, s=0.9, side=1, lw=lw)
    items = (h["hair-back"] + body_ + h["face"] + h["eyes"] + h["mouth"] + h["hair-front"] + h["brows"] + h["extras"]
             + arm + hand)
    fig.flush()
    svg.add(place(items, 930, 214, 1.0, -4))
    # light from the train around her, the cold evening on the platform side
    svg.add(glow(svg, 960, 420, 640, "#FFE8B8", 0.25, ' style="mix-blend-mode:screen"'))
    svg.add(rect(0, 980, W, 100, "#5A5E78"))
    svg.add(rect(0, 970, W, 14, "#E0C468"))
    svg.add(snowfall(svg, 84, count=300, near=44, opacity=0.85))
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#6A78C8", 0.45), (0.3, "#6A78C8", 0.0), (0.7, "#6A78C8", 0.0), (1, "#6A78C8", 0.45)],
                                         0, 0, W, 0), ' style="mix-blend-mode:multiply"'))
    svg.add(vignette(svg, "#080A1E", 0.45))


def C_image4(svg):
    """The train's lights going away in the snow; the star box in his hand."""
    svg.subject("the box in his hand", 1250, 220, 1640, 540)
    backdrop_blurred(svg, lambda s_: backdrops.platform(s_, night=True), 2.5, ("#0A0C24", 0.25))
    cam = backdrops.platform_camera()
    # the train, down the line already: its dark end, the red tail lights and their glow in the snow
    tz = 46.0
    end = cam.quad([(-1.95, -0.9, tz), (-0.25, -0.9, tz), (-0.25, 2.7, tz), (-1.95, 2.7, tz)])
    svg.add(path(end, "#2A2C44", "#14142A", 1.6))
    side = cam.quad([(-0.25, -0.9, tz), (-0.25, -0.9, tz + 60), (-0.25, 2.7, tz + 60), (-0.25, 2.7, tz)])
    svg.add(path(side, svg.linear([(0, "#3A3C58"), (1, "#22243A")], 0, 0, 300, 0), "#14142A", 1.2))
    for k in range(8):
        z = tz + 2 + k * 3.2
        w_ = cam.quad([(-0.24, 1.1, z), (-0.24, 1.1, z + 2.2), (-0.24, 2.0, z + 2.2), (-0.24, 2.0, z)])
        svg.add(path(w_, "#FFE6B0", extra=' opacity="%s"' % f(0.8 - k * 0.06)))
    win = cam.quad([(-1.6, 1.2, tz - 0.01), (-0.6, 1.2, tz - 0.01), (-0.6, 2.1, tz - 0.01), (-1.6, 2.1, tz - 0.01)])
    svg.add(path(win, "#FFE6B0", extra=' opacity="0.85"'))
    for lx in (-1.7, -0.5):
        c = cam.project((lx, 0.15, tz - 0.02))
        svg.add(glow(svg, c[0], c[1], 170, "#FF3A3A", 0.75))
        svg.add(circle(c[0], c[1], 9, "#FFD8C8"))
        # their reflection on the rails
        r_ = cam.project((lx, -1.0, tz - 3))
        svg.add(ellipse(r_[0], r_[1], 40, 8, "#FF5A4A", ' opacity="0.5" filter="%s"' % svg.blur(5)))
    c = cam.project((-1.1, 1.6, tz))
    svg.add(glow(svg, c[0], c[1], 300, "#FFD8A0", 0.3))
    svg.add(snowfall(svg, 92, count=420, near=0, opacity=0.85))
    # his hand in the foreground holding the star box, his dark sleeve coming in from the right
    fig = Figure(svg, "c4", 1.0, line=3.6)
    o, i = fig.o(), fig.i()
    g = []
    g.append(path("M1500,620 C1600,640 1700,680 1980,740 L1980,1300 C1800,1100 1640,900 1480,780Z", nz.GAKURAN, nz.GAKURAN_LINE, o))
    g.append(path("M1500,620 C1600,640 1700,680 1980,740", "none", light(nz.GAKURAN, 0.3), 5))
    # the box at its real size, about as wide as his palm, held by its side: his fingers across
    # its front, his thumb over the lid
    box = ['<g transform="translate(1290,600) rotate(-9)">'] + nz.card_box(svg, 230, 162, 44, line=3.6) + ["</g>"]
    g.extend(box)
    g.extend(hd.hand("hold", 1488, 690, rot=-84, s=2.3, side=1, lw=o / 2.3, gap=40))
    fig.flush()
    svg.add(['<g transform="translate(110,-240)">'] + g + ['</g>'])
    # the platform lamp's light on the box
    svg.add(glow(svg, 1420, 420, 380, "#FFE8C0", 0.22, ' style="mix-blend-mode:screen"'))
    svg.add(snowfall(svg, 93, count=60, near=50, opacity=0.8))
    svg.add(rect(0, 0, W, H, "#2A3060", ' opacity="0.25" style="mix-blend-mode:multiply"'))
    svg.add(vignette(svg, "#05060F", 0.55))


# The stills that show her face, and so are drawn with her glasses too (the game knows the
# same list: StoryAssets::ShowsHerFace).
FACES = ["A_image1", "A_image2", "A_image3", "B_image1", "B_image3", "C_image2", "C_image3"]

SCENES = {
    "A_image1": A_image1,
    "A_image2": A_image2,
    "A_image3": A_image3,
    "A_image4": A_image4,
    "B_image1": B_image1,
    "B_image2": B_image2,
    "B_image3": B_image3,
    "B_image4": B_image4,
    "C_image1": C_image1,
    "C_image2": C_image2,
    "C_image3": C_image3,
    "C_image4": C_image4,
}
