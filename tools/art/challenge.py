"""The challenge menus: the stage buttons in their states (open, locked, the
gold-locked last stage, the check mark of a stage done best), the stars and
question mark of a challenge page, and the page arrows and dot (a price's coin
is the common atlas's)."""

from .svg import INK, Svg, mix, star_points

ATLAS = "ChallengeMenu"
PIXELS = 192
VIEW = 256

OPEN = "#3fa7d6"
LOCKED = "#8d8796"
GOLD = "#ffd23f"
GOLD_DARK = "#d9a400"
CHECK = "#6cc24a"
STEEL = "#c9ccd6"


def _svg():
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 8
    return svg


def _tile(svg, face):
    """A rounded button face with a lighter top and a darker foot."""
    svg.rect(16, 24, 224, 216, mix(face, INK, 0.35), rx=44)
    svg.rect(16, 14, 224, 210, face, rx=44)
    svg.rect(40, 30, 176, 50, mix(face, "#ffffff", 0.35), rx=24, outline=False)


def _padlock(svg, body, shackle):
    svg.stroke("M92 118 L92 88 Q92 52 128 52 Q164 52 164 88 L164 118", INK, 34)
    svg.stroke("M92 118 L92 88 Q92 52 128 52 Q164 52 164 88 L164 118", shackle, 18)
    svg.rect(70, 110, 116, 92, body, rx=16)
    svg.circle((128, 146), 12, INK, outline=False)
    svg.rect(122, 148, 12, 28, INK, rx=4, outline=False)


def stage_open():
    svg = _svg()
    _tile(svg, OPEN)
    return svg.text()


def stage_lock():
    svg = _svg()
    _tile(svg, LOCKED)
    _padlock(svg, STEEL, "#e6e8ee")
    return svg.text()


def stage_gold_lock():
    svg = _svg()
    _tile(svg, GOLD_DARK)
    _padlock(svg, GOLD, "#fff3b0")
    svg.polygon(star_points((206, 50), 26, 11, 4), "#ffffff", width=4)
    return svg.text()


def stage_check():
    svg = _svg()
    svg.circle((128, 128), 92, CHECK)
    svg.limb([(80, 130), (114, 166), (178, 94)], 22, "#ffffff", outline=8)
    return svg.text()


def star(filled):
    svg = _svg()
    svg.polygon(star_points((128, 134), 112, 48, 5), GOLD if filled else "#5a4a6e")
    if filled:
        svg.polygon(star_points((128, 122), 52, 24, 5), "#fff3b0", outline=False)
    return svg.text()


def arrow(pointing_left):
    svg = _svg()
    svg.circle((128, 128), 104, "#fff4dc")
    if pointing_left:
        svg.limb([(150, 70), (94, 128), (150, 186)], 30, "#ff8a1f", outline=8)
    else:
        svg.limb([(106, 70), (162, 128), (106, 186)], 30, "#ff8a1f", outline=8)
    return svg.text()


def page_dot():
    svg = _svg()
    svg.circle((128, 128), 96, "#ffffff", width=14)
    return svg.text()


def question_mark():
    svg = _svg()
    svg.circle((128, 128), 108, "#5a3b1e")
    svg.stroke("M88 98 Q88 52 128 52 Q170 52 170 94 Q170 122 134 136 L134 160", INK, 44)
    svg.stroke("M88 98 Q88 52 128 52 Q170 52 170 94 Q170 122 134 136 L134 160", GOLD, 26)
    svg.circle((134, 200), 18, GOLD)
    return svg.text()


# Sprite name -> drawing.
SPRITES = {
    "stage_open": stage_open,
    "stage_lock": stage_lock,
    "stage_gold_lock": stage_gold_lock,
    "stage_check": stage_check,
    "star_full": lambda: star(True),
    "star_empty": lambda: star(False),
    "arrow_left": lambda: arrow(True),
    "arrow_right": lambda: arrow(False),
    "page_dot": page_dot,
    "question_mark": question_mark,
}
