"""The top notification banner: a burst behind an unlocked reward's icon and
a ribbon end for the banner's sides."""

from .svg import INK, Svg, star_points

ATLAS = "Notice"
PIXELS = 192
VIEW = 192
C = (VIEW / 2, VIEW / 2)


def burst():
    """Behind the icon of something just unlocked."""
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 6
    svg.polygon(star_points(C, 92, 62, 12, -90), "#ffd23f")
    svg.polygon(star_points(C, 70, 50, 12, -75), "#fff3b0", outline=False)
    return svg.text()


def ribbon():
    """A folded ribbon end, hung at each side of the banner."""
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 6
    svg.polygon([(20, 50), (172, 50), (140, 96), (172, 142), (20, 142)], "#e2473f")
    svg.polygon([(20, 50), (60, 50), (60, 142), (20, 142)], "#b8302a", outline=False)
    return svg.text()


SPRITES = {
    "notice_burst": burst,
    "notice_ribbon": ribbon,
}
