"""The game in a real window: the logo hands over to the title, a real click
on START opens a bout, real taps strike, and the save on disk changes."""
import os
import signal
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, main, near  # noqa: E402

START = (270, 670)          # the START button on a 540 x 960 window
START_ORANGE = (0xff, 0x8a, 0x1f)
TIME_BAR_GREEN = (0x6c, 0xc2, 0x4a)


def saved(data):
    path = os.path.join(data, "prefs.db")
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        return dict(db.execute("SELECT key, ival FROM prefs WHERE ival IS NOT NULL"))


def wait_for(screen, condition, what, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        rows = screen.grab()
        if condition(rows):
            return rows
        time.sleep(0.3)
    raise Failure(f"{what} never showed")


def test(screen, args):
    data = os.path.join(args.work, "data")
    game = subprocess.Popen([args.binary, "--data-dir", data, "--assets", args.assets],
                            env=screen.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        window = screen.wait_for_window("Thumpwell")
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
        game.send_signal(signal.SIGTERM)
        out, _ = game.communicate(timeout=30)
    finally:
        if game.poll() is None:
            game.kill()
    if game.returncode != 0:
        raise Failure(f"the game exited with {game.returncode}:\n{out}")
    values = saved(data)
    # The first tap of a bout clears the first-play mark and counts the bout.
    if values.get("FirstPlay") != 1 or values.get("PlayNum", 0) < 1:
        raise Failure(f"the save did not change as a bout would change it: {values}")


if __name__ == "__main__":
    main(test)
