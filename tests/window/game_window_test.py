"""The game in a real window: the logo hands over to the title, a real click
on START opens a bout, real taps strike, and the save on disk changes. Then,
with the free gift due, the capsule machine comes over the title, a real
drag turns its lever, the draw plays and the closed screen books the gift."""
import math
import os
import sqlite3
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, main, near, saved, run_game, wait_for  # noqa: E402

START = (270, 670)          # the START button on a 540 x 960 window
START_ORANGE = (0xff, 0x8a, 0x1f)
TIME_BAR_GREEN = (0x6c, 0xc2, 0x4a)
LEVER = (270, 500)          # the capsule machine's lever on a 540 x 960 window
MACHINE_RED = (0xe2, 0x47, 0x3f)
CARD_CREAM = (0xff, 0xf4, 0xdc)
RESULT_ROW = 792            # through the result card under the machine


def set_saved(data, key, value):
    path = os.path.join(data, "prefs.db")
    with sqlite3.connect(path) as db:
        db.execute("INSERT OR REPLACE INTO prefs (key, kind, ival, sval) VALUES (?, 0, ?, NULL)", (key, value))


def drag_round(screen, window, centre, radius, degrees, step=15):
    """A finger held down and moved clockwise round the centre, then lifted."""
    points = []
    for i in range(int(degrees / step) + 1):
        a = math.radians(-5 - i * step)  # clockwise on screen: y grows downwards
        points.append((round(centre[0] + radius * math.cos(a)), round(centre[1] - radius * math.sin(a))))
    screen.xdotool("mousemove", "--window", window, str(points[0][0]), str(points[0][1]))
    time.sleep(0.05)
    screen.xdotool("mousedown", "1")
    for x, y in points[1:]:
        time.sleep(0.04)  # a few frames a step
        screen.xdotool("mousemove", "--window", window, str(x), str(y))
    time.sleep(0.05)
    screen.xdotool("mouseup", "1")


def capsule_test(screen, args, data):
    # A player past level 1 who never took the free gift gets it after the logo.
    set_saved(data, "BestLevel", 3)

    def play(window):
        wait_for(screen, lambda rows: near(rows[LEVER[1]][LEVER[0] - 120], MACHINE_RED), "the capsule machine")
        time.sleep(4)  # it lands and the coin slides in before the lever reads
        drag_round(screen, window, LEVER, 90, 720)
        wait_for(screen, lambda rows: any(near(px, CARD_CREAM, 12) for px in rows[RESULT_ROW][40:500:6]),
                 "the drawn costume's result card", timeout=15)
        screen.xdotool("key", "--window", window, "Escape")  # back closes the screen and books the gift
        time.sleep(1.5)

    run_game(screen, args, [], play)
    values = saved(data)
    won = [k for k, v in values.items() if k[:1] in "WD" and k[1:].isdigit() and k[1:] != "0" and v == 1]
    if len(won) != 1 or "TakeFreeGiftHour" not in values:
        raise Failure(f"the free gift was not booked once: won {won}, saved {values}")


def test(screen, args):
    def play(window):
        # The button's left end, clear of its label.
        title = wait_for(screen, lambda rows: near(rows[START[1]][150], START_ORANGE), "the title's START button")
        colours = len({px for row in title[::9] for px in row[::9]})
        if colours < 20:
            raise Failure(f"the title looks bare ({colours} colours)")
        screen.click(window, *START)
        # The bout's time bar shows; then taps in the middle of the screen strike.
        wait_for(screen, lambda rows: any(near(px, TIME_BAR_GREEN, 30) for px in rows[380][60:480:10]),
                 "the bout's time bar")
        # Taps count once the screen's entry has played (a second or two of real time).
        time.sleep(2.5)
        for _ in range(16):
            screen.click(window, 270, 560)
            time.sleep(0.35)

    run_game(screen, args, [], play)
    data = os.path.join(args.work, "data")
    values = saved(data)
    # The first tap of a bout clears the first-play mark and counts the bout.
    if values.get("FirstPlay") != 1 or values.get("PlayNum", 0) < 1:
        raise Failure(f"the save did not change as a bout would change it: {values}")
    capsule_test(screen, args, data)


if __name__ == "__main__":
    main(test)
