"""Shared parts of the story's pictures: an SVG document with gradients and filters, colour
helpers, a small perspective camera for rooms, streets and platforms, and the rasteriser.

Every picture is 1920 x 1080 and follows the style of docs/art.md: light from the upper left,
cel shading on solid things, gradients only on what glows or is far away, coloured lines.
"""
import math
import os
import random
import subprocess
import tempfile

W, H = 1920, 1080


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(*coords):
    return " ".join(f(c) for c in coords)


# --- colour ----------------------------------------------------------------------------------
def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


VIOLET_DARK = "#2E2350"


def shade(c, t=0.28):
    """Shades move toward violet and get darker, never grey."""
    return mix(c, VIOLET_DARK, t)


def light(c, t=0.3, warm="#FFF6E6"):
    return mix(c, warm, t)


def line_of(c):
    return mix(c, "#1E1533", 0.55)


# --- the document ----------------------------------------------------------------------------
class Svg:
    def __init__(self, tag, width=W, height=H):
        self.tag = tag
        self.width, self.height = width, height
        self.defs = []
        self.items = []
        self.n = 0
        # what the picture is about, as (label, x0, y0, x1, y1) boxes: see check_subjects
        self.subjects = []

    def subject(self, label, x0, y0, x1, y1):
        self.subjects.append((label, x0, y0, x1, y1))

    def uid(self, base):
        self.n += 1
        return "%s-%s-%d" % (base, self.tag, self.n)

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.items.extend(it)
            else:
                self.items.append(it)

    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            out.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(off), col, f(op)))
        return "".join(out)

    def linear(self, stops, x1, y1, x2, y2, user=True):
        gid = self.uid("lg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, f(x1), f(y1), f(x2), f(y2), units, self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx, cy, r, fx=None, fy=None, user=True, transform=None):
        gid = self.uid("rg")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        tr = ' gradientTransform="%s"' % transform if transform else ""
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s%s>%s</radialGradient>'
                         % (gid, f(cx), f(cy), f(r), focus, units, tr, self._stops(stops)))
        return "url(#%s)" % gid

    def blur(self, std):
        fid = self.uid("blur")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(std)))
        return "url(#%s)" % fid

    def clip(self, d):
        cid = self.uid("clip")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return "url(#%s)" % cid

    def text(self):
        return "\n".join(['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                          % (self.width, self.height, self.width, self.height),
                          "<defs>" + "".join(self.defs) + "</defs>"] + self.items + ["</svg>"])


def path(d, fill="none", stroke=None, width=None, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += (' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
              % (stroke, f(width)))
    return s + extra + "/>"


def poly_d(points, close=True):
    d = "M" + " L".join(pts(x, y) for x, y in points)
    return d + ("Z" if close else "")


def smooth_d(points):
    """A closed, rounded outline through the midpoints of a polygon (soft snow, clouds)."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2) for i in range(n)]
    d = "M%s" % pts(*mids[-1])
    for i in range(n):
        d += " Q%s %s" % (pts(*points[i]), pts(*mids[i]))
    return d + "Z"


def rect(x, y, w, h, fill, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>' % (f(x), f(y), f(w), f(h), fill, extra)


def circle(x, y, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f(x), f(y), f(r), fill, extra)


def ellipse(x, y, rx, ry, fill, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (f(x), f(y), f(rx), f(ry), fill, extra)


def group(items, extra=""):
    return ["<g%s>" % extra] + list(items) + ["</g>"]


def glow(svg, x, y, r, colour, strength=0.8, extra=""):
    """A soft round light: lamp light, lanterns, bokeh."""
    g = svg.radial([(0, colour, strength), (0.35, colour, strength * 0.45), (1, colour, 0)], x, y, r)
    return circle(x, y, r, g, extra)


# --- a perspective camera --------------------------------------------------------------------
class Camera:
    """Pinhole camera at pos, looking along +z (turned by yaw about y and pitch about x);
    world y is up, metres. Screen y is down."""

    def __init__(self, pos, focal=900, cx=W / 2, cy=H / 2, yaw=0.0, pitch=0.0):
        self.pos = pos
        self.focal = focal
        self.cx, self.cy = cx, cy
        self.cyaw, self.syaw = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        self.cp, self.sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))

    def view(self, p):
        x, y, z = p[0] - self.pos[0], p[1] - self.pos[1], p[2] - self.pos[2]
        x, z = self.cyaw * x - self.syaw * z, self.syaw * x + self.cyaw * z
        y, z = self.cp * y - self.sp * z, self.sp * y + self.cp * z
        return x, y, z

    def project(self, p):
        x, y, z = self.view(p)
        z = max(z, 0.05)
        return (self.cx + self.focal * x / z, self.cy - self.focal * y / z)

    def depth(self, p):
        return self.view(p)[2]

    def scale_at(self, p):
        """Pixels per metre at p."""
        return self.focal / max(self.view(p)[2], 0.05)

    def poly(self, points3):
        return poly_d([self.project(p) for p in points3])

    def clip_near(self, points3, near=0.1):
        """The polygon cut at the near plane, so things beside the camera draw right."""
        vs = [self.view(p) for p in points3]
        out = []
        n = len(vs)
        for i in range(n):
            a, b = vs[i], vs[(i + 1) % n]
            ina, inb = a[2] >= near, b[2] >= near
            if ina:
                out.append(a)
            if ina != inb:
                t = (near - a[2]) / (b[2] - a[2])
                out.append(tuple(a[k] + (b[k] - a[k]) * t for k in range(3)))
        return [(self.cx + self.focal * x / z, self.cy - self.focal * y / z) for x, y, z in out]

    def quad(self, points3):
        p = self.clip_near(points3)
        return poly_d(p) if len(p) >= 3 else None


def box_faces(cam, x0, x1, y0, y1, z0, z1, base, lit=None, dark=None, top=None, line=None, width=1.2,
              faces="all"):
    """A box as cel-shaded faces: the top and the side toward the light (-x) lit, the far side
    shaded. Returns SVG items (back faces are left out)."""
    px, py, pz = cam.pos
    lit = lit or light(base, 0.16)
    dark = dark or shade(base, 0.3)
    top = top or light(base, 0.3)
    line = line or line_of(base)
    out = []

    def face(p, col):
        d = cam.quad(p)
        if d:
            out.append(path(d, col, line, width))

    if pz < z0 and faces in ("all", "front"):
        face([(x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)], base)
    if pz > z1 and faces == "all":
        face([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], base)
    if px < x0 and faces == "all":
        face([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], lit)
    if px > x1 and faces == "all":
        face([(x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0)], dark)
    if py > y1 and faces == "all":
        face([(x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)], top)
    if py < y0 and faces == "all":
        face([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], shade(base, 0.45))
    return out


class Scene3:
    """Solid things drawn far to near (painter's order by their centre's depth)."""

    def __init__(self, cam):
        self.cam = cam
        self.things = []

    def add(self, centre, items, bias=0.0):
        self.things.append((self.cam.depth(centre) + bias, items))

    def box(self, x0, x1, y0, y1, z0, z1, base, bias=0.0, **kw):
        self.add(((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                 box_faces(self.cam, x0, x1, y0, y1, z0, z1, base, **kw), bias)

    def items(self):
        out = []
        for _, it in sorted(self.things, key=lambda t: -t[0]):
            out.extend(it)
        return out


def line_w(cam, p, base=2.6, lo=0.7, hi=3.6):
    """Line weight by distance: near contours 3-4 px, far ones 1 px."""
    return max(lo, min(hi, base * cam.scale_at(p) / 400.0))


# --- weather and light -----------------------------------------------------------------------
def snowfall(svg, seed, count=420, near=40, colour="#FFFFFF", area=(0, 0, W, H), opacity=0.9):
    rnd = random.Random(seed)
    far, close = [], []
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.uniform(1.2, 3.4)
        far.append(circle(x, y, r, colour, ' opacity="%s"' % f(opacity * rnd.uniform(0.55, 1.0))))
    for _ in range(near):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.uniform(6, 15)
        close.append(circle(x, y, r, colour, ' opacity="%s"' % f(opacity * rnd.uniform(0.35, 0.7))))
    return group(far, ' filter="%s"' % svg.blur(0.6)) + group(close, ' filter="%s"' % svg.blur(3.5))


def stars(seed, count, area, colour="#FFF8E8"):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = area
    out = []
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        fade = 1 - (y - y0) / max(1, (y1 - y0))
        out.append(circle(x, y, rnd.uniform(0.8, 2.2), colour, ' opacity="%s"' % f(0.25 + 0.65 * fade * rnd.random())))
    return out


def sky(svg, stops, y0=0, y1=H):
    return rect(0, 0, W, H, svg.linear(stops, 0, y0, 0, y1))


def veil(colour, opacity, extra=""):
    """A wash over the whole picture (evening warmth, night blue)."""
    return rect(0, 0, W, H, colour, ' opacity="%s"%s' % (f(opacity), extra))


# --- the game's cards in a picture -----------------------------------------------------------
CARDS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets", "cards")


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



# --- the story window's framing --------------------------------------------------------------
# The talk box over a still, in picture pixels (x0, y0, x1, y1): from the left quarter, where her
# portrait stands, to the right edge, over the lower 43 %. What a still is about stays above it,
# in the upper 55 % of the picture.
TALK_BOX = (520, 616, 1880, 996)
UPPER = 0.55 * H


def check_subjects(svg):
    """The faults of a still's framing: a still without its subject, or a subject the talk box
    would cover. Empty when it is right."""
    faults = []
    if not svg.subjects:
        faults.append("%s: no subject marked" % svg.tag)
    bx0, by0, bx1, by1 = TALK_BOX
    for label, x0, y0, x1, y1 in svg.subjects:
        if y1 > UPPER:
            faults.append("%s: %s reaches %d px, below the upper 55 %% (%d px)" % (svg.tag, label, y1, UPPER))
        if x0 < bx1 and x1 > bx0 and y0 < by1 and y1 > by0:
            faults.append("%s: %s is under the talk box" % (svg.tag, label))
    return faults


# --- raster ----------------------------------------------------------------------------------
MAX_BYTES = 1_500_000
# Debian's ImageMagick by its full name: a shell may put another "convert" first on the PATH
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"


def rasterize(svg, out_png, keep_svg_dir=None):
    """SVG to PNG with rsvg-convert; a PNG over ~1.5 MB is requantised to a palette with
    ImageMagick, which dithers, so the smooth gradients don't band."""
    text = svg.text() if isinstance(svg, Svg) else svg
    stem = os.path.splitext(os.path.basename(out_png))[0]
    if keep_svg_dir:
        os.makedirs(keep_svg_dir, exist_ok=True)
        with open(os.path.join(keep_svg_dir, stem + ".svg"), "w") as fh:
            fh.write(text)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as fh:
        fh.write(text)
        src = fh.name
    try:
        subprocess.run(["rsvg-convert", "-f", "png", "-w", str(W), "-h", str(H), "-o", out_png, src], check=True)
    finally:
        os.unlink(src)
    # the pictures are opaque: drop the alpha channel and squeeze; no time stamps, so the same
    # drawing gives the same file
    keep = ["-define", "png:compression-level=9", "-define", "png:exclude-chunk=date,time"]
    subprocess.run([CONVERT, out_png, "-alpha", "off"] + keep + [out_png], check=True)
    if os.path.getsize(out_png) > MAX_BYTES:
        subprocess.run([CONVERT, out_png, "-dither", "FloydSteinberg", "-colors", "256"] + keep + [out_png], check=True)
    return os.path.getsize(out_png)
