"""The story's six backdrops (1920 x 1080, no people): the classroom after school and at sunset,
the festival street and the shrine steps at night, the station platform at dusk and after dark.

The talk box covers the bottom 30 % and her portrait stands at one side, so what catches the
eye sits in the upper two thirds and everything is kept calm enough to read text over.
"""
import math
import random

from common import (card_on_plane, W, H, Svg, Camera, Scene3, box_faces, path, poly_d, rect, circle, ellipse, group, glow,
                    mix, shade, light, line_of, line_w, snowfall, stars, sky, veil, f, pts)


def clip_poly_x(points, xmax):
    """Cut a world polygon (x, y, z) at x <= xmax."""
    out = []
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        ina, inb = a[0] <= xmax, b[0] <= xmax
        if ina:
            out.append(a)
        if ina != inb:
            t = (xmax - a[0]) / (b[0] - a[0])
            out.append(tuple(a[k] + (b[k] - a[k]) * t for k in range(3)))
    return out


# === the classroom ===========================================================================
ROOM_X0, ROOM_X1, ROOM_H, ROOM_Z0, ROOM_Z1 = -4.0, 4.0, 3.0, -1.5, 9.0
WIN_Y0, WIN_Y1 = 0.95, 2.75
WIN_BAYS = [(0.0, 2.0), (2.2, 4.2), (4.4, 6.4), (6.6, 8.6)]


def classroom_camera():
    return Camera((0.9, 1.32, -0.9), focal=930, cy=455, yaw=-13)


def classroom(svg, sunset, cards=False):
    cam = classroom_camera()
    if sunset:
        pal = dict(wall="#E9D6C8", wall_far="#D9C0B8", ceiling="#DCCBC6", floor="#B98C6E", wood="#A67A60",
                   board="#3F5A55", frame="#9A7358", desk="#D2A37E", metal="#8D8494", light_col="#FFB36B",
                   sky=[(0, "#6B5C9E"), (0.45, "#D98BA0"), (0.78, "#FFB27A"), (1, "#FFD9A0")],
                   far="#8A6A8E", near="#6E557E", curtain="#F0DCCB")
        sun = (1.0, -0.3, -0.42)
    else:
        pal = dict(wall="#F1E9DB", wall_far="#E6DCCB", ceiling="#F3EEE6", floor="#CDAA82", wood="#B7946F",
                   board="#45665A", frame="#A98462", desk="#DDBB8F", metal="#9C98A8",
                   sky=[(0, "#8FB4E0"), (0.6, "#C9DDF0"), (1, "#F3EBD8")],
                   far="#9DB3A8", near="#7F9C8C", curtain="#F6EEDF", light_col="#FFE2A6")
        sun = (1.0, -0.62, -0.3)
    items = []
    X0, X1, Y1, Z0, Z1 = ROOM_X0, ROOM_X1, ROOM_H, ROOM_Z0, ROOM_Z1

    def q(p):
        return cam.quad(p)

    # ceiling, fading darker toward the back of the room
    items.append(path(q([(X0, Y1, Z0), (X1, Y1, Z0), (X1, Y1, Z1), (X0, Y1, Z1)]),
                      svg.linear([(0, shade(pal["ceiling"], 0.12)), (1, pal["ceiling"])], 0, 250, 0, 0)))
    # front wall with the blackboard
    fw = q([(X0, 0, Z1), (X1, 0, Z1), (X1, Y1, Z1), (X0, Y1, Z1)])
    items.append(path(fw, svg.linear([(0, pal["wall_far"]), (1, light(pal["wall_far"], 0.15))], 0, 200, 0, 520)))
    # right wall (faces the windows, so it takes the light)
    rw = q([(X1, 0, Z0), (X1, 0, Z1), (X1, Y1, Z1), (X1, Y1, Z0)])
    items.append(path(rw, svg.linear([(0, light(pal["wall"], 0.1)), (1, pal["wall_far"])], 1920, 0, 1200, 0)))
    # left wall, in its own shade, with the windows cut out later
    lw = q([(X0, 0, Z0), (X0, 0, Z1), (X0, Y1, Z1), (X0, Y1, Z0)])
    items.append(path(lw, shade(pal["wall"], 0.14)))
    # wainscot along the walls
    for pts3, col in (([(X1, 0, Z0), (X1, 0, Z1), (X1, 0.9, Z1), (X1, 0.9, Z0)], pal["wood"]),
                      ([(X0, 0, Z1), (X1, 0, Z1), (X1, 0.9, Z1), (X0, 0.9, Z1)], shade(pal["wood"], 0.08)),
                      ([(X0, 0, Z0), (X0, 0, Z1), (X0, 0.9, Z1), (X0, 0.9, Z0)], shade(pal["wood"], 0.18))):
        items.append(path(q(pts3), col, line_of(col), 1.2))
    # floor with planks running toward the front
    fl = q([(X0, 0, Z0), (X1, 0, Z0), (X1, 0, Z1), (X0, 0, Z1)])
    items.append(path(fl, svg.linear([(0, light(pal["floor"], 0.12)), (1, shade(pal["floor"], 0.12))], 0, 560, 0, 1080)))
    for k in range(1, 40):
        x = X0 + k * 0.2
        items.append(path(q([(x, 0, Z0 + 0.6), (x + 0.004, 0, Z0 + 0.6), (x + 0.004, 0, Z1), (x, 0, Z1)]) or "",
                          "none", shade(pal["floor"], 0.22), 1.0, ' opacity="0.5"'))

    # blackboard, its frame and chalk tray, wiped but not clean
    bx0, bx1, by0, by1 = -2.5, 2.1, 0.95, 2.15
    zb = Z1 - 0.02
    items.append(path(q([(bx0 - 0.06, by0 - 0.06, zb), (bx1 + 0.06, by0 - 0.06, zb), (bx1 + 0.06, by1 + 0.06, zb),
                         (bx0 - 0.06, by1 + 0.06, zb)]), pal["frame"], line_of(pal["frame"]), 1.4))
    board = q([(bx0, by0, zb - 0.005), (bx1, by0, zb - 0.005), (bx1, by1, zb - 0.005), (bx0, by1, zb - 0.005)])
    items.append(path(board, svg.linear([(0, light(pal["board"], 0.08)), (1, shade(pal["board"], 0.12))], 700, 250, 1100, 520)))
    rnd = random.Random(3)
    smudges = []
    for _ in range(9):
        x = rnd.uniform(bx0 + 0.3, bx1 - 0.5)
        y = rnd.uniform(by0 + 0.2, by1 - 0.2)
        a, b = cam.project((x, y, zb - 0.01)), cam.project((x + rnd.uniform(0.3, 0.7), y + rnd.uniform(-0.08, 0.08), zb - 0.01))
        smudges.append(path("M%s Q%s %s" % (pts(*a), pts((a[0] + b[0]) / 2, a[1] - 8), pts(*b)),
                            "none", "#F4F1EA", rnd.uniform(8, 16), ' opacity="0.09"'))
    items.extend(group(smudges, ' filter="%s"' % svg.blur(3)))
    items.extend(box_faces(cam, bx0, bx1, by0 - 0.1, by0 - 0.06, zb - 0.08, zb, pal["frame"], width=1.0))
    # the clock above the board (no numerals: ticks only)
    cx, cy = cam.project((-0.2, 2.55, zb))
    r = 0.2 * cam.scale_at((-0.2, 2.55, zb))
    items.append(circle(cx, cy, r + 3, "#7C7282"))
    items.append(circle(cx, cy, r, "#FBF8F1", ' stroke="%s" stroke-width="1.2"' % "#5E5668"))
    for k in range(12):
        a = math.radians(k * 30)
        items.append(path("M%s L%s" % (pts(cx + math.sin(a) * r * 0.78, cy - math.cos(a) * r * 0.78),
                                       pts(cx + math.sin(a) * r * 0.92, cy - math.cos(a) * r * 0.92)),
                          stroke="#4E4658", width=1.4))
    hour, minute = (5.5, 30) if sunset else (3.7, 40)
    for ang, ln, w in ((hour * 30, 0.5, 2.6), (minute * 6, 0.78, 1.6)):
        a = math.radians(ang)
        items.append(path("M%s L%s" % (pts(cx, cy), pts(cx + math.sin(a) * r * ln, cy - math.cos(a) * r * ln)),
                          stroke="#3E3648", width=w))
    # notice board and door on the right wall
    nb = [(X1 - 0.01, 1.05, 3.0), (X1 - 0.01, 1.05, 5.6), (X1 - 0.01, 1.95, 5.6), (X1 - 0.01, 1.95, 3.0)]
    items.append(path(q(nb), "#C79E70", line_of("#C79E70"), 1.6))
    rnd = random.Random(5)
    for k in range(6):
        z = 3.15 + k * 0.4
        y = 1.15 + (k % 2) * 0.36
        col = ["#F7F3EA", "#F3DDE0", "#E3ECF5", "#F7F3EA", "#F4EAC9", "#E6F0E0"][k]
        items.append(path(q([(X1 - 0.02, y, z), (X1 - 0.02, y, z + 0.3), (X1 - 0.02, y + 0.4, z + 0.3),
                             (X1 - 0.02, y + 0.4, z)]), col, line_of(col), 1.0))
    door = [(X1 - 0.01, 0, 6.9), (X1 - 0.01, 0, 8.1), (X1 - 0.01, 2.1, 8.1), (X1 - 0.01, 2.1, 6.9)]
    items.append(path(q(door), shade(pal["wood"], 0.05), line_of(pal["wood"]), 1.6))
    items.append(path(q([(X1 - 0.02, 1.3, 7.05), (X1 - 0.02, 1.3, 7.95), (X1 - 0.02, 1.9, 7.95), (X1 - 0.02, 1.9, 7.05)]),
                      mix(pal["wall"], "#BFD3E6", 0.5), line_of(pal["wood"]), 1.2))

    # windows: the sky and the town seen through them, then frames, sills and curtains
    panes = []
    for z0, z1 in WIN_BAYS:
        zm = (z0 + z1) / 2
        for a, b in ((z0, zm), (zm, z1)):
            panes.append([(X0, WIN_Y0, a), (X0, WIN_Y0, b), (X0, WIN_Y1, b), (X0, WIN_Y1, a)])
    win_d = " ".join(cam.quad(p) for p in panes)
    clip = svg.clip(win_d)
    outside = [rect(0, 0, W, H, svg.linear(pal["sky"], 0, 40, 0, 560))]
    if sunset:
        outside.append(glow(svg, 60, 470, 520, "#FFE3A8", 0.85))
    else:
        outside.append(glow(svg, 120, 180, 520, "#FFFFFF", 0.5))
        for cx0, cy0, rx in ((180, 180, 120), (420, 120, 90), (90, 300, 80)):
            outside.append(ellipse(cx0, cy0, rx, rx * 0.34, "#FFFFFF", ' opacity="0.55"'))
    # far roofs and the hills beyond the school grounds
    rnd = random.Random(8)
    hill = "M0,470 " + " ".join("L%s" % pts(x, 430 + 20 * math.sin(x / 170.0) + rnd.uniform(-4, 4)) for x in range(0, 1000, 40)) + " L1000,1080 L0,1080Z"
    outside.append(path(hill, mix(pal["far"], pal["sky"][-1][1], 0.45)))
    roofs = []
    x = 0
    while x < 900:
        w_ = rnd.uniform(60, 130)
        h_ = rnd.uniform(20, 70)
        roofs.append(rect(x, 505 - h_, w_, h_ + 600, pal["far"]))
        x += w_ + rnd.uniform(0, 20)
    outside.extend(group(roofs, ' filter="%s"' % svg.blur(1.5)))
    trees = []
    for k in range(14):
        tx = k * 70 + rnd.uniform(-20, 20)
        trees.append(ellipse(tx, 540 + rnd.uniform(-10, 10), rnd.uniform(50, 80), rnd.uniform(40, 60), pal["near"]))
    outside.extend(group(trees, ' filter="%s"' % svg.blur(2)))
    items.extend(group(outside, ' clip-path="%s"' % clip))
    frame = "#D8D6DC" if not sunset else "#C9B2B4"
    for z0, z1 in WIN_BAYS:
        zm = (z0 + z1) / 2
        for zz in (z0, zm, z1):
            items.append(path(q([(X0 + 0.01, WIN_Y0, zz - 0.03), (X0 + 0.01, WIN_Y0, zz + 0.03),
                                 (X0 + 0.01, WIN_Y1, zz + 0.03), (X0 + 0.01, WIN_Y1, zz - 0.03)]),
                              frame, line_of(frame), 1.0))
        for yy in (WIN_Y0, WIN_Y1, 1.95):
            items.append(path(q([(X0 + 0.01, yy - 0.025, z0), (X0 + 0.01, yy - 0.025, z1),
                                 (X0 + 0.01, yy + 0.025, z1), (X0 + 0.01, yy + 0.025, z0)]),
                              frame, line_of(frame), 1.0))
    items.extend(box_faces(cam, X0, X0 + 0.16, WIN_Y0 - 0.05, WIN_Y0, Z0 + 0.2, Z1 - 0.2, light(pal["wood"], 0.2), width=1.2))
    # curtains gathered at the wall between the bays
    for z in (-0.1, 2.1, 4.3, 6.5, 8.7):
        cur = [(X0 + 0.06, 0.7, z - 0.14), (X0 + 0.06, 0.7, z + 0.14), (X0 + 0.06, 2.9, z + 0.16), (X0 + 0.06, 2.9, z - 0.16)]
        d = cam.quad(cur)
        if d:
            items.append(path(d, pal["curtain"], line_of(pal["curtain"]), 1.4))
            a, b = cam.project((X0 + 0.06, 2.9, z + 0.02)), cam.project((X0 + 0.06, 0.7, z + 0.02))
            items.append(path("M%s L%s" % (pts(*a), pts(*b)), stroke=shade(pal["curtain"], 0.25), width=1.2))

    # sunlight on the floor: the window panes cast along the sun's direction
    patches = []
    sx, sy, sz = sun
    for pane in panes:
        floor = []
        for (x, y, z) in pane:
            t = -y / sy
            floor.append((x + sx * t, 0.002, z + sz * t))
        floor = clip_poly_x(floor, X1 - 0.02)
        if len(floor) >= 3:
            d = cam.quad(floor)
            if d:
                patches.append(path(d, pal["light_col"]))
    items.extend(group(patches, ' opacity="%s" filter="%s"' % ("0.55" if sunset else "0.62", svg.blur(2.5))))

    # desks and chairs in rows, facing the board
    sc = Scene3(cam)
    rows_z = [1.6, 2.9, 4.2, 5.5, 6.8]
    cols_x = [-2.7, -1.35, 0.0, 1.35, 2.7]
    for zi, z in enumerate(rows_z):
        for xi, x in enumerate(cols_x):
            dz = 0.0
            turned = False
            if cards and xi == 2 and zi == 2:
                dz = 2.9 + 0.44 - 4.2   # pushed against the desk in front of it, turned: a table for two
                turned = True
            desk(sc, x, z + dz, pal)
            if turned:
                chair(sc, x + 0.05, z + dz + 0.52, pal, facing=-1)
            elif cards and xi == 2 and zi == 1:
                chair(sc, x - 0.42, z - 0.62, pal)   # pulled out when she got up
            else:
                chair(sc, x + (0.06 if (xi + zi) % 2 else -0.04), z - 0.52 + (0.05 * ((xi * 7 + zi) % 3)), pal)
    items.extend(sc.items())
    if cards:
        items.extend(scattered_cards(svg, cam, 0.0, 3.12, 0.757))

    # fluorescent lights, off
    for x in (-2.2, 0.0, 2.2):
        for z in (1.2, 4.2, 7.2):
            items.extend(box_faces(cam, x - 0.7, x + 0.7, 2.92, 2.97, z - 0.08, z + 0.08, "#F8F6F2", width=1.0))

    # beams through the air, and the evening (or afternoon) light over everything
    beams = []
    for z0, z1 in WIN_BAYS:
        top = [(X0, WIN_Y1, z0 + 0.1), (X0, WIN_Y1, z1 - 0.1)]
        t = -WIN_Y1 / sy
        far_ = [(X0 + sx * t, 0, z1 - 0.1 + sz * t), (X0 + sx * t, 0, z0 + 0.1 + sz * t)]
        d = cam.quad(clip_poly_x(top + far_, X1))
        if d:
            beams.append(path(d, pal["light_col"]))
    items.extend(group(beams, ' opacity="%s" filter="%s"' % ("0.13" if sunset else "0.1", svg.blur(18))))
    if sunset:
        items.append(rect(0, 0, W, H, svg.linear([(0, "#FF9A5C"), (0.6, "#C77FA0"), (1, "#6E5C9C")], 0, 0, W, 0),
                          ' opacity="0.32" style="mix-blend-mode:multiply"'))
        items.append(glow(svg, 40, 420, 900, "#FFB070", 0.35, ' style="mix-blend-mode:screen"'))
    else:
        items.append(glow(svg, 0, 300, 1100, "#FFF1D0", 0.28, ' style="mix-blend-mode:screen"'))
    svg.add(items)


def desk(sc, x, z, pal):
    """A school desk: a wooden top on a grey steel frame, the book shelf under the top."""
    col, metal = pal["desk"], pal["metal"]
    w, d = 0.3, 0.22
    for lx in (x - w + 0.03, x + w - 0.03):
        for lz in (z - d + 0.03, z + d - 0.03):
            sc.box(lx - 0.015, lx + 0.015, 0, 0.72, lz - 0.015, lz + 0.015, metal, bias=0.05, width=0.9)
    sc.box(x - w + 0.02, x + w - 0.02, 0.6, 0.7, z - d + 0.02, z + d - 0.02, shade(metal, 0.1), bias=0.02, width=0.9)
    sc.box(x - w, x + w, 0.72, 0.755, z - d, z + d, col, top=light(col, 0.25), width=1.2)


def chair(sc, x, z, pal, facing=1):
    """A chair; facing=1 faces the board (its back toward the camera)."""
    col, metal = pal["desk"], pal["metal"]
    w = 0.2
    for lx in (x - w + 0.02, x + w - 0.02):
        for lz in (z - 0.17, z + 0.17):
            sc.box(lx - 0.012, lx + 0.012, 0, 0.42, lz - 0.012, lz + 0.012, metal, bias=0.04, width=0.8)
    sc.box(x - w, x + w, 0.42, 0.445, z - 0.19, z + 0.19, col, width=1.0)
    bz = z - 0.2 * facing
    for lx in (x - w + 0.02, x + w - 0.02):
        sc.box(lx - 0.012, lx + 0.012, 0.445, 0.8, bz - 0.012, bz + 0.012, metal, bias=-0.01, width=0.8)
    sc.box(x - w + 0.01, x + w - 0.01, 0.6, 0.8, bz - 0.018, bz + 0.018, col, bias=-0.02, width=1.0)


def scattered_cards(svg, cam, x, z, y):
    """Cards left where the game ended on the two desks pushed together: her pile and his, the
    last cards face up on the two discard piles between them, a few spilled. The game's own
    faces, a little large so they read from the back of the room."""
    out = []
    size = 0.14
    spots = [(-0.16, -0.2, 8, "back"), (-0.15, -0.2, 14, "back"), (0.17, 0.22, -6, "back"), (0.18, 0.21, 3, "back"),
             (-0.04, 0.0, -12, "heart_09"), (0.09, 0.02, 18, "spade_10"), (0.2, -0.2, 62, "club_12"),
             (-0.22, 0.2, -40, "diamond_03"), (0.0, 0.33, 80, "back"), (-0.05, -0.36, 30, "spade_04")]
    for i, (dx, dz, ang, name) in enumerate(spots):
        card, corners = card_on_plane(cam, name, (x + dx, z + dz), size, ang, y + 0.0015 * i)
        out.append(path(poly_d([(cx + 2, cy + 3) for cx, cy in corners]), "#4A3550", extra=' opacity="0.3"'))
        out.extend(card)
    return out


# === the festival street =====================================================================
STREET_END = 27.0


def festival_street(svg):
    cam = Camera((0.5, 1.5, 0.0), focal=880, cy=540, yaw=-3)
    items = [sky(svg, [(0, "#0E1230"), (0.45, "#28244F"), (0.75, "#55345E"), (1, "#8A4B5A")], 0, 560)]
    items += stars(21, 120, (0, 0, W, 300))
    # the shrine's wood on the hill at the far end
    rnd = random.Random(4)
    forest = "M0,600 " + " ".join("L%s" % pts(x, 330 + 50 * math.cos(x / 300.0) + rnd.uniform(-18, 18)) for x in range(0, 1960, 40)) + " L1920,700 L0,700Z"
    items.append(path(forest, "#1E1A36"))
    cedars = []
    for k in range(30):
        tx = rnd.uniform(0, W)
        top = 250 + rnd.uniform(-50, 60)
        cedars.append(path("M%s L%s L%sZ" % (pts(tx - 45, top + 190), pts(tx, top), pts(tx + 45, top + 190)), "#19162E"))
    items.extend(group(cedars, ' filter="%s"' % svg.blur(1.0)))
    items.append(glow(svg, 980, 560, 760, "#FF9A5A", 0.5))
    sc = Scene3(cam)
    # the torii at the end of the street, and the shrine's lit hall up the steps behind it
    tz = STREET_END + 3.0
    red = "#C8443E"
    for tx in (-2.4, 2.4):
        sc.box(tx - 0.22, tx + 0.22, 0, 5.6, tz - 0.22, tz + 0.22, red, width=1.2)
    sc.box(-3.9, 3.9, 5.6, 6.05, tz - 0.35, tz + 0.35, "#2A1E2A", width=1.2)
    sc.box(-3.2, 3.2, 4.7, 5.0, tz - 0.2, tz + 0.2, red, width=1.2)
    sc.box(-0.35, 0.35, 5.0, 5.6, tz - 0.25, tz - 0.2, "#2A1E2A", width=1.0)
    for i in range(8):
        sc.box(-2.0, 2.0, 0, 0.25 * (i + 1), tz + 1.0 + 0.5 * i, tz + 1.5 + 0.5 * i, "#6A6078", width=1.0)
    hall_y = 2.0
    hz = tz + 6.0
    sc.box(-3.0, 3.0, hall_y, hall_y + 2.4, hz, hz + 4.0, "#7A3A34", width=1.0)
    hall = cam.quad([(-3.0, hall_y + 0.3, hz - 0.01), (3.0, hall_y + 0.3, hz - 0.01), (3.0, hall_y + 2.0, hz - 0.01), (-3.0, hall_y + 2.0, hz - 0.01)])
    sc.add((0, hall_y + 1, hz - 0.5), [path(hall, "#FFC98A"), glow(svg, *cam.project((0, hall_y + 1.2, hz)), 300, "#FFD49A", 0.6)])
    roof = cam.quad([(-4.2, hall_y + 2.4, hz - 1.0), (4.2, hall_y + 2.4, hz - 1.0), (2.2, hall_y + 4.2, hz + 1.5), (-2.2, hall_y + 4.2, hz + 1.5)])
    sc.add((0, hall_y + 3.2, hz - 0.6), [path(roof, "#2C2436", "#140F1E", 1.2)])
    # stalls on both sides: counters lit from inside, striped awnings
    awnings = [("#D8544C", "#F3E9E0"), ("#3C6FA8", "#F3E9E0"), ("#D8544C", "#F6D36A"), ("#E07A3A", "#F3E9E0"),
               ("#5E8A5A", "#F3E9E0")]
    k = 0
    for side in (-1, 1):
        z = 2.5 if side < 0 else 3.4
        while z < STREET_END - 1:
            depth = 2.6
            x_in = side * 3.0
            x_out = side * 5.6
            col = awnings[(k * 3) % len(awnings)]
            stall(svg, sc, cam, min(x_in, x_out), max(x_in, x_out), z, z + depth, side, col, k)
            k += 1
            z += depth + 0.25
    # strings of lanterns across the street
    lantern_items = []
    for z in (6.0, 11.0, 16.0, 21.0, 26.0):
        lantern_string(svg, cam, lantern_items, z)
    # the ground: stone paving catching the warm light
    ground = cam.quad([(-6, 0, 0.5), (6, 0, 0.5), (6, 0, 60), (-6, 0, 60)])
    items.append(path(ground, svg.linear([(0, "#3A2E40"), (0.3, "#6A4A58"), (1, "#2C2436")], 0, 540, 0, 1080)))
    for zz in [1.5 + i * 1.2 for i in range(24)]:
        a, b = cam.project((-3, 0, zz)), cam.project((3, 0, zz))
        items.append(path("M%s L%s" % (pts(*a), pts(*b)), stroke="#2A2030", width=max(0.6, 1.6 * 4 / zz), extra=' opacity="0.5"'))
    for z in (6.0, 11.0, 16.0, 21.0):
        p = cam.project((0, 0, z))
        s = cam.scale_at((0, 0, z))
        items.append(ellipse(p[0], p[1], 3.5 * s, 0.42 * s, "#FFB36A", ' opacity="0.25" filter="%s"' % svg.blur(12)))
    items.extend(sc.items())
    items.extend(crowd(svg, cam, 31))
    items.extend(lantern_items)
    items.append(rect(0, 0, W, H, svg.linear([(0, "#1A1840", 0.0), (0.7, "#1A1840", 0.0), (1, "#140F26", 0.45)], 0, 0, 0, H)))
    svg.add(items)


def crowd(svg, cam, seed):
    """The festival crowd down the street: people in yukata and summer clothes, far enough to be
    shapes (heads, shoulders, a sleeve, a fan, a child on a shoulder), out of focus and lit warm
    by the stalls. None near: the street in front stays calm under the text."""
    rnd = random.Random(seed)
    clothes = ["#24366E", "#3A4A8A", "#C8443E", "#E8E0F0", "#6A4A7A", "#2E6A6A", "#D88AA0", "#F2E2C0", "#4A3A3A"]
    hair = ["#1E1620", "#2A1E24", "#3A2A24", "#14121A"]
    people = []
    for _ in range(90):
        z = rnd.uniform(8.5, 25.0)
        x = rnd.uniform(-2.5, 2.5)
        people.append((z, x))
    out = []
    for z, x in sorted(people, reverse=True):
        s = cam.scale_at((x, 0, z))
        hgt = rnd.uniform(1.45, 1.75) * (0.62 if rnd.random() < 0.08 else 1.0)
        foot = cam.project((x, 0, z))
        head = cam.project((x, hgt - 0.11, z))
        r = 0.11 * s
        sh = 0.25 * s
        col = rnd.choice(clothes)
        g = [path("M%s C%s %s %s L%s C%s %s %sZ" % (
            pts(foot[0] - sh * 0.75, foot[1]), pts(foot[0] - sh * 0.9, head[1] + r * 4), pts(foot[0] - sh * 1.1, head[1] + r * 2.2),
            pts(foot[0] - sh * 0.6, head[1] + r * 1.4), pts(foot[0] + sh * 0.6, head[1] + r * 1.4),
            pts(foot[0] + sh * 1.1, head[1] + r * 2.2), pts(foot[0] + sh * 0.9, head[1] + r * 4), pts(foot[0] + sh * 0.75, foot[1])),
            col)]
        if rnd.random() < 0.4:  # an obi or a belt
            g.append(rect(foot[0] - sh * 0.82, head[1] + r * 4.2, sh * 1.64, r * 0.9, rnd.choice(["#D8344C", "#E9C46A", "#F2E2C0"])))
        g.append(ellipse(head[0], head[1], r, r * 1.12, "#E8C0B0"))
        g.append(path("M%s C%s %s %sZ" % (pts(head[0] - r * 1.02, head[1] + r * 0.1), pts(head[0] - r * 1.1, head[1] - r * 1.5),
                                            pts(head[0] + r * 1.1, head[1] - r * 1.5), pts(head[0] + r * 1.02, head[1] + r * 0.1)),
                      rnd.choice(hair)))
        # the stalls' light on the side toward them
        side = -1 if x < 0 else 1
        g.append(path("M%s L%s L%s L%sZ" % (pts(foot[0] + side * sh * 0.4, head[1] + r * 1.6), pts(foot[0] + side * sh * 0.95, head[1] + r * 2.4),
                                            pts(foot[0] + side * sh * 0.75, foot[1]), pts(foot[0] + side * sh * 0.3, foot[1])),
                      "#FFB36A", extra=' opacity="0.35"'))
        out.extend(g)
    return group(out, ' opacity="0.9" filter="%s"' % svg.blur(2.6))


def stall(svg, sc, cam, x0, x1, z0, z1, side, colours, k):
    """One festival stall: a counter and a back, warm light inside with its goods, a striped
    awning over it."""
    wood = "#6A4A44"
    xin = x0 if side > 0 else x1   # the street side
    xb = x1 if side > 0 else x0
    inner = [path(cam.quad([(xb, 0, z0), (xb, 0, z1), (xb, 2.3, z1), (xb, 2.3, z0)]), "#E7A261", line_of("#E7A261"), 1.0)]
    rnd = random.Random(100 + k)
    kind = k % 3
    if kind == 0:
        # shelves of prizes
        for row, y in enumerate((0.95, 1.35, 1.75)):
            inner.append(path(cam.quad([(xb - side * 0.02, y - 0.03, z0 + 0.1), (xb - side * 0.02, y - 0.03, z1 - 0.1),
                                        (xb - side * 0.02, y, z1 - 0.1), (xb - side * 0.02, y, z0 + 0.1)]), "#8A5A44"))
            zz = z0 + 0.2
            while zz < z1 - 0.35:
                w = rnd.uniform(0.14, 0.28)
                h = rnd.uniform(0.12, 0.3)
                col = rnd.choice(["#F2D06A", "#7AB0E0", "#F08AA0", "#9AD08A", "#F6F0E4", "#C49AE0"])
                inner.append(path(cam.quad([(xb - side * 0.03, y, zz), (xb - side * 0.03, y, zz + w), (xb - side * 0.03, y + h, zz + w),
                                            (xb - side * 0.03, y + h, zz)]), col, line_of(col), 0.8))
                zz += w + 0.05
    elif kind == 1:
        # a row of festival masks
        for i in range(5):
            zz = z0 + 0.35 + i * (z1 - z0 - 0.7) / 4
            c = cam.project((xb - side * 0.03, 1.7, zz))
            s = cam.scale_at((xb - side * 0.03, 1.7, zz))
            col = ["#F6F0E4", "#F2C94C", "#F08AA0", "#7AB0E0", "#F6F0E4"][i]
            inner.append(ellipse(c[0], c[1], 0.1 * s * 0.6, 0.13 * s, col, ' stroke="%s" stroke-width="1"' % line_of(col)))
            inner.append(ellipse(c[0], c[1] - 0.05 * s, 0.06 * s * 0.6, 0.025 * s, "#D8344C", ' opacity="0.7"'))
    else:
        # a tub of water (goldfish scooping) glinting under the lamp
        inner.append(path(cam.quad([(xb - side * 1.2, 0.9, z0 + 0.3), (xb - side * 1.2, 0.9, z1 - 0.3), (xb - side * 0.2, 0.9, z1 - 0.3),
                                    (xb - side * 0.2, 0.9, z0 + 0.3)]), "#5AA0C8", "#2E5A7A", 1.0))
        for i in range(6):
            c = cam.project((xb - side * rnd.uniform(0.35, 1.05), 0.905, rnd.uniform(z0 + 0.5, z1 - 0.5)))
            inner.append(ellipse(c[0], c[1], 5, 2.5, "#FF6A3A"))
    c = cam.project(((x0 + x1) / 2, 1.6, (z0 + z1) / 2))
    s = cam.scale_at(((x0 + x1) / 2, 1.6, (z0 + z1) / 2))
    inner.append(glow(svg, c[0], c[1], 1.6 * s, "#FFE3A0", 0.55))
    sc.add(((x0 + x1) / 2, 1.0, (z0 + z1) / 2), inner, bias=0.6)
    # the counter toward the street
    cx0, cx1 = (xin, xin + side * 0.6) if side > 0 else (xin - 0.6, xin)
    sc.box(min(cx0, cx1), max(cx0, cx1), 0, 0.95, z0 + 0.1, z1 - 0.1, "#E9D2B0", top=light("#E9D2B0", 0.3),
           dark=shade("#E9D2B0", 0.35), bias=-0.1, width=1.2)
    # a cloth skirt on the counter, the stall's colour
    skirt = cam.quad([(xin, 0.1, z0 + 0.1), (xin, 0.1, z1 - 0.1), (xin, 0.8, z1 - 0.1), (xin, 0.8, z0 + 0.1)])
    sc.add((xin, 0.5, (z0 + z1) / 2), [path(skirt, colours[0], line_of(colours[0]), 1.0, ' opacity="0.85"')], bias=-0.2)
    # posts
    for zz in (z0 + 0.05, z1 - 0.05):
        sc.box(xin - 0.05, xin + 0.05, 0, 2.5, zz - 0.05, zz + 0.05, wood, bias=-0.3, width=1.0)
    # awning: stripes along z, sloping down toward the street
    stripes = []
    n = 8
    for i in range(n):
        za, zb = z0 + (z1 - z0) * i / n, z0 + (z1 - z0) * (i + 1) / n
        col = colours[i % 2]
        d = cam.quad([(xb, 2.75, za), (xb, 2.75, zb), (xin - side * 0.4, 2.35, zb), (xin - side * 0.4, 2.35, za)])
        stripes.append(path(d, col, line_of(col), 0.8))
        # the scalloped valance
        d2 = cam.quad([(xin - side * 0.4, 2.35, za), (xin - side * 0.4, 2.35, zb), (xin - side * 0.4, 2.1, zb),
                       (xin - side * 0.4, 2.15, (za + zb) / 2), (xin - side * 0.4, 2.1, za)])
        stripes.append(path(d2, shade(col, 0.12), line_of(col), 0.8))
    # a small paper lantern at the stall's corner
    c = cam.project((xin - side * 0.4, 1.85, z0 + 0.15))
    s = cam.scale_at((xin, 1.85, z0 + 0.15))
    stripes.append(glow(svg, c[0], c[1], 0.6 * s, "#FFB070", 0.6))
    g = svg.radial([(0, "#FFF2C8"), (0.6, "#FFB070"), (1, "#E0603E")], c[0] - 0.02 * s, c[1] - 0.03 * s, 0.12 * s)
    stripes.append(ellipse(c[0], c[1], 0.075 * s, 0.105 * s, g, ' stroke="#8A2A2E" stroke-width="1"'))
    sc.add((xin, 2.6, (z0 + z1) / 2), stripes, bias=-0.5)


def lantern_string(svg, cam, out, z):
    """Red paper lanterns on a rope across the street, each with its glow."""
    rope = []
    n = 9
    for i in range(n + 1):
        x = -4.2 + 8.4 * i / n
        sag = 0.35 * (1 - (2 * i / n - 1) ** 2)
        rope.append((x, 3.6 - sag, z))
    p = [cam.project(r) for r in rope]
    out.append(path("M" + " L".join(pts(*q) for q in p), stroke="#2A1E2A", width=max(0.6, 8 / z)))
    for i in range(1, n):
        x, y, zz = rope[i]
        c = cam.project((x, y - 0.28, zz))
        s = cam.scale_at((x, y, zz))
        rx, ry = 0.16 * s, 0.22 * s
        out.append(glow(svg, c[0], c[1], 1.1 * s, "#FF9A5A", 0.55))
        g = svg.radial([(0, "#FFE9B0"), (0.55, "#FF7A4A"), (1, "#C23A36")], c[0] - rx * 0.25, c[1] - ry * 0.2, rx * 1.2)
        out.append(ellipse(c[0], c[1], rx, ry, g, ' stroke="#6E1E26" stroke-width="%s"' % f(max(0.5, s * 0.008))))
        for k in (-0.5, 0, 0.5):
            out.append(path("M%s Q%s %s" % (pts(c[0] - rx * 0.95, c[1] + ry * k), pts(c[0], c[1] + ry * k + ry * 0.12),
                                             pts(c[0] + rx * 0.95, c[1] + ry * k)),
                            stroke="#B4343A", width=max(0.4, s * 0.005), extra=' opacity="0.6"'))
        out.append(rect(c[0] - rx * 0.45, c[1] - ry - s * 0.03, rx * 0.9, s * 0.035, "#2A1E2A"))
        out.append(rect(c[0] - rx * 0.45, c[1] + ry - s * 0.005, rx * 0.9, s * 0.035, "#2A1E2A"))


# === the shrine steps ========================================================================
def shrine_steps(svg):
    cam = Camera((0.3, 1.5, 1.1), focal=900, cy=440, pitch=-9)
    items = [sky(svg, [(0, "#0A0F2A"), (0.55, "#1C2550"), (0.85, "#3E3566"), (1, "#6A4468")], 0, 560)]
    items += stars(7, 220, (0, 0, W, 430))
    # the moon, low and soft
    items.append(glow(svg, 1480, 110, 220, "#F4EEDC", 0.3))
    items.append(circle(1480, 110, 44, "#F7F1DE"))
    items.append(circle(1494, 103, 38, "#EAE2CB", ' opacity="0.35"'))
    # the town below: hills, roofs, and the festival's lights in rows
    rnd = random.Random(9)
    hills = "M0,540 " + " ".join("L%s" % pts(x, 470 + 26 * math.sin(x / 260.0 + 1) + rnd.uniform(-5, 5)) for x in range(0, 1960, 40)) + " L1920,1080 L0,1080Z"
    items.append(path(hills, "#232448"))
    town = []
    for k in range(90):
        x = rnd.uniform(0, W)
        y = rnd.uniform(510, 590)
        town.append(rect(x, y, rnd.uniform(30, 80), 80, "#1B1C3A"))
    items.extend(group(town, ' filter="%s"' % svg.blur(1.2)))
    items.append(ellipse(980, 580, 820, 100, svg.radial([(0, "#FFB067", 0.7), (1, "#FF8A50", 0)], 980, 580, 820,
                                                        transform="matrix(1 0 0 0.12 0 510.4)")))
    lights = []
    for row in range(4):
        y0 = 545 + row * 24
        for k in range(64):
            x = 180 + k * 24 + rnd.uniform(-6, 6) + row * 10
            y = y0 + 14 * math.sin(x / 180.0) + rnd.uniform(-3, 3)
            col = rnd.choice(["#FFB36A", "#FF8A5A", "#FFD68A", "#FF6F5A"])
            lights.append(circle(x, y, rnd.uniform(2.2, 5.5) * (1 + row * 0.3), col, ' opacity="%s"' % f(rnd.uniform(0.6, 1))))
    items.extend(group(lights, ' filter="%s"' % svg.blur(1.6)))
    bokeh = []
    for k in range(40):
        x = rnd.uniform(200, 1750)
        y = rnd.uniform(545, 640)
        bokeh.append(circle(x, y, rnd.uniform(8, 18), rnd.choice(["#FFB36A", "#FF8A5A", "#FFE0A0"]), ' opacity="0.35"'))
    items.extend(group(bokeh, ' filter="%s"' % svg.blur(4)))
    # cedars framing both sides, dark against the sky
    for side in (-1, 1):
        trees = []
        for k in range(7):
            bx = (960 + side * (700 + k * 70 + rnd.uniform(-20, 20)))
            top = rnd.uniform(-60, 160)
            wdt = rnd.uniform(110, 180)
            layers = 7
            for j in range(layers):
                y = top + j * 100
                ww = wdt * (0.35 + 0.65 * j / layers)
                trees.append(path("M%s L%s L%sZ" % (pts(bx - ww, y + 130), pts(bx, y), pts(bx + ww, y + 130)),
                                  mix("#111530", "#1A2040", k / 7.0)))
            trees.append(rect(bx - 10, top + 600, 20, 600, "#15132A"))
        items.extend(trees)
    sc = Scene3(cam)
    stone = "#6E6A84"
    # the top landing, paved, where they sit
    sc.box(-3.5, 3.5, -0.3, 0.0, -1.0, 3.0, stone, top=mix(stone, "#8A86A0", 0.5), width=1.2, bias=1.85)
    for zz in (0.4, 1.0, 1.7, 2.5):
        a, b = cam.project((-3.5, 0.001, zz)), cam.project((3.5, 0.001, zz))
        sc.add((0, 0, zz), [path("M%s L%s" % (pts(*a), pts(*b)), stroke=line_of(stone), width=1.0, extra=' opacity="0.6"')], bias=2.75 - zz)
    # the steps falling away toward the lights
    for i in range(16):
        y1 = -0.3 - 0.17 * i
        z0 = 3.0 + 0.34 * i
        sc.box(-1.8, 1.8, y1 - 0.17, y1, z0, z0 + 0.34, stone, top=mix(stone, "#8A86A0", 0.45), width=1.2)
    # the torii partway down, framing the festival
    red = "#A8383A"
    tz, ty = 8.2, -2.9
    for tx in (-1.9, 1.9):
        sc.box(tx - 0.14, tx + 0.14, ty, ty + 5.0, tz - 0.14, tz + 0.14, red, lit=light(red, 0.15), width=1.2, bias=-3)
    sc.box(-2.9, 2.9, ty + 5.0, ty + 5.3, tz - 0.25, tz + 0.25, "#2A1E2A", width=1.2, bias=-3)
    sc.box(-2.4, 2.4, ty + 4.2, ty + 4.42, tz - 0.12, tz + 0.12, red, width=1.0, bias=-3)
    sc.box(-0.25, 0.25, ty + 4.42, ty + 5.0, tz - 0.1, tz - 0.08, "#2A1E2A", width=1.0, bias=-3.2)
    for side in (-1, 1):
        # stone lanterns on pedestals beside the steps
        lx, lz, ly = side * 2.5 + 0.3, 4.4, -0.95
        sc.box(lx - 0.36, lx + 0.36, ly - 3.0, ly, lz - 0.36, lz + 0.36, "#4E4A64", width=1.2)
        toro(svg, sc, cam, lx, ly, lz)
    items.extend(sc.items())
    # the lanterns' warm light on the landing
    for side in (-1, 1):
        c = cam.project((side * 2.5 + 0.3, 0.15, 4.4))
        s = cam.scale_at((side * 2.5 + 0.3, 0.15, 4.4))
        items.append(glow(svg, c[0], c[1], 1.5 * s, "#FFC27A", 0.5, ' style="mix-blend-mode:screen"'))
        fl = cam.project((side * 1.5 + 0.3, -1.2, 4.6))
        items.append(ellipse(fl[0], fl[1], 0.9 * s, 0.3 * s, "#FFC27A", ' opacity="0.3" filter="%s"' % svg.blur(16)))
    items.append(rect(0, 0, W, H, svg.linear([(0, "#0E1030", 0.0), (0.75, "#0E1030", 0.0), (1, "#0B0C22", 0.5)], 0, 0, 0, H)))
    svg.add(items)


def toro(svg, sc, cam, x, y, z):
    """A stone lantern: base, post, the lit fire box, the roof and its knob."""
    stone = "#5E5A74"
    sc.box(x - 0.32, x + 0.32, y, y + 0.18, z - 0.32, z + 0.32, stone, width=1.4)
    sc.box(x - 0.1, x + 0.1, y + 0.18, y + 0.85, z - 0.1, z + 0.1, stone, width=1.4)
    sc.box(x - 0.26, x + 0.26, y + 0.85, y + 0.97, z - 0.26, z + 0.26, stone, width=1.4)
    fire = box_faces(cam, x - 0.19, x + 0.19, y + 0.97, y + 1.28, z - 0.19, z + 0.19, "#E8A458",
                     lit="#FFD08A", dark="#C47A40", top="#E8A458", width=1.2)
    c = cam.project((x, y + 1.12, z - 0.2))
    s = cam.scale_at((x, y + 1.12, z))
    fire.append(rect(c[0] - 0.07 * s, c[1] - 0.09 * s, 0.14 * s, 0.18 * s, "#FFF2C0"))
    sc.add((x, y + 1.1, z), fire)
    roof = cam.quad([(x - 0.42, y + 1.28, z - 0.42), (x + 0.42, y + 1.28, z - 0.42), (x + 0.05, y + 1.55, z), (x - 0.05, y + 1.55, z)])
    roof_side = cam.quad([(x + 0.42, y + 1.28, z - 0.42), (x + 0.42, y + 1.28, z + 0.42), (x + 0.05, y + 1.55, z), ])
    roof_side2 = cam.quad([(x - 0.42, y + 1.28, z - 0.42), (x - 0.42, y + 1.28, z + 0.42), (x - 0.05, y + 1.55, z)])
    sc.add((x, y + 1.4, z - 0.1), [path(roof_side, shade(stone, 0.3), line_of(stone), 1.4),
                                   path(roof_side2, light(stone, 0.2), line_of(stone), 1.4),
                                   path(roof, stone, line_of(stone), 1.4)])
    k = cam.project((x, y + 1.62, z))
    sc.add((x, y + 1.6, z - 0.2), [circle(k[0], k[1], 0.07 * cam.scale_at((x, y + 1.6, z)), stone,
                                          ' stroke="%s" stroke-width="1.2"' % line_of(stone))])


# === the station platform ====================================================================
def platform_camera():
    return Camera((0.6, 1.55, 0.0), focal=900, cy=500, yaw=-8)


def platform(svg, night):
    cam = platform_camera()
    if night:
        sky_stops = [(0, "#0C1230"), (0.5, "#1E2A56"), (0.85, "#3A3A6E"), (1, "#5A4A7A")]
        pal = dict(roof="#3E4060", pillar="#5A5C7A", floor="#6C6E88", edge="#C9B25A", bench="#7A5E56",
                   town="#1A1E3A", lamp="#FFE2A8", snow="#EEF2FA", rail="#4A4C66", hill="#20264A")
    else:
        sky_stops = [(0, "#3A4680"), (0.4, "#7A6FA6"), (0.72, "#E09AA8"), (0.9, "#FFC59A"), (1, "#FFE0B8")]
        pal = dict(roof="#5C5E80", pillar="#7C7E9C", floor="#9A9CB4", edge="#E0C468", bench="#9C7866",
                   town="#5A5480", lamp="#FFE9C0", snow="#F8F8FF", rail="#6A6A88", hill="#6C6494")
    items = [sky(svg, sky_stops, 0, 620)]
    if night:
        items += stars(31, 60, (0, 0, W, 260))
    else:
        items.append(glow(svg, 300, 560, 560, "#FFD8A8", 0.55))
    rnd = random.Random(12)
    # hills and the town across the tracks
    hills = "M0,560 " + " ".join("L%s" % pts(x, 500 + 30 * math.sin(x / 320.0) + rnd.uniform(-6, 6)) for x in range(0, 1960, 40)) + " L1920,1080 L0,1080Z"
    items.append(path(hills, mix(pal["hill"], sky_stops[-1][1], 0.25)))
    houses = []
    for k in range(70):
        x = rnd.uniform(-40, 1400)
        w_ = rnd.uniform(40, 100)
        h_ = rnd.uniform(20, 50)
        y = 560 - h_ + rnd.uniform(-8, 8)
        houses.append(rect(x, y, w_, h_ + 200, pal["town"]))
        houses.append(path("M%s L%s L%sZ" % (pts(x - 4, y), pts(x + w_ / 2, y - h_ * 0.4), pts(x + w_ + 4, y)), pal["town"]))
    items.extend(group(houses, ' filter="%s"' % svg.blur(1.4)))
    windows = []
    for k in range(60 if night else 30):
        x = rnd.uniform(0, 1400)
        y = rnd.uniform(535, 575)
        windows.append(rect(x, y, 6, 5, "#FFD890", ' opacity="%s"' % f(rnd.uniform(0.5, 1))))
    items.extend(group(windows, ' filter="%s"' % svg.blur(0.8)))
    sc = Scene3(cam)
    # the tracks on the left, a metre below the platform
    ground = cam.quad([(-8, -1.1, 0.5), (-0.2, -1.1, 0.5), (-0.2, -1.1, 120), (-8, -1.1, 120)])
    items.append(path(ground, svg.linear([(0, mix(pal["rail"], "#000010", 0.2)), (1, pal["rail"])], 0, 560, 0, 1080)))
    for rx in (-1.6, -0.6, -5.2, -4.2):
        for dz in (0, 0.07):
            a, b = cam.project((rx + dz, -1.0, 0.5)), cam.project((rx + dz, -1.0, 120))
            items.append(path("M%s L%s" % (pts(*a), pts(*b)), stroke="#B8B8CC" if dz == 0 else "#3A3A50", width=2.0))
    for zz in [1 + i * 0.7 for i in range(80)]:
        for x0, x1 in ((-1.9, -0.3), (-5.5, -3.9)):
            a, b = cam.project((x0, -1.05, zz)), cam.project((x1, -1.05, zz))
            items.append(path("M%s L%s" % (pts(*a), pts(*b)), stroke="#3E3A48", width=max(0.5, 10 / zz)))
    # snow lying between the rails
    items.append(path(cam.quad([(-8, -1.04, 0.5), (-6, -1.04, 0.5), (-6, -1.04, 120), (-8, -1.04, 120)]), pal["snow"], extra=' opacity="0.8"'))
    items.append(path(cam.quad([(-3.7, -1.04, 0.5), (-2.1, -1.04, 0.5), (-2.1, -1.04, 120), (-3.7, -1.04, 120)]), pal["snow"], extra=' opacity="0.55"'))
    # the platform: its edge with the yellow tactile strip, the floor under the canopy
    plat = cam.quad([(-0.2, 0, 0.3), (6, 0, 0.3), (6, 0, 120), (-0.2, 0, 120)])
    items.append(path(plat, svg.linear([(0, pal["floor"]), (1, shade(pal["floor"], 0.2))], 0, 520, 0, 1080)))
    items.append(path(cam.quad([(-0.2, 0, 0.3), (-0.2, -1.1, 0.3), (-0.2, -1.1, 120), (-0.2, 0, 120)]),
                      shade(pal["floor"], 0.4)))
    items.append(path(cam.quad([(0.3, 0.002, 0.3), (0.6, 0.002, 0.3), (0.6, 0.002, 120), (0.3, 0.002, 120)]), pal["edge"]))
    items.append(path(cam.quad([(-0.2, 0.002, 0.3), (0.05, 0.002, 0.3), (0.05, 0.002, 120), (-0.2, 0.002, 120)]), "#E8E6EE",
                      extra=' opacity="0.7"'))
    # a film of snow on the open platform beyond the canopy, drifts along the edge
    items.append(path(cam.quad([(-0.2, 0.004, 34), (6, 0.004, 34), (6, 0.004, 120), (-0.2, 0.004, 120)]), pal["snow"],
                      extra=' opacity="%s"' % ("0.75" if night else "0.5")))
    if night:
        items.append(path(cam.quad([(-0.2, 0.004, 0.3), (0.3, 0.004, 0.3), (0.3, 0.004, 34), (-0.2, 0.004, 34)]), pal["snow"],
                          extra=' opacity="0.6"'))
    # pillars and the canopy roof over the platform
    for z in (3.0, 10.0, 17.0, 24.0, 31.0):
        sc.box(2.9, 3.1, 0, 3.4, z - 0.1, z + 0.1, pal["pillar"], width=1.4)
        # a hanging lamp
        lx, ly = 1.6, 3.1
        sc.box(lx - 0.35, lx + 0.35, ly - 0.06, ly, z - 0.06, z + 0.06, "#E8E8F0", width=1.0, bias=-0.05)
    roof = cam.quad([(-0.4, 3.55, 0.1), (5.5, 3.4, 0.1), (5.5, 3.4, 34), (-0.4, 3.55, 34)])
    sc.add((2.5, 3.5, 20), [path(roof, svg.linear([(0, shade(pal["roof"], 0.2)), (1, pal["roof"])], 0, 0, 0, 440),
                                 line_of(pal["roof"]), 1.6)], bias=40)
    fascia = cam.quad([(-0.4, 3.4, 0.1), (-0.4, 3.55, 0.1), (-0.4, 3.55, 34), (-0.4, 3.4, 34)])
    sc.add((-0.4, 3.5, 20), [path(fascia, pal["pillar"], line_of(pal["pillar"]), 1.4)], bias=40)
    # the station building along the back of the platform: a wall with lit windows, then a fence
    wall = "#B8B0C8" if not night else "#6A6888"
    sc.add((5.5, 1.7, 60), [path(cam.quad([(5.5, 0, 0.2), (5.5, 0, 22), (5.5, 3.4, 22), (5.5, 3.4, 0.2)]),
                                 svg.linear([(0, light(wall, 0.1)), (1, shade(wall, 0.2))], 1920, 0, 1100, 0),
                                 line_of(wall), 1.4)], bias=60)
    win_col = "#FFE2A8" if night else "#F4E4C8"
    for z0_ in (1.0, 4.5, 8.0, 11.5, 15.0, 18.5):
        d = cam.quad([(5.49, 1.0, z0_), (5.49, 1.0, z0_ + 2.2), (5.49, 2.4, z0_ + 2.2), (5.49, 2.4, z0_)])
        sc.add((5.5, 1.7, 59), [path(d, win_col, line_of(wall), 1.2, ' opacity="0.9"')], bias=59)
        m = cam.quad([(5.48, 1.0, z0_ + 1.08), (5.48, 1.0, z0_ + 1.12), (5.48, 2.4, z0_ + 1.12), (5.48, 2.4, z0_ + 1.08)])
        sc.add((5.5, 1.7, 58), [path(m, line_of(wall))], bias=58)
    sc.add((5.5, 1.0, 70), [path(cam.quad([(5.5, 0, 22), (5.5, 0, 120), (5.5, 1.2, 120), (5.5, 1.2, 22)]),
                                 shade(wall, 0.25), line_of(wall), 1.2)], bias=50)
    # the station's name board, left blank
    sc.box(0.7, 2.5, 2.3, 2.85, 13.0, 13.06, "#F4F4F8", width=1.2)
    sc.box(0.7, 2.5, 2.3, 2.38, 12.99, 13.0, "#24366E", width=0.8)
    # the bench: the one she sits on, under the first lamp
    bench(sc, cam, 2.2, 6.0, pal, night)
    # a vending machine glowing further along
    sc.box(4.2, 5.0, 0, 1.85, 14.0, 14.8, "#C8404C", width=1.2)
    vm = cam.quad([(4.19, 0.8, 14.1), (4.19, 0.8, 14.7), (4.19, 1.75, 14.7), (4.19, 1.75, 14.1)])
    sc.add((4.2, 1.2, 14.0), [path(vm, "#F6F2E4")], bias=-0.2)
    # catenary poles and wires over the tracks
    for z in (8.0, 28.0, 48.0, 68.0):
        sc.box(-7.0, -6.8, -1.1, 5.5, z - 0.1, z + 0.1, "#4E506A", width=1.0)
        sc.box(-7.0, -0.6, 5.2, 5.3, z - 0.05, z + 0.05, "#4E506A", width=1.0)
    items.extend(sc.items())
    for wx, wy in ((-1.1, 5.0), (-4.7, 5.0)):
        a, b = cam.project((wx, wy, 1.0)), cam.project((wx, wy, 120))
        items.append(path("M%s L%s" % (pts(*a), pts(*b)), stroke="#2A2C44", width=1.4))
    # lamp light
    for z in (3.0, 10.0, 17.0, 24.0, 31.0):
        c = cam.project((1.6, 3.0, z))
        s = cam.scale_at((1.6, 3.0, z))
        items.append(glow(svg, c[0], c[1], 1.3 * s, pal["lamp"], 0.75 if night else 0.45, ' style="mix-blend-mode:screen"'))
        f_ = cam.project((1.6, 0.0, z))
        items.append(ellipse(f_[0], f_[1], 1.4 * s, 0.3 * s, pal["lamp"], ' opacity="%s" filter="%s"' % ("0.3" if night else "0.16", svg.blur(14))))
    vmc = cam.project((4.19, 1.2, 14.4))
    items.append(glow(svg, vmc[0], vmc[1], 1.4 * cam.scale_at((4.2, 1.2, 14.4)), "#F8F4E0", 0.5, ' style="mix-blend-mode:screen"'))
    items.extend(snowfall(svg, 40 if night else 41, count=520 if night else 420, near=46 if night else 36,
                          colour="#FFFFFF", opacity=0.85 if night else 0.75))
    if night:
        items.append(rect(0, 0, W, H, "#2A3060", ' opacity="0.28" style="mix-blend-mode:multiply"'))
    else:
        items.append(rect(0, 0, W, H, svg.linear([(0, "#FFB8A0"), (1, "#8A88C0")], 0, 0, W, 0),
                          ' opacity="0.18" style="mix-blend-mode:multiply"'))
    items.append(rect(0, 0, W, H, svg.linear([(0, "#101030", 0.0), (0.72, "#101030", 0.0), (1, "#101030", 0.4)], 0, 0, 0, H)))
    svg.add(items)


def bench(sc, cam, x, z, pal, snowy):
    """A platform bench: slats on a steel frame; after dark, snow lies on its seat and back."""
    wood = pal["bench"]
    metal = "#4E5068"
    for zz in (z - 0.8, z + 0.8):
        for xx in (x - 0.17, x + 0.2):
            sc.box(xx - 0.025, xx + 0.025, 0, 0.42, zz - 0.025, zz + 0.025, metal, width=0.9, bias=0.1)
        sc.box(x - 0.2, x + 0.25, 0.36, 0.42, zz - 0.02, zz + 0.02, metal, width=0.9, bias=0.08)
        sc.box(x + 0.2, x + 0.25, 0.42, 0.92, zz - 0.02, zz + 0.02, metal, width=0.9, bias=0.15)
    sc.box(x - 0.22, x + 0.22, 0.42, 0.47, z - 1.0, z + 1.0, wood, top=light(wood, 0.25), width=1.2)
    sc.box(x + 0.22, x + 0.27, 0.55, 0.68, z - 1.0, z + 1.0, wood, width=1.2, bias=0.2)
    sc.box(x + 0.22, x + 0.27, 0.76, 0.92, z - 1.0, z + 1.0, wood, width=1.2, bias=0.2)
    if snowy:
        snow = "#F2F5FC"
        seat = cam.quad([(x - 0.2, 0.475, z - 0.95), (x + 0.21, 0.475, z - 0.95), (x + 0.21, 0.475, z + 0.95), (x - 0.2, 0.475, z + 0.95)])
        lip = cam.quad([(x - 0.225, 0.44, z - 0.95), (x - 0.225, 0.44, z + 0.95), (x - 0.225, 0.49, z + 0.9), (x - 0.225, 0.5, z - 0.9)])
        back = cam.quad([(x + 0.215, 0.925, z - 0.97), (x + 0.28, 0.925, z - 0.97), (x + 0.28, 0.925, z + 0.97), (x + 0.215, 0.925, z + 0.97)])
        sc.add((x, 0.6, z), [path(seat, snow, "#A9B2CC", 1.2), path(lip, snow, "#A9B2CC", 1.0), path(back, snow, "#A9B2CC", 1.0)],
               bias=-0.05)


SCENES = {
    "bg_BeforeA": lambda s: classroom(s, sunset=False),
    "bg_A": lambda s: classroom(s, sunset=True, cards=True),
    "bg_BeforeB": festival_street,
    "bg_B": shrine_steps,
    "bg_BeforeC": lambda s: platform(s, night=False),
    "bg_C": lambda s: platform(s, night=True),
}
