"""The title in a real window drawn by SDL's software renderer: the window's
surface has no alpha under X11, yet every cached sprite and text keeps its
transparency. The bucket's transparent corners show the background beside
it, and nothing on the title is the pure black an opaque box would leave."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, TITLE_START, TITLE_START_ORANGE, main, near, run_game, wait_for  # noqa: E402

# The bucket under the figures on a 540 x 960 window: its picture's box, whose
# corners are transparent, and a column of plain background to its left.
BUCKET_BOX = (231, 482, 307, 550)
BACKGROUND_X = 200
# From the banner to the buttons: figures, labels, bucket.
TITLE_ROWS = range(90, 560)


def test(screen, args):
    def play(window):
        wait_for(screen, lambda rows: near(rows[TITLE_START[1]][TITLE_START[0]], TITLE_START_ORANGE),
                 "the title's START button")
        time.sleep(2)  # the figures and the bucket come in after the buttons
        rows = screen.grab()
        x0, y0, x1, y1 = BUCKET_BOX
        for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
            under = rows[y][BACKGROUND_X]
            if not near(rows[y][x], under, 6):
                raise Failure(f"the bucket's corner at {x},{y} is {rows[y][x]}, not the background {under}")
        black = sum(1 for y in TITLE_ROWS for px in rows[y] if px == (0, 0, 0))
        if black:
            raise Failure(f"{black} pixels of the title are pure black: a cached picture lost its transparency")
        pid = screen.xdotool("getwindowpid", window).strip()
        with open(f"/proc/{pid}/maps") as maps:
            loaded = {line.split()[-1] for line in maps if "/" in line}
        gl = sorted(os.path.basename(path) for path in loaded
                    if any(name in os.path.basename(path) for name in ("libGLX_mesa", "swrast_dri", "libLLVM")))
        if gl:
            raise Failure(f"the software renderer's window loaded OpenGL's rasteriser: {', '.join(gl)}")

    run_game(screen, args, [], play, env={"SDL_RENDER_DRIVER": "software"})


if __name__ == "__main__":
    main(test)
