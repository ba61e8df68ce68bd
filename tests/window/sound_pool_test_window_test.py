"""The developers' sound pool test in a real window: with --dev, the DEV
tab's SOUND POOL button loads it in place of the game; real clicks on two
effects play them through the pool on streams of their own, a stream control
takes a click without trouble, and the back key (Escape) brings the game's
title again."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import SCENE_BACK, Failure, main, near, run_dev_scene  # noqa: E402

# Window pixels of a 540 x 960 window: half the reference canvas.
SOUND_POOL = (370, 660)       # the panel's last row, right
BACK_BLUE = (0x3f, 0xa7, 0xd6)
ITEM_GET = (270, 220)         # the second row's middle effect
INGAME_NEW_SCORE = (270, 270)
VOLUME_DOWN = (80, 825)
EFFECT_ORANGE = (0xff, 0x8a, 0x1f)


def test(screen, args):
    def ready(rows):
        return near(rows[SCENE_BACK[1]][SCENE_BACK[0]], BACK_BLUE) and near(rows[ITEM_GET[1]][ITEM_GET[0] - 80],
                                                                            EFFECT_ORANGE)

    def play(window):
        time.sleep(0.5)
        for point in (ITEM_GET, INGAME_NEW_SCORE, VOLUME_DOWN):
            screen.click(window, *point)
            time.sleep(0.3)

    out = run_dev_scene(screen, args, SOUND_POOL, "SoundPoolTest", ready, play, leave_by_back_key=True)
    played = re.findall(r"Sound pool test: (\w+) \(file (\d+)\) on stream (\d+)", out)
    if [name for name, _, _ in played] != ["item_get", "ingame_new_score"]:
        raise Failure(f"the two effects did not play through the pool: {played}\n{out[-2000:]}")
    if played[0][2] == played[1][2] or "0" in (played[0][2], played[1][2]):
        raise Failure(f"the effects did not play on streams of their own: {played}")


if __name__ == "__main__":
    main(test)
