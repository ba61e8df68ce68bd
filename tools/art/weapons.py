"""Hand-held weapons, drawn in their own frame: the grip at (0, 0), the weapon
pointing up (-y) to `length`. Callers place them with translate + rotate.
A tint is (main, dark, light); a variant picks a shape detail."""

from .svg import INK, mix, num, polar, star_points

WOOD = ("#c98b4f", "#8f5a2b", "#e8b883")
STEEL = ("#cfd8e3", "#8e9aab", "#f4f8fc")
GOLD = ("#ffcf3f", "#d99a16", "#fff1a8")
GEMS = ["#ff5d73", "#4fc3f7", "#7ee081", "#ffd54f", "#b388ff", "#ff9f43"]


def _handle(svg, top, width, colour, bottom=18):
    svg.limb([(0, bottom), (0, -top)], width, colour)


def _wrap(svg, y0, y1, width, colour):
    """Grip tape: a few dark bands across the handle."""
    step = (y1 - y0) / 3.0
    for i in range(3):
        y = y0 + step * (i + 0.5)
        svg.stroke("M%s %s L%s %s" % (num(-width / 2), num(y), num(width / 2), num(y - 6)), colour, 5, cap="butt")


def bat(svg, length, tint, variant):
    main, dark, light = tint
    r_top = 27 + 3 * (variant % 3)
    svg.path("M-9 22 L-9 %s Q-%s %s -%s %s A%s %s 0 0 1 %s %s Q%s %s 9 %s L9 22 Z" % (
        num(-length * 0.35), num(r_top), num(-length * 0.6), num(r_top), num(-length + r_top),
        num(r_top), num(r_top), num(r_top), num(-length + r_top),
        num(r_top), num(-length * 0.6), num(-length * 0.35)), main)
    svg.stroke("M%s %s L%s %s" % (num(-r_top * 0.45), num(-length * 0.62), num(-r_top * 0.45), num(-length + r_top)),
               light, 7)
    for i in range(variant % 3 + 1):
        y = -length + r_top + 14 + 14 * i
        svg.stroke("M%s %s L%s %s" % (num(-r_top + 4), num(y), num(r_top - 4), num(y)), dark, 6, cap="butt")
    _wrap(svg, 18, -30, 18, dark)
    svg.ellipse((0, 24), 14, 7, dark)


def sword(svg, length, tint, variant):
    main, dark, light = tint
    blade = 28 + 4 * (variant % 2)
    top = -length
    svg.polygon([(-blade / 2, -34), (-blade / 2, top + 30), (0, top), (blade / 2, top + 30), (blade / 2, -34)], light)
    svg.stroke("M0 -40 L0 %s" % num(top + 36), mix(light, main, 0.6), 6)
    guard = variant % 3
    if guard == 0:
        svg.rect(-44, -40, 88, 16, main, rx=8)
    elif guard == 1:
        svg.path("M-48 -26 Q-40 -46 0 -38 Q40 -46 48 -26 Q0 -24 -48 -26 Z", main)
    else:
        svg.circle((0, -32), 20, main)
    _handle(svg, 26, 16, dark)
    svg.circle((0, 24), 11, GEMS[variant % len(GEMS)])


def axe(svg, length, tint, variant):
    main, dark, light = tint
    _handle(svg, length - 8, 16, WOOD[0])
    y = -length + 52
    sides = (1, -1) if variant % 2 else (1,)
    for s in sides:
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(6 * s), num(y - 34), num(60 * s), num(y - 40), num(70 * s), num(y - 56), num(84 * s), num(y),
            num(70 * s), num(y + 56), num(60 * s), num(y + 40), num(6 * s), num(y + 34)), light)
        svg.stroke("M%s %s Q%s %s %s %s" % (num(66 * s), num(y - 44), num(78 * s), num(y), num(66 * s), num(y + 44)),
                   main, 8)
    svg.rect(-14, y - 30, 28, 60, main, rx=8)
    _wrap(svg, 16, -34, 16, WOOD[1])


def hammer(svg, length, tint, variant):
    main, dark, light = tint
    _handle(svg, length - 30, 18, WOOD[0])
    hw, hh = 58 + 6 * (variant % 3), 34 + 4 * (variant % 2)
    y = -length + hh
    svg.rect(-hw, y - hh, 2 * hw, 2 * hh, main, rx=14 if variant % 2 else 6)
    svg.rect(-hw + 12, y - hh + 10, 2 * hw - 24, 12, light, rx=6, outline=False)
    for x in (-hw + 20, hw - 20):
        svg.stroke("M%s %s L%s %s" % (num(x), num(y - hh), num(x), num(y + hh)), dark, 7, cap="butt")
    _wrap(svg, 18, -34, 18, dark)


def mace(svg, length, tint, variant):
    main, dark, light = tint
    _handle(svg, length - 40, 16, dark)
    r = 36 + 2 * (variant % 3)
    c = (0, -length + r + 12)
    spikes = 6 + 2 * (variant % 2)
    for i in range(spikes):
        a = i * 360.0 / spikes
        svg.polygon([polar(c, a - 16, r - 4), polar(c, a, r + 22), polar(c, a + 16, r - 4)], light)
    svg.circle(c, r, main)
    svg.circle((c[0] - r * 0.35, c[1] - r * 0.35), r * 0.25, light, outline=False)
    _wrap(svg, 18, -36, 16, INK)


def wand(svg, length, tint, variant):
    main, dark, light = tint
    _handle(svg, length - 40, 12, dark)
    c = (0, -length + 38)
    shape = variant % 3
    if shape == 0:
        svg.polygon(star_points(c, 46, 21, 5), main)
        svg.polygon(star_points(c, 20, 9, 5), light, outline=False)
    elif shape == 1:
        x, y = c
        svg.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            num(x), num(y + 36), num(x - 56), num(y), num(x - 30), num(y - 44), num(x), num(y - 20),
            num(x + 30), num(y - 44), num(x + 56), num(y), num(x), num(y + 36)), main)
        svg.circle((x - 14, y - 12), 8, light, outline=False)
    else:
        x, y = c
        svg.path("M%s %s A40 40 0 1 0 %s %s A30 30 0 1 1 %s %s Z" % (
            num(x + 10), num(y - 40), num(x + 10), num(y + 40), num(x + 10), num(y - 40)), main)
    for dx, dy, s in ((-44, -30, 9), (40, -52, 7), (36, 22, 6)):
        svg.polygon(star_points((c[0] + dx, c[1] + dy), s * 1.6, s * 0.5, 4), "#ffffff", width=4)
    svg.rect(-12, -length * 0.45, 24, 18, light, rx=6)


def pan(svg, length, tint, variant):
    main, dark, light = tint
    r = 54 + 2 * (variant % 3)
    c = (0, -length + r)
    _handle(svg, length - 2 * r + 8, 18, dark)
    svg.circle(c, r, "#4a4e69")
    svg.circle(c, r - 12, main, width=6)
    if variant % 2:  # an egg in the pan
        svg.path("M%s %s q-26 -18 -6 -34 q14 -16 30 -2 q22 14 2 32 q-12 12 -26 4 Z" % (num(c[0] - 14), num(c[1] + 8)),
                 "#ffffff", width=5)
        svg.circle((c[0] + 2, c[1] - 8), 11, "#ffc233", width=4)
    else:
        svg.stroke("M%s %s A%s %s 0 0 1 %s %s" % (num(c[0] - r * 0.6), num(c[1] - r * 0.2), num(r * 0.6),
                   num(r * 0.6), num(c[0] - r * 0.1), num(c[1] - r * 0.62)), light, 8)


def fish(svg, length, tint, variant):
    main, dark, light = tint
    body_bottom, head = -24, -length
    cy = (body_bottom + head) / 2
    ry = (body_bottom - head) / 2
    svg.polygon([(0, -10), (-30, 26), (0, 12), (30, 26)], dark)  # tail, held at the grip
    svg.polygon([(-26, cy + 10), (-52, cy - 6), (-26, cy - 20)], dark)  # fin
    svg.ellipse((0, cy), 32 + 4 * (variant % 2), ry, main)
    svg.stroke("M-24 %s Q0 %s 24 %s" % (num(cy + ry * 0.1), num(cy + ry * 0.25), num(cy + ry * 0.1)), dark, 6)
    for i in range(variant % 3 + 1):
        y = cy + ry * 0.45 - i * 20
        svg.stroke("M-18 %s Q0 %s 18 %s" % (num(y), num(y + 10), num(y)), light, 5)
    svg.circle((8, head + 34), 10, "#ffffff", width=5)
    svg.circle((10, head + 34), 4, INK, outline=False)
    svg.stroke("M-10 %s L-20 %s" % (num(head + 14), num(head + 10)), INK, 5)


# Enemy weapons --------------------------------------------------------------

def club(svg, length, tint, variant):
    main, dark, light = tint
    svg.path("M-10 22 L-14 %s C-52 %s -46 %s 0 %s C46 %s 52 %s 14 %s L10 22 Z" % (
        num(-length * 0.4), num(-length * 0.62), num(-length - 4), num(-length - 4),
        num(-length - 4), num(-length * 0.62), num(-length * 0.4)), main)
    for x, y in ((-16, -length * 0.62), (14, -length * 0.78), (-4, -length * 0.9)):
        svg.circle((x, y), 7, dark, width=4)
    svg.stroke("M-22 %s Q-28 %s -14 %s" % (num(-length * 0.55), num(-length * 0.75), num(-length * 0.92)), light, 6)


def glove(svg, length, tint, variant):
    main, dark, light = tint
    y = -length + 60
    svg.rect(-30, -30, 60, 42, light, rx=10)
    svg.path("M-48 %s C-56 %s -30 %s 6 %s C56 %s 60 %s 40 %s C30 %s -40 %s -48 %s Z" % (
        num(y + 20), num(y - 40), num(y - 66), num(y - 64), num(y - 60), num(y + 10), num(y + 36),
        num(y + 46), num(y + 44), num(y + 20)), main)
    svg.path("M-40 %s C-60 %s -54 %s -30 %s" % (num(y + 10), num(y - 4), num(y - 30), num(y - 20)), main)
    svg.stroke("M-8 %s Q16 %s 30 %s" % (num(y - 44), num(y - 54), num(y - 30)), light, 8)


def wrench(svg, length, tint, variant):
    main, dark, light = tint
    _handle(svg, length - 40, 24, main)
    y = -length + 34
    svg.path("M-34 %s L-34 %s L-12 %s L-12 %s L12 %s L12 %s L34 %s L34 %s Q0 %s -34 %s Z" % (
        num(y + 30), num(y - 34), num(y - 34), num(y - 6), num(y - 6), num(y - 34), num(y - 34), num(y + 30),
        num(y + 56), num(y + 30)), main)
    svg.stroke("M0 -30 L0 %s" % num(-length + 90), light, 6)


def coin_mallet(svg, length, tint, variant):
    _handle(svg, length - 60, 18, WOOD[0])
    c = (0, -length + 58)
    svg.ellipse(c, 62, 58, GOLD[1])
    svg.ellipse((c[0] - 6, c[1]), 54, 52, GOLD[0], width=6)
    svg.polygon(star_points((c[0] - 6, c[1]), 30, 13, 5), GOLD[2], width=5)
    for dx, dy in ((-70, -50), (60, -66)):
        svg.polygon(star_points((c[0] + dx, c[1] + dy), 14, 4, 4), "#ffffff", width=4)


def pincer(svg, length, tint, variant):
    main, dark, light = tint
    _handle(svg, 40, 30, main)
    y = -length + 70
    svg.path("M-34 %s C-70 %s -46 %s -6 %s L-10 %s C-30 %s -30 %s -10 %s Z" % (
        num(y + 40), num(y - 10), num(y - 70), num(y - 76), num(y - 40), num(y - 36), num(y), num(y + 30)), main)
    svg.path("M34 %s C70 %s 56 %s 20 %s L14 %s C28 %s 22 %s 10 %s Z" % (
        num(y + 40), num(y - 10), num(y - 60), num(y - 70), num(y - 36), num(y - 20), num(y + 6), num(y + 30)), main)
    svg.ellipse((0, y + 40), 44, 30, main)
    svg.circle((-14, y + 32), 8, light, outline=False)


def carrot(svg, length, tint, variant):
    for a in (-30, 0, 30):
        p = polar((0, 14), 180 + a, 40)
        svg.path("M0 14 Q%s %s %s %s Q%s %s 0 14 Z" % (
            num(p[0] - 14), num(p[1] - 10), num(p[0]), num(p[1]), num(p[0] + 14), num(p[1] - 10)), "#5cc25a")
    svg.path("M-34 0 Q-40 %s 0 %s Q40 %s 34 0 Z" % (num(-length * 0.6), num(-length), num(-length * 0.6)), "#ff8c2a")
    for i in range(3):
        y = -length * (0.25 + 0.2 * i)
        svg.stroke("M-20 %s L-4 %s" % (num(y), num(y + 6)), "#d96a10", 6)


def trident(svg, length, tint, variant):
    main, dark, light = tint
    _handle(svg, length - 60, 16, dark)
    y = -length + 60
    svg.path("M-40 %s L-40 %s L-52 %s L-28 %s Q0 %s 28 %s L52 %s L40 %s L40 %s Q0 %s -40 %s Z" % (
        num(y + 10), num(y - 30), num(y - 30), num(y - 62), num(y + 34), num(y - 62), num(y - 30), num(y - 30),
        num(y + 10), num(y + 40), num(y + 10)), main)
    svg.polygon([(-10, y + 16), (-10, y - 40), (-20, y - 40), (0, y - 72), (20, y - 40), (10, y - 40), (10, y + 16)],
                main)
    svg.stroke("M-30 %s Q0 %s 30 %s" % (num(y + 2), num(y + 26), num(y + 2)), light, 6)


PLAYER_FAMILIES = ["bat", "sword", "axe", "hammer", "mace", "wand", "pan", "fish"]

DRAW = {
    "bat": bat, "sword": sword, "axe": axe, "hammer": hammer, "mace": mace, "wand": wand, "pan": pan,
    "fish": fish, "club": club, "glove": glove, "wrench": wrench, "coin_mallet": coin_mallet, "pincer": pincer,
    "carrot": carrot, "trident": trident,
}


def draw(svg, family, length, tint, variant=0):
    DRAW[family](svg, length, tint, variant)
