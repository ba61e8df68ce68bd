"""The shop's and the gold shop's art (its coin is the common atlas's): the
theme cells' lock and owned marks, the video control's icon, the two social
pages' icons and the gold shop's chest, in the flat, ink-outlined look of
the figures."""

from .svg import INK, Svg, mix, polar, star_points
from .wardrobe import rim

ATLAS = "Shop"

GOLD = "#ffd23f"
GOLD_DARK = "#d9a400"
BLUE = "#3fa7d6"
GREEN = "#6cc24a"
RED = "#e2473f"
PAPER = "#fff4dc"
WOOD = "#c98a4b"
WOOD_DARK = "#8f5a2b"


def _svg(pixels=160):
    svg = Svg(pixels, 160)
    svg.line_width = 7
    return svg


def theme_lock():
    svg = _svg(128)
    svg.stroke("M50 70 L50 50 A30 30 0 0 1 110 50 L110 70", INK, 24)
    svg.stroke("M50 70 L50 50 A30 30 0 0 1 110 50 L110 70", "#8e9aab", 12)
    svg.rect(34, 68, 92, 76, GOLD, rx=14)
    svg.circle((80, 100), 10, INK, outline=False)
    svg.rect(76, 100, 8, 24, INK, rx=3, outline=False)
    return svg.text()


def theme_check():
    svg = _svg(128)
    svg.circle((80, 80), 64, GREEN)
    svg.stroke("M46 82 L70 106 L116 56", INK, 28)
    svg.stroke("M46 82 L70 106 L116 56", "#ffffff", 14)
    return svg.text()


def theme_flag():
    """A challenge theme: a pennant on a pole over a small hill."""
    svg = _svg()
    svg.ellipse((80, 140), 62, 16, GREEN)
    svg.limb([(52, 140), (52, 20)], 8, WOOD)
    svg.polygon([(56, 22), (138, 44), (56, 70)], RED)
    svg.polygon(star_points((82, 46), 12, 5, 5), GOLD, width=4)
    return svg.text()


def video_icon():
    """A screen with a play triangle: the control shows a video."""
    svg = _svg()
    svg.rect(14, 30, 132, 96, "#2b2140", rx=16)
    svg.rect(24, 40, 112, 76, mix(BLUE, "#ffffff", 0.2), rx=10, outline=False)
    svg.polygon([(66, 56), (66, 100), (104, 78)], "#ffffff", width=5)
    svg.rect(60, 128, 40, 12, "#8e9aab", rx=5, width=4)
    return svg.text()


def social_page():
    """A page to follow: a speech bubble holding a heart."""
    svg = _svg()
    svg.path("M24 30 H136 Q148 30 148 42 V104 Q148 116 136 116 H70 L42 140 L46 116 H24 "
             "Q12 116 12 104 V42 Q12 30 24 30 Z", BLUE)
    svg.path("M80 100 C40 72 52 44 70 48 Q78 50 80 60 Q82 50 90 48 C108 44 120 72 80 100 Z", "#ffffff", width=5)
    return svg.text()


def photo_page():
    """A page of photos: a camera."""
    svg = _svg()
    svg.rect(16, 44, 128, 92, "#f277b7", rx=24)
    svg.rect(50, 28, 44, 24, mix("#f277b7", INK, 0.25), rx=8)
    svg.circle((80, 90), 32, "#ffffff")
    svg.circle((80, 90), 18, "#2b2140", outline=False)
    svg.circle((122, 64), 8, GOLD, width=4)
    return svg.text()


def gold_chest():
    """The gold shop: an open chest full of coins."""
    svg = _svg(256)
    for i, (x, y) in enumerate([(50, 62), (80, 50), (110, 62), (64, 44), (96, 38)]):
        svg.circle((x, y), 18, GOLD if i % 2 == 0 else "#ffe680", width=5)
    svg.path("M18 70 Q80 40 142 70 L142 84 L18 84 Z", WOOD_DARK)
    svg.rect(18, 80, 124, 64, WOOD, rx=10)
    svg.rect(18, 96, 124, 12, WOOD_DARK, outline=False)
    svg.rect(68, 90, 24, 28, GOLD, rx=5, width=5)
    for angle in (-60, -20, 20, 60):
        x, y = polar((80, 70), angle, 68)
        svg.polygon(star_points((x, y), 10, 4, 4), "#ffffff", width=3)
    return svg.text()


def shop_frame():
    """The shop's panel: a wooden rim with gold studs along its top edge, clear
    of the heading that sits on its middle."""
    svg = rim(WOOD)
    for x in (96, 416):
        svg.circle((x, 16), 7, GOLD, width=3)
    return svg.text()


def gold_shop_frame():
    """The gold shop's panel: a gold rim studded with coins at its corners."""
    svg = rim(GOLD_DARK)
    for x, y in ((30, 30), (482, 30), (30, 482), (482, 482)):
        svg.circle((x, y), 16, GOLD, width=5)
    return svg.text()


def shop_cell():
    """One theme of the shop: a paper card with a soft shade at its foot."""
    svg = Svg(256, 512)
    svg.line_width = 10
    svg.rect(10, 10, 492, 492, "#f6e6c4", rx=48)
    svg.rect(24, 420, 464, 64, "#e3c99a", rx=28, outline=False)
    svg.rect(40, 24, 432, 22, "#ffffff", rx=11, outline=False, opacity=0.5)
    return svg.text()


# Sprite name -> drawing.
SPRITES = {
    "theme_lock": theme_lock,
    "theme_check": theme_check,
    "theme_flag": theme_flag,
    "video_icon": video_icon,
    "social_page": social_page,
    "photo_page": photo_page,
    "gold_chest": gold_chest,
    "shop_frame": shop_frame,
    "gold_shop_frame": gold_shop_frame,
    "shop_cell": shop_cell,
}
