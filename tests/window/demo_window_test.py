"""The engine in a real window: the demonstration scene opens, draws, and
reacts to a real X click on its button."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, distinct_colours, main  # noqa: E402


def test(screen, args):
    shot = os.path.join(args.work, "demo.png")
    data = os.path.join(args.work, "data")
    game, window = screen.start_game([args.binary, "--demo", "--frames", "360", "--screenshot", shot,
                                      "--data-dir", data, "--assets", args.assets])
    try:
        time.sleep(1.0)
        # The button sits at 22 % of the height from the bottom of a 540 x 960 window.
        screen.click(window, 270, int(960 * (1 - 0.22)))
        out, _ = game.communicate(timeout=60)
    finally:
        if game.poll() is None:
            game.kill()
    if game.returncode != 0:
        raise Failure(f"the game exited with {game.returncode}:\n{out}")
    if "Demo button clicked 1" not in out:
        raise Failure(f"the click did not reach the button:\n{out}")
    if not os.path.exists(shot):
        raise Failure("no screenshot was written")
    colours = distinct_colours(shot)
    if colours < 4:
        raise Failure(f"the screenshot looks blank ({colours} colours)")


if __name__ == "__main__":
    main(test)
