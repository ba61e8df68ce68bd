#!/usr/bin/env python3
"""Draws every figure and costume sprite the image and costume tables name,
as SVG files in one folder per atlas:

  <out>/<AtlasName>/<prefix>_0<n>.svg   player and enemy frames n = 1.. (the
                                        frame digit sits two characters after
                                        the table's sprite prefix)
  <out>/Weapon<i>/<prefix><n>.svg       weapon frames n = 1..3, i = atlas index
  <out>/Dress<i>/<prefix><n>.svg        dress frames n = 1..3
  <out>/Icon/<icon name>.svg            one icon per weapon and dress

The tables (assets/Data) are the source of the names; a table that is missing
falls back to the same naming with the defaults below.

Weapon frame n is drawn in the same square as dress frame n, the weapon in
the fist: shown at the dress frame's position and size (as a child of the
player figure: at 0,0 with the dress's size) it sits in the hand. The player
faces right and stands left of its square's centre, leaving room in front for
the strike; the enemy faces left and stands right of centre.

Usage: art_gen.py --tables assets/Data --out build/dev/assets/atlases [--stamp FILE]
"""

import argparse
import importlib
import os
import pkgutil
import re
import sys

import art
from art import costumes, enemy, player
from art.svg import MARKER

FIGURE_PIXELS = 512
COSTUME_PIXELS = 384
ICON_PIXELS = 160

ICON_ATLAS = "Icon"
WEAPON_ATLAS = "Weapon"
DRESS_ATLAS = "Dress"
FIGURE_FRAME_INFIX = "_0"

# Used only where a table is missing.
DEFAULT_PLAYER = dict(atlas="IngameCommon", prefix="player", flags=[0, 0, 1])
DEFAULT_ENEMY_FLAGS = [0, 0, 1, 0]
DEFAULT_LOOKS = 11
DEFAULT_COSTUMES = 72
DEFAULT_COSTUMES_PER_ATLAS = 24

SAFE_NAME = re.compile(r"^[A-Za-z0-9_.\-]+$")


def warn(*parts):
    print("art_gen: warning:", *parts, file=sys.stderr)


def read_table(folder, name, strip_quotes=False):
    path = os.path.join(folder, name + ".bytes")
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if strip_quotes:
        text = text.replace('"', "")
    return text.replace("\r\n", "\n").split("\n")


def int_list(cell):
    try:
        return [int(x) for x in cell.split(",")]
    except ValueError:
        return None


def figure_rows(tables):
    """(atlas, prefix, attack flags) of the player and of every enemy look."""
    lines = read_table(tables, "PlayerImageInfo")
    player_row = dict(DEFAULT_PLAYER)
    if lines is not None:
        cells = lines[1].split("\t") if len(lines) > 1 else []
        flags = int_list(cells[6]) if len(cells) > 6 else None
        if len(cells) > 6 and flags:
            player_row = dict(atlas=cells[0], prefix=cells[1], flags=flags)
        else:
            warn("PlayerImageInfo line 2 has no atlas, prefix and action flags; using", DEFAULT_PLAYER)

    lines = read_table(tables, "EnemyImageInfo")
    looks = []
    if lines is None:
        looks = [dict(atlas="IngameEnemy", prefix="enemy%02d" % r, flags=list(DEFAULT_ENEMY_FLAGS))
                 for r in range(DEFAULT_LOOKS)]
    else:
        for number, line in enumerate(lines[1:], start=2):
            cells = line.split("\t")
            flags = int_list(cells[8]) if len(cells) > 8 else None
            if not flags:
                warn("EnemyImageInfo line", number, "has no atlas, prefix and action flags; skipped")
                continue
            looks.append(dict(atlas=cells[1], prefix=cells[2], flags=flags))
    return player_row, looks


def costume_rows(tables, name, kind):
    """[(id, atlas index, icon name, sprite prefix)] in table order."""
    lines = read_table(tables, name, strip_quotes=True)
    if lines is None:
        return [(i, i // DEFAULT_COSTUMES_PER_ATLAS, "icon_%s%02d" % (kind, i), "%s%02d_" % (kind, i))
                for i in range(DEFAULT_COSTUMES)]
    rows = []
    for number, line in enumerate(lines[1:], start=2):
        if line == "":
            break
        cells = line.split("\t")
        try:
            rows.append((int(cells[0]), int(cells[1]), cells[2], cells[3]))
        except (ValueError, IndexError):
            warn(name, "line", number, "has no id, atlas index, icon name and sprite prefix; skipped")
    return rows


class Plan:
    """Every file to write, by atlas folder and sprite name."""

    def __init__(self):
        self.files = {}

    def add(self, atlas, sprite, draw):
        if not (SAFE_NAME.match(atlas) and SAFE_NAME.match(sprite)) or ".." in atlas or ".." in sprite:
            warn("unsafe atlas or sprite name", repr(atlas), repr(sprite), "skipped")
            return
        key = (atlas, sprite)
        if key not in self.files:  # rows that share names share the drawing
            self.files[key] = draw


def build_plan(tables):
    plan = Plan()
    player_row, looks = figure_rows(tables)
    dress0 = costumes.dress_style(0)
    for frame in range(len(player_row["flags"])):
        name = player_row["prefix"] + FIGURE_FRAME_INFIX + str(frame + 1)

        def draw(frame=frame):
            svg = player.new_svg(COSTUME_PIXELS)
            player.draw_dress(svg, dress0, frame % player.FRAME_COUNT)
            return svg.text()
        plan.add(player_row["atlas"], name, draw)

    for row, look in enumerate(looks):
        poses = enemy.poses_for(look["flags"])
        for frame, pose in enumerate(poses):
            name = look["prefix"] + FIGURE_FRAME_INFIX + str(frame + 1)

            def draw(row=row, pose=pose):
                svg = enemy.new_svg(FIGURE_PIXELS)
                enemy.draw_enemy(svg, enemy.look_for_row(row), pose)
                return svg.text()
            plan.add(look["atlas"], name, draw)

    for table, kind, folder, frame_art, icon_art in (
            ("Costume/Weapon", "weapon", WEAPON_ATLAS, costumes.weapon_frame, costumes.weapon_icon),
            ("Costume/Dress", "dress", DRESS_ATLAS, costumes.dress_frame, costumes.dress_icon)):
        for costume_id, atlas_index, icon, prefix in costume_rows(tables, table, kind):
            for frame in range(player.FRAME_COUNT):
                plan.add(folder + str(atlas_index), prefix + str(frame + 1),
                         lambda c=costume_id, f=frame, art=frame_art: art(c, f, COSTUME_PIXELS))
            plan.add(ICON_ATLAS, icon, lambda c=costume_id, art=icon_art: art(c, ICON_PIXELS))
    for module in sprite_modules():
        for name, draw in module.SPRITES.items():
            plan.add(module.ATLAS, name, draw)
    return plan


def sprite_modules():
    """Every module of the art package that names an atlas and its sprites
    (props, the screens' art), so a new screen's art needs no edit here."""
    found = []
    for info in sorted(pkgutil.iter_modules(art.__path__), key=lambda i: i.name):
        module = importlib.import_module("art." + info.name)
        if hasattr(module, "ATLAS") and hasattr(module, "SPRITES"):
            found.append(module)
    return found


def write(plan, out):
    wanted = set()
    for (atlas, sprite), draw in sorted(plan.files.items()):
        folder = os.path.join(out, atlas)
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, sprite + ".svg")
        wanted.add(os.path.normpath(path))
        text = draw()
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    # Drop drawings of names the tables no longer hold, never anything else,
    # and the atlas folders that leaves empty.
    for root, _, names in os.walk(out, topdown=False):
        for n in names:
            path = os.path.normpath(os.path.join(root, n))
            if n.endswith(".svg") and path not in wanted:
                with open(path, encoding="utf-8", errors="replace") as f:
                    ours = MARKER in f.read(400)
                if ours:
                    os.remove(path)
        if os.path.normpath(root) != os.path.normpath(out) and not os.listdir(root):
            os.rmdir(root)
    return len(wanted)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tables", required=True, help="folder of the content tables (assets/Data)")
    parser.add_argument("--out", required=True, help="atlases folder to fill")
    parser.add_argument("--stamp", help="file touched when done")
    args = parser.parse_args()
    count = write(build_plan(args.tables), args.out)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("%d sprites\n" % count)
    print("art_gen: %d sprites in %s" % (count, args.out))


if __name__ == "__main__":
    main()
