"""The developers' pattern test scene in a real window: with --dev, the DEV
tab's PATTERN TEST button loads it in place of the game (its BACK button and
its control row show), a tap in the middle strikes without trouble, and the
back key (Escape) brings the game's title again, as BACK does."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import SCENE_BACK, main, near, run_dev_scene  # noqa: E402

# Window pixels of a 540 x 960 window: half the reference canvas.
PATTERN_TEST = (370, 600)     # the panel's sixth row, right
BACK_RED = (0xe2, 0x47, 0x3f)
ONCE = (14, 895)              # the top-left corner of the control row's first button
ONCE_BLUE = (0x3f, 0xa7, 0xd6)
MIDDLE = (270, 480)


def pixel(rows, point):
    return rows[point[1]][point[0]]


def test(screen, args):
    def ready(rows):
        return near(pixel(rows, SCENE_BACK), BACK_RED) and near(pixel(rows, ONCE), ONCE_BLUE)

    def play(window):
        screen.click(window, *ONCE)
        screen.click(window, *MIDDLE)
        time.sleep(1)

    run_dev_scene(screen, args, PATTERN_TEST, "PatternTest", ready, play, leave_by_back_key=True)


if __name__ == "__main__":
    main(test)
