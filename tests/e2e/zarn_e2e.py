"""Drives the real program on its own X server, as a user would.

A Session owns one Xvfb display, one sandbox (Windows directory, drive folders, HOME, a private
runtime directory) and the program started in it. Input is real X input sent through XTest;
what the test sees is read back from the screen. Every wait is a bounded poll for a condition.
"""

import contextlib
import json
import os
import queue
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, XK, display as xdisplay
from Xlib import error as xerror
from Xlib.error import XError
from Xlib.ext import xtest
from Xlib.protocol import event as xevent
from Xlib.xobject import drawable
from PIL import Image

import geometry

SCREEN = (1280, 1024)
POLL_SECONDS = 0.02
DEFAULT_TIMEOUT = 15.0

# The standard 16-colour palette, by index.
PALETTE16 = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128),
    (128, 0, 0), (128, 0, 128), (128, 128, 0), (192, 192, 192),
    (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255),
    (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
PALETTE_SET = frozenset(PALETTE16)


class CaseFailure(AssertionError):
    pass


def wait_until(condition, what, timeout=DEFAULT_TIMEOUT):
    """Polls condition() until it returns a true value, which is returned; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch):
            # A window the condition looked at closed under it: look again.
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise CaseFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_SECONDS)


def check(condition, message):
    if not condition:
        raise CaseFailure(message)


def expected_failure(reason):
    """Marks a case that is known to fail until `reason` is done: it passes while it fails."""
    def mark(case):
        case.expected_failure = reason
        return case
    return mark


def under_window_manager(case):
    """Runs a case with a window manager (openbox) on its display, which frames, places and
    focuses the windows as a desktop does."""
    case.window_manager = True
    return case


def dos_line(*lines):
    return "".join(line + "\r\n" for line in lines)


class Window:
    """A top-level window of the program as the X server has it: title and client-area origin."""

    def __init__(self, session, xwindow, title):
        self.session = session
        self.xwindow = xwindow
        self.title = title

    @property
    def origin(self):
        pos = self.session.root.translate_coords(self.xwindow, 0, 0)
        return (pos.x, pos.y)

    @property
    def size(self):
        g = self.xwindow.get_geometry()
        return (g.width, g.height)

    def point(self, control, dx=None, dy=None):
        """Screen position of a control of this window (its centre unless offsets are given, in pixels)."""
        left, top, width, height = geometry.box(self.title, control)
        x0, y0 = self.origin
        x = x0 + left + (width // 2 if dx is None else dx)
        y = y0 + top + (height // 2 if dy is None else dy)
        return (x, y)

    def control_box(self, control):
        """The control's box in screen pixels: left, top, width, height."""
        left, top, width, height = geometry.box(self.title, control)
        x0, y0 = self.origin
        return (x0 + left, y0 + top, width, height)

    def click(self, control, button=1, dx=None, dy=None):
        self.session.click(*self.point(control, dx, dy), button=button)

    def shot(self):
        x, y = self.origin
        w, h = self.size
        return self.session.screenshot((x, y, w, h))

    def settled_shot(self, quiet=0.15):
        """The window as drawn once it has stopped changing for `quiet` seconds."""
        last = {"image": None, "since": 0.0}

        def settled():
            image = self.shot()
            now = time.monotonic()
            if last["image"] is None or image.tobytes() != last["image"].tobytes():
                last.update(image=image, since=now)
                return None
            return image if now - last["since"] >= quiet else None
        return wait_until(settled, f'the window "{self.title}" to be drawn')

    def is_shown(self):
        return self.session.is_viewable(self.xwindow)


class Session:
    """One display, one sandbox, one program. Use as a context manager."""

    def __init__(self, zarn, name, window_manager=False):
        self.zarn = zarn
        self.name = name
        self.wants_window_manager = window_manager
        self.dir = tempfile.mkdtemp(prefix=f"zarn-e2e-{name}-")
        self.win_dir = self._mkdir("win")
        self.home = self._mkdir("home")
        self.runtime = self._mkdir("runtime")
        os.chmod(self.runtime, 0o700)
        self.drives = {}
        self.xvfb = None
        self.window_manager = None
        self.session_bus = None
        self.bus_address = None
        self.accessibility_bus = None
        self.event_listener = None
        self.program = None
        self.display = None
        self.stdout_path = os.path.join(self.dir, "zarn.stdout")
        self.stderr_path = os.path.join(self.dir, "zarn.stderr")
        self.xvfb_log = os.path.join(self.dir, "xvfb.log")

    # ---- sandbox ----

    def _mkdir(self, rel):
        path = os.path.join(self.dir, rel)
        os.makedirs(path, exist_ok=True)
        return path

    def drive(self, letter):
        """The host folder of a drive letter, made and mapped on first use."""
        letter = letter.upper()
        if letter not in self.drives:
            self.drives[letter] = self._mkdir("drive_" + letter.lower())
        return self.drives[letter]

    def path(self, letter, rel=""):
        return os.path.join(self.drive(letter), rel)

    def write_file(self, letter, rel, content=b""):
        full = self.path(letter, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(content if isinstance(content, bytes) else content.encode())
        return full

    def read_file(self, letter, rel):
        with open(self.path(letter, rel), "rb") as f:
            return f.read()

    def exists(self, letter, rel):
        return os.path.lexists(self.path(letter, rel))

    def write_win_ini(self):
        lines = ["[Drives]"] + [f"{l}={p}" for l, p in sorted(self.drives.items())]
        with open(os.path.join(self.win_dir, "win.ini"), "w", newline="") as f:
            f.write(dos_line(*lines))

    def write_zarn_ini(self, startup="c:\\", show="All", extra=()):
        """A configured program: hardware kinds of the mapped drives, start-up directory, display mode.
        extra: (section, key, value) triples, e.g. the support programs."""
        sections = {
            "Start Up Directory": [("Start Up Directory", startup)],
            "Preferences": [("Show", show)],
            "Hardware": [(f"{l} Drive", " 3" if l in self.drives else " 0") for l in "ABCDEFGHIJ"],
        }
        for section, key, value in extra:
            sections.setdefault(section, []).append((key, value))
        lines = []
        for section, keys in sections.items():
            lines.append(f"[{section}]")
            lines += [f"{k}={v}" for k, v in keys]
        with open(os.path.join(self.win_dir, "zarn.ini"), "w", newline="") as f:
            f.write(dos_line(*lines))

    def zarn_ini(self):
        with open(os.path.join(self.win_dir, "zarn.ini"), "rb") as f:
            return f.read().decode("latin-1")

    def host_program(self, letter, rel, record):
        """A shell script standing in for a support program: it writes its arguments, one a line,
        to the host file record. Returns the script's DOS path."""
        script = f"#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '{record}.part'\n" \
                 f"mv '{record}.part' '{record}'\n"
        full = self.write_file(letter, rel, script)
        os.chmod(full, 0o755)
        return letter.lower() + ":\\" + rel.replace("/", "\\")

    # ---- X server and program ----

    def __enter__(self):
        self._start_xvfb()
        if self.wants_window_manager:
            self.start_window_manager()
        return self

    def _start_xvfb(self):
        read_fd, write_fd = os.pipe()
        log = open(self.xvfb_log, "wb")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            ready, _, _ = select.select([read_fd], [], [], max(0.0, remaining))
            if not ready:
                raise CaseFailure(f"Xvfb gave no display number (log {self.xvfb_log})")
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise CaseFailure(f"Xvfb ended at start (log {self.xvfb_log})")
            number += chunk
        os.close(read_fd)
        self.display_name = ":" + number.decode().strip()
        self.display = xdisplay.Display(self.display_name)
        self.root = self.display.screen().root
        self.display.set_input_focus(X.PointerRoot, X.RevertToPointerRoot, X.CurrentTime)
        self.display.sync()

    def on_path(self, name, script):
        """A shell script the program finds on PATH under name, before any other of that name."""
        bin_dir = self._mkdir("bin")
        full = os.path.join(bin_dir, name)
        with open(full, "w") as f:
            f.write("#!/bin/sh\n" + script)
        os.chmod(full, 0o755)
        return full

    def start_window_manager(self):
        """Runs openbox on the display, for a case that needs windows framed and closed as on a
        desktop; returns once it manages the screen."""
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "WAYLAND"))}
        env.update({"DISPLAY": self.display_name, "HOME": self.home})
        log = open(os.path.join(self.dir, "openbox.log"), "wb")
        self.window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log,
                                               stderr=subprocess.STDOUT, start_new_session=True)
        check_atom = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until(lambda: self.root.get_full_property(check_atom, X.AnyPropertyType), "the window manager")

    def start_session_bus(self):
        """A private session bus for the case: the program started after this offers its
        services there, and call_on_bus reaches them."""
        self.session_bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                            start_new_session=True)
        self.bus_address = self.session_bus.stdout.readline().decode().strip()
        check(self.bus_address, "the session bus gave no address")

    def start_accessibility_bus(self):
        """The AT-SPI bus on the case's own session bus, as a desktop with a screen reader has it:
        the program started after this offers its accessibility tree there, for read_accessible."""
        if self.session_bus is None:
            self.start_session_bus()
        log = open(os.path.join(self.dir, "at-spi.log"), "wb")
        # The launcher starts the AT-SPI bus and its registry; they end with its process group.
        self.accessibility_bus = subprocess.Popen(
            ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
            env={**self._helper_env(), "DBUS_SESSION_BUS_ADDRESS": self.bus_address},
            stdout=log, stderr=subprocess.STDOUT, start_new_session=True)

    def read_accessible(self, application="zarn"):
        """The application's accessibility tree as a screen reader reads it through AT-SPI (see
        atspi_tree.py), or None while it is not there yet."""
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_tree.py")
        env = {**self._helper_env(), "DBUS_SESSION_BUS_ADDRESS": self.bus_address}
        try:
            done = subprocess.run([sys.executable, "-B", script, application], env=env, capture_output=True,
                                  timeout=DEFAULT_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None
        return json.loads(done.stdout) if done.returncode == 0 else None

    def listen_accessible(self, *kinds):
        """Listens, as a screen reader does, for AT-SPI events of the given kinds (see
        atspi_events.py) until the case ends. Returns a function that gives the events received
        since it was last called."""
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_events.py")
        env = {**self._helper_env(), "DBUS_SESSION_BUS_ADDRESS": self.bus_address}
        self.event_listener = subprocess.Popen([sys.executable, "-B", script, "600", *kinds], env=env,
                                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(line) for line in self.event_listener.stdout], daemon=True).start()
        check(lines.get(timeout=DEFAULT_TIMEOUT).strip() == "listening", "the event listener did not start")

        def received():
            events = []
            while not lines.empty():
                events.append(json.loads(lines.get()))
            return events
        return received

    def _helper_env(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "WAYLAND", "DBUS_"))}
        env.update({"DISPLAY": self.display_name, "HOME": self.home, "XDG_RUNTIME_DIR": self.runtime})
        return env

    def call_on_bus(self, *args):
        """dbus-send on the case's session bus: (exit code, output)."""
        done = subprocess.run(["dbus-send", "--session", "--print-reply", *args],
                              env={**os.environ, "DBUS_SESSION_BUS_ADDRESS": self.bus_address},
                              capture_output=True, timeout=DEFAULT_TIMEOUT)
        return done.returncode, (done.stdout + done.stderr).decode(errors="replace")

    def _program_env(self):
        # The program reaches the desktop's session bus only when a case made one for it.
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "XDG_", "WAYLAND", "DBUS_"))}
        if self.bus_address:
            env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        if self.accessibility_bus is not None:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if os.path.isdir(os.path.join(self.dir, "bin")):
            env["PATH"] = os.path.join(self.dir, "bin") + ":" + env.get("PATH", "/usr/bin:/bin")
        env.update({
            "DISPLAY": self.display_name,
            "QT_QPA_PLATFORM": "xcb",
            "QT_ENABLE_HIGHDPI_SCALING": "0",
            "ZARN_HOME": self.win_dir,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            # Deleted files go to the sandbox's own Trash.
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
        })
        if self.runtime is not None:  # a case may take the runtime directory away
            env["XDG_RUNTIME_DIR"] = self.runtime
        return env

    def start(self, cwd_drive="C", cwd_rel="", args=()):
        """Starts the program in the sandbox (win.ini written from the mapped drives)."""
        self.drive("C")
        self.write_win_ini()
        self.program = subprocess.Popen(
            [self.zarn, *args], cwd=self.path(cwd_drive, cwd_rel), env=self._program_env(),
            stdout=open(self.stdout_path, "wb"), stderr=open(self.stderr_path, "wb"),
            start_new_session=True)

    def run_again(self, *args):
        """Starts the program once more on the same settings and display, as a user would from a
        desktop, and waits for it to end: (exit code, stderr)."""
        done = subprocess.run([self.zarn, *args], env=self._program_env(), stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=DEFAULT_TIMEOUT)
        return done.returncode, done.stderr.decode(errors="replace")

    def program_running(self):
        return self.program is not None and self.program.poll() is None

    @contextlib.contextmanager
    def program_held(self):
        """Holds the program still while the input sent in the block goes out, so that it finds
        all of that input waiting at once when it goes on, however loaded the machine is."""
        self.program.send_signal(signal.SIGSTOP)
        try:
            yield
            # The second round trip ends once the server has written the input of the first out.
            self.display.sync()
            self.display.sync()
        finally:
            self.program.send_signal(signal.SIGCONT)

    def kill_program(self, sig=signal.SIGKILL):
        if self.program_running():
            self.program.send_signal(sig)
            self.program.wait(timeout=DEFAULT_TIMEOUT)

    def __exit__(self, exc_type, exc, tb):
        failed = exc_type is not None
        if failed and self.display is not None:
            try:
                shot = os.path.join(self.dir, "screenshot.png")
                self.screenshot().save(shot)
                print(f"screenshot: {shot}")
            except Exception as e:  # the screen may be gone with the server
                print(f"no screenshot: {e}")
        self.kill_program()
        if self.event_listener is not None:
            self.event_listener.terminate()
            self.event_listener.wait(timeout=DEFAULT_TIMEOUT)
        if self.accessibility_bus is not None:
            os.killpg(self.accessibility_bus.pid, signal.SIGTERM)
            self.accessibility_bus.wait(timeout=DEFAULT_TIMEOUT)
        for helper in (self.window_manager, self.session_bus):
            if helper is not None:
                helper.terminate()
                helper.wait(timeout=DEFAULT_TIMEOUT)
        if self.display is not None:
            self.display.close()
        if self.xvfb is not None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=DEFAULT_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        if failed:
            print(f"program stdout: {self.stdout_path}")
            print(f"program stderr: {self.stderr_path}")
            print(f"sandbox kept: {self.dir}")
            tail = ""
            if os.path.exists(self.stderr_path):
                with open(self.stderr_path, "rb") as f:
                    tail = f.read()[-2000:].decode(errors="replace")
            if tail:
                print(f"--- end of the program's stderr ---\n{tail}")
        else:
            # Drive folders may hold read-only directories left by a case.
            for dirpath, dirnames, _ in os.walk(self.dir):
                for d in dirnames:
                    p = os.path.join(dirpath, d)
                    if not os.path.islink(p):
                        os.chmod(p, 0o700)
            shutil.rmtree(self.dir, ignore_errors=True)
        return False

    # ---- windows ----

    def _title(self, w):
        for atom in ("_NET_WM_NAME", "WM_NAME"):
            try:
                prop = w.get_full_property(self.display.intern_atom(atom), X.AnyPropertyType)
            except XError:
                return None
            if prop is not None and prop.value:
                value = prop.value
                return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        return None

    def is_viewable(self, w):
        try:
            return w.get_attributes().map_state == X.IsViewable
        except XError:
            return False

    def shown_windows(self):
        """Mapped top-level windows, bottom to top, as (xwindow, title or None)."""
        result = []
        for w in self.root.query_tree().children:
            if self.is_viewable(w):
                w = self._framed_client(w) if self.window_manager is not None else w
                result.append((w, self._title(w)))
        return result

    def _framed_client(self, w):
        """The program's window inside a window manager's frame (the frame itself when there is none)."""
        client = self._managed_window_in(w, self.display.intern_atom("WM_STATE"))
        return w if client is None else client

    def _managed_window_in(self, w, state):
        try:
            if w.get_full_property(state, X.AnyPropertyType) is not None:
                return w
            children = w.query_tree().children
        except XError:
            return None
        return next(filter(None, (self._managed_window_in(c, state) for c in children)), None)

    def find_window(self, title):
        for w, t in reversed(self.shown_windows()):
            if t == title:
                return Window(self, w, t)
        return None

    def wait_window(self, title, timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: self.find_window(title), f'the window "{title}"', timeout)

    def has_keyboard(self, window):
        """Whether the X keyboard focus is on the window or inside it. The program takes keys only
        once it knows its window has the focus: a key sent before goes to the window it had."""
        try:
            w = self.display.get_input_focus().focus
            while isinstance(w, drawable.Window) and w.id != self.root.id:
                if w.id == window.xwindow.id:
                    return True
                w = w.query_tree().parent
        except XError:
            pass
        return False

    def wait_keyboard(self, window, timeout=DEFAULT_TIMEOUT):
        """Waits until the window has the keyboard focus, as a user waits to see it active."""
        wait_until(lambda: self.has_keyboard(window), f'the window "{window.title}" to have the keyboard', timeout)
        return window

    def wait_window_gone(self, title, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: self.find_window(title) is None, f'the window "{title}" to close', timeout)

    def minimize_window(self, window):
        """Asks the window manager to minimize a window (WM_CHANGE_STATE to IconicState)."""
        change = self.display.intern_atom("WM_CHANGE_STATE")
        message = xevent.ClientMessage(window=window.xwindow, client_type=change, data=(32, [3, 0, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()

    def close_window(self, window):
        """Closes a window from the window manager: under one, asks it to (_NET_CLOSE_WINDOW, as
        its close button does); without, sends the WM_DELETE_WINDOW message a window manager sends."""
        if self.window_manager is not None:
            request = self.display.intern_atom("_NET_CLOSE_WINDOW")
            message = xevent.ClientMessage(window=window.xwindow, client_type=request,
                                           data=(32, [X.CurrentTime, 2, 0, 0, 0]))  # 2: from a user's tool
            self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        else:
            protocols = self.display.intern_atom("WM_PROTOCOLS")
            delete = self.display.intern_atom("WM_DELETE_WINDOW")
            message = xevent.ClientMessage(window=window.xwindow, client_type=protocols,
                                           data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.xwindow.send_event(message, event_mask=0)
        self.display.sync()

    def popup(self):
        """The topmost shown menu or drop-down list: a window the window manager would never see.
        A window manager's own such windows stand off the screen (openbox keeps one at -100, -100)."""
        for w, _ in reversed(self.shown_windows()):
            try:
                # A window manager keeps one of its own mapped off the screen.
                g = w.get_geometry()
                if w.get_attributes().override_redirect and g.x + g.width > 0 and g.y + g.height > 0:
                    return w
            except XError:
                continue
        return None

    def wait_popup(self):
        return wait_until(self.popup, "a popup menu")

    def titles(self):
        return [t for _, t in self.shown_windows() if t]

    # ---- input ----

    def move(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=int(x), y=int(y))
        self.display.sync()

    def press(self, button=1):
        xtest.fake_input(self.display, X.ButtonPress, button)
        self.display.sync()

    def release(self, button=1):
        xtest.fake_input(self.display, X.ButtonRelease, button)
        self.display.sync()

    def click(self, x, y, button=1):
        self.move(x, y)
        self.press(button)
        self.release(button)

    def drag(self, start, end, steps=12):
        """Presses at start, moves the pointer to end in steps, and releases there."""
        self.move(*start)
        self.press(1)
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
        self.release(1)

    def wheel(self, x, y, clicks):
        """Turns the wheel at x, y: positive clicks scroll down."""
        self.move(x, y)
        button = 5 if clicks > 0 else 4
        for _ in range(abs(clicks)):
            self.press(button)
            self.release(button)

    def _keycode(self, name):
        keysym = XK.string_to_keysym(name)
        code = self.display.keysym_to_keycode(keysym)
        check(code != 0, f"no key for {name}")
        return code

    def key(self, name, modifiers=()):
        """Presses and releases one key by its X name ("Return", "Down", "a"), holding modifiers."""
        held = [self._keycode(m) for m in modifiers]
        for code in held:
            xtest.fake_input(self.display, X.KeyPress, code)
        code = self._keycode(name)
        xtest.fake_input(self.display, X.KeyPress, code)
        xtest.fake_input(self.display, X.KeyRelease, code)
        for code in reversed(held):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def type_text(self, text):
        names = {" ": "space", ".": "period", "*": "asterisk", "\\": "backslash", ":": "colon",
                 "_": "underscore", "-": "minus", "/": "slash", "?": "question"}
        for ch in text:
            name = names.get(ch, ch)
            shifted = ch.isupper() or ch in "*:_?"
            self.key(name.lower() if len(name) == 1 else name, ("Shift_L",) if shifted else ())

    # ---- screen ----

    def screenshot(self, box=None):
        x, y, w, h = box if box else (0, 0, *SCREEN)
        raw = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (w, h), raw.data, "raw", "BGRX")

    def pixel(self, x, y):
        return self.screenshot((x, y, 1, 1)).getpixel((0, 0))

    def colours_in(self, box):
        """The set of colours in a screen box."""
        return {c for _, c in self.screenshot(box).getcolors(maxcolors=1 << 20)}

    def save_shot(self, name, box=None):
        p = os.path.join(self.dir, name)
        self.screenshot(box).save(p)
        return p


def off_palette(image):
    """Number of pixels of an image whose colour is not one of the 16 palette colours, and those colours."""
    count = 0
    strays = {}
    for n, colour in image.getcolors(maxcolors=1 << 22):
        if colour not in PALETTE_SET:
            count += n
            strays[colour] = n
    return count, strays
