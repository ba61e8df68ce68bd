"""The developers' versus test in a real window: with --dev, the DEV tab's
VERSUS TEST button loads it in place of the game; the keys A and apostrophe
(real X key presses) each take one action off their side's count, the PLAYER
and ENEMY buttons too, and BACK brings the game's title again."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import SCENE_BACK, Failure, main, near, run_dev_scene  # noqa: E402

# Window pixels of a 540 x 960 window: half the reference canvas.
VERSUS_TEST = (170, 660)      # the panel's last row, left
BACK_BLUE = (0x3f, 0xa7, 0xd6)
PLAYER_BUTTON = (30, 890)
PLAYER_ORANGE = (0xff, 0x8a, 0x1f)
ENEMY_BUTTON = (510, 890)
COUNT_GOLD = (0xff, 0xd2, 0x3f)
# The boxes of the two counts ("10" at the start).
PLAYER_COUNT = (20, 265, 220, 335)
ENEMY_COUNT = (320, 265, 520, 335)


def pixel(rows, point):
    return rows[point[1]][point[0]]


def gold_in(rows, box):
    """Where the count's gold digits are: what it reads, as a set of pixels."""
    x0, y0, x1, y1 = box
    return frozenset((x, y) for y in range(y0, y1) for x in range(x0, x1) if near(rows[y][x], COUNT_GOLD, 30))


def counts(screen):
    rows = screen.grab()
    return gold_in(rows, PLAYER_COUNT), gold_in(rows, ENEMY_COUNT)


def expect_change(screen, before, act, side, what):
    act()
    deadline = time.time() + 10
    while time.time() < deadline:
        time.sleep(0.4)
        now = counts(screen)
        if now[side] != before[side] and now[side]:
            if now[1 - side] != before[1 - side]:
                raise Failure(f"{what} also changed the other side's count")
            return now
    raise Failure(f"{what} took no action off its count")


def test(screen, args):
    def ready(rows):
        return near(pixel(rows, SCENE_BACK), BACK_BLUE) and near(pixel(rows, PLAYER_BUTTON), PLAYER_ORANGE)

    def play(window):
        time.sleep(0.5)
        state = counts(screen)
        if not state[0] or not state[1]:
            raise Failure("the two counts do not show")
        state = expect_change(screen, state, lambda: screen.xdotool("key", "--window", window, "a"), 0, "the A key")
        state = expect_change(screen, state, lambda: screen.xdotool("key", "--window", window, "apostrophe"), 1,
                              "the apostrophe key")
        # The count drops on the enemy's attack frame; a strike into it would
        # end the test, so its action plays out first.
        time.sleep(3)
        state = expect_change(screen, state, lambda: screen.click(window, *PLAYER_BUTTON), 0, "the PLAYER button")
        expect_change(screen, state, lambda: screen.click(window, *ENEMY_BUTTON), 1, "the ENEMY button")

    run_dev_scene(screen, args, VERSUS_TEST, "VersusTest", ready, play)


if __name__ == "__main__":
    main(test)
