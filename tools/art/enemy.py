"""The enemy looks: round cartoon creatures facing left, each with its own
weapon, in four poses. The attack pose is the one a player must never strike
into, so it is loud: a red burst behind, a red-flushed body, an angry shout,
the weapon slammed down in front with an impact star."""

from . import weapons
from .svg import INK, Svg, mix, num, polar, rotation, scaling, star_points, translate

VIEW = 512
GROUND = 484
CX, CY = 310, 318

# One look per row of the enemy table, in row order; row 4 is the fever look.
LOOKS = [
    dict(body="blob", colour="#7ccf5b", belly="#d2f59a", top="horns", eyes=2, pattern="belly", weapon="club",
         tint=weapons.WOOD),
    dict(body="egg", colour="#9b7be0", belly="#d9c9ff", top="bat", eyes=2, pattern="spots", weapon="hammer",
         tint=("#ff8fb1", "#d35d86", "#ffd0e0")),
    dict(body="round", colour="#ff9f43", belly="#ffe0b8", top="cat", eyes=2, pattern="stripes", weapon="glove",
         tint=("#ff4f5e", "#c7303e", "#ffb3ba")),
    dict(body="box", colour="#5aa9e6", belly="#cde8ff", top="antenna", eyes=1, pattern="rivets", weapon="wrench",
         tint=("#cfd8e3", "#8e9aab", "#f4f8fc")),
    dict(body="pear", colour="#ffd23f", belly="#fff3b0", top="crown", eyes=2, pattern="coins", weapon="coin_mallet",
         tint=weapons.GOLD),
    dict(body="wide", colour="#ff6b5b", belly="#ffd1c4", top="spikes", eyes=2, pattern="belly", weapon="pincer",
         tint=("#ff6b5b", "#c9402f", "#ffc2b8")),
    dict(body="egg", colour="#ffa8d2", belly="#ffffff", top="bunny", eyes=2, pattern="belly", weapon="carrot",
         tint=("#ff8c2a", "#d96a10", "#ffc58f")),
    dict(body="pear", colour="#3cc9b0", belly="#b5f2e6", top="horn", eyes=1, pattern="spots", weapon="mace",
         tint=("#5d6275", "#3b3f4f", "#a4a9bd")),
    dict(body="round", colour="#b07a4f", belly="#f1d3b1", top="bear", eyes=2, pattern="belly", weapon="pan",
         tint=("#ff7043", "#c94a24", "#ffb199")),
    dict(body="box", colour="#a5adbb", belly="#e4e8ef", top="plume", eyes=2, pattern="rivets", weapon="sword",
         tint=("#5c8df6", "#3a62c2", "#e8f0ff")),
    dict(body="egg", colour="#4f6fb5", belly="#dfe9ff", top="fins", eyes=2, pattern="belly", weapon="trident",
         tint=("#ffc233", "#d99a16", "#fff1a8")),
]

SHORT_WEAPONS = {"glove": 110, "pincer": 130}
WEAPON_LENGTH = 172
RED = "#ff3b3b"

# Body shapes: half widths at top and bottom, half heights above and below
# the centre, and how square the curves are (0.55 is an ellipse).
BODIES = {
    "round": (122, 126, 124, 124, 0.56),
    "blob": (112, 134, 128, 118, 0.62),
    "egg": (100, 124, 142, 112, 0.58),
    "pear": (96, 142, 128, 118, 0.6),
    "box": (118, 122, 122, 118, 0.82),
    "wide": (140, 146, 104, 116, 0.62),
}

# Pose of each kind of frame: body lean (degrees, clockwise), squash
# (x, y about the feet), feet offsets, weapon hand offset from the body
# centre and weapon angle (0 up, clockwise; forward is negative).
POSES = {
    "idle": dict(lean=0, squash=(1.0, 1.0), feet=(-52, 52), hand=(-130, 40), weapon=-18, off_hand=(112, 44)),
    "windup": dict(lean=10, squash=(0.95, 1.06), feet=(-44, 44), hand=(-6, -112), weapon=30, off_hand=(-96, -10)),
    "attack": dict(lean=-14, squash=(1.09, 0.93), feet=(-96, 86), hand=(-138, 16), weapon=-150, off_hand=(128, -60)),
    "recover": dict(lean=-4, squash=(1.02, 0.99), feet=(-62, 58), hand=(-124, 62), weapon=-104, off_hand=(110, 20)),
}


def poses_for(action_flags):
    """The pose of each frame from the table's attack flags: a flagged frame
    attacks, the frame before an attack winds up, the one after recovers."""
    out = []
    count = len(action_flags)
    for i, flag in enumerate(action_flags):
        if flag:
            out.append("attack")
        elif i + 1 < count and action_flags[i + 1]:
            out.append("windup")
        elif i > 0 and action_flags[i - 1]:
            out.append("recover")
        else:
            out.append("idle")
    return out


def _body_path(look, bump=0.0):
    rxt, rxb, ryt, ryb, k = BODIES[look["body"]]
    rxt, rxb, ryt, ryb = rxt + bump, rxb + bump, ryt + bump, ryb + bump
    top, bottom, left_t, right_t = CY - ryt, CY + ryb, CX - rxt, CX + rxt
    left_b, right_b = CX - rxb, CX + rxb
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % tuple(
        num(v) for v in (
            CX, top,
            CX + rxt * k, top, right_t, CY - ryt * k, (right_t + right_b) / 2, CY,
            right_b, CY + ryb * k, CX + rxb * k, bottom, CX, bottom,
            CX - rxb * k, bottom, left_b, CY + ryb * k, (left_t + left_b) / 2, CY,
            left_t, CY - ryt * k, CX - rxt * k, top, CX, top)))


def _extent(look):
    rxt, rxb, ryt, ryb, _ = BODIES[look["body"]]
    return rxt, rxb, ryt, ryb


def _burst(svg):
    svg.polygon(star_points((CX - 40, CY - 20), 262, 190, 14, turn=6), RED, width=0)
    svg.polygon(star_points((CX - 40, CY - 20), 200, 150, 14, turn=19), "#ff8a3d", width=0)


def _top(svg, look, colour):
    """Ears, horns and hats, drawn before the body unless they sit on it."""
    rxt, _, ryt, _ = _extent(look)
    top = CY - ryt
    kind = look["top"]
    dark = mix(colour, INK, 0.3)
    if kind == "horns":
        for s in (-1, 1):
            x = CX + s * rxt * 0.55
            svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                num(x - 20), num(top + 30), num(x + s * 10), num(top - 40), num(x + s * 44), num(top - 56),
                num(x + s * 26), num(top - 10), num(x + 22), num(top + 34)), "#fff4d6")
    elif kind == "horn":
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(CX - 28), num(top + 24), num(CX - 14), num(top - 60), num(CX - 30), num(top - 84), num(CX + 20),
            num(top - 40), num(CX + 28), num(top + 24)), "#fff4d6")
    elif kind in ("cat", "bat"):
        lift = 70 if kind == "cat" else 96
        for s in (-1, 1):
            x = CX + s * rxt * 0.5
            svg.polygon([(x - 40, top + 36), (x + s * 20, top - lift), (x + 40, top + 36)], colour)
            svg.polygon([(x - 18, top + 24), (x + s * 14, top - lift + 40), (x + 18, top + 24)], look["belly"],
                        width=0)
    elif kind == "bunny":
        for s, tilt in ((-1, -12), (1, 16)):
            c = (CX + s * 40, top - 60)
            with svg.group(rotation(tilt, c[0], top + 20)):
                svg.ellipse(c, 30, 92, colour)
                svg.ellipse((c[0], c[1] + 6), 14, 66, "#ffd6e8", width=0)
    elif kind == "bear":
        for s in (-1, 1):
            c = (CX + s * rxt * 0.72, top + 18)
            svg.circle(c, 40, colour)
            svg.circle(c, 20, look["belly"], width=0)
    elif kind == "antenna":
        svg.limb([(CX, top + 10), (CX + 10, top - 60)], 10, "#8e9aab")
        svg.circle((CX + 10, top - 66), 18, "#ff5d73")
    elif kind == "spikes":
        for i in range(5):
            x = CX - 90 + 45 * i
            svg.polygon([(x - 22, top + 40), (x, top - 26), (x + 22, top + 40)], dark)
    elif kind == "fins":
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(CX - 50), num(top + 40), num(CX - 10), num(top - 90), num(CX + 60), num(top - 70),
            num(CX + 30), num(top - 20), num(CX + 50), num(top + 40)), dark)


def _top_over(svg, look):
    """Hats that sit over the body."""
    rxt, _, ryt, _ = _extent(look)
    top = CY - ryt
    if look["top"] == "crown":
        x0, x1, y = CX - 62, CX + 62, top + 16
        svg.polygon([(x0, y), (x0 - 8, y - 74), (CX - 30, y - 36), (CX, y - 92), (CX + 30, y - 36), (x1 + 8, y - 74),
                     (x1, y)], weapons.GOLD[0])
        for x, c in ((CX - 34, "#ff5d73"), (CX, "#4fc3f7"), (CX + 34, "#7ee081")):
            svg.circle((x, y - 16), 9, c, width=5)
    elif look["top"] == "plume":
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(CX - 10), num(top + 10), num(CX + 30), num(top - 100), num(CX + 110), num(top - 70),
            num(CX + 60), num(top - 50), num(CX + 30), num(top + 14)), "#ff5d73")
        svg.stroke("M%s %s L%s %s" % (num(CX - rxt + 20), num(top + 60), num(CX + rxt - 20), num(top + 60)),
                   mix(look["colour"], INK, 0.35), 12)


def _pattern(svg, look, colour):
    rxt, rxb, ryt, ryb = _extent(look)
    kind = look["pattern"]
    belly = look["belly"]
    if kind == "belly" or kind == "coins":
        svg.ellipse((CX - 18, CY + ryb * 0.38), rxb * 0.58, ryb * 0.52, belly, width=0)
    if kind == "coins":
        for x, y in ((CX + 60, CY - 50), (CX + 84, CY + 20)):
            svg.circle((x, y), 16, weapons.GOLD[1], width=6)
    elif kind == "spots":
        for x, y, r in ((CX + 60, CY - 60, 16), (CX + 84, CY + 10, 12), (CX + 40, CY + 70, 18), (CX - 60, CY + 80, 10)):
            svg.circle((x, y), r, belly, width=0)
    elif kind == "stripes":
        for s, y in ((1, CY - 70), (1, CY - 20), (1, CY + 34), (-1, CY - 64)):
            x = CX + s * (rxt - 2)
            svg.polygon([(x, y - 14), (x - s * 44, y), (x, y + 14)], mix(colour, INK, 0.55), width=0)
        svg.ellipse((CX - 20, CY + ryb * 0.4), rxb * 0.5, ryb * 0.45, belly, width=0)
    elif kind == "rivets":
        svg.rect(CX - rxb * 0.62, CY + 10, rxb * 1.24, ryb * 0.66, belly, rx=18, width=7)
        for x in (CX - rxt + 26, CX + rxt - 26):
            for y in (CY - ryt + 30, CY + ryb - 30):
                svg.circle((x, y), 8, mix(colour, INK, 0.35), width=0)


def _eyes(svg, look, mood):
    cx, cy = CX - 42, CY - 52
    spots = [(cx, cy)] if look["eyes"] == 1 else [(cx - 34, cy), (cx + 30, cy - 4)]
    r = 36 if look["eyes"] == 1 else 26
    for (x, y) in spots:
        if mood == "recover":  # pleased: closed, smiling eyes
            svg.stroke("M%s %s Q%s %s %s %s" % (num(x - r * 0.8), num(y + 6), num(x), num(y - r), num(x + r * 0.8),
                       num(y + 6)), INK, 10)
            continue
        ry = r * (0.62 if mood == "windup" else 1.0)
        svg.ellipse((x, y), r * 0.92, ry, "#ffffff")
        pupil = r * (0.34 if mood == "attack" else 0.5)
        svg.circle((x - r * 0.3, y + ry * 0.1), pupil, INK, outline=False)
        svg.circle((x - r * 0.3 - pupil * 0.35, y - pupil * 0.2), pupil * 0.35, "#ffffff", outline=False)
        if mood in ("windup", "attack"):  # brows slope down toward the middle of the face
            drop = 16 if mood == "attack" else 8
            inward = 1 if (len(spots) == 1 or x < spots[-1][0]) else -1
            svg.stroke("M%s %s L%s %s" % (num(x - r), num(y - r - 10 - drop * inward), num(x + r),
                       num(y - r - 10 + drop * inward)), INK, 14 if mood == "attack" else 11)


def _mouth(svg, look, mood):
    x, y = CX - 44, CY + 6
    if mood == "attack":
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(x - 58), num(y - 6), num(x), num(y - 22), num(x + 58), num(y - 6), num(x), num(y + 92), num(x - 58),
            num(y - 6)), "#8a1c2b")
        svg.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            num(x - 24), num(y + 58), num(x), num(y + 36), num(x + 24), num(y + 58), num(x), num(y + 74),
            num(x - 24), num(y + 58)), "#ff7a8a", width=0)
        for s in (-1, 1):
            svg.polygon([(x + s * 40, y - 10), (x + s * 28, y + 14), (x + s * 18, y - 12)], "#ffffff", width=5)
    elif mood == "windup":
        svg.rect(x - 36, y - 2, 72, 30, "#ffffff", rx=10)
        svg.stroke("M%s %s L%s %s M%s %s L%s %s" % (num(x - 34), num(y + 13), num(x + 34), num(y + 13), num(x),
                   num(y), num(x), num(y + 26)), INK, 5)
    elif mood == "recover":
        svg.path("M%s %s Q%s %s %s %s Z" % (num(x - 40), num(y), num(x), num(y + 60), num(x + 40), num(y)), "#8a1c2b")
        svg.path("M%s %s q10 30 28 4 z" % (num(x - 2), num(y + 14)), "#ff7a8a", width=5)
    else:
        svg.stroke("M%s %s Q%s %s %s %s" % (num(x - 34), num(y), num(x), num(y + 34), num(x + 34), num(y)), INK, 10)
        if look["weapon"] in ("pincer", "glove"):
            return
        svg.polygon([(x - 20, y + 8), (x - 12, y + 26), (x - 4, y + 12)], "#ffffff", width=5)


def _cheeks(svg):
    for x in (CX - 118, CX + 14):
        svg.ellipse((x, CY + 8), 18, 11, "#ff8fa3", outline=False, opacity=0.75)


def _foot(svg, x, colour):
    svg.ellipse((x, GROUND - 16), 44, 22, colour)


def _hand(svg, c, colour):
    svg.circle(c, 24, colour)


def _effects_behind(svg, pose):
    if pose == "windup":  # a wobble of effort, not danger
        for dx, dy in ((-150, -140), (-170, -90)):
            svg.stroke("M%s %s q14 -10 28 0" % (num(CX + dx), num(CY + dy)), "#ffffff", 8)


def _effects_front(svg, look, pose, weapon_tip):
    if pose == "attack":
        svg.polygon(star_points(weapon_tip, 64, 28, 8, turn=10), "#fff36b", width=8)
        svg.polygon(star_points(weapon_tip, 28, 12, 8, turn=30), "#ffffff", width=0)
        for a, r in ((-10, 230), (10, 170)):
            p0, p1 = polar((CX - 150, CY + 30), -40 + a, r), polar((CX - 150, CY + 30), -110 + a, r)
            svg.stroke("M%s %s A%s %s 0 0 0 %s %s" % (num(p0[0]), num(p0[1]), num(r), num(r), num(p1[0]),
                       num(p1[1])), "#ffffff", 12, opacity=0.9)
    elif pose == "windup":
        x, y = CX + 96, CY - 120
        svg.path("M%s %s q-16 26 0 34 q16 -8 0 -34 z" % (num(x), num(y)), "#9fe0ff", width=6)


def draw_enemy(svg, look, pose):
    p = POSES[pose]
    colour = mix(look["colour"], RED, 0.32) if pose == "attack" else look["colour"]
    rxt, rxb, ryt, ryb = _extent(look)
    length = SHORT_WEAPONS.get(look["weapon"], WEAPON_LENGTH)
    hand = (CX + p["hand"][0], CY + p["hand"][1])
    weapon_tip = polar(hand, p["weapon"], length * 0.9)
    if pose == "attack":
        _burst(svg)
    _effects_behind(svg, pose)
    feet_colour = mix(colour, INK, 0.25)
    sx, sy = p["squash"]
    squash = "%s %s %s" % (translate(CX, GROUND), scaling(sx, sy), translate(-CX, -GROUND))
    with svg.group(squash):
        _foot(svg, CX + p["feet"][1], feet_colour)
        # The weapon arm comes out from behind the body's side.
        svg.limb([_shoulder(look, pose), hand], 32, colour)
        with svg.group(rotation(p["lean"], CX, GROUND)):
            off = (CX + p["off_hand"][0], CY + p["off_hand"][1])
            svg.limb([(CX + rxt * 0.7, CY + 10), off], 30, colour)
            _hand(svg, off, colour)
            _top(svg, look, colour)
            if pose == "windup":  # raised behind the head
                _weapon(svg, look, pose, colour, hand, length)
            svg.path(_body_path(look), colour)
            _pattern(svg, look, colour)
            _top_over(svg, look)
            _cheeks(svg)
            _eyes(svg, look, pose)
            _mouth(svg, look, pose)
        _foot(svg, CX + p["feet"][0], feet_colour)
        if pose != "windup":
            _weapon(svg, look, pose, colour, hand, length)
        _effects_front(svg, look, pose, weapon_tip)


def _shoulder(look, pose):
    _, rxb, _, _ = _extent(look)
    return (CX - rxb * 0.62, CY + 58) if pose != "windup" else (CX + 10, CY - 20)


def _weapon(svg, look, pose, colour, hand, length):
    """Drawn unleaned, so the weapon lands where the pose says."""
    with svg.group(translate(*hand) + " " + rotation(POSES[pose]["weapon"])):
        weapons.draw(svg, look["weapon"], length, look["tint"], 0)
    if look["weapon"] not in SHORT_WEAPONS:
        _hand(svg, hand, colour)


def new_svg(pixels):
    svg = Svg(pixels, VIEW)
    svg.line_width = 10
    return svg


def look_for_row(row):
    return LOOKS[row % len(LOOKS)]
