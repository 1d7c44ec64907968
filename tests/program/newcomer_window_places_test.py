#!/usr/bin/env python3
"""Where the windows a new user opens first come, with real mouse and key
events under an X server (xvfb-run, xdotool), on one program start.

  newcomer_window_places_test.py EXE SCHEME

SCHEME is the example of a counter through a subsystem (Amplifier) to a
gain (Half); the cases:
  library     "Окна" -> "Окно библиотеки": the library window comes beside
              the scheme's blocks, covering none of them, on the screen;
  subsystem   a double click on the subsystem block opens its window at the
              place the scheme keeps for it, down and right of the scheme's
              window as a cascade, so that neither window hides the other's
              title bar and left edge; both on the screen.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases, scheme_window  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

# The subsystem block's place in the scheme; its plain frame is at least
# this far right and down of it.
AMPLIFIER = (220, 112)
INSIDE = (12, 10)
# The blocks' rectangle in the scheme: from the counter's corner to past
# the gain Half (at 320, 100, 90 x 78).
BLOCKS = (60, 100, 410, 180)
# How far apart two window corners must be for both title bars and left
# edges to show.
APART = 30


def screen_size():
    info = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    width = int(info.split('Width:')[1].split()[0])
    height = int(info.split('Height:')[1].split()[0])
    return width, height


def on_screen(what, rect):
    width, height = screen_size()
    x, y, w, h = rect
    if x < 0 or y < 0 or x + w > width or y + h > height:
        case_fail('the %s (%d, %d, %d x %d) is beyond the screen of %d x %d'
                  % (what, x, y, w, h, width, height))


def check_library(s):
    main = s.window(MAIN, 'the main window')
    left, top = s.scheme_point(BLOCKS[0], BLOCKS[1])
    right, bottom = s.scheme_point(BLOCKS[2], BLOCKS[3])
    menu_command(s.process, str(int(main[0], 16)), ('Right',) * 4 + ('Up',) * 3 + ('Return',))
    library = s.window(lambda w: w[1] == 'Библиотеки', 'the library window')
    time.sleep(0.5)
    x, y, w, h = geometry(library[0])
    if x < right and left < x + w and y < bottom and top < y + h:
        case_fail('the library window (%d, %d, %d x %d) covers the scheme\'s blocks '
                  '(%d, %d to %d, %d)' % (x, y, w, h, left, top, right, bottom))
    on_screen('library window', (x, y, w, h))


def check_cascade(s):
    root = s.window(scheme_window(s.scheme_name), 'the scheme window')
    s.click_scheme(AMPLIFIER[0] + INSIDE[0], AMPLIFIER[1] + INSIDE[1], double=True)
    sub = s.window(lambda w: 'Amplifier' in w[1] and w[2] > 200,
                   'the window of the subsystem after a double click on its block')
    # Placed once it is shown: a moment for the first placement.
    time.sleep(0.5)
    rx, ry, rw, rh = geometry(root[0])
    sx, sy, sw, sh = geometry(sub[0])
    if sx - rx < APART or sy - ry < APART:
        case_fail('the subsystem\'s window (%d, %d, %d x %d) covers the corner of the scheme\'s '
                  'window (%d, %d, %d x %d)' % (sx, sy, sw, sh, rx, ry, rw, rh))
    on_screen('scheme window', (rx, ry, rw, rh))
    on_screen('subsystem\'s window', (sx, sy, sw, sh))


CASES = [
    ('library', check_library),
    ('subsystem', check_cascade),
]


def main():
    run_cases(__doc__, CASES, 'newcomer window places')


if __name__ == '__main__':
    main()
