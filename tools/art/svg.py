"""A small SVG writer limited to what the engine's rasteriser draws well:
paths, rects, circles, ellipses, polygons, groups with transforms, solid
fills and strokes and linear gradients. Numbers are written with one decimal
so the same figure always gives the same bytes."""

import math
from contextlib import contextmanager

# Every generated file carries this comment, so the generator can tell its
# own stale files from anything else in an atlas folder.
MARKER = "<!-- drawn by tools/art_gen.py -->"

INK = "#2b2140"  # the outline colour of every figure


def num(value):
    text = "%.1f" % value
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


def pts(points):
    return " ".join(num(x) + "," + num(y) for x, y in points)


def rotate(point, degrees, centre=(0.0, 0.0)):
    """Rotates a point clockwise on screen (y points down), as SVG's rotate does."""
    a = math.radians(degrees)
    x, y = point[0] - centre[0], point[1] - centre[1]
    return (centre[0] + x * math.cos(a) - y * math.sin(a), centre[1] + x * math.sin(a) + y * math.cos(a))


def polar(centre, degrees, length):
    """The point `length` away from centre; 0 degrees is straight up, clockwise positive."""
    a = math.radians(degrees)
    return (centre[0] + length * math.sin(a), centre[1] - length * math.cos(a))


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def mix(colour_a, colour_b, t):
    """Blends two #rrggbb colours."""
    a = [int(colour_a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(colour_b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(a, b))


def star_points(centre, outer, inner, count, turn=0.0):
    out = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        out.append(polar(centre, turn + i * 180.0 / count, r))
    return out


class Svg:
    def __init__(self, pixels, view=512):
        self.pixels = pixels
        self.view = view
        self.defs = []
        self.body = []
        self.depth = 1
        self.line_width = 10.0  # outline width in view units

    # --- raw elements -----------------------------------------------------
    def element(self, tag, **attrs):
        text = " ".join('%s="%s"' % (k.rstrip("_").replace("_", "-"), num(v) if isinstance(v, (int, float)) else v)
                        for k, v in attrs.items() if v is not None)
        self.body.append("  " * self.depth + "<%s %s/>" % (tag, text))

    @contextmanager
    def group(self, transform=None, **attrs):
        head = "<g"
        if transform:
            head += ' transform="%s"' % transform
        for k, v in attrs.items():
            head += ' %s="%s"' % (k.replace("_", "-"), num(v) if isinstance(v, (int, float)) else v)
        self.body.append("  " * self.depth + head + ">")
        self.depth += 1
        try:
            yield
        finally:
            self.depth -= 1
            self.body.append("  " * self.depth + "</g>")

    def linear_gradient(self, gid, top, bottom, x1=0, y1=0, x2=0, y2=1):
        self.defs.append(
            '    <linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, num(x1), num(y1), num(x2), num(y2), top, bottom))
        return "url(#%s)" % gid

    # --- styled shapes ----------------------------------------------------
    def style(self, fill, outline=True, width=None):
        w = self.line_width if width is None else width
        if not outline or w <= 0:
            return dict(fill=fill)
        return dict(fill=fill, stroke=INK, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")

    def circle(self, c, r, fill, outline=True, width=None, **extra):
        self.element("circle", cx=c[0], cy=c[1], r=r, **self.style(fill, outline, width), **extra)

    def ellipse(self, c, rx, ry, fill, outline=True, width=None, **extra):
        self.element("ellipse", cx=c[0], cy=c[1], rx=rx, ry=ry, **self.style(fill, outline, width), **extra)

    def rect(self, x, y, w, h, fill, rx=0, outline=True, width=None, **extra):
        self.element("rect", x=x, y=y, width=w, height=h, rx=rx if rx else None,
                     **self.style(fill, outline, width), **extra)

    def polygon(self, points, fill, outline=True, width=None, **extra):
        self.element("polygon", points=pts(points), **self.style(fill, outline, width), **extra)

    def path(self, d, fill, outline=True, width=None, **extra):
        self.element("path", d=d, **self.style(fill, outline, width), **extra)

    def stroke(self, d, colour, width, cap="round", **extra):
        """An unfilled line of one colour."""
        self.element("path", d=d, fill="none", stroke=colour, stroke_width=width,
                     stroke_linecap=cap, stroke_linejoin="round", **extra)

    def limb(self, points, width, colour, outline=None):
        """A thick rounded line with an outline: arms, legs, handles."""
        d = "M" + " L".join(num(x) + " " + num(y) for x, y in points)
        o = self.line_width if outline is None else outline
        self.stroke(d, INK, width + 2 * o)
        self.stroke(d, colour, width)

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.pixels, self.pixels, self.view, self.view))
        lines = [head, "  " + MARKER]
        if self.defs:
            lines += ["  <defs>"] + self.defs + ["  </defs>"]
        lines += self.body + ["</svg>", ""]
        return "\n".join(lines)


def translate(x, y):
    return "translate(%s %s)" % (num(x), num(y))


def rotation(degrees, cx=0.0, cy=0.0):
    return "rotate(%s %s %s)" % (num(degrees), num(cx), num(cy))


def scaling(sx, sy=None):
    return "scale(%s %s)" % (("%.3f" % sx).rstrip("0").rstrip("."), ("%.3f" % (sx if sy is None else sy)).rstrip("0").rstrip("."))
