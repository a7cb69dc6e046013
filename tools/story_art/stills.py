"""The twelve album stills, four for each event scene: the rewards of the game, so each one reads
at a glance and is lit like a moment (sunset, fireworks, snow at dusk).

Noela is drawn with the portraits' own head (noela.py); the boy, when seen, is a dark school
uniform from behind or only his hand.
"""
import math
import os
import random

import backdrops
from common import (W, H, path, poly_d, smooth_d, rect, circle, ellipse, group, glow, mix, shade, light, line_of, snowfall,
                    stars, sky, f, pts)
import noela as nz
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
    svg.add(place(items, 930, 420, 1.7, -10))
    svg.add(game_card("back", 900, 900, 200, -6))
    # the sunset from the window on the left: warm rim, long light across the desk
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FFB070", 0.55), (0.5, "#FF9A70", 0.15), (1, "#7A5AA0", 0.25)], 0, 0, W, 0),
                 ' style="mix-blend-mode:soft-light"'))
    svg.add(glow(svg, 0, 300, 1100, SUNSET_RIM, 0.35, ' style="mix-blend-mode:screen"'))
    svg.add(vignette(svg, "#3A1E30", 0.4))


def A_image3(svg):
    """Close up: her teary pout, cheeks red, in the last of the sun."""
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
    svg.add(place(items, 1080, 470, 2.75, 4))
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
    backdrop_blurred(svg, backdrops.festival_street, 9, ("#140C24", 0.15))
    svg.add(bokeh(svg, 41, 40, (0, 0, W, 700), ["#FFB36A", "#FF7A5A", "#FFE0A0"], 18, 46, 0.45, 5))
    fig = Figure(svg, "b1", 1.15)
    h = fig.head("sulk")
    body = nz.yukata_torso(fig, seed=3)
    sleeves = nz.yukata_sleeve(fig, -1, (-205, 350), (-88, 325), 5) + nz.yukata_sleeve(fig, 1, (205, 350), (88, 325), 6)
    cup = ['<g transform="translate(0,-6) scale(0.9)">'] + shaved_ice(fig) + nz.hand_grip(fig, -80, 372, -1, 1.2) \
        + nz.hand_grip(fig, 80, 372, 1, 1.2) + ["</g>"]
    hands = []
    items = (h["hair-back"] + body + sleeves + h["face"] + h["eyes"] + h["mouth"] + h["hair-front"] + h["brows"]
             + h["extras"] + cup + hands)
    fig.flush()
    svg.add(place(items, 1080, 250, 1.15, -3))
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
    svg.add(sky(svg, [(0, "#070B22"), (0.6, "#151A44"), (1, "#3A2A58")], 0, 900))
    svg.add(stars(51, 160, (0, 0, W, 600)))
    svg.add(smoke(svg, 5, (200, 200, 1800, 700)))
    svg.add(firework(svg, 760, 330, 300, "#FF6A7A", 1, n=56))
    svg.add(firework(svg, 1380, 250, 230, "#7AC8FF", 2, n=48))
    svg.add(firework(svg, 1120, 520, 150, "#FFD36A", 3, n=36))
    svg.add(firework(svg, 380, 180, 120, "#C89AFF", 4, n=32))
    svg.add(firework(svg, 1660, 470, 100, "#FFB36A", 6, n=28))
    # the sky lit up behind the roof
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FF8AA0", 0), (0.6, "#FF8AA0", 0.12), (1, "#FF8AA0", 0.0)], 0, 0, 0, H)))
    svg.add(shrine_roof(svg))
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
    svg.add(place(items, 1060, 450, 2.6, -5))
    # the bursts' colours on her face: red from the left, blue from the right
    svg.add(ellipse(860, 420, 360, 520, svg.radial([(0, "#FF7A9A", 0.55), (1, "#FF7A9A", 0)], 860, 420, 420),
                    ' style="mix-blend-mode:multiply"'))
    svg.add(ellipse(1290, 420, 360, 520, svg.radial([(0, "#7AAAFF", 0.5), (1, "#7AAAFF", 0)], 1290, 420, 420),
                    ' style="mix-blend-mode:multiply"'))
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FF6A8A", 0.55), (0.45, "#FF6A8A", 0.1), (0.6, "#6AB8FF", 0.1), (1, "#6AB8FF", 0.5)],
                                         0, 0, W, 0), ' style="mix-blend-mode:soft-light"'))
    svg.add(glow(svg, 420, 260, 700, "#FF8AA0", 0.2, ' style="mix-blend-mode:screen"'))
    svg.add(vignette(svg, "#05060F", 0.5))


def A_image2(svg):
    """The old card box with his hand-drawn star, in her hands."""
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
        arms += nz.bent_arm(fig, side, (side * 186, 300), (side * 222, 400), (side * 140, 262), SKIN, SKIN_LINE, SKIN_SHADE, 40)
    box = ['<g transform="translate(0,222) rotate(-4)">'] + nz.card_box(svg, 250, 160, 46, line=o) + ["</g>"]
    hands = nz.hand_grip(fig, -132, 242, -1, 1.05, -6) + nz.hand_grip(fig, 128, 232, 1, 1.05, -6)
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
    # their long shadows stretching back toward us
    for fx, sw in ((890, 40), (1030, 44)):
        svg.add(path("M%s L%s L%s L%sZ" % (pts(fx - 8, 690), pts(fx + 10, 690), pts(fx + 170 + sw, 1080), pts(fx + 50 - sw, 1080)),
                     "#3A2246", extra=' opacity="0.6" filter="%s"' % svg.blur(2)))
    svg.add(nz.back_figure_boy(svg, 1030, 692, 380, "#FFD890"))
    svg.add(nz.back_figure_girl(svg, 890, 694, 356, "#FFD890"))
    # reeds on the bank, dark against the evening
    for k in range(38):
        x = rnd.uniform(-20, 360) if k % 2 else rnd.uniform(1560, 1940)
        y = rnd.uniform(860, 1080)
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
    svg.add(sky(svg, [(0, "#080C26"), (0.7, "#1A1C48"), (1, "#3A2A58")], 0, H))
    svg.add(stars(61, 80, (0, 0, W, 500)))
    svg.add(group(firework(svg, 520, 300, 340, "#FF6A7A", 11, n=56), ' filter="%s"' % svg.blur(3)))
    svg.add(group(firework(svg, 1450, 260, 300, "#FFD36A", 12, n=52), ' filter="%s"' % svg.blur(3)))
    svg.add(group(firework(svg, 1000, 120, 160, "#7AC8FF", 13, n=36), ' filter="%s"' % svg.blur(4)))
    svg.add(bokeh(svg, 62, 40, (0, 500, W, H), ["#FFB36A", "#FF7A5A", "#FFE0A0", "#7AC8FF"], 20, 50, 0.4, 8))
    svg.add(pinky_promise(svg))
    svg.add(glow(svg, 960, 410, 500, "#FFC0A0", 0.2, ' style="mix-blend-mode:screen"'))
    svg.add(vignette(svg, "#05060F", 0.5))


def fist(svg, side, sleeve, sleeve_line, sleeve_pattern=None, lw=4.0):
    """A fist seen from its back, knuckles toward the middle, the little finger reaching out and
    curling to hook. Drawn for the hand coming from the left (side=-1), mirrored for the right."""
    g = []
    # sleeve and wrist
    sl = "M-1700,0 L-520,-86 C-496,10 -494,120 -516,206 L-1700,330Z"
    g.append(path(sl, sleeve, sleeve_line, lw))
    if sleeve_pattern:
        cid = svg.clip(sl)
        g.append('<g clip-path="%s">' % cid)
        g.extend(sleeve_pattern)
        g.append("</g>")
    g.append(path("M-520,-86 C-496,10 -494,120 -516,206", "none", light(sleeve, 0.3), lw * 1.5))
    g.append(path("M-530,-24 C-490,-34 -450,-44 -400,-56 L-400,150 C-450,150 -490,150 -530,146Z", SKIN, SKIN_LINE, lw))
    g.append(path("M-530,100 C-490,110 -450,120 -400,124 L-400,150 C-450,150 -490,150 -530,146Z", SKIN_SHADE))
    # the back of the hand
    back = "M-420,-60 C-330,-92 -200,-96 -140,-70 C-110,-50 -104,40 -120,90 C-150,150 -300,170 -420,150Z"
    g.append(path(back, SKIN, SKIN_LINE, lw))
    g.append(path("M-420,100 C-320,130 -200,120 -130,80 C-150,150 -300,170 -420,150Z", SKIN_SHADE))
    # curled fingers: three knuckles rolling under toward the palm
    for k in range(3):
        y = -64 + k * 52
        g.append(path("M%s C%s %s %s C%s %s %s Z" % (pts(-170, y), pts(-110, y - 6), pts(-78, y + 16), pts(-86, y + 40),
                                                     pts(-96, y + 58), pts(-150, y + 58), pts(-176, y + 50)), SKIN, SKIN_LINE, lw * 0.8))
        g.append(path("M%s C%s %s %s" % (pts(-120, y + 8), pts(-100, y + 16), pts(-96, y + 30), pts(-100, y + 42)),
                      stroke=SKIN_SHADE, width=lw * 0.8))
    # knuckle lines and the thumb over the curled index finger
    for k in range(3):
        g.append(path(tapered([(-200, -60 + k * 52), (-196, -40 + k * 52), (-200, -22 + k * 52)], 0.5, 0.5, lw * 0.9), SKIN_LINE,
                      extra=' opacity="0.6"'))
    g.append(path("M-330,-80 C-260,-116 -160,-120 -120,-96 C-106,-86 -116,-70 -140,-70 C-200,-72 -260,-62 -320,-48Z",
                  SKIN, SKIN_LINE, lw * 0.9))
    g.append(path("M-130,-96 C-116,-92 -112,-80 -122,-74", stroke=SKIN_SHADE, width=lw))
    return g


def pinky_promise(svg):
    lw = 4.2
    pattern = nz.glory_pattern(71, (-1700, -100, -500, 340), 16, scale=2.6)
    # his hand from the left (dark sleeve), hers from the right (yukata sleeve), hooked in the middle
    his = ['<g transform="translate(968,392) rotate(-8) scale(0.8)">'] + fist(svg, -1, nz.GAKURAN, nz.GAKURAN_LINE, None, lw)
    his_pinky = "M-150,110 C-110,130 -60,130 -20,110 C10,94 26,70 18,52 C10,36 -10,40 -16,56 C-24,74 -60,86 -100,86 C-130,86 -150,80 -160,76Z"
    his.append(path(his_pinky, SKIN, SKIN_LINE, lw))
    his.append(path("M-150,100 C-110,116 -60,114 -24,100", stroke=SKIN_SHADE, width=lw * 1.8))
    his.append("</g>")
    hers = ['<g transform="translate(952,518) rotate(172) scale(0.8)">'] + fist(svg, 1, NAVY, NAVY_LINE, pattern, lw)
    her_pinky = "M-150,110 C-110,130 -60,130 -20,110 C10,94 26,70 18,52 C10,36 -10,40 -16,56 C-24,74 -60,86 -100,86 C-130,86 -150,80 -160,76Z"
    hers.append(path(her_pinky, SKIN, SKIN_LINE, lw))
    hers.append(path("M-150,100 C-110,116 -60,114 -24,100", stroke=SKIN_SHADE, width=lw * 1.8))
    hers.append("</g>")
    # his fingertip over hers: the hook closes
    tip = ['<g transform="translate(968,392) rotate(-8) scale(0.8)">',
           path("M-20,110 C10,94 26,70 18,52 C10,36 -10,40 -16,56 C-20,66 -26,74 -34,80Z", SKIN, SKIN_LINE, lw),
           ellipse(6, 50, 8, 6, "#FFF6F0", ' opacity="0.8"'), "</g>"]
    glint = [glow(svg, 962, 440, 160, "#FFE0C0", 0.4, ' style="mix-blend-mode:screen"')]
    return his + hers + tip + glint


# === C: the snowy platform ===================================================================
def card_on_plane(cam, name, centre, size, angle, y):
    """A game card lying flat at height y, drawn with the affine transform that fits three of
    its projected corners (close enough to the true perspective at a card's size)."""
    cx, cz = centre
    w, h = size, size * 1.4
    a = math.radians(angle)

    def corner(u, v):
        px, pz = (u - 0.5) * w, (0.5 - v) * h
        return cam.project((cx + px * math.cos(a) - pz * math.sin(a), y, cz + px * math.sin(a) + pz * math.cos(a)))

    p00, p10, p01 = corner(0, 0), corner(1, 0), corner(0, 1)
    m = ((p10[0] - p00[0]) / 250, (p10[1] - p00[1]) / 250, (p01[0] - p00[0]) / 350, (p01[1] - p00[1]) / 350, p00[0], p00[1])
    with open(os.path.join(CARDS, name + ".svg")) as fh:
        text = fh.read()
    body = text[text.index(">") + 1:text.rindex("</svg>")]
    return ['<g transform="matrix(%s)">' % " ".join(f(v) for v in m), body, "</g>"], [corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)]


def C_image1(svg):
    """The last card on the bench, in the snow."""
    backdrop_blurred(svg, lambda s: backdrops.platform(s, night=True), 14, ("#101030", 0.15))
    svg.add(bokeh(svg, 81, 30, (0, 0, W, 460), ["#FFE2A8", "#F8F4E0", "#C8D0FF"], 20, 60, 0.45, 10))
    # the bench seat close up, seen from above at an angle: slats running away from us
    cam = backdrops.Camera((-0.3, 1.25, -1.0), focal=1900, cy=430, yaw=12, pitch=-31)
    wood, wood_top = "#6A5060", "#8A6C7A"
    items = []
    slats = [(-0.34 + k * 0.125, -0.34 + k * 0.125 + 0.1) for k in range(6)]
    for x0, x1 in slats:
        items += backdrops.box_faces(cam, x0, x1, 0.40, 0.44, -0.4, 1.3, wood, top=wood_top, width=2.2)
    # snow lying along each slat, soft and rounded, thicker toward the far end
    rnd = random.Random(19)
    snow = []
    for x0, x1 in slats:
        pts3 = []
        zs = [-0.38 + 0.14 * k for k in range(13)]
        for z in zs:
            pts3.append((x0 + 0.01 + rnd.uniform(0, 0.025), 0.445 + 0.01 * rnd.random(), z))
        for z in reversed(zs):
            pts3.append((x1 - 0.01 - rnd.uniform(0, 0.025), 0.445 + 0.01 * rnd.random(), z))
        d = smooth_d([cam.project(p) for p in pts3])
        snow.append(path(d, "#F4F6FC", "#B8C0D8", 1.6))
    items += group(snow, ' filter="%s"' % svg.blur(1.6))
    # drifts caught between the slats
    for x0, x1 in slats[:-1]:
        a_, b_ = cam.project((x1 + 0.012, 0.44, -0.4)), cam.project((x1 + 0.012, 0.44, 1.3))
        items.append(path("M%s L%s" % (pts(*a_), pts(*b_)), stroke="#DDE2F2", width=6, extra=' opacity="0.6"'))
    svg.add(items)
    # the card, face up on the snow, a dusting of flakes on it
    card, corners = card_on_plane(cam, "heart_01", (0.03, 0.42), 0.2, -16, 0.458)
    shadow = [(x + 8, y + 10) for x, y in corners]
    svg.add(path(backdrops.poly_d(shadow), "#4A4E78", extra=' opacity="0.35" filter="%s"' % svg.blur(6)))
    svg.add(card)
    for _ in range(16):
        u, v = rnd.random(), rnd.random()
        x = corners[0][0] + (corners[1][0] - corners[0][0]) * u + (corners[3][0] - corners[0][0]) * v
        y = corners[0][1] + (corners[1][1] - corners[0][1]) * u + (corners[3][1] - corners[0][1]) * v
        svg.add(circle(x, y, rnd.uniform(2, 4.5), "#FFFFFF", ' opacity="0.9"'))
    cc = cam.project((0.03, 0.46, 0.42))
    svg.add(glow(svg, cc[0], cc[1], 420, "#FFE8C0", 0.28, ' style="mix-blend-mode:screen"'))
    svg.add(snowfall(svg, 82, count=300, near=40, opacity=0.85))
    svg.add(rect(0, 0, W, H, "#2A3060", ' opacity="0.2" style="mix-blend-mode:multiply"'))
    svg.add(vignette(svg, "#080A1E", 0.5))


def C_image2(svg):
    """She holds out the star box with both hands."""
    backdrop_blurred(svg, lambda s: backdrops.platform(s, night=False), 10, ("#20203A", 0.12))
    fig = Figure(svg, "c2", 1.15)
    o = fig.o()
    h = fig.head("gentle")
    body = nz.coat_torso(fig)
    arms = []
    # held out at her chest, so it shows above the talk window
    for side in (-1, 1):
        arms += nz.coat_sleeve(fig, side, (side * 190, 250), (side * 236, 370), (side * 156, 262))
    box = ['<g transform="translate(0,252) rotate(3)">'] + nz.card_box(svg, 280, 170, 50, line=o) + ["</g>"]
    hands = nz.hand_grip(fig, -150, 268, -1, 1.15, 4) + nz.hand_grip(fig, 150, 276, 1, 1.15, 4)
    items = (h["hair-back"] + body + h["face"] + h["eyes"] + h["mouth"] + h["hair-front"] + h["brows"] + h["extras"]
             + arms + box + hands)
    fig.flush()
    svg.add(place(items, 980, 200, 1.15, 0))
    # snow caught in her hair
    rnd = random.Random(4)
    for _ in range(18):
        svg.add(circle(980 + rnd.uniform(-150, 150), 90 + rnd.uniform(-60, 40), rnd.uniform(2, 4.5), "#FFFFFF", ' opacity="0.9"'))
    svg.add(snowfall(svg, 83, count=320, near=34, opacity=0.8))
    svg.add(rect(0, 0, W, H, svg.linear([(0, "#FFB8A0", 0.35), (1, "#7A88C8", 0.35)], 0, 0, W, 0),
                 ' style="mix-blend-mode:soft-light"'))
    svg.add(vignette(svg, "#101030", 0.45))


def C_image3(svg):
    """At the train door, crying and laughing."""
    svg.add(rect(0, 0, W, H, "#1A1E3A"))
    # the train's side: silver, a navy and gold line, the open door lit from inside
    body = svg.linear([(0, "#B8BCD0"), (0.5, "#9EA2B8"), (1, "#7A7E98")], 0, 0, 0, H)
    svg.add(rect(0, 0, W, H, body))
    svg.add(rect(0, 690, W, 40, "#24366E"))
    svg.add(rect(0, 730, W, 10, "#E9C46A"))
    for x in (40, 1580):
        svg.add(rect(x, 140, 300, 300, "#2A2E4A", ' stroke="#5A5E78" stroke-width="6"'))
        svg.add(rect(x + 14, 154, 272, 272, svg.linear([(0, "#FFE6B0"), (1, "#E8B880")], 0, 154, 0, 426), ' opacity="0.85"'))
        # seats and a passenger-less carriage inside, and the platform lamps caught on the glass
        svg.add(rect(x + 14, 350, 272, 76, "#8A3A48", ' opacity="0.7"'))
        svg.add(path("M%s L%s L%s L%sZ" % (pts(x + 40, 154), pts(x + 110, 154), pts(x + 30, 426), pts(x + 14, 426)), "#FFFFFF",
                     extra=' opacity="0.22"'))
        svg.add(path("M%s L%s L%s L%sZ" % (pts(x + 140, 154), pts(x + 165, 154), pts(x + 85, 426), pts(x + 60, 426)), "#FFFFFF",
                     extra=' opacity="0.15"'))
    door = (560, 40, 800, 1060)
    dx, dy, dw, dh = door
    svg.add(rect(dx - 24, dy - 24, dw + 48, dh + 48, "#6A6E88", ' stroke="#3A3E58" stroke-width="4"'))
    svg.add(rect(dx, dy, dw, dh, svg.linear([(0, "#FFF0CC"), (0.6, "#F2D8A8"), (1, "#D8B888")], 0, dy, 0, dy + dh)))
    # inside: the far windows, a pole, the seats' edge, all in the warm light
    svg.add(rect(dx + 60, dy + 140, dw - 120, 300, "#4A4E70", ' opacity="0.35"'))
    svg.add(rect(dx + 80, dy + 160, dw - 160, 260, "#2A2E4A", ' opacity="0.35"'))
    svg.add(rect(dx + 100, dy, 22, dh, "#D8D0C0", ' stroke="#8A8070" stroke-width="2"'))
    svg.add(rect(dx + dw - 140, dy, 22, dh, "#D8D0C0", ' stroke="#8A8070" stroke-width="2"'))
    for k in range(6):
        x = dx + 80 + k * 120
        svg.add(path("M%s L%s" % (pts(x, dy), pts(x, dy + 70)), stroke="#8A8070", width=3))
        svg.add(ellipse(x, dy + 86, 16, 18, "none", ' stroke="#F4EEE0" stroke-width="6"'))
    svg.add(glow(svg, dx + dw / 2, dy + 400, 700, "#FFF0C8", 0.5))
    fig = Figure(svg, "c3", 1.5)
    h = fig.head("cry_laugh")
    body_ = nz.coat_torso(fig)
    arm = nz.coat_sleeve(fig, 1, (190, 250), (250, 430), (212, 300))
    # her fist raised: "next time, I win"
    hand = ['<g transform="translate(214,268) rotate(-14) scale(1.15)">',
            path("M-30,-22 C-10,-40 26,-36 34,-10 C40,14 24,34 0,36 C-24,36 -36,14 -30,-22Z", SKIN, SKIN_LINE, fig.o()),
            path("M10,30 C24,26 34,12 34,-6 C40,14 24,34 0,36Z", SKIN_SHADE)]
    for k in range(3):
        hand.append(path("M%s C%s %s %s" % (pts(-26 + k * 16, -26 + k * 2), pts(-24 + k * 16, -12), pts(-22 + k * 16, -4), pts(-18 + k * 16, 2)),
                         stroke=SKIN_LINE, width=fig.i()))
    hand.append(path("M-30,6 C-20,0 -4,2 8,10 C0,18 -20,20 -30,14Z", SKIN, SKIN_LINE, fig.i()))
    hand.append("</g>")
    items = (h["hair-back"] + body_ + h["face"] + h["eyes"] + h["mouth"] + h["hair-front"] + h["brows"] + h["extras"]
             + arm + hand)
    fig.flush()
    svg.add(place(items, 940, 360, 1.5, -4))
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
    g.append(path("M1520,640 C1600,660 1700,700 1980,760 L1980,1300 C1800,1100 1640,900 1470,820Z", nz.GAKURAN, nz.GAKURAN_LINE, o))
    g.append(path("M1520,640 C1600,660 1700,700 1980,760", "none", light(nz.GAKURAN, 0.3), 5))
    g.append(path("M1470,820 C1490,760 1500,700 1520,640", "none", nz.GAKURAN_LINE, o))
    # palm and wrist under the box
    g.append(path("M1180,700 C1260,690 1380,680 1500,650 L1490,810 C1380,812 1260,790 1190,760Z", SKIN, SKIN_LINE, o))
    g.append(path("M1190,760 C1260,790 1380,812 1490,810 L1490,790 C1380,790 1260,770 1200,740Z", SKIN_SHADE))
    box = ['<g transform="translate(1250,560) rotate(-9)">'] + nz.card_box(svg, 400, 250, 70, line=3.6) + ["</g>"]
    g.extend(box)
    # two fingertips curling round the box's left side from below
    for k in range(2):
        x, y = 1066 - k * 4, 668 + k * 36
        g.append(path("M%s C%s %s %s C%s %s %s Z" % (pts(x + 30, y - 14), pts(x - 6, y - 20), pts(x - 14, y + 10), pts(x + 4, y + 22),
                                                     pts(x + 16, y + 28), pts(x + 30, y + 22), pts(x + 34, y + 16)), SKIN, SKIN_LINE, i * 1.3))
    g.append(path("M1430,560 C1460,520 1510,520 1520,560 C1528,600 1510,640 1480,660 L1440,650 C1430,620 1424,590 1430,560Z",
                  SKIN, SKIN_LINE, o))
    g.append(path("M1440,650 C1460,640 1490,630 1508,610", stroke=SKIN_SHADE, width=i * 2))
    fig.flush()
    svg.add(['<g transform="translate(170,-100)">'] + g + ['</g>'])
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
