"""The daily bonus calendar: a day's coin and the stamp of a claimed day."""

from .svg import INK, Svg, star_points

ATLAS = "Attendance"
PIXELS = 192
VIEW = 192

GOLD = "#ffd23f"
GOLD_DARK = "#d9a400"
STAMP = "#6cc24a"
STAMP_DARK = "#3f8a2a"


def _svg():
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 6
    return svg


def coin():
    """A day's gold: a coin with a star struck on it."""
    svg = _svg()
    c = (VIEW / 2, VIEW / 2)
    svg.circle(c, 70, GOLD_DARK)
    svg.circle((c[0] - 4, c[1] - 4), 62, GOLD, outline=False)
    svg.polygon(star_points((c[0] - 4, c[1] - 4), 34, 15, 5, -90), "#fff3b0", width=4)
    return svg.text()


def stamp():
    """A claimed day: a round green stamp with a tick."""
    svg = _svg()
    c = (VIEW / 2, VIEW / 2)
    svg.circle(c, 84, STAMP_DARK)
    svg.circle(c, 70, STAMP, outline=False)
    svg.stroke("M54 98 L84 128 L140 66", INK, 30)
    svg.stroke("M54 98 L84 128 L140 66", "#ffffff", 16)
    return svg.text()


SPRITES = {
    "attendance_coin": coin,
    "attendance_stamp": stamp,
}
