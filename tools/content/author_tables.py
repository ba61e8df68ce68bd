#!/usr/bin/env python3
"""Writes the built-in content tables (assets/Data/*.bytes).

The tables are the shipped content; this script is where they are authored,
so the ninety-nine boss levels and the 144 costume rows stay regular. Edit
the lists below and run it again:  python3 tools/content/author_tables.py
Layouts and names: assets/Data/NAMING.md. An optional argument writes the
tables to another folder instead (to measure a change before keeping it,
bench/difficulty_report --assets).
"""
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Data")


def write(name, lines):
    path = os.path.join(ROOT, name + ".bytes")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # No line break after the last row: the game reads the tables that way.
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("\n".join(lines))


def num(value):
    """General format, as the editing tools write decimals: 0.5, 0.35, 1."""
    text = ("%.7g" % value)
    return text


def two(value):
    return "%.2f" % value


def row(*cells):
    return "\t".join(str(c) for c in cells)


# ---- Unit patterns ---------------------------------------------------------
# Frames of every enemy look: 0 rest, 1 wind-up (the tell), 2 strike (the
# attack frame), 3 recovery. A time of 0 skips the frame, so a pattern with
# no strike time is a feint and one with only a rest time is a pause.
# At speed 1 every strike frame lasts 0.28 s or more and every wind-up before
# a strike 0.35 s or more. Normal levels draw only wind-ups of 0.55 s, so the
# first levels give a person time to react; they grow harder by the draws
# that leave less room to strike (held strikes, feints, strikes back to back)
# and by a shorter time bar.
PATTERNS = [
    # id, rest, wind-up, strike, recovery, info, difficulty
    (1, 1.0, 0, 0, 0, "pause 1.0 s", 0),
    (2, 0.6, 0, 0, 0, "pause 0.6 s", 0),
    (3, 0.3, 0, 0, 0, "pause 0.3 s", 0),
    (4, 1.6, 0, 0, 0, "pause 1.6 s", 0),
    (10, 0.3, 0.55, 0, 0.35, "slow feint", 1),
    (11, 0.2, 0.45, 0, 0.3, "feint", 1),
    (12, 0.1, 0.35, 0, 0.25, "quick feint", 2),
    (13, 0, 0.8, 0, 0.3, "held wind-up feint", 2),
    (20, 0.5, 0.6, 0.4, 0.35, "slow strike", 1),
    (21, 0.4, 0.5, 0.35, 0.3, "strike", 2),
    (22, 0.3, 0.45, 0.3, 0.3, "brisk strike", 3),
    (23, 0.2, 0.4, 0.3, 0.25, "quick strike", 4),
    (24, 0.1, 0.35, 0.28, 0.25, "snap strike", 5),
    (25, 0, 0.36, 0.28, 0.2, "instant strike", 6),
    (26, 0.2, 0.45, 0.55, 0.3, "held strike", 3),
    (27, 0, 0.85, 0.35, 0.3, "delayed strike", 4),
    (28, 0, 0.4, 0.7, 0.25, "long strike", 5),
    (30, 0.2, 0.55, 0.35, 0.3, "strike, full tell", 3),
    (31, 0, 0.55, 0.6, 0.3, "held strike, no rest", 4),
    (32, 0.1, 0.55, 0, 0.3, "feint, full tell", 3),
]

# ---- Sequences ---------------------------------------------------------------
SEQUENCES = [
    # id, string, info, difficulty
    (1, "P2,P20", "pause, slow strike", 1),
    (2, "P1,P21", "pause, strike", 2),
    (3, "P3,P22,P2", "brisk strike between pauses", 3),
    (4, "P21,P3,P21", "double strike", 3),
    (5, "P23,P2,P22", "quick then brisk", 4),
    (6, "P22*3", "three brisk strikes", 4),
    (7, "P24,P3,P24", "double snap", 5),
    (8, "P21+20*3", "strikes speeding up", 5),
    (9, "P10,P21", "feint, then the real one", 3),
    (10, "P11,P2,P22", "feint, pause, brisk strike", 4),
    (11, "P13,P20", "held feint, slow strike", 3),
    (12, "P26,P2", "held strike", 3),
    (13, "P27,P3", "delayed strike", 4),
    (14, "P28,P2,P24", "long strike, snap", 5),
    (20, "P10,P2", "feint and pause", 1),
    (21, "P11,P1", "feint and pause", 1),
    (22, "P12,P3,P11", "two feints", 2),
    (23, "P13,P2", "held feint", 2),
    (30, "P4", "the long pause", 0),
    # The harder draws of normal levels, every tell 0.55 s long.
    (40, "P30,P3,P30", "double strike", 3),
    (41, "P32,P2,P30", "feint, then a strike", 3),
    (42, "P31,P2", "held strike", 4),
    (43, "P30,P30,P32,P31", "strikes without a break", 5),
    # Two calm strings for the fever bout (the enemy's fever settings).
    (90, "P4,P10,P1,P20", "fever: mostly open", 1),
    (91, "P1,P11,P4,P21", "fever: mostly open", 1),
]

# ---- Collections -------------------------------------------------------------
# 1 to 3: the attack draws of normal levels, easy to hard (the first is the
# only one at level 0; the three share the draws from baseLevel on).
# 10 to 12: the feint draws. 40 on: boss shapes, looped without a break.
COLLECTIONS = [
    (1, "S1", "normal attack: slow strike", 1),
    (2, "S40,P2,S41", "normal attack: double, feint and strike", 3),
    (3, "S42,P3,S43", "normal attack: held and unbroken strikes", 5),
    (10, "S20", "normal feint", 1),
    (11, "S21,P2", "normal feint", 1),
    (12, "S22", "normal double feint", 2),
    # Boss shapes: 41 to 45 introduce the boss levels 10 to 30 one by one,
    # with the full tells of normal levels: beginners meet them.
    (41, "P1,P20,P2,P20", "boss 10: two slow strikes", 2),
    (42, "P2,P30,P10,P1,P30", "boss 15: strikes around a feint", 3),
    (43, "P1,S40,P2,P32,P30", "boss 20: double strike, feint", 4),
    (44, "P2,P30,P3,P30,P1,S41", "boss 25: strikes, feint and strike", 5),
    (45, "P3,S40,P1,S42,P2", "boss 30: held and double strikes", 6),
    # 46 to 55 come round again and again from level 35, faster each time;
    # every tell is as long as normal levels' (0.55 s or more at speed 1):
    # bosses are harder by strikes in a row, never by a shorter tell, and each
    # shape ends in a long pause, to score in.
    (46, "P2,P30,P3,P30,P1,P30,P2,P30,P4", "boss: strikes around pauses", 5),
    (47, "P1,P30,P3,P31,P2,P30,P4", "boss: a held strike", 5),
    (48, "P1,S40,P10,S41,P4", "boss: doubles around a feint", 6),
    (49, "P2,P30,P30,P32,P1,P30,P4", "boss: strikes without a break", 6),
    (50, "P32,P2,P30,P13,P20,P3,P4", "boss: feints and strikes", 5),
    (51, "P1,P30,P2,P30,P3,P30,P4", "boss: three strikes, little rest", 7),
    (52, "S40,P1,S40,P2,P4", "boss: double double", 6),
    (53, "P2,S40,P3,S41,P4", "boss: double, feint and strike", 6),
    (54, "P1,P30,P32,P30,P3,P31,P4", "boss: strikes and a feint", 6),
    (55, "P32,P27,P3,S40,P2,P4", "boss: feint, delay, double", 7),
]

BOSS_INTRO = {10: 41, 15: 42, 20: 43, 25: 44, 30: 45}
# Two early shapes come back faster before the cycle takes over for good:
# its shapes leave little room to strike, and the bar is short by then.
BOSS_RETURNS = {40: (42, 5), 45: (43, 5)}
# From easy to hard; each round is faster than the one before.
BOSS_CYCLE = [46, 50, 52, 53, 48, 55, 47, 49, 51, 54]
BOSS_MAX_PERCENT = 30


# From level 95 the cycle's shapes come without their long pause (C56 ..
# C65 are C46 .. C55 without it): players who get there are quick.
BOSS_NO_PAUSE_FROM = 95
NO_PAUSE_OFFSET = 10


def without_pause(collections):
    return [(cid + NO_PAUSE_OFFSET, text[:-len(",P4")], info + ", no long pause", difficulty + 1)
            for cid, text, info, difficulty in collections if 46 <= cid <= 55]


COLLECTIONS += without_pause(COLLECTIONS)


def boss_pattern(level):
    if level in BOSS_INTRO:
        return "C%d" % BOSS_INTRO[level]
    if level in BOSS_RETURNS:
        return "C%d+%d" % BOSS_RETURNS[level]
    index = (level - 35) // 5
    shape = BOSS_CYCLE[index % len(BOSS_CYCLE)]
    if level >= BOSS_NO_PAUSE_FROM:
        shape += NO_PAUSE_OFFSET
    # Up to +11 % by level 80, most of it early (a slow boss is easier than
    # the levels round it), then on by 0.6 % a level.
    if level <= 80:
        percent = 2 + 9 * (1 - ((80 - level) / 45) ** 2)
    else:
        percent = 11 + (level - 80) * 0.6
    percent = min(BOSS_MAX_PERCENT, round(percent))
    return "C%d+%d" % (shape, percent)


# ---- Level-mode tuning ---------------------------------------------------------
# Measured with bench/difficulty_report (beginner, regular and perfect
# players): a full bar lasts 20 s at the start, long enough for a beginner,
# and 8 s from level 100 on, still enough for a perfect player; the steps are
# small so a bout of level 1 is won in well under a minute. See NAMING.md.
INFINITE = [
    ("maxLevel", "100"),
    ("maxTime", "20"),
    ("minTime", "8"),
    ("timeDecreaseRatio", two(0.05)),
    ("stepScores", "20,30,40,50,60"),
    ("minSpeed", two(1.0)),
    ("maxSpeed", two(2.0)),
    ("speedIncreaseRatio", two(0.02)),
]

INFINITE_NORMAL = [
    ("attackRatio", "50"),
    ("scareRatio", "25"),
    ("waitRatio", "25"),
    ("attackPattern", "C1,C2,C3"),
    ("scarePattern", "C10,C11,C12"),
    ("waitPattern", "S30"),
    ("baseLevel", "50"),
]


# ---- Figures -------------------------------------------------------------------
# Positions are canvas units in the figures' layer (player on the left,
# enemy on the right); weapon positions are relative to the player figure.
def point(x, y):
    return "%s,%s" % (num(x), num(y))


PLAYER_POSITIONS = [(-240, 0), (-255, 0), (-190, 0)]  # rest, swing, strike
PLAYER_SIZES = [460, 460, 470]


def player_table():
    header = row("atlas", "prefix", "pos1", "pos2", "pos3", "sizes", "actions", "timeOut",
                 "hit1", "hit2", "hit3", "times")
    hits = [point(-200, 80)] * 3
    return [header, row("IngameCommon", "player",
                        *[point(*p) for p in PLAYER_POSITIONS],
                        ",".join(num(s) for s in PLAYER_SIZES),
                        "0,0,1", "1,0.15,0.15", *hits, "0,0.05,0.08")]


ENEMY_OFFSETS = [(0, 0), (25, 10), (-70, -10), (-20, 0)]  # rest, wind-up, strike, recovery
ENEMY_BASE = (240, 20)
ENEMY_SIZES = [460, 470, 480, 470, 500, 480, 490, 470, 500, 490, 520]  # by row; row 4 is the fever look


def enemy_table():
    header = row("id", "atlas", "prefix", "pos1", "pos2", "pos3", "pos4", "sizes", "actions", "timeOut",
                 "hit1", "hit2", "hit3", "hit4", "speedDown1", "speedDown2", "speedDown3", "speedDown4")
    lines = [header]
    for look, size in enumerate(ENEMY_SIZES):
        frames = [(ENEMY_BASE[0] + dx, ENEMY_BASE[1] + dy) for dx, dy in ENEMY_OFFSETS]
        sizes = [size, size + 10, size + 20, size + 10]
        hits = [point(-130, 60)] * 4
        speed_down = ["%s,%s" % (point(x - 90, y + size * 0.55), point(x + 90, y + size * 0.55))
                      for x, y in frames]
        lines.append(row(look, "IngameEnemy", "enemy%02d" % look, *[point(*p) for p in frames],
                         ",".join(num(s) for s in sizes), "0,0,1,0", "0.2,0.25,1,0.2", *hits, *speed_down))
    return lines


COSTUMES_PER_ATLAS = 24
COSTUME_COUNT = 72
# Weapon frames are drawn in the same square as the player's frames, grip in the
# fist, so they sit at the player image's origin with the player's sizes.
WEAPON_POSITIONS = [(0, 0), (0, 0), (0, 0)]
DRESS_FAMILY_SIZES = [0, 0, 10, 0, 10, 20]


def costume_table(kind):
    header = row("id", "atlasIndex", "icon", "prefix", "pos1", "pos2", "pos3", "sizes")
    lines = [header]
    for cid in range(COSTUME_COUNT):
        family = cid // 12
        if kind == "weapon":
            positions = WEAPON_POSITIONS
            sizes = PLAYER_SIZES
        else:
            positions = PLAYER_POSITIONS
            sizes = [s + DRESS_FAMILY_SIZES[family] for s in PLAYER_SIZES]
        lines.append(row(cid, cid // COSTUMES_PER_ATLAS, "icon_%s%02d" % (kind, cid), "%s%02d_" % (kind, cid),
                         *[point(*p) for p in positions], ",".join(num(s) for s in sizes)))
    return lines


# ---- Challenges (content tools only) -------------------------------------------------
# The boss shapes of the late stages, in their own order.
CHALLENGE_SHAPES = [46, 50, 52, 53, 48, 55, 54, 49, 47, 51]


def challenge_table(n):
    lines = [row("stage", "maxTime", "maxScore", "enemyAnimSpeed", "stagePattern")]
    for stage in range(1, 11):
        max_time = 30 - stage - (n - 1) * 0.5
        max_score = 100 + 40 * (stage - 1) + 30 * (n - 1)
        speed = 1 + 0.04 * (stage - 1) + 0.05 * (n - 1)
        shape = CHALLENGE_SHAPES[(n + stage) % len(CHALLENGE_SHAPES)] if stage > 5 else 40 + stage
        lines.append(row(stage, two(max_time), max_score, "%.3f" % speed, "C%d" % shape))
    return lines


# ---- Costume achievements ----------------------------------------------------
# One table a kind: the threshold (for ChallengeClear the challenge number)
# and the costume it awards; weapons for score, attendance and weapon videos,
# dresses for levels, challenges and dress videos. The rewards are the last
# costumes of each table, so the capsule machine keeps most of the rest.
ACHIEVEMENTS = {
    "Score": [(5000, 60), (20000, 61), (60000, 62), (150000, 63), (400000, 64)],
    # Days of coming back (rows 0..5), then the three page visits (6..8).
    "Attendance": [(2, 65), (5, 66), (10, 67), (20, 68), (40, 69), (70, 70), (1, 71), (1, 59), (1, 58)],
    "WatchVideoWeapon": [(3, 57), (5, 56), (10, 55)],
    "LevelComplete": [(20, 60), (50, 61), (100, 62), (200, 63), (350, 64), (500, 65)],
    "ChallengeClear": [(n, 65 + n) for n in range(1, 7)],
    "WatchVideoDress": [(3, 59), (5, 58), (10, 57)],
}


def achievement_table(rows):
    return [row("value", "costumeId")] + [row(value, costume) for value, costume in rows]


def main(root=None):
    global ROOT
    if root:
        ROOT = root
    write("Pattern", [row("id", "rest", "windUp", "strike", "recovery", "info", "difficulty")] +
          [row(i, num(a), num(b), num(c), num(d), info, diff) for i, a, b, c, d, info, diff in PATTERNS])
    write("PatternSequence", [row("id", "pattern", "info", "difficulty")] + [row(*s) for s in SEQUENCES])
    write("PatternCollection", [row("id", "pattern", "info", "difficulty")] + [row(*c) for c in COLLECTIONS])
    write("infinite_new", [row(k, v) for k, v in INFINITE])
    write("infinite_normal", [row(k, v) for k, v in INFINITE_NORMAL])
    write("infinite_level_new", [row("level", "pattern")] +
          [row("LV.%d" % level, boss_pattern(level)) for level in range(10, 501, 5)])
    write("PlayerImageInfo", player_table())
    write("EnemyImageInfo", enemy_table())
    write("Costume/Weapon", costume_table("weapon"))
    write("Costume/Dress", costume_table("dress"))
    for n in range(1, 11):
        write("Challenge/Challenge%d" % n, challenge_table(n))
    write("TimeLevel", [row("timeLevel", "time")] + [row(k, num(30 - 2 * k)) for k in range(11)])
    for kind, rows in ACHIEVEMENTS.items():
        write("Achieve/" + kind, achievement_table(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else None))
