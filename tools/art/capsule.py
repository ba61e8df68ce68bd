"""The capsule machine and the random box: the machine's body, its glass dome
with capsules, the lever with its coin slot (the coin is the common atlas's),
the outlet, the turn hint, the capsules in four colours, the glow and the backlight of a capsule
that opens, and the random box with its gold."""

from .svg import INK, Svg, mix, polar, star_points

ATLAS = "Capsule"
PIXELS = 256
VIEW = 256

RED = "#e2473f"
RED_DARK = "#a8302b"
CREAM = "#fff4dc"
GLASS = "#d8efff"
GOLD = "#ffd23f"
GOLD_DARK = "#d9a400"
CAPSULE_COLOURS = ["#ff8a1f", "#3fa7d6", "#6cc24a", "#c86dd7"]


def _svg(line=6):
    svg = Svg(PIXELS, VIEW)
    svg.line_width = line
    return svg


def body():
    """The cabinet: a red box with a collar for the dome, a cream panel
    round the lever and a dark rim at the foot."""
    svg = _svg()
    svg.rect(14, 30, 228, 214, RED, rx=26)
    svg.rect(14, 206, 228, 38, RED_DARK, rx=18)
    svg.rect(46, 8, 164, 34, mix(RED, INK, 0.2), rx=14)
    svg.circle((128, 116), 62, CREAM)
    svg.rect(90, 184, 76, 10, RED_DARK, rx=5, outline=False)
    for x in (36, 220):
        svg.circle((x, 56), 7, GOLD, width=3)
    return svg.text()


def dome():
    """The glass dome, seen round; the capsules are drawn on their own."""
    svg = _svg()
    svg.circle((128, 128), 118, GLASS)
    svg.circle((128, 128), 100, mix(GLASS, "#ffffff", 0.35), outline=False)
    return svg.text()


def dome_shine():
    """The glint on the glass, drawn over the capsules."""
    svg = _svg()
    svg.limb([(58, 96), (70, 66), (94, 48), (120, 40)], 14, "#ffffff", outline=3)
    svg.circle((60, 124), 9, "#ffffff", width=3)
    return svg.text()


def capsule(colour):
    """A round capsule: a coloured top half and a white bottom half."""
    svg = _svg(8)
    svg.circle((128, 128), 108, "#ffffff")
    svg.path("M20 128 A108 108 0 0 1 236 128 Z", colour)
    svg.stroke("M20 128 L236 128", INK, 8)
    svg.stroke("M64 82 Q86 52 124 46", mix(colour, "#ffffff", 0.6), 14)
    return svg.text()


def lever():
    """The turning knob: a disc with a coin slot and a bar to grab."""
    svg = _svg(7)
    svg.circle((128, 128), 104, "#f2f2f2")
    svg.rect(100, 26, 56, 204, "#c9d3dc", rx=24)
    svg.rect(116, 70, 24, 44, INK, rx=6, outline=False)
    svg.circle((128, 128), 16, RED, width=5)
    return svg.text()


def outlet():
    """The dark opening the capsule drops into, with a flap at its top."""
    svg = _svg(7)
    svg.rect(12, 20, 232, 220, mix(RED, INK, 0.35), rx=30)
    svg.rect(30, 40, 196, 186, "#3a2614", rx=22)
    svg.rect(30, 40, 196, 30, "#5a3b1e", rx=12, outline=False)
    return svg.text()


def turn_sign():
    """The turn hint: a clockwise arrow round the lever."""
    svg = _svg()
    svg.stroke("M40 128 A88 88 0 0 1 208 98", INK, 34)
    svg.stroke("M40 128 A88 88 0 0 1 208 98", "#ffffff", 20)
    svg.polygon([(186, 78), (240, 96), (204, 140)], "#ffffff", width=6)
    return svg.text()


def glow():
    """A soft white light, in rings of falling alpha."""
    svg = _svg()
    for r, alpha in ((124, 0.15), (100, 0.25), (76, 0.4), (52, 0.7)):
        svg.circle((128, 128), r, "#ffffff", outline=False, opacity=alpha)
    svg.polygon(star_points((128, 128), 44, 14, 4), "#ffffff", width=4)
    return svg.text()


def backlight():
    """Rays of light behind an opening capsule or box."""
    svg = _svg()
    for i in range(12):
        a = i * 30
        svg.polygon([(128, 128), polar((128, 128), a - 7, 126), polar((128, 128), a + 7, 126)],
                    "#fff3b0", width=3, opacity=0.85)
    svg.circle((128, 128), 40, "#fffbe6", width=4)
    return svg.text()


def random_box():
    """A closed gift box with a ribbon."""
    svg = _svg(7)
    svg.rect(34, 98, 188, 138, "#c86dd7", rx=14)
    svg.rect(22, 70, 212, 46, mix("#c86dd7", "#ffffff", 0.25), rx=12)
    svg.rect(112, 70, 32, 166, GOLD, width=5)
    svg.path("M128 70 C92 20 52 40 84 70 Z", GOLD, width=5)
    svg.path("M128 70 C164 20 204 40 172 70 Z", GOLD, width=5)
    return svg.text()


def random_box_gold():
    """A stack of coins, the gold a box held."""
    svg = _svg(6)
    for x, y in ((86, 176), (170, 176), (128, 150), (128, 96)):
        svg.ellipse((x, y), 58, 46, GOLD_DARK)
        svg.ellipse((x, y - 6), 46, 34, GOLD, width=4)
    svg.polygon(star_points((196, 64), 26, 10, 4), "#ffffff", width=4)
    return svg.text()


# Sprite name -> drawing.
SPRITES = {
    "gacha_body": body,
    "gacha_dome": dome,
    "gacha_dome_shine": dome_shine,
    "gacha_lever": lever,
    "gacha_outlet": outlet,
    "gacha_turn_sign": turn_sign,
    "gacha_glow": glow,
    "gacha_backlight": backlight,
    "random_box": random_box,
    "random_box_gold": random_box_gold,
}
for _i, _colour in enumerate(CAPSULE_COLOURS):
    SPRITES["gacha_capsule_%d" % (_i + 1)] = lambda c=_colour: capsule(c)
