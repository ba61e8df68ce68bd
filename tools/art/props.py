"""The bout's props in the common atlas: the bucket beside the fighters (at
rest, bouncing, and golden for the fever bout), the two hit effects, the
enemy's speed-down mark and the gold coin that every gold counter, price
and fever drop shows."""

from .svg import INK, Svg, mix, star_points

ATLAS = "IngameCommon"
PIXELS = 256
VIEW = 256

WOOD = "#c98a4b"
WOOD_DARK = "#8f5a2b"
BAND = "#7b8794"
GOLD = "#ffd23f"
GOLD_DARK = "#d9a400"


def _svg():
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 6
    return svg


def _bucket(svg, body, dark, band, squash=0.0):
    """A tub seen from the side; squash flattens it as it lands."""
    top = 92 + 20 * squash
    bottom = 226
    half_top, half_bottom = 84 + 8 * squash, 62 + 8 * squash
    cx = VIEW / 2
    svg.path("M%.1f %.1f Q%.1f 40 %.1f %.1f" % (cx - half_top + 10, top, cx, cx + half_top - 10, top),
             "none", width=8)
    svg.polygon([(cx - half_top, top), (cx + half_top, top), (cx + half_bottom, bottom), (cx - half_bottom, bottom)],
                body)
    for t in (0.3, 0.75):
        y = top + (bottom - top) * t
        half = half_top + (half_bottom - half_top) * t
        svg.rect(cx - half - 4, y - 7, 2 * half + 8, 14, band, rx=6)
    for x in (-0.45, 0.0, 0.45):
        svg.stroke("M%.1f %.1f L%.1f %.1f" % (cx + x * half_top, top + 8, cx + x * half_bottom, bottom - 8),
                   dark, 5)
    svg.ellipse((cx, top), half_top, 14, mix(body, INK, 0.35))


def bucket(frame):
    svg = _svg()
    if frame == 1:
        # Landing: a little dust at the foot and a flatter tub.
        for x in (52, 204):
            svg.circle((x, 228), 12, "#f3e9d8", width=4)
        _bucket(svg, WOOD, WOOD_DARK, BAND, squash=1.0)
    else:
        _bucket(svg, WOOD, WOOD_DARK, BAND)
    return svg.text()


def fever_bucket():
    svg = _svg()
    for i, (x, y) in enumerate([(96, 86), (128, 72), (160, 86), (112, 60), (146, 56)]):
        svg.circle((x, y), 20, GOLD if i % 2 == 0 else "#ffe680")
        svg.stroke("M%d %d L%d %d" % (x - 7, y, x + 7, y), GOLD_DARK, 4)
    _bucket(svg, GOLD, GOLD_DARK, "#fff3b0")
    svg.polygon(star_points((206, 52), 24, 10, 4), "#ffffff", width=4)
    return svg.text()


def _burst(svg, fill, core, points, turn):
    c = (VIEW / 2, VIEW / 2)
    svg.polygon(star_points(c, 120, 60, points, turn), fill)
    svg.polygon(star_points(c, 70, 38, points, turn + 180.0 / points), core, width=4)


def hit_guard():
    """The player takes the blow: a bright impact star."""
    svg = _svg()
    _burst(svg, "#ffe066", "#ffffff", 10, 0)
    return svg.text()


def hit_strike():
    """The enemy lands its strike: a hot burst crossed by a slash."""
    svg = _svg()
    _burst(svg, "#ff6b4a", "#ffd23f", 8, 11)
    svg.stroke("M48 196 L208 60", INK, 26)
    svg.stroke("M48 196 L208 60", "#ffffff", 12)
    return svg.text()


def speed_down():
    """A slowed enemy: two blue chevrons pointing down."""
    svg = _svg()
    svg.circle((VIEW / 2, VIEW / 2), 112, "#d8efff")
    for y in (70, 126):
        svg.limb([(78, y), (128, y + 44), (178, y)], 24, "#3fa7d6", outline=6)
    return svg.text()


def coin():
    """A gold coin, face on."""
    svg = _svg()
    svg.circle((128, 134), 100, GOLD_DARK)
    svg.circle((128, 122), 100, GOLD)
    svg.circle((128, 122), 64, "#ffe680", width=6)
    svg.rect(116, 84, 24, 76, GOLD_DARK, rx=8, outline=False)
    return svg.text()


# Sprite name -> drawing.
SPRITES = {
    "bucket_01": lambda: bucket(0),
    "bucket_02": lambda: bucket(1),
    "bucket_fever": fever_bucket,
    "hit_guard": hit_guard,
    "hit_strike": hit_strike,
    "speed_down": speed_down,
    "coin": coin,
}
