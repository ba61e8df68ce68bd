"""The daily bonus calendar: the stamp of a claimed day (a day's coin is the
common atlas's)."""

from .svg import INK, Svg

ATLAS = "Attendance"
PIXELS = 192
VIEW = 192

STAMP = "#6cc24a"
STAMP_DARK = "#3f8a2a"


def _svg():
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 6
    return svg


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
    "attendance_stamp": stamp,
}
