"""The more-games screen and the title's promotion card: the screen's frame,
its close button, the card's face, and the pictures shown while an app's
media loads or when there is nothing to promote."""

from .svg import INK, Svg, mix, polar, star_points

ATLAS = "Promo"
PIXELS = 256
VIEW = 256

PANEL = "#fff4dc"
RIM = "#5a3b1e"
ORANGE = "#ff8a1f"
BLUE = "#3fa7d6"
GREEN = "#6cc24a"
RED = "#e2473f"
GOLD = "#ffd23f"


def _svg():
    svg = Svg(PIXELS, VIEW)
    svg.line_width = 6
    return svg


def frame():
    """A warm panel with a dark rim and a lighter inner edge."""
    svg = _svg()
    svg.rect(8, 8, 240, 240, RIM, rx=28)
    svg.rect(16, 16, 224, 224, PANEL, rx=20, outline=False)
    svg.rect(24, 24, 208, 208, "none", rx=16, outline=False, stroke=mix(PANEL, RIM, 0.25), stroke_width=4)
    return svg.text()


def close():
    """A round red button with a white cross."""
    svg = _svg()
    svg.circle((128, 128), 108, RED)
    svg.circle((128, 116), 84, mix(RED, "#ffffff", 0.18), outline=False)
    svg.stroke("M84 84 L172 172 M172 84 L84 172", INK, 40)
    svg.stroke("M84 84 L172 172 M172 84 L84 172", "#ffffff", 26)
    return svg.text()


def card():
    """The card's face: a light panel with a blue header band."""
    svg = _svg()
    svg.rect(8, 8, 240, 240, PANEL, rx=24)
    svg.rect(14, 14, 228, 40, mix(BLUE, "#ffffff", 0.35), rx=18, outline=False)
    return svg.text()


def fallback():
    """Nothing to show yet: a game pad under two stars."""
    svg = _svg()
    svg.rect(10, 10, 236, 236, mix(BLUE, "#ffffff", 0.6), rx=30)
    svg.path("M56 112 Q56 84 84 84 L172 84 Q200 84 200 112 L214 178 Q218 204 194 204 "
             "Q178 204 168 184 L88 184 Q78 204 62 204 Q38 204 42 178 Z", ORANGE)
    svg.stroke("M92 120 L92 156 M74 138 L110 138", INK, 14)
    svg.circle((164, 128), 11, GREEN)
    svg.circle((186, 148), 11, RED)
    svg.polygon(star_points((84, 48), 22, 10, 5, -90), GOLD)
    svg.polygon(star_points((176, 50), 16, 7, 5, -90), GOLD)
    return svg.text()


def loading():
    """A ring of dots, darker towards its head."""
    svg = _svg()
    for i in range(8):

        x, y = polar((128, 128), i * 45 - 90, 84)
        svg.circle((x, y), 12 + i * 2, mix("#ffffff", ORANGE, i / 7.0))
    return svg.text()


# Sprite name -> drawing.
SPRITES = {
    "promo_frame": frame,
    "promo_close": close,
    "promo_card": card,
    "promo_fallback": fallback,
    "promo_loading": loading,
}
