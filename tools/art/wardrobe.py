"""The wardrobe's and the costume book's art: the frames, the two tabs, the
grid cells with their owned frame, chosen mark and NEW badge, the random
control and the book control, in the flat, ink-outlined look of the figures."""

from .svg import INK, Svg, mix, polar, star_points

ATLAS = "Wardrobe"

PAPER = "#fff4dc"
PAPER_DARK = "#f0dcb4"
WOOD = "#c98a4b"
WOOD_DARK = "#8f5a2b"
GOLD = "#ffd23f"
GOLD_DARK = "#d9a400"
BLUE = "#3fa7d6"
RED = "#e2473f"
GREEN = "#6cc24a"


def _rim(colour, inner_shine=True):
    """A hollow rounded rim: the screen's plain panel shows through the middle,
    so the sprite stretches to any frame without blurring a picture."""
    svg = Svg(256, 512)
    svg.line_width = 8
    outer = "M48 8 H464 A40 40 0 0 1 504 48 V464 A40 40 0 0 1 464 504 H48 A40 40 0 0 1 8 464 V48 A40 40 0 0 1 48 8 Z"
    inner = ("M46 24 A22 22 0 0 0 24 46 V466 A22 22 0 0 0 46 488 H466 A22 22 0 0 0 488 466 V46 "
             "A22 22 0 0 0 466 24 Z")
    svg.path(outer + " " + inner, colour, fill_rule="evenodd")
    if inner_shine:
        svg.rect(60, 12, 392, 6, "#ffffff", rx=3, outline=False, opacity=0.35)
    return svg


def wardrobe_frame():
    """The wardrobe's cabinet: a wooden rim with a hanger rail across the top."""
    svg = _rim(WOOD)
    svg.rect(30, 30, 452, 8, WOOD_DARK, rx=4, width=4)
    return svg.text()


def book_frame():
    """The book: a deep blue cover edge and a red ribbon from the top."""
    svg = _rim("#3d5a80")
    svg.polygon([(28, 22), (48, 22), (48, 70), (38, 64), (28, 70)], RED, width=5)
    return svg.text()


def _cell(fill, edge):
    svg = Svg(160, 160)
    svg.line_width = 8
    svg.rect(8, 8, 144, 144, svg.linear_gradient("cell", mix(fill, "#ffffff", 0.4), fill), rx=26)
    svg.rect(20, 16, 120, 18, "#ffffff", rx=9, outline=False, opacity=0.45)
    svg.rect(14, 120, 132, 26, edge, rx=12, outline=False, opacity=0.25)
    return svg.text()


def wardrobe_cell():
    return _cell("#e9e1d2", WOOD_DARK)


def book_cell():
    return _cell("#dfe8f2", "#3d5a80")


def cell_unlock():
    """The frame of an owned cell: a gold rim, hollow in the middle."""
    svg = Svg(160, 160)
    svg.line_width = 6
    svg.path("M26 4 H134 A22 22 0 0 1 156 26 V134 A22 22 0 0 1 134 156 H26 A22 22 0 0 1 4 134 V26 A22 22 0 0 1 26 4 Z "
             "M28 16 A12 12 0 0 0 16 28 V132 A12 12 0 0 0 28 144 H132 A12 12 0 0 0 144 132 V28 A12 12 0 0 0 132 16 Z",
             GOLD, fill_rule="evenodd")
    return svg.text()


def selected_mark():
    """The chosen costume: a green disc with a white tick."""
    svg = Svg(128, 96)
    svg.line_width = 6
    svg.circle((48, 48), 40, GREEN)
    svg.stroke("M28 50 L42 64 L68 34", INK, 20)
    svg.stroke("M28 50 L42 64 L68 34", "#ffffff", 10)
    return svg.text()


def new_badge():
    """A red burst behind the NEW caption (the caption is text on top)."""
    svg = Svg(128, 128)
    svg.line_width = 6
    svg.polygon(star_points((64, 64), 60, 48, 14), RED)
    svg.circle((64, 64), 40, mix(RED, "#ffffff", 0.15), outline=False)
    return svg.text()


def _tab(colour):
    svg = Svg(256, 512)
    svg.line_width = 12
    svg.path("M16 500 L56 70 Q64 24 110 24 H402 Q448 24 456 70 L496 500 Z", colour)
    svg.rect(110, 46, 292, 30, "#ffffff", rx=15, outline=False, opacity=0.35)
    return svg


def tab_weapon():
    return _tab(BLUE).text()


def tab_dress():
    return _tab("#f277b7").text()


def random_button():
    """The random control: a die showing five pips."""
    svg = Svg(160, 160)
    svg.line_width = 8
    svg.rect(18, 18, 124, 124, "#ffffff", rx=28)
    svg.rect(30, 26, 100, 16, PAPER_DARK, rx=8, outline=False, opacity=0.8)
    for x, y in ((50, 50), (110, 50), (80, 80), (50, 110), (110, 110)):
        svg.circle((x, y), 12, RED, width=5)
    return svg.text()


def random_selected():
    """The random option is on: a glowing gold ring around the die."""
    svg = Svg(160, 160)
    svg.line_width = 6
    svg.stroke("M80 8 A72 72 0 1 1 79.9 8", GOLD, 12)
    for a in range(0, 360, 45):
        svg.polygon(star_points(polar((80, 80), a, 70), 12, 5, 4), GOLD_DARK, width=3)
    return svg.text()


def book_button():
    """The book control: a closed book with a star on its cover."""
    svg = Svg(160, 160)
    svg.line_width = 8
    svg.rect(36, 20, 96, 124, PAPER, rx=10)
    svg.rect(28, 16, 96, 124, "#3d5a80", rx=12)
    svg.rect(28, 16, 20, 124, mix("#3d5a80", INK, 0.3), rx=8, outline=False)
    svg.polygon(star_points((86, 74), 28, 12, 5, -90), GOLD, width=5)
    return svg.text()


# Sprite name -> drawing.
SPRITES = {
    "wardrobe_frame": wardrobe_frame,
    "book_frame": book_frame,
    "wardrobe_cell": wardrobe_cell,
    "book_cell": book_cell,
    "cell_unlock": cell_unlock,
    "selected_mark": selected_mark,
    "new_badge": new_badge,
    "tab_weapon": tab_weapon,
    "tab_dress": tab_dress,
    "random_button": random_button,
    "random_selected": random_selected,
    "book_button": book_button,
}
