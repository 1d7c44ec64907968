"""The program's windows as the figure scripts see them from outside (X).

The main window's title starts with "ZPX"; a scheme window's title is its
subsystem's caption, "Система" for a root subsystem without a title of its
own. The splash window ("SplashForm") is neither, so no figure ever times it.
A window counts only once it shows what it is for: the main window its menu
bar, a scheme window a block's frame where the block is.
"""
import os
import re
import subprocess
import sys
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
    """The first viewable top-level window whose title `is_it` accepts."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if process.poll() is not None:
            raise SystemExit('the program ended early')
        for window in top_windows():
            if is_it(window_title(window)):
                x, y, width, height, viewable = geometry(window)
                if viewable and width >= 200 and height >= 100:
                    return window
        time.sleep(0.01)
    raise SystemExit('no such window in time')


def is_main_window(title):
    return title.startswith(MAIN_TITLE_START)


def is_scheme_window(title):
    return title == SCHEME_TITLE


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
