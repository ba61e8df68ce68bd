"""The developers' pattern test scene in a real window: with --dev, the DEV
tab's PATTERN TEST button loads it in place of the game (its BACK button and
its control row show), a tap in the middle strikes without trouble, and BACK
brings the game's title again."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, main, near, run_game, wait_for  # noqa: E402

# Window pixels of a 540 x 960 window: half the reference canvas.
START = (150, 670)            # the left end of the title's START button
START_ORANGE = (0xff, 0x8a, 0x1f)
DEV_TAB = (45, 30)
PATTERN_TEST = (115, 765)     # the panel's second-last button
BACK = (12, 14)               # the top-left corner of the scene's BACK button
BACK_RED = (0xe2, 0x47, 0x3f)
ONCE = (14, 895)              # the top-left corner of the control row's first button
ONCE_BLUE = (0x3f, 0xa7, 0xd6)
MIDDLE = (270, 480)


def pixel(rows, point):
    return rows[point[1]][point[0]]


def test(screen, args):
    def play(window):
        wait_for(screen, lambda rows: near(pixel(rows, START), START_ORANGE), "the title's START button")
        screen.click(window, *DEV_TAB)
        time.sleep(0.5)
        screen.click(window, *PATTERN_TEST)
        wait_for(screen, lambda rows: near(pixel(rows, BACK), BACK_RED) and near(pixel(rows, ONCE), ONCE_BLUE),
                 "the pattern test scene")
        screen.click(window, *ONCE)
        screen.click(window, *MIDDLE)
        time.sleep(1)
        screen.click(window, *BACK)
        wait_for(screen, lambda rows: near(pixel(rows, START), START_ORANGE), "the title again", timeout=30)

    out = run_game(screen, args, ["--dev"], play)
    for line in ("scene 'PatternTest' loads", "scene 'Main' loads"):
        if line not in out:
            raise Failure(f"no '{line}' in the log:\n{out[-3000:]}")


if __name__ == "__main__":
    main(test)
