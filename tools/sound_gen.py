#!/usr/bin/env python3
"""Synthesises the game's sound effects and looping tracks into WAV files.

Usage: sound_gen.py --out DIR     write every file into DIR
       sound_gen.py --list        print the file names, one a line

Every file is 16-bit mono at 44100 Hz. Each sound draws its noise from its own
seeded generator, so the output is the same on every run and changing one
sound leaves the others as they were.
"""
import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def samples(seconds):
    return max(1, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * samples(seconds)


def _blep(p, dp):
    """Polynomial correction that takes the alias-making corner off a jump."""
    if p < dp:
        x = p / dp
        return x + x - x * x - 1.0
    if p > 1.0 - dp:
        x = (p - 1.0) / dp
        return x * x + x + x + 1.0
    return 0.0


def osc(freq, seconds, shape="sine", phase=0.0):
    """A band-limited oscillator; freq is a number or a function of time in
    seconds. Harsh aliasing would make the bright shapes sound cheap."""
    out = []
    f = freq if callable(freq) else (lambda _t, v=freq: v)
    for i in range(samples(seconds)):
        hz = f(i / RATE)
        dp = hz / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "saw":
            v = 2.0 * p - 1.0 - _blep(p, dp)
        elif shape == "square":
            v = (1.0 if p < 0.5 else -1.0) + _blep(p, dp) - _blep((p + 0.5) % 1.0, dp)
        elif shape == "triangle":
            v, k = 0.0, 1
            while k <= 9 and k * hz < RATE * 0.45:
                v += (1.0 if k % 4 == 1 else -1.0) * math.sin(TAU * k * p) / (k * k)
                k += 2
            v *= 8.0 / (math.pi * math.pi)
        else:
            raise ValueError(shape)
        out.append(v)
        phase += dp
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def sweep(start, end, seconds, curve=1.0):
    """A frequency moving from start to end over seconds (exponential glide)."""
    def f(t):
        x = min(max(t / seconds, 0.0), 1.0) ** curve
        return start * (end / start) ** x
    return f


def decay(x, seconds):
    """Exponential fade: the level falls by 60 dB over `seconds`."""
    k = math.log(1000.0) / (seconds * RATE)
    return [v * math.exp(-k * i) for i, v in enumerate(x)]


def adsr(x, attack, decay_s, sustain, release):
    n = len(x)
    a, d, r = samples(attack), samples(decay_s), samples(release)
    out = []
    for i, v in enumerate(x):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= n - r:
            g *= max(0.0, (n - i) / r)
        out.append(v * g)
    return out


def gain(x, g):
    return [v * g for v in x]


def mix(*parts):
    """Sums (offset_seconds, signal) pairs into one signal."""
    length = max(samples(off) + len(sig) for off, sig in parts)
    out = [0.0] * length
    for off, sig in parts:
        start = samples(off) if off > 0 else 0
        for i, v in enumerate(sig):
            out[start + i] += v
    return out


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def pad(x, seconds):
    return x + [0.0] * max(0, samples(seconds) - len(x))


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff is a number or a function of time."""
    out, y = [], 0.0
    c = cutoff if callable(cutoff) else (lambda _t, v=cutoff: v)
    for i, v in enumerate(x):
        a = 1.0 - math.exp(-TAU * c(i / RATE) / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, centre, q):
    """Two-pole resonant band-pass (constant peak gain); centre may vary in time."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    c = centre if callable(centre) else (lambda _t, v=centre: v)
    for i, v in enumerate(x):
        w = TAU * min(c(i / RATE), RATE * 0.45) / RATE
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        b0, b2 = alpha / a0, -alpha / a0
        a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def vowel(source, formants):
    """Shapes a buzzy source into a vowel: (centre Hz, q, level) formants."""
    return mix(*[(0.0, gain(bandpass(source, f, q), g)) for f, q, g in formants])


def bell(freq, seconds, partials=((1.0, 1.0), (2.0, 0.5), (3.0, 0.25), (4.2, 0.12))):
    """A struck, slightly inharmonic tone; higher partials die sooner."""
    struck = mix(*[(0.0, gain(decay(osc(freq * r, seconds), seconds / (1.0 + r)), g))
                   for r, g in partials])
    return adsr(struck, 0.0015, 0.0, 1.0, 0.0)


def note(name):
    """'C5' -> Hz (equal temperament, A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


def thump(start, end, seconds):
    """A low drum-like hit: a sine falling in pitch."""
    return decay(osc(sweep(start, end, seconds * 0.5), seconds), seconds)


def loudness(x):
    """The RMS of the loudest 50 ms: how loud a short effect sounds."""
    win = min(len(x), samples(0.05))
    best = 0.0
    for start in range(0, len(x) - win + 1, 256):
        seg = x[start:start + win]
        best = max(best, math.sqrt(sum(v * v for v in seg) / win))
    return best


def finish(x, level=0.22, fade_in=0.002, fade_out=0.01):
    """Removes DC, fades the edges against clicks and sets the loudness to
    `level`, never letting a peak pass 0.95."""
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    fi, fo = samples(fade_in), samples(fade_out)
    n = len(x)
    for i in range(min(fi, n)):
        x[i] *= i / fi
    for i in range(min(fo, n)):
        x[n - 1 - i] *= i / fo
    top = max(abs(v) for v in x) or 1.0
    scale = min(level / (loudness(x) or 1.0), 0.95 / top)
    return [v * scale for v in x]


# ---------------------------------------------------------------- the sounds
# Each takes its own random generator and returns a finished signal.

def title_button(rng):
    a = bell(note("C6"), 0.5)
    b = bell(note("G6"), 0.6)
    return finish(mix((0.0, a), (0.09, b)), 0.22)


def bounce(rng):
    body = osc(lambda t: 180.0 + 420.0 * math.sin(min(t / 0.22, 1.0) * math.pi * 0.5) + 25.0 * math.sin(TAU * 18 * t),
               0.26, "triangle")
    return finish(adsr(body, 0.005, 0.08, 0.6, 0.12), 0.2)


def button_click(rng):
    tick = decay(osc(1900.0, 0.05, "sine"), 0.03)
    snap = decay(highpass(noise(0.02, rng), 2500.0), 0.012)
    return finish(mix((0.0, tick), (0.0, gain(snap, 0.6))), 0.14, fade_out=0.004)


def slide(rng):
    seconds = 0.36
    air = bandpass(noise(seconds, rng), sweep(700.0, 3500.0, seconds), 2.0)
    return finish(adsr(air, 0.08, 0.1, 0.7, 0.18), 0.16)


def item_get(rng):
    notes = ["C5", "E5", "G5", "C6"]
    parts = [(i * 0.075, adsr(osc(note(n), 0.22, "square"), 0.004, 0.05, 0.4, 0.12)) for i, n in enumerate(notes)]
    return finish(lowpass(mix(*parts), 4500.0), 0.2, fade_out=0.05)


def gold_get(rng):
    first = adsr(osc(note("B5"), 0.08, "square"), 0.002, 0.02, 0.7, 0.01)
    second = decay(osc(note("E6"), 0.45, "square"), 0.45)
    shimmer = gain(decay(osc(note("E7"), 0.35), 0.2), 0.25)
    return finish(lowpass(mix((0.0, first), (0.075, second), (0.075, shimmer)), 6000.0), 0.2)


def pancake(rng):
    # The scoring strike: a flat, fat slap with a low body.
    slap = decay(bandpass(noise(0.12, rng), 1800.0, 0.9), 0.06)
    body = thump(220.0, 70.0, 0.2)
    return finish(mix((0.0, gain(slap, 0.9)), (0.0, body)), 0.3)


def ingame_new_score(rng):
    a = bell(note("A5"), 0.2)
    b = bell(note("E6"), 0.35)
    return finish(mix((0.0, a), (0.06, b)), 0.2)


def _shout(rng, pitch, glide, seconds, formants, growl=0.0, vibrato=0.0):
    def f(t):
        x = min(t / seconds, 1.0)
        arc = pitch * (1.0 + glide * math.sin(math.pi * min(x * 1.6, 1.0)) - 0.25 * x * x)
        return arc * (1.0 + vibrato * math.sin(TAU * 6.0 * t))
    buzz = osc(f, seconds, "saw")
    if growl:
        rough = lowpass(noise(seconds, rng), 80.0)
        buzz = [v * (1.0 + growl * 8.0 * r) for v, r in zip(buzz, rough)]
    breath = gain(highpass(noise(seconds, rng), 3000.0), 0.05)
    voice = vowel(mix((0.0, buzz), (0.0, breath)), formants)
    return adsr(voice, 0.015, 0.08, 0.75, seconds * 0.45)


def player_shout(rng):
    # A short, bright "hah!"
    return finish(_shout(rng, 240.0, 0.3, 0.32, [(800, 6, 1.0), (1200, 8, 0.6), (2600, 10, 0.25)]), 0.26)


def player_perfect_shout(rng):
    # Higher and longer, with vibrato and a sparkle on top.
    voice = _shout(rng, 300.0, 0.4, 0.5, [(850, 6, 1.0), (1250, 8, 0.7), (2900, 10, 0.35)], vibrato=0.03)
    sparkle = gain(bell(note("E7"), 0.4), 0.2)
    return finish(mix((0.0, voice), (0.12, sparkle)), 0.28)


def enemy_shout(rng):
    # A low, gruff "ohh!"
    return finish(_shout(rng, 115.0, 0.25, 0.42, [(500, 5, 1.0), (850, 6, 0.5), (2400, 8, 0.15)], growl=0.6), 0.26)


def defence(rng):
    # A metallic block: inharmonic clang over a dull knock.
    clang = bell(520.0, 0.45, ((1.0, 1.0), (2.33, 0.7), (3.42, 0.45), (5.1, 0.2)))
    knock = decay(bandpass(noise(0.06, rng), 900.0, 1.5), 0.04)
    return finish(mix((0.0, clang), (0.0, gain(knock, 1.2))), 0.26)


def enemy_hit(rng):
    crack = decay(highpass(noise(0.05, rng), 1500.0), 0.03)
    body = thump(160.0, 50.0, 0.25)
    return finish(mix((0.0, gain(crack, 0.8)), (0.0, body)), 0.28)


def game_over(rng):
    notes = [("G4", 0.0, 0.3), ("D#4", 0.28, 0.3), ("C4", 0.56, 0.75)]
    parts = [(start, adsr(mix((0.0, osc(note(n), length, "triangle")),
                              (0.0, gain(osc(note(n) * 2.0, length), 0.2))), 0.01, 0.1, 0.7, length * 0.5))
             for n, start, length in notes]
    return finish(lowpass(mix(*parts), 3000.0), 0.2, fade_out=0.1)


def _tick(freq):
    return decay(bandpass(osc(freq, 0.12, "square"), freq, 4.0), 0.08)


def _blip(freq):
    return lowpass(adsr(osc(freq, 0.05, "square"), 0.002, 0.01, 0.5, 0.03), 5000.0)


def countdown(rng):
    # One wood-block tick.
    return finish(_tick(1050.0), 0.18, fade_out=0.005)


def score(rng):
    # One counting blip.
    return finish(_blip(1600.0), 0.14, fade_out=0.005)


def strike(rng):
    seconds = 0.14
    swish = adsr(bandpass(noise(seconds, rng), sweep(600.0, 4000.0, seconds), 1.5), 0.09, 0.02, 0.8, 0.03)
    crack = decay(mix((0.0, highpass(noise(0.08, rng), 1200.0)), (0.0, thump(260.0, 90.0, 0.12))), 0.09)
    return finish(mix((0.0, gain(swish, 0.6)), (seconds, crack)), 0.26)


def result_new_score(rng):
    notes = ["C5", "E5", "G5", "C6"]
    run = [(i * 0.08, adsr(osc(note(n), 0.2, "square"), 0.003, 0.05, 0.5, 0.1)) for i, n in enumerate(notes)]
    chord = [(0.34, adsr(osc(note(n), 0.6, "triangle"), 0.01, 0.15, 0.6, 0.35)) for n in ("C5", "E5", "G5", "C6")]
    return finish(lowpass(mix(*run, *chord), 5000.0), 0.22, fade_out=0.08)


def drop_gold(rng):
    def clink(f):
        return bell(f, 0.18, ((1.0, 1.0), (1.48, 0.6), (2.3, 0.3)))
    return finish(mix((0.0, clink(2500.0)), (0.07, gain(clink(3100.0), 0.7))), 0.14)


def new_costume_light_effect(rng):
    seconds = 0.8
    pings = []
    for i in range(14):
        start = i * seconds / 16.0 + rng.uniform(0.0, 0.02)
        f = 1800.0 * 2.0 ** (i / 10.0 + rng.uniform(-0.05, 0.05))
        pings.append((start, gain(decay(osc(f, 0.25), 0.2), rng.uniform(0.4, 0.8))))
    return finish(mix(*pings), 0.16, fade_out=0.05)


def new_costume_body_effect(rng):
    seconds = 0.8
    pad_ = lowpass(mix((0.0, osc(sweep(note("C4"), note("C5"), seconds), seconds, "saw")),
                       (0.0, osc(sweep(note("G4"), note("G5"), seconds), seconds, "saw"))),
                   sweep(400.0, 4000.0, seconds))
    chime = gain(bell(note("C6"), 0.4), 0.5)
    return finish(mix((0.0, adsr(pad_, 0.2, 0.2, 0.8, 0.25)), (0.55, chime)), 0.18, fade_out=0.05)


def fall_bounce(rng):
    hits = [(0.0, 1.0), (0.22, 0.55), (0.36, 0.3), (0.44, 0.15)]
    parts = [(start, gain(mix((0.0, thump(180.0, 60.0, 0.16)),
                              (0.0, gain(decay(bandpass(noise(0.04, rng), 700.0, 1.2), 0.03), 0.5))), level))
             for start, level in hits]
    return finish(mix(*parts), 0.26)


def coin_in(rng):
    clink = bell(2800.0, 0.12, ((1.0, 1.0), (1.52, 0.5), (2.41, 0.3)))
    rattle = mix(*[(i * 0.03, gain(decay(bandpass(noise(0.02, rng), 3000.0, 3.0), 0.015), 0.5 - i * 0.06))
                   for i in range(6)])
    clunk = mix((0.0, thump(240.0, 110.0, 0.12)), (0.0, gain(decay(bandpass(noise(0.05, rng), 1200.0, 2.0), 0.04), 0.6)))
    return finish(mix((0.0, clink), (0.08, rattle), (0.3, clunk)), 0.18)


def ball_rise(rng):
    seconds = 0.6
    tone = osc(sweep(300.0, 900.0, seconds, 0.8), seconds, "triangle")
    trem = [v * (0.75 + 0.25 * math.sin(TAU * 14.0 * i / RATE)) for i, v in enumerate(tone)]
    return finish(adsr(trem, 0.05, 0.1, 0.85, 0.15), 0.18)


def gold_get_prev(rng):
    # Anticipation: a quickening, rising drum roll.
    parts, t, gap, f = [], 0.0, 0.07, 300.0
    while t < 0.45:
        parts.append((t, gain(decay(bandpass(noise(0.05, rng), f, 2.5), 0.04), 0.5 + t)))
        t += gap
        gap = max(0.025, gap * 0.85)
        f *= 1.08
    return finish(mix(*parts), 0.18)


def countdown_loop(rng):
    # One second, seamless: a tick on the beat and a softer, lower tock between.
    track = mix((0.0, _tick(1050.0)), (0.5, gain(_tick(700.0), 0.45)))
    return finish(pad(track, 1.0), 0.18, fade_in=0.0, fade_out=0.0)


def score_loop(rng):
    # Counting blips, twelve a second, a little uneven in pitch so it does not drone.
    step = 1.0 / 12.0
    blips = [(i * step, _blip(1600.0 * 2.0 ** rng.uniform(-0.04, 0.04))) for i in range(6)]
    return finish(pad(mix(*blips), 6 * step)[:samples(6 * step)], 0.14, fade_in=0.0, fade_out=0.0)


# In the order of the game's sound ids, then the looping tracks.
SOUNDS = [
    ("title_button", title_button),
    ("bounce", bounce),
    ("button_click", button_click),
    ("slide", slide),
    ("item_get", item_get),
    ("gold_get", gold_get),
    ("pancake", pancake),
    ("ingame_new_score", ingame_new_score),
    ("player_shout", player_shout),
    ("player_perfect_shout", player_perfect_shout),
    ("enemy_shout", enemy_shout),
    ("defence", defence),
    ("enemy_hit", enemy_hit),
    ("game_over", game_over),
    ("countdown", countdown),
    ("score", score),
    ("strike", strike),
    ("result_new_score", result_new_score),
    ("drop_gold", drop_gold),
    ("new_costume_light_effect", new_costume_light_effect),
    ("new_costume_body_effect", new_costume_body_effect),
    ("fall_bounce", fall_bounce),
    ("coin_in", coin_in),
    ("ball_rise", ball_rise),
    ("gold_get_prev", gold_get_prev),
    ("countdown_loop", countdown_loop),
    ("score_loop", score_loop),
]


def write_wav(path, signal):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767.0))))) for v in signal)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="folder for the WAV files")
    parser.add_argument("--list", action="store_true", help="print the file names")
    args = parser.parse_args(argv)
    if args.list:
        for name, _ in SOUNDS:
            print(name + ".wav")
        return 0
    if not args.out:
        parser.error("--out or --list is required")
    os.makedirs(args.out, exist_ok=True)
    for index, (name, make) in enumerate(SOUNDS):
        signal = make(random.Random(1000 + index))
        write_wav(os.path.join(args.out, name + ".wav"), signal)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
