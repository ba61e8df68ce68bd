"""The platform services in a real window: with the second ad network chosen
its bottom banner shows under the title, a real click on RANKING signs in
and opens the game services' leaderboard page, and its close button brings
the title back."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, main, near, run_game, wait_for  # noqa: E402

START = (150, 670)           # the left end of the title's START button
START_ORANGE = (0xff, 0x8a, 0x1f)
RANKING = (270, 842)
BANNER = (20, 935)           # the bottom banner strip, clear of its label
BANNER_GREY = (0xf2, 0xf2, 0xf2)
VIEW = (270, 600)            # the middle of the game services' page
VIEW_DARK = (0x0d, 0x12, 0x19)
VIEW_CLOSE = (485, 55)


def pixel(rows, point):
    return rows[point[1]][point[0]]


def test(screen, args):
    def play(window):
        wait_for(screen, lambda rows: near(pixel(rows, START), START_ORANGE), "the title's START button")
        wait_for(screen, lambda rows: near(pixel(rows, BANNER), BANNER_GREY, 12), "the second network's banner")
        screen.click(window, *RANKING)
        wait_for(screen, lambda rows: near(pixel(rows, VIEW), VIEW_DARK, 16), "the leaderboard page")
        screen.click(window, *VIEW_CLOSE)
        wait_for(screen, lambda rows: near(pixel(rows, START), START_ORANGE), "the title again")

    out = run_game(screen, args, [], play, env={"TW_AD_NETWORK": "second", "TW_SIGN_IN": "refuse"})
    if "IronSourceManager.Init" not in out:
        raise Failure(f"the second network did not start:\n{out[-3000:]}")
    # Refused at the start, and again when the page asked.
    if out.count("sign-in refused or failed") != 2:
        raise Failure(f"expected two refused sign-ins:\n{out[-3000:]}")


if __name__ == "__main__":
    main(test)
