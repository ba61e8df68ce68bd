"""Runs the real game binary in a window on a private Xvfb display and talks to
it through xdotool, the way a person at the screen would."""
import os
import shutil
import signal
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import zlib


class Failure(Exception):
    pass


class VirtualScreen:
    def __init__(self, width=540, height=960):
        # Xvfb picks a free display itself and reports it, so tests that run
        # side by side never share (or fight over) one. -noreset: left to
        # itself the server resets whenever its last client leaves (each
        # xdotool call is one), and a game connecting just then finds no
        # display.
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp",
             "-noreset"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as reported:
            while not number.endswith(b"\n"):
                chunk = reported.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            self.close()
            raise Failure("Xvfb did not report a display")
        self.display = f":{number.strip().decode()}"
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")
        deadline = time.time() + 10
        while time.time() < deadline:
            if subprocess.run(["xdotool", "getmouselocation"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                return
            time.sleep(0.1)
        self.close()
        raise Failure("Xvfb did not start")

    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=30)
        if check and r.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)} failed: {r.stderr.strip()}")
        return r.stdout.strip()

    def wait_for_window(self, name, timeout=60, process=None):  # generous: CI runs it beside heavy tests
        """The first window called name; a game (process) that ends before
        it shows fails at once with what it printed."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if process is not None and process.poll() is not None:
                out, _ = process.communicate()
                raise Failure(f"the game ended with {process.returncode} before its window showed:\n"
                              f"{(out or '')[-3000:]}")
            out = self.xdotool("search", "--name", name, check=False)
            if out:
                return out.split()[0]
            time.sleep(0.2)
        raise Failure(f"no window named {name} appeared")

    def start_game(self, argv, env=None):
        """Starts the game (its output piped) and waits for its window:
        (process, window). A game that found no display at all is started
        once more: on a loaded machine a fresh virtual server now and then
        refuses a first connection, which says nothing of the game."""
        for attempt in (1, 2):
            game = subprocess.Popen(argv, env=dict(self.env, **(env or {})), stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True)
            try:
                return game, self.wait_for_window("Thumpwell", process=game)
            except Failure as failure:
                if game.poll() is None:
                    game.kill()
                if attempt == 2 or "No display was found" not in str(failure):
                    raise
                print(f"the game found no display; starting it again:\n{failure}", file=sys.stderr)

    def click(self, window, x, y):
        """Clicks at window coordinates (pixels from the top-left)."""
        self.xdotool("mousemove", "--window", window, str(x), str(y))
        time.sleep(0.05)
        self.xdotool("mousedown", "1")
        time.sleep(0.08)
        self.xdotool("mouseup", "1")

    def grab(self):
        """The whole screen as rows of (r, g, b), read through xwd."""
        r = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, timeout=30)
        if r.returncode != 0:
            raise Failure(f"xwd failed: {r.stderr.decode(errors='replace').strip()}")
        return read_xwd(r.stdout)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()


def read_png(path):
    """Decodes an 8-bit RGB or RGBA PNG into (width, height, rows of (r, g, b))."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise Failure(f"unsupported PNG kind depth={depth} type={ctype}")
            channels = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def read_xwd(data):
    """Decodes a 24/32-bit TrueColor XWD dump into rows of (r, g, b)."""
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if bits_per_pixel != 32:
        raise Failure(f"unsupported xwd depth {bits_per_pixel}")
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    pixels = data[header_size + 12 * ncolors:]
    fmt = "<" if byte_order == 0 else ">"
    rows = []
    for y in range(height):
        line = struct.unpack_from(f"{fmt}{width}I", pixels, y * bytes_per_line)
        rows.append([tuple((p & m) >> s for m, s in zip(masks, shifts)) for p in line])
    return rows


def saved(data):
    """Integer values as the save file on disk holds them."""
    path = os.path.join(data, "prefs.db")
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
        return dict(db.execute("SELECT key, ival FROM prefs WHERE ival IS NOT NULL"))


def wait_for(screen, condition, what, timeout=20):
    """Grabs the screen until condition holds for its rows; the rows."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        rows = screen.grab()
        if condition(rows):
            return rows
        time.sleep(0.3)
    raise Failure(f"{what} never showed")


def run_game(screen, args, flags, body, env=None):
    """Starts the game with flags (and extra environment), its save in
    args.work/data, runs body(window), then ends it as the system would
    (SIGTERM); its output. A non-zero exit is a failure."""
    data = os.path.join(args.work, "data")
    game, window = screen.start_game([args.binary, *flags, "--data-dir", data, "--assets", args.assets], env)
    try:
        body(window)
        game.send_signal(signal.SIGTERM)
        out, _ = game.communicate(timeout=30)
    finally:
        if game.poll() is None:
            game.kill()
    if game.returncode != 0:
        raise Failure(f"the game exited with {game.returncode}:\n{out[-3000:]}")
    return out


# The developer scenes' walk, in pixels of a 540 x 960 window.
TITLE_START = (150, 670)     # the left end of the title's START button
TITLE_START_ORANGE = (0xff, 0x8a, 0x1f)
DEV_TAB = (35, 890)       # the DEV tab in the bottom-left corner, above the banner
SCENE_BACK = (12, 14)        # the top-left corner of a developer scene's BACK button


def run_dev_scene(screen, args, button, scene, ready, body, leave_by_back_key=False):
    """With --dev: from the title, the DEV tab's button at `button` loads
    `scene`; once ready(rows) holds, body(window) runs, then the scene's BACK
    (or the back key, Escape) brings the title again, and the log must show
    both loads. The game's output."""
    def title(rows):
        return near(rows[TITLE_START[1]][TITLE_START[0]], TITLE_START_ORANGE)

    def play(window):
        wait_for(screen, title, "the title's START button")
        screen.click(window, *DEV_TAB)
        time.sleep(0.5)
        screen.click(window, *button)
        wait_for(screen, ready, f"the {scene} scene")
        body(window)
        if leave_by_back_key:
            screen.xdotool("key", "--window", window, "Escape")
        else:
            screen.click(window, *SCENE_BACK)
        wait_for(screen, title, "the title again", timeout=30)

    out = run_game(screen, args, ["--dev"], play)
    for line in (f"scene '{scene}' loads", "scene 'Main' loads"):
        if line not in out:
            raise Failure(f"no '{line}' in the log:\n{out[-3000:]}")
    return out


def near(colour, target, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, target))


def distinct_colours(path, step=7):
    _, _, rows = read_png(path)
    return len({px for row in rows[::step] for px in row[::step]})


def main(test, argv=None):
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args(argv)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    screen = VirtualScreen()
    try:
        test(screen, args)
    except Failure as e:
        print(f"FAILED: {e}")
        sys.exit(1)
    finally:
        screen.close()
    print("window test passed")
