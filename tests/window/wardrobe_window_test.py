"""The wardrobe and the shop in a real window: real clicks open the wardrobe
from the title, switch to the dress tab and turn random dressing on (the
save on disk shows it), the back key returns to the title, and the title's
shop button opens the shop that its close control closes."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, main, near, saved, run_game, wait_for  # noqa: E402

# Places on a 540 x 960 window.
START = (270, 670)
WARDROBE = (97, 762)
SHOP = (270, 762)
DRESS_TAB = (330, 115)
RANDOM = (125, 812)
SHOP_CLOSE = (460, 134)
START_ORANGE = (0xff, 0x8a, 0x1f)
DRESS_PINK = (0xf2, 0x77, 0xb7)
SHOP_GOLD = (0xff, 0xd2, 0x3f)
GOLD_BUTTON = (476, 180)  # the shop's "+ GOLD" control, clear of its label


def title_shows(rows):
    return near(rows[START[1]][150], START_ORANGE)


def test(screen, args):
    def play(window):
        wait_for(screen, title_shows, "the title")
        time.sleep(1)  # its buttons pop in
        screen.click(window, *WARDROBE)
        wait_for(screen, lambda rows: not title_shows(rows) and near(rows[DRESS_TAB[1]][DRESS_TAB[0] - 60], DRESS_PINK),
                 "the wardrobe's dress tab")
        screen.click(window, *DRESS_TAB)
        time.sleep(0.5)
        screen.click(window, *RANDOM)
        time.sleep(0.5)
        screen.xdotool("key", "--window", window, "Escape")
        wait_for(screen, title_shows, "the title after the back key")
        time.sleep(1)
        screen.click(window, *SHOP)
        wait_for(screen, lambda rows: near(rows[GOLD_BUTTON[1]][GOLD_BUTTON[0]], SHOP_GOLD, 30) and
                 not title_shows(rows), "the shop")
        screen.click(window, *SHOP_CLOSE)
        wait_for(screen, title_shows, "the title after the shop closed")

    run_game(screen, args, [], play)
    data = os.path.join(args.work, "data")
    values = saved(data)
    if values.get("RandomDress") != 1:
        raise Failure(f"random dressing is not on in the save: {values.get('RandomDress')}")


if __name__ == "__main__":
    main(test)
