"""The player: a big-headed kid facing right, in three frames (rest, swing,
strike). A dress draws the whole body; a weapon sprite draws the weapon and
the fist that grips it, in the same square, so a weapon placed at its
dress's position and size sits in the hand."""

from . import weapons
from .svg import INK, Svg, lerp, mix, num, polar, rotate, rotation, star_points, translate

VIEW = 512
GROUND = 474
HIP = (196, 372)
SKIN = "#ffd7b0"
SKIN_SHADE = "#f2b48a"
CHEEK = "#ff9aa2"
HAIRS = ["#6b4226", "#2b2140", "#f2c14e", "#d9642a", "#8a5a44"]

# Per frame: lean of the upper body about the hip (degrees, clockwise), the
# feet, the two hands (front hand grips the weapon) and the weapon's angle.
FRAMES = [
    dict(lean=0, feet=((162, GROUND), (232, GROUND)), back_hand=(150, 388), hand=(278, 356), weapon=22),
    dict(lean=-8, feet=((168, GROUND), (226, GROUND)), back_hand=(122, 352), hand=(268, 104), weapon=-78),
    dict(lean=12, feet=((142, GROUND), (262, GROUND)), back_hand=(104, 318), hand=(336, 312), weapon=112),
]
# The whole figure sits this far left of the drawing coordinates, leaving
# room in front for the strike.
SHIFT = translate(-24, 0)
FRAME_COUNT = len(FRAMES)
WEAPON_LENGTH = 166


def _leaned(point, frame):
    return rotate(point, FRAMES[frame]["lean"], HIP)


def _shoulders(frame):
    return _leaned((170, 284), frame), _leaned((222, 284), frame)


def _head_centre(frame):
    return _leaned((204, 196), frame)


def _arm(svg, shoulder, hand, sleeve, long_sleeve, bend):
    elbow = lerp(shoulder, hand, 0.5)
    elbow = (elbow[0] + bend, elbow[1] + abs(bend) * 0.4)
    svg.limb([shoulder, elbow, hand], 30, sleeve if long_sleeve else SKIN)
    if not long_sleeve:
        svg.limb([shoulder, lerp(shoulder, elbow, 0.7)], 34, sleeve)
    svg.circle(hand, 18, SKIN)


def fist(svg, hand):
    svg.circle(hand, 18, SKIN)
    svg.stroke("M%s %s q8 4 14 0" % (num(hand[0] - 4), num(hand[1] - 2)), SKIN_SHADE, 5)


# --- dresses ------------------------------------------------------------------

class Dress:
    """What one dress looks like: a family (cut and hat) and colours."""

    def __init__(self, family, main, dark, light, trousers, hair, emblem):
        self.family, self.main, self.dark, self.light = family, main, dark, light
        self.trousers, self.hair, self.emblem = trousers, hair, emblem


def _legs(svg, dress, frame):
    feet = FRAMES[frame]["feet"]
    hips = ((HIP[0] - 22, HIP[1]), (HIP[0] + 22, HIP[1]))
    robe = dress.family == "wizard"
    for hip, foot in zip(hips, feet):
        knee = lerp(hip, foot, 0.5)
        svg.limb([hip, knee, (foot[0], foot[1] - 16)], 36, dress.trousers if not robe else SKIN)
        if dress.family in ("tee", "sailor") and not robe:
            svg.limb([(foot[0], foot[1] - 48), (foot[0], foot[1] - 18)], 28, SKIN, outline=0)
    for foot in feet:
        svg.path("M%s %s q0 -26 30 -26 q30 0 30 24 z" % (num(foot[0] - 26), num(foot[1] + 2)), dress.dark)
        svg.rect(foot[0] - 28, foot[1] - 2, 62, 10, "#ffffff", rx=5, width=6)


def _torso(svg, dress, frame):
    lean = FRAMES[frame]["lean"]
    with svg.group(rotation(lean, *HIP)):
        fam = dress.family
        if fam == "hero":  # cape behind the body, blown back
            svg.path("M156 280 Q100 380 %s 440 L250 430 Q236 350 236 280 Z" % num(96 - lean * 3), dress.dark)
        if fam == "wizard":
            svg.path("M150 278 L236 278 L282 452 Q196 470 112 452 Z", dress.main)
            svg.path("M186 280 L204 280 L220 452 L172 452 Z", dress.light, width=0)
            for x, y in ((150, 360), (238, 410), (196, 330)):
                svg.polygon(star_points((x, y), 14, 6, 5), dress.light, width=5)
            return
        svg.path("M148 282 Q196 262 246 282 L252 392 Q196 404 140 392 Z", dress.main)
        if fam == "tee":
            _emblem(svg, dress, (200, 332))
        elif fam == "hoodie":
            svg.path("M168 360 L228 360 L232 392 L164 392 Z", dress.dark, width=7)
            svg.stroke("M186 286 L182 324 M208 286 L212 324", "#ffffff", 6)
        elif fam == "knight":
            svg.path("M158 290 Q200 274 240 290 L236 360 Q200 380 162 360 Z", "#dfe6ee")
            svg.polygon([(200, 300), (222, 318), (200, 352), (178, 318)], dress.main, width=6)
            svg.rect(146, 370, 104, 22, dress.dark, rx=8)
        elif fam == "ninja":
            svg.stroke("M160 284 L236 388", dress.light, 12)
            svg.rect(146, 358, 104, 18, dress.dark, rx=6)
        elif fam == "sailor":
            for y in (312, 338, 364):
                svg.stroke("M146 %d Q196 %d 250 %d" % (y, y + 8, y), "#ffffff", 10, cap="butt")
            svg.polygon([(170, 282), (222, 282), (196, 318)], dress.dark, width=6)
        elif fam == "overalls":
            svg.path("M160 316 L236 316 L244 394 Q196 404 150 394 Z", dress.trousers)
            svg.stroke("M168 318 L166 284 M228 318 L232 284", dress.trousers, 12)
            for x in (170, 226):
                svg.circle((x, 322), 6, "#ffd54f", width=4)
            _emblem(svg, dress, (198, 356), scale=0.7)
        elif fam == "hero":
            _emblem(svg, dress, (198, 322))
            svg.rect(144, 364, 108, 18, "#ffd54f", rx=6)


def _emblem(svg, dress, c, scale=1.0):
    kind = dress.emblem
    if kind == 0:
        svg.polygon(star_points(c, 22 * scale, 10 * scale, 5), dress.light, width=6)
    elif kind == 1:
        x, y = c
        s = scale
        svg.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            num(x), num(y + 18 * s), num(x - 30 * s), num(y), num(x - 16 * s), num(y - 24 * s), num(x),
            num(y - 10 * s), num(x + 16 * s), num(y - 24 * s), num(x + 30 * s), num(y), num(x), num(y + 18 * s)),
            dress.light, width=6)
    else:
        x, y = c
        s = scale
        svg.polygon([(x + 6 * s, y - 24 * s), (x - 14 * s, y + 4 * s), (x, y + 4 * s), (x - 6 * s, y + 24 * s),
                     (x + 14 * s, y - 4 * s), (x, y - 4 * s)], dress.light, width=6)


def _head(svg, dress, frame):
    c = _head_centre(frame)
    lean = FRAMES[frame]["lean"]
    fam = dress.family
    with svg.group(rotation(lean, *c)):
        x, y = c
        if fam == "hoodie":
            svg.circle((x - 8, y + 6), 86, dress.main)
        if fam == "ninja":  # headband tails fly out behind
            svg.path("M%s %s q-50 -10 -70 20 q30 -6 66 -6 z" % (num(x - 70), num(y - 24)), dress.light, width=7)
        svg.circle(c, 76, SKIN)
        # hair: a cap over the back and top of the head
        if fam not in ("knight",):
            svg.path("M%s %s A76 76 0 0 1 %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                num(x - 72), num(y + 22), num(x + 62), num(y - 44), num(x + 30), num(y - 30), num(x + 6),
                num(y - 40), num(x - 20), num(y - 8), num(x - 72), num(y + 22)), dress.hair)
        _face(svg, dress, c, frame)
        _hat(svg, dress, c)


def _face(svg, dress, c, frame):
    x, y = c
    masked = dress.family == "ninja"
    if dress.family == "hero":  # eye mask
        svg.path("M%s %s q26 -14 54 -4 q26 -10 40 4 q-4 26 -24 22 q-14 -2 -16 -12 q-8 10 -26 10 q-22 -2 -28 -20 z" % (
            num(x - 4), num(y + 4)), dress.dark, width=7)
    if frame == 1:  # focused: narrowed eyes under a frown
        for ex in (x + 16, x + 52):
            svg.stroke("M%s %s q9 -5 18 0" % (num(ex - 9), num(y + 6)), INK, 8)
        svg.stroke("M%s %s L%s %s" % (num(x + 4), num(y - 16), num(x + 28), num(y - 10)), INK, 7)
        svg.stroke("M%s %s L%s %s" % (num(x + 44), num(y - 10), num(x + 66), num(y - 16)), INK, 7)
    else:
        for ex in (x + 16, x + 52):
            svg.ellipse((ex, y + 4), 8, 12, INK, outline=False)
            svg.circle((ex + 3, y - 1), 3.5, "#ffffff", outline=False)
    svg.circle((x + 4, y + 34), 11, CHEEK, outline=False, opacity=0.7)
    if masked:
        svg.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            num(x - 40), num(y + 22), num(x + 20), num(y + 18), num(x + 74), num(y + 16), num(x + 66), num(y + 50),
            num(x + 20), num(y + 80), num(x - 30), num(y + 60)), dress.main)
        return
    if frame == 2:  # shout
        svg.path("M%s %s q16 -6 30 0 q-4 26 -16 26 q-12 0 -14 -26 z" % (num(x + 24), num(y + 32)), "#b3263a", width=6)
    elif frame == 1:
        svg.stroke("M%s %s L%s %s" % (num(x + 28), num(y + 40), num(x + 48), num(y + 38)), INK, 7)
    else:
        svg.stroke("M%s %s q12 12 26 0" % (num(x + 24), num(y + 34)), INK, 7)


def _hat(svg, dress, c):
    x, y = c
    fam = dress.family
    if fam == "knight":
        svg.path("M%s %s A80 80 0 0 1 %s %s L%s %s L%s %s Z" % (
            num(x - 80), num(y + 10), num(x + 78), num(y - 6), num(x + 10), num(y - 6), num(x - 6), num(y + 34)),
            "#dfe6ee")
        svg.path("M%s %s q10 -50 -4 -84 q30 10 30 60 z" % (num(x - 20), num(y - 70)), dress.main, width=7)
        svg.stroke("M%s %s L%s %s" % (num(x - 60), num(y - 30), num(x + 30), num(y - 52)), "#ffffff", 7)
    elif fam == "wizard":
        svg.path("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(x - 90), num(y - 36), num(x - 30), num(y - 178), num(x - 4), num(y - 150), num(x + 6),
            num(y - 120), num(x + 60), num(y - 30), num(x - 90), num(y - 36)), dress.main)
        svg.ellipse((x - 14, y - 40), 96, 20, dress.dark)
        svg.polygon(star_points((x - 18, y - 96), 16, 7, 5), dress.light, width=5)
    elif fam == "ninja":
        svg.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
            num(x - 74), num(y - 20), num(x), num(y - 50), num(x + 72), num(y - 36), num(x + 74), num(y - 14),
            num(x), num(y - 30), num(x - 76), num(y + 4)), dress.light, width=7)
    elif fam == "sailor":
        svg.path("M%s %s Q%s %s %s %s Z" % (num(x - 66), num(y - 40), num(x - 4), num(y - 110), num(x + 64),
                 num(y - 44)), "#ffffff")
        svg.rect(x - 72, y - 52, 140, 20, dress.dark, rx=10)
    elif fam == "overalls":
        svg.path("M%s %s A72 64 0 0 1 %s %s Z" % (num(x - 70), num(y - 30), num(x + 66), num(y - 38)), dress.main)
        svg.path("M%s %s L%s %s Q%s %s %s %s Z" % (num(x + 40), num(y - 40), num(x + 112), num(y - 46),
                 num(x + 112), num(y - 30), num(x + 44), num(y - 22)), dress.dark)
        svg.circle((x - 4, y - 98), 9, dress.dark, width=5)
    elif fam == "hoodie":
        pass
    elif fam == "tee":
        svg.path("M%s %s q-6 -34 26 -48 q-10 20 -4 40 z" % (num(x + 4), num(y - 70)), dress.hair, width=7)


def draw_dress(svg, dress, frame, legs=True):
    with svg.group(SHIFT):
        f = FRAMES[frame]
        back_shoulder, front_shoulder = _shoulders(frame)
        long_sleeve = dress.family not in ("tee", "sailor")
        sleeve = dress.trousers if dress.family == "overalls" else dress.main
        _arm(svg, back_shoulder, f["back_hand"], mix(sleeve, INK, 0.15), long_sleeve, -18)
        if legs:
            _legs(svg, dress, frame)
        _torso(svg, dress, frame)
        if frame == 1:  # the raised arm goes behind the head
            _arm(svg, front_shoulder, f["hand"], sleeve, long_sleeve, 40)
        _head(svg, dress, frame)
        if frame != 1:
            _arm(svg, front_shoulder, f["hand"], sleeve, long_sleeve, 16 if frame == 0 else -10)


# --- weapons ------------------------------------------------------------------

def _swoosh(svg, frame):
    """Speed marks along the strike's path, drawn behind the weapon."""
    f = FRAMES[frame]
    hand = f["hand"]
    for i, r in enumerate((WEAPON_LENGTH * 0.95, WEAPON_LENGTH * 0.72)):
        a0, a1 = f["weapon"] - 80, f["weapon"] - 12
        p0, p1 = polar(hand, a0, r), polar(hand, a1, r)
        svg.stroke("M%s %s A%s %s 0 0 1 %s %s" % (num(p0[0]), num(p0[1]), num(r), num(r), num(p1[0]), num(p1[1])),
                   "#ffffff", 14 - 4 * i, opacity=0.9)


def draw_weapon(svg, family, tint, variant, frame):
    f = FRAMES[frame]
    with svg.group(SHIFT):
        if frame == 2:
            _swoosh(svg, frame)
        with svg.group(translate(*f["hand"]) + " " + rotation(f["weapon"])):
            weapons.draw(svg, family, WEAPON_LENGTH, tint, variant)
        fist(svg, f["hand"])


def new_svg(pixels):
    svg = Svg(pixels, VIEW)
    svg.line_width = 9
    return svg
