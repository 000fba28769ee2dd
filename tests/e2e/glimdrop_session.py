"""Drives the real game in a real X window: an Xvfb server of the session's own, a temporary
home, settings and data folder, the game started as a process, real pointer and key events
through xdotool (XTEST), and a screenshot of each step.

The game is asked for its test-only report (GLIMDROP_TEST_REPORT): a JSON file, rewritten
whenever it changes, that lists the run's state, every tile with its letter and its centre in
window pixels, and the buttons and texts on show. Steps read the screen from it, never from
pixels.
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time


def stop_process(process):
    """Asks a process of the test's own to end, and kills it if it has not within 10 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class StepFailed(Exception):
    pass


class Xvfb:
    """An X server on a display number it picks itself (-displayfd)."""

    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.stop()
            raise StepFailed("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def stop(self):
        stop_process(self.process)


class LeaderboardServer:
    """The real leaderboard server on a loopback port it picks itself, its boards in an SQLite
    file of a temporary folder; its start-up line names the URL the game is given."""

    def __init__(self, executable):
        self.folder = tempfile.mkdtemp(prefix="glimdrop-e2e-server-")
        self.log_path = os.path.join(self.folder, "server.log")
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                [executable, "--listen", "127.0.0.1:0", "--store",
                 "sqlite:" + os.path.join(self.folder, "leaderboard.sqlite3")],
                stdout=subprocess.DEVNULL, stderr=log)
        deadline = time.monotonic() + 30
        self.url = None
        while self.url is None:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                found = re.search(r"http://127\.0\.0\.1:[0-9]+/glimdrop-leaderboard", f.read())
            if found:
                self.url = found.group(0)
            elif self.process.poll() is not None or time.monotonic() > deadline:
                log = open(self.log_path, encoding="utf-8", errors="replace").read()
                self.stop()
                raise StepFailed("the leaderboard server did not start: " + log)
            else:
                time.sleep(0.05)

    def stop(self):
        stop_process(self.process)
        shutil.rmtree(self.folder, ignore_errors=True)


class Session:
    """One player's machine: an X display, a home with its settings and a data folder, kept for
    every launch of the game in the session (a relaunch finds what the last one saved)."""

    SCROLL_MARGIN = 24  # window pixels: a button's centre this close to an edge is scrolled in

    def __init__(self, executable, out_dir, chroot=None, leaderboard_url=None):
        # The game starts in a folder of its own: a path of ours must not depend on ours.
        self.executable = executable if chroot else os.path.abspath(executable)
        self.out_dir = out_dir
        self.chroot = chroot
        os.makedirs(out_dir, exist_ok=True)
        # With a chroot the session's folders lie inside it, and the game is told their paths
        # as it sees them there. The X server is reached through its abstract socket.
        self.root = tempfile.mkdtemp(prefix="glimdrop-e2e-", dir=os.path.join(chroot, "tmp") if chroot else None)
        self.home = os.path.join(self.root, "home")
        self.data_dir = os.path.join(self.root, "data")
        self.report_path = os.path.join(self.root, "report.json")
        runtime = os.path.join(self.root, "runtime")
        for folder in (self.home, self.data_dir, runtime):
            os.makedirs(folder, mode=0o700)
        self.xvfb = Xvfb()
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("GLIMDROP_", "QT_", "XDG_", "WAYLAND")) and k != "DISPLAY"}
        seen = self._as_seen_by_the_game
        self.game_env = dict(self.env)
        self.game_env.update({
            "DISPLAY": self.xvfb.display,
            "HOME": seen(self.home),
            "XDG_CONFIG_HOME": seen(os.path.join(self.home, ".config")),
            "XDG_DATA_HOME": seen(os.path.join(self.home, ".local", "share")),
            "XDG_RUNTIME_DIR": seen(runtime),
            "QT_QPA_PLATFORM": "xcb",
            "GLIMDROP_DATA_DIR": seen(self.data_dir),
            "GLIMDROP_TEST_REPORT": seen(self.report_path),
            # The session's own server, or a loopback port nothing listens on, so that a
            # finished run's post fails at once; nothing leaves the machine either way.
            "GLIMDROP_LEADERBOARD_URL": leaderboard_url or "http://127.0.0.1:9",
        })
        self.env["DISPLAY"] = self.xvfb.display
        self.game = None
        self.window = None
        self.shot_count = 0

    def _as_seen_by_the_game(self, path):
        return "/" + os.path.relpath(path, self.chroot) if self.chroot else path

    # ---- the game's process -------------------------------------------------------------
    def launch(self, *arguments):
        if os.path.exists(self.report_path):
            os.remove(self.report_path)
        self.log_path = os.path.join(self.out_dir, "game.log")
        self.log_start = os.path.getsize(self.log_path) if os.path.exists(self.log_path) else 0
        # chroot runs the game in its own process: the window's process is the one started here.
        command = (["chroot", self.chroot] if self.chroot else []) + [self.executable, *arguments]
        # The game starts in a folder nowhere near its files.
        with open(self.log_path, "a") as log:
            self.game = subprocess.Popen(command, env=self.game_env, cwd=self.home if not self.chroot else None,
                                         stdout=log, stderr=subprocess.STDOUT)
        self.window = self._find_window()
        self.wait_for(lambda r: r.get("painted"), "the window's first paint")

    def _find_window(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.game.poll() is not None:
                raise StepFailed(f"the game exited at start with {self.game.returncode}")
            found = self.xdotool("search", "--onlyvisible", "--pid", str(self.game.pid), "--name", "^Glimdrop$",
                                 check=False)
            if found:
                return found.split()[0]
            time.sleep(0.1)
        raise StepFailed("no game window appeared")

    def game_log(self):
        """What the game printed since its last launch."""
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            f.seek(self.log_start)
            return f.read()

    def wait_for_exit(self, timeout=20):
        try:
            code = self.game.wait(timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed("the game did not quit")
        self.game = None
        self.window = None
        return code

    def stop(self):
        if self.game is not None and self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        self.game = None
        self.xvfb.stop()
        shutil.rmtree(self.root, ignore_errors=True)

    # ---- reading the screen --------------------------------------------------------------
    def report(self):
        try:
            with open(self.report_path, encoding="utf-8") as f:
                return json.load(f)
        except (FileNotFoundError, json.JSONDecodeError):
            return {}

    def wait_for(self, predicate, what, timeout=20.0):
        """Polls the report until `predicate` holds, or fails after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            if self.game is not None and self.game.poll() is not None:
                raise StepFailed(f"the game exited ({self.game.returncode}) while waiting for {what}")
            report = self.report()
            if report and predicate(report):
                return report
            if time.monotonic() > deadline:
                self.screenshot("failed")
                raise StepFailed(f"timed out waiting for {what}; last report: {json.dumps(report)[:2000]}")
            time.sleep(0.05)

    @staticmethod
    def buttons_with(report, text, exact=False):
        """The buttons on show with `text` in one of their texts (with `exact`, as one of them)."""
        return [b for b in report.get("buttons", [])
                if any(t == text if exact else text in t for t in b["texts"])]

    @staticmethod
    def shows_text(report, text):
        return any(text in label["text"] for label in report.get("labels", []))

    # ---- acting ----------------------------------------------------------------------------
    def xdotool(self, *arguments, check=True):
        done = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True, timeout=30)
        if check and done.returncode != 0:
            raise StepFailed(f"xdotool {' '.join(arguments)}: {done.stderr.strip()}")
        return done.stdout.strip()

    def click_at(self, x, y):
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        self.xdotool("click", "1")

    def click_button(self, text, exact=False):
        """Clicks the button, first scrolling it into the window with the wheel, as a player
        does, when it lies below or above the part of a long screen on show."""
        def enabled(report):
            return [b for b in self.buttons_with(report, text, exact) if b["enabled"]]
        report = self.wait_for(enabled, f"a {text} button")
        for _ in range(60):
            button = enabled(report)[0]
            height = report["window"]["height"]
            if self.SCROLL_MARGIN <= button["y"] <= height - self.SCROLL_MARGIN:
                self.click_at(button["x"], button["y"])
                return
            # Wheel down (5) brings what lies below into view, wheel up (4) what lies above.
            self.xdotool("mousemove", "--window", self.window, str(report["window"]["width"] // 2), str(height // 2))
            self.xdotool("click", "5" if button["y"] > height // 2 else "4")
            moved_from = button["y"]
            report = self.wait_for(lambda r: enabled(r) and enabled(r)[0]["y"] != moved_from,
                                   f"the {text} button to scroll into view", timeout=5)
        raise StepFailed(f"the {text} button never scrolled into the window")

    def press_key(self, key):
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("key", key)

    def resize_window(self, width, height):
        self.xdotool("windowsize", "--sync", self.window, str(width), str(height))

    def move_window(self, x, y):
        self.xdotool("windowmove", "--sync", self.window, str(x), str(y))

    def clipboard(self):
        """What the X server's clipboard holds now (its owner, the game, answers xclip)."""
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-target", "UTF8_STRING"], env=self.env, capture_output=True,
                              timeout=30)
        if done.returncode != 0:
            raise StepFailed("xclip could not read the clipboard: " + done.stderr.decode(errors="replace").strip())
        return done.stdout.decode("utf-8")

    def screenshot(self, name):
        self.shot_count += 1
        path = os.path.join(self.out_dir, f"{self.shot_count:02d}_{name}.png")
        # The game's window, or the whole screen when there is none (the game has gone).
        subprocess.run(["import", "-display", self.xvfb.display, "-window", self.window or "root", path],
                       env=self.env, check=False, timeout=60, capture_output=True)
        return path

    def save_record(self):
        with open(os.path.join(self.data_dir, "glimdrop_save.json"), encoding="utf-8") as f:
            return json.load(f)
