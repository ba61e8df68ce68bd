"""What every weapon and dress id looks like, and their icons. An id picks a
family (the shape) and a palette (the colours), so neighbouring ids in the
wardrobe differ in shape and the same shape comes back in new colours."""

from . import player, weapons
from .svg import INK, Svg, mix, rotation, scaling, translate

DRESS_FAMILIES = ["tee", "hoodie", "knight", "wizard", "ninja", "sailor", "overalls", "hero"]

# (main, dark, light)
PALETTES = [
    ("#4d9de0", "#2f6fb0", "#a9d4f5"),  # blue
    ("#e15554", "#b03636", "#f5a9a9"),  # red
    ("#3bb273", "#23845a", "#a5e6c2"),  # green
    ("#f2a93b", "#c77d1a", "#fbd99b"),  # orange
    ("#7768ae", "#53478a", "#c7bfea"),  # purple
    ("#f277b7", "#c84e8e", "#fbc3e0"),  # pink
    ("#2ec4c4", "#1e9494", "#a3ecec"),  # teal
    ("#f5d547", "#c8a924", "#fbeca6"),  # yellow
    ("#4a4e69", "#2f3246", "#9a9cb8"),  # charcoal
]
# Weapons start from plain wood and steel, then take the palette colours.
WEAPON_TINTS = [weapons.WOOD] + PALETTES[1:]
TROUSERS = ["#4a4e69", "#3d5a80", "#6b4f3a", "#2b2140", "#5c6b73"]


def weapon_style(costume_id):
    family = weapons.PLAYER_FAMILIES[costume_id % len(weapons.PLAYER_FAMILIES)]
    round_ = costume_id // len(weapons.PLAYER_FAMILIES)
    return family, WEAPON_TINTS[round_ % len(WEAPON_TINTS)], round_


def dress_style(costume_id):
    family = DRESS_FAMILIES[costume_id % len(DRESS_FAMILIES)]
    round_ = costume_id // len(DRESS_FAMILIES)
    main, dark, light = PALETTES[round_ % len(PALETTES)]
    trousers = TROUSERS[(costume_id * 3 + round_) % len(TROUSERS)]
    if family == "overalls":
        trousers = mix(main, INK, 0.45)
    hair = player.HAIRS[(costume_id + round_) % len(player.HAIRS)]
    return player.Dress(family, main, dark, light, trousers, hair, round_ % 3)


def weapon_frame(costume_id, frame, pixels):
    svg = player.new_svg(pixels)
    family, tint, variant = weapon_style(costume_id)
    player.draw_weapon(svg, family, tint, variant, frame)
    return svg.text()


def dress_frame(costume_id, frame, pixels):
    svg = player.new_svg(pixels)
    player.draw_dress(svg, dress_style(costume_id), frame)
    return svg.text()


def _badge(svg, gid, colour):
    fill = svg.linear_gradient(gid, mix(colour, "#ffffff", 0.85), mix(colour, "#ffffff", 0.6))
    svg.rect(20, 20, 472, 472, fill, rx=92, width=16)
    svg.rect(52, 48, 408, 60, "#ffffff", rx=30, outline=False, opacity=0.35)


def weapon_icon(costume_id, pixels):
    svg = Svg(pixels, 512)
    svg.line_width = 12
    family, tint, variant = weapon_style(costume_id)
    _badge(svg, "badge", tint[0])
    length, scale = 240, 1.38
    with svg.group(translate(256, 256) + " " + rotation(45) + " " + scaling(scale) + " " +
                   translate(0, length / 2 - 10)):
        weapons.draw(svg, family, length, tint, variant)
    return svg.text()


def dress_icon(costume_id, pixels):
    svg = Svg(pixels, 512)
    svg.line_width = 10
    dress = dress_style(costume_id)
    _badge(svg, "badge", dress.main)
    # A bust: the rest pose without legs, as large as the longest coat lets
    # it be and still end above the badge's lower edge (the coats reach down
    # to y 470 of the pose, the tallest hats up to about 40).
    with svg.group(translate(256, 400) + " " + translate(-172, -394)):
        player.draw_dress(svg, dress, 0, legs=False)
    return svg.text()
