"""A beginner clears level 1 in the real window: real clicks on START and real
taps, each decided from what the window shows. The enemy's pose is read from
the window's pixels (a strike has the red burst behind it; a pose is known by
its look), seen 0.35 s late; taps come at most three a second and only into
poses seen calm (the rest the enemy waits in, the pose right after a strike),
and now and then a tell is taken for a calm pose. The save on disk shows the
level cleared. A beginner can lose a bout, so a few tries are allowed."""
import os
import random
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from window_harness import Failure, main, near, saved, run_game, wait_for  # noqa: E402

START = (270, 670)                 # the title's START button on a 540 x 960 window
START_ORANGE = (0xff, 0x8a, 0x1f)
TAP = (270, 560)                   # the middle of the screen: a tap strikes
BAR_ROW, BAR_X = 380, range(60, 480, 10)
TIME_BAR_GREEN = (0x6c, 0xc2, 0x4a)
ENEMY = (250, 500, 470, 665)       # x0, x1, y0, y1 of the enemy figure
STEP = 5                           # pixels between samples

REACTION = 0.35                    # seconds from seeing to acting
TAP_GAP = (0.33, 0.40)             # seconds between taps, at random
MISREAD = 0.02                     # chance of taking a tell for a calm pose
STILL = 1.5                        # a pose that stands this long is the rest
SAME_POSE = 0.04                   # share of samples that may differ within one pose
TRIES = 3
BOUT_SECONDS = 45                  # a bout of level 1 lasts far less


def grab_samples(screen):
    """The enemy's samples and the time bar's row, read straight from an xwd
    dump (only the pixels the player looks at, so a look takes little time)."""
    r = subprocess.run(["xwd", "-root", "-silent"], env=screen.env, capture_output=True, timeout=30)
    if r.returncode != 0:
        raise Failure("xwd failed")
    data = r.stdout
    fields = struct.unpack(">25I", data[:100])
    header, byte_order, bytes_per_line, ncolors = fields[0], fields[7], fields[12], fields[19]
    masks = fields[14:17]
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    base = header + 12 * ncolors
    fmt = "<I" if byte_order == 0 else ">I"

    def pixel(x, y):
        p = struct.unpack_from(fmt, data, base + y * bytes_per_line + 4 * x)[0]
        return tuple((p & m) >> s for m, s in zip(masks, shifts))

    x0, x1, y0, y1 = ENEMY
    enemy = [pixel(x, y) for y in range(y0, y1, STEP) for x in range(x0, x1, STEP)]
    bar = [pixel(x, BAR_ROW) for x in BAR_X]
    return enemy, bar


def is_attack(enemy):
    red = sum(1 for r, g, b in enemy if r > 220 and g < 90 and b < 90)
    return red > 0.03 * len(enemy)


def look_of(enemy):
    return tuple((r >> 5, g >> 5, b >> 5) for r, g, b in enemy)


def same(a, b):
    return a is not None and b is not None and sum(p != q for p, q in zip(a, b)) <= SAME_POSE * len(a)


def known(looks, look):
    return any(same(k, look) for k in looks)


def play_bout(screen, window, rng):
    """Plays the bout that shows until it ends; what the player saw."""
    screen.xdotool("mousemove", "--window", window, str(TAP[0]), str(TAP[1]))
    seen = []                      # (time, look, attack), oldest first
    calm, tells = [], []
    perceived, perceived_attack, misreading = None, False, False
    current, still_since = None, time.time()
    last_tap, gap, taps = 0.0, 0.0, 0
    bar_gone_since = None
    deadline = time.time() + BOUT_SECONDS
    while time.time() < deadline:
        now = time.time()
        enemy, bar = grab_samples(screen)
        look, attack = look_of(enemy), is_attack(enemy)
        # The bout is over once the time bar has gone for a while.
        if any(near(px, TIME_BAR_GREEN, 30) for px in bar):
            bar_gone_since = None
        elif bar_gone_since is None:
            bar_gone_since = now
        elif now - bar_gone_since > 3:
            break
        if not same(look, current):
            current, still_since = look, now
        elif not attack and now - still_since >= STILL and not known(calm, look):
            calm.append(look)      # the enemy waits in its rest pose
        waiting = not attack and now - still_since >= STILL
        seen.append((now, look, attack))
        # What the player perceives now is what showed REACTION ago.
        while len(seen) > 1 and seen[1][0] <= now - REACTION:
            seen.pop(0)
        if seen[0][0] > now - REACTION:
            continue
        _, pose, pose_attack = seen[0]
        if pose_attack and perceived is not None and not perceived_attack and not known(tells, perceived):
            tells.append(perceived)
        if perceived_attack and not pose_attack and not known(calm, pose):
            calm.append(pose)
        if not same(pose, perceived) or pose_attack != perceived_attack:
            perceived, perceived_attack = pose, pose_attack
            misreading = known(tells, pose) and rng.random() < MISREAD
        if pose_attack:
            continue
        wary = known(tells, pose) or not known(calm, pose)
        if wary and not misreading and not waiting:
            continue
        if now - last_tap < gap:
            continue
        last_tap, gap = now, rng.uniform(*TAP_GAP)
        # Down and up a few frames apart, without waiting for it.
        subprocess.Popen(["xdotool", "mousedown", "1", "sleep", "0.04", "mouseup", "1"], env=screen.env)
        taps += 1
    return taps


def test(screen, args):
    data = os.path.join(args.work, "data")
    rng = random.Random(1)
    for attempt in range(1, TRIES + 1):
        def play(window):
            wait_for(screen, lambda rows: near(rows[START[1]][150], START_ORANGE), "the title's START button",
                     timeout=60)
            screen.click(window, *START)
            wait_for(screen, lambda rows: any(near(px, TIME_BAR_GREEN, 30) for px in rows[BAR_ROW][60:480:10]),
                     "the bout's time bar")
            taps = play_bout(screen, window, rng)
            print(f"try {attempt}: {taps} taps")
            time.sleep(1)

        run_game(screen, args, [], play)
        best = saved(data).get("BestLevel", 1)
        if best >= 2:
            print(f"level 1 cleared on try {attempt}")
            return
    raise Failure(f"the beginner did not clear level 1 in {TRIES} tries: {saved(data)}")


if __name__ == "__main__":
    main(test)
