"""The menus' layout in a real window, at 540 x 960 and at the 4:3 size
720 x 960: the title's gold SHOP button carries dark letters that read on it
(contrast of at least 4.5:1), the shop opens whole on the screen (its close
control, gold control and video control all inside the window), and in a
bout the fighters stand on the floor: just under the floor's top edge only
the floor shows under them."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, VirtualScreen, main, near, run_game, wait_for  # noqa: E402

GOLD = (0xff, 0xd2, 0x3f)
START_ORANGE = (0xff, 0x8a, 0x1f)
CLOSE_RED = (0xe2, 0x47, 0x3f)
VIDEO_GREEN = (0x6c, 0xc2, 0x4a)
TEXT_DARK = (0x3a, 0x26, 0x14)


def luminance(c):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def box_of(rows, colour, y0, y1, tolerance=24, x0=0):
    """The bounding box (x0, y0, x1, y1) of the pixels of that colour between
    two rows (right of x0)."""
    xs, ys = [], []
    for y in range(y0, y1, 2):
        for x in range(x0, len(rows[y]), 2):
            if near(rows[y][x], colour, tolerance):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def check_shop_label(rows, size):
    """The SHOP button, the gold block in the lower half: its letters are the
    colours inside it that are not gold; they must read on the gold."""
    h = len(rows)
    box = box_of(rows, GOLD, h // 2, h - 1)
    if not box:
        raise Failure(f"{size}: no gold SHOP button on the title")
    x0, y0, x1, y1 = box
    letters = [rows[y][x] for y in range(y0 + 4, y1 - 4) for x in range(x0 + 4, x1 - 4)
               if not near(rows[y][x], GOLD, 60)]
    if len(letters) < 30:
        raise Failure(f"{size}: the SHOP button shows no letters")
    dark = sum(1 for c in letters if contrast(c, GOLD) >= 4.5)
    if dark < 0.7 * len(letters):
        raise Failure(f"{size}: the SHOP label does not read on its gold ({dark} of {len(letters)} pixels do)")


def check_shop_whole(rows, size):
    h, w = len(rows), len(rows[0])
    # The close control is the red in the top right quarter (the theme
    # cards below carry red flags).
    for colour, what, top, bottom, left in ((CLOSE_RED, "close control", 0, h // 4, w // 2),
                                            (GOLD, "gold control", 0, h // 3, w // 2),
                                            (VIDEO_GREEN, "video control", 0, h - 1, 0)):
        box = box_of(rows, colour, top, bottom, x0=left)
        if not box:
            raise Failure(f"{size}: the shop's {what} does not show")
        x0, y0, x1, y1 = box
        if y0 < 4 or x0 < 4 or x1 > w - 5 or y1 > h - 5:
            raise Failure(f"{size}: the shop's {what} {box} runs off the window")


def check_floor(rows, size):
    """The floor's top edge is the lighter line across the window's side;
    under it, across the middle of the window, only the floor shows, but
    for the bucket below the fighters' feet."""
    h, w = len(rows), len(rows[0])
    side = [rows[y][3] for y in range(h)]
    edge = next((y for y in range(h // 3, h - 60) if sum(side[y]) > sum(side[y - 4]) + 30), None)
    if edge is None:
        raise Failure(f"{size}: no floor edge found")
    y = edge + 12
    floor = rows[y][3]
    odd = [x for x in range(0, w, 2) if not near(rows[y][x], floor, 14)]
    if odd:
        raise Failure(f"{size}: the fighters stand in the floor panel: {len(odd)} pixels under its edge at row {y}")


def play_size(screen, args, width, height):
    size = f"{width}x{height}"

    def body(window):
        if (width, height) != (540, 960):
            screen.xdotool("windowsize", window, str(width), str(height))
            screen.xdotool("windowmove", window, "0", "0")
        wait_for(screen, lambda rows: box_of(rows, START_ORANGE, height // 2, height - 1) is not None and
                 box_of(rows, GOLD, height // 2, height - 1) is not None, "the title", timeout=60)
        time.sleep(2)  # the buttons pop in
        rows = screen.grab()
        check_shop_label(rows, size)
        x0, y0, x1, y1 = box_of(rows, GOLD, height // 2, height - 1)
        screen.click(window, (x0 + x1) // 2, (y0 + y1) // 2)
        time.sleep(1.5)
        check_shop_whole(screen.grab(), size)
        cx0, cy0, cx1, cy1 = box_of(screen.grab(), CLOSE_RED, 0, height // 4, x0=width // 2)
        screen.click(window, (cx0 + cx1) // 2, (cy0 + cy1) // 2)
        time.sleep(1)
        start = box_of(screen.grab(), START_ORANGE, height // 2, height - 1)
        screen.click(window, (start[0] + start[2]) // 2, (start[1] + start[3]) // 2)
        time.sleep(2.5)  # the fighters slide in
        check_floor(screen.grab(), size)

    args.work = os.path.join(args.base_work, size)
    os.makedirs(args.work, exist_ok=True)
    run_game(screen, args, [], body)


def test(screen, args):
    args.base_work = args.work
    play_size(screen, args, 540, 960)
    tablet = VirtualScreen(720, 960)
    try:
        play_size(tablet, args, 720, 960)
    finally:
        tablet.close()


if __name__ == "__main__":
    main(test)
