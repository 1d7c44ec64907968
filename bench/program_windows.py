"""The program's windows as the figure scripts see them from outside (X).

The main window's title starts with "ZPX"; a scheme window's title is its
subsystem's caption ("Система" for a root subsystem without a title of its
own), followed by " - " and the scheme file's name when it has one. Only
normal windows count (_NET_WM_WINDOW_TYPE_NORMAL), and never the splash
window: the program gives it the splash-screen type
(_NET_WM_WINDOW_TYPE_SPLASH) and the role "zpx-splash" (WM_WINDOW_ROLE), so
no figure ever times it, whatever its title. A window counts only once it shows what it is for:
the main window its menu bar, a scheme window a block's frame where the
block is.

A scheme window's times are those of the program's own "paint:" lines
(written once each finished paint of a scheme window is on the screen when
ZPX_PAINT_REPORT is set, with the place of the scheme's field on the
screen), taken when the line arrives; a grab after the line checks what
that paint showed, so the time of a grab never counts. Every wait has a
deadline and ends with a message saying what did not come.
"""
import os
import queue
import re
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'program'))
from program_window_test import Picture  # noqa: E402,F401

SCHEME_TITLE = 'Система'
MAIN_TITLE_START = 'ZPX'
# A model block without a picture is a 30 x 30 frame.
BLOCK_SIZE = 30


def window_title(window_id):
    """The window's title (_NET_WM_NAME, else WM_NAME), '' when it has none."""
    out = subprocess.run(['xprop', '-id', window_id, '_NET_WM_NAME', 'WM_NAME'],
                         capture_output=True).stdout.decode('utf-8', 'replace')
    for line in out.splitlines():
        m = re.match(r'\s*\S+\([A-Z0-9_]+\) = "(.*)"\s*$', line)
        if m:
            return m.group(1)
    return ''


SPLASH_ROLE = 'zpx-splash'


def is_normal_window(window_id):
    """Whether the window is a normal one: not the splash (by its type or
    role), a menu or a tool tip."""
    out = subprocess.run(['xprop', '-id', window_id, '_NET_WM_WINDOW_TYPE', 'WM_WINDOW_ROLE'],
                         capture_output=True, text=True).stdout
    if '_NET_WM_WINDOW_TYPE_SPLASH' in out or '"%s"' % SPLASH_ROLE in out:
        return False
    return '_NET_WM_WINDOW_TYPE_NORMAL' in out


def geometry(window_id):
    """(x, y, width, height, viewable) of a window, its corner on the screen."""
    info = subprocess.run(['xwininfo', '-id', window_id], capture_output=True, text=True).stdout
    def number(label):
        m = re.search(label + r':\s+(-?\d+)', info)
        return int(m.group(1)) if m else 0
    return (number('Absolute upper-left X'), number('Absolute upper-left Y'), number('Width'),
            number('Height'), 'IsViewable' in info)


def top_windows():
    """The ids of the screen's top-level windows."""
    tree = subprocess.run(['xwininfo', '-root', '-children'], capture_output=True, text=True).stdout
    return re.findall(r'^\s*(0x[0-9a-f]+) ', tree, re.MULTILINE)


def find_window(process, is_it, timeout=300):
    """The first viewable normal top-level window whose title `is_it`
    accepts."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if process.poll() is not None:
            raise SystemExit('the program ended early')
        for window in top_windows():
            if is_it(window_title(window)) and is_normal_window(window):
                x, y, width, height, viewable = geometry(window)
                if viewable and width >= 200 and height >= 100:
                    return window
        time.sleep(0.01)
    raise SystemExit('no such window in time')


def is_main_window(title):
    return title.startswith(MAIN_TITLE_START)


def is_scheme_window(title):
    return title == SCHEME_TITLE or title.startswith(SCHEME_TITLE + ' - ')


def shows_menu_bar(picture):
    """The main window's menu captions: dark text in its top rows."""
    return any(picture.dark(x, y) for y in range(2, 18) for x in range(4, 60))


def frame_top_at(picture, x, y):
    """A block's top edge at (x, y) of the picture: a dark run of the
    block's width, and its left side going down."""
    if not (0 <= x and x + BLOCK_SIZE < picture.width and 0 <= y and y + BLOCK_SIZE < picture.height):
        return False
    # The corner pixel may be drawn lighter and the grid's dots break the
    # lines every 10 pixels: most of each line must be dark.
    top = sum(picture.dark(x + i, y) for i in range(1, BLOCK_SIZE - 1))
    side = sum(picture.dark(x, y + i) for i in range(1, BLOCK_SIZE - 1))
    return top >= 0.8 * (BLOCK_SIZE - 2) and side >= 0.8 * (BLOCK_SIZE - 2)


def wait_until(check, timeout=60, pause=0.01):
    """Calls check() until it answers true; the moment it did."""
    end = time.monotonic() + timeout
    while True:
        if check():
            return time.perf_counter()
        if time.monotonic() > end:
            return None
        time.sleep(pause)


def shows_block(window, origin, x, y):
    """Whether a grab of the scheme window shows a block's frame at (x, y)
    of the field whose origin on the screen is `origin`."""
    left, top = geometry(window)[:2]
    return frame_top_at(Picture(window), origin[0] + x - left, origin[1] + y - top)


class PaintedProgram:
    """The program started under X with its arguments, with the times and
    field origins of its "paint:" lines."""

    def __init__(self, exe, *arguments):
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env['ZPX_PAINT_REPORT'] = '1'
        self.started = time.perf_counter()
        self.process = subprocess.Popen([exe, *arguments], env=env, text=True,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if line.startswith('paint: '):
                x, y = line.split()[1:3]
                self.lines.put((time.perf_counter(), int(x), int(y)))

    def next_paint(self, timeout=60):
        """(time, x, y) of the next finished paint."""
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            raise SystemExit('the scheme window did not paint in %g s' % timeout)

    def quiet(self, seconds=1.0, limit=60):
        """Waits until no paint came for the given time; the last paint. A
        window that is still painting after `limit` seconds fails."""
        last = None
        end = time.perf_counter() + limit
        while True:
            try:
                last = self.lines.get(timeout=seconds)
            except queue.Empty:
                return last
            if time.perf_counter() > end:
                raise SystemExit('the scheme window still painted after %g s' % limit)

    def first_paint_where(self, shows, what, since=None, timeout=120):
        """(time, origin) of the first finished paint (reported after
        `since`, a time.perf_counter() moment, when given) after which
        `shows(origin)`, a grab and a check, holds. The program writes its
        line once the paint is on the screen, so one look after the line
        tells what that paint showed; when more lines came meanwhile, only
        the last one is looked at (a grab shows the last paint). The wait
        ends after `timeout` seconds or when the program ended, with a
        message saying what no paint showed."""
        end = time.perf_counter() + timeout
        while True:
            try:
                painted, x, y = self.lines.get(timeout=0.2)
            except queue.Empty:
                if self.process.poll() is not None:
                    raise SystemExit('the program ended before a paint showed %s' % what)
                if time.perf_counter() > end:
                    raise SystemExit('no paint of the scheme window showed %s in %g s'
                                     % (what, timeout))
                continue
            if since is not None and painted < since:
                continue
            if not self.lines.empty():
                continue
            if shows((x, y)):
                return painted, (x, y)
            if time.perf_counter() > end:
                raise SystemExit('no paint of the scheme window showed %s in %g s'
                                 % (what, timeout))

    def first_paint_showing(self, window, x, y, timeout=120):
        """The first paint after which a grab shows a block's frame at
        (x, y) of the field: (time, origin)."""
        return self.first_paint_where(lambda origin: shows_block(window, origin, x, y),
                                      "a block's frame at (%d, %d)" % (x, y), timeout=timeout)

    def resident_kib(self):
        with open('/proc/%d/status' % self.process.pid) as status:
            return int(re.search(r'VmRSS:\s+(\d+)', status.read()).group(1))

    def end(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def look_time(window, origin, x, y, looks=5):
    """The shortest time of one look at the scheme window (a grab and the
    frame check): the resolution of the figures that wait by looking."""
    best = None
    for _ in range(looks):
        began = time.perf_counter()
        shows_block(window, origin, x, y)
        took = time.perf_counter() - began
        best = took if best is None else min(best, took)
    return best
