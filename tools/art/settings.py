"""The settings panel's icons and the rating popup's stars: flat white-edged
symbols on round tiles, in the palette of the game's buttons."""

from .svg import INK, Svg, star_points

ATLAS = "Settings"
PIXELS = 192
VIEW = 192
C = (VIEW / 2, VIEW / 2)

BLUE = "#3fa7d6"
GREEN = "#6cc24a"
ORANGE = "#ff8a1f"
GOLD = "#ffd23f"
RED = "#e2473f"
PURPLE = "#8a5cc2"
WHITE = "#ffffff"


def _tile(colour):
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 6
    svg.circle(C, 86, colour)
    return svg


def sound(on):
    svg = _tile(GREEN if on else "#9a948c")
    svg.polygon([(44, 78), (70, 78), (102, 50), (102, 142), (70, 114), (44, 114)], WHITE, width=5)
    if on:
        svg.stroke("M118 70 Q140 96 118 122", WHITE, 10)
        svg.stroke("M132 56 Q164 96 132 136", WHITE, 10)
    else:
        svg.stroke("M118 72 L156 120", RED, 12)
        svg.stroke("M156 72 L118 120", RED, 12)
    return svg.text()


def trophy():
    svg = _tile(GOLD)
    svg.path("M62 46 L130 46 L124 96 Q96 124 68 96 Z", WHITE, width=5)
    svg.stroke("M62 58 Q36 60 48 84 Q56 94 70 92", WHITE, 8)
    svg.stroke("M130 58 Q156 60 144 84 Q136 94 122 92", WHITE, 8)
    svg.rect(86, 112, 20, 22, WHITE, width=4)
    svg.rect(66, 132, 60, 16, WHITE, rx=4, width=4)
    return svg.text()


def podium():
    svg = _tile(BLUE)
    svg.rect(40, 98, 36, 50, WHITE, width=4)
    svg.rect(78, 70, 36, 78, WHITE, width=4)
    svg.rect(116, 112, 36, 36, WHITE, width=4)
    svg.polygon(star_points((96, 48), 16, 7, 5, -90), GOLD, width=3)
    return svg.text()


def bubble():
    svg = _tile("#3b5ba8")
    svg.path("M48 60 Q48 44 64 44 L128 44 Q144 44 144 60 L144 104 Q144 120 128 120 L88 120 L62 146 L66 120 "
             "L64 120 Q48 120 48 104 Z", WHITE, width=5)
    for x in (74, 96, 118):
        svg.circle((x, 82), 8, "#3b5ba8", outline=False)
    return svg.text()


def camera():
    svg = _tile(PURPLE)
    svg.rect(42, 60, 108, 78, WHITE, rx=18, width=5)
    svg.circle((96, 99), 26, PURPLE, width=5)
    svg.circle((96, 99), 12, WHITE, outline=False)
    svg.circle((132, 76), 6, PURPLE, outline=False)
    return svg.text()


def megaphone():
    svg = _tile("#2fa0d8")
    svg.polygon([(48, 84), (120, 52), (120, 140), (48, 108)], WHITE, width=5)
    svg.rect(36, 82, 18, 28, WHITE, rx=4, width=4)
    svg.stroke("M64 110 L74 142", WHITE, 12)
    svg.stroke("M134 76 Q150 96 134 116", WHITE, 8)
    return svg.text()


def controller():
    svg = _tile(ORANGE)
    svg.path("M46 84 Q46 64 66 64 L126 64 Q146 64 146 84 L152 124 Q154 140 138 138 L120 118 L72 118 "
             "L54 138 Q38 140 40 124 Z", WHITE, width=5)
    svg.stroke("M70 80 L70 104", ORANGE, 8)
    svg.stroke("M58 92 L82 92", ORANGE, 8)
    svg.circle((118, 86), 7, RED, outline=False)
    svg.circle((132, 100), 7, GREEN, outline=False)
    return svg.text()


def review():
    svg = _tile(RED)
    svg.polygon(star_points(C, 58, 26, 5, -90), WHITE, width=5)
    return svg.text()


def star():
    """A rating star, white so the popup tints it unlit or lit."""
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 8
    svg.polygon(star_points(C, 88, 40, 5, -90), WHITE)
    return svg.text()


def star_border():
    """The ring an unlit star wears."""
    svg = Svg(PIXELS, VIEW)
    svg.polygon(star_points(C, 88, 40, 5, -90), "none", width=10)
    return svg.text()


SPRITES = {
    "settings_sound_on": lambda: sound(True),
    "settings_sound_off": lambda: sound(False),
    "settings_achievements": trophy,
    "settings_leaderboard": podium,
    "settings_social_a": bubble,
    "settings_social_b": camera,
    "settings_social_c": megaphone,
    "settings_more_games": controller,
    "settings_review": review,
    "rate_star": star,
    "rate_star_border": star_border,
}
