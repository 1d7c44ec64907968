#!/usr/bin/env python3
"""Where a subsystem's window opens, beside its scheme's window, with real
mouse events under an X server (xvfb-run, xdotool).

  subsystem_window_place_test.py EXE SCHEME

SCHEME is the example of a counter through a subsystem (Amplifier). A
double click on the subsystem block opens its window: at the place the
scheme keeps for it, down and right of the scheme's window as a cascade, so
that neither window hides the other's title bar and left edge; both on the
screen.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry  # noqa: E402
from newcomer_editing_test import WAIT, case_fail, run_cases, scheme_window  # noqa: E402

# The subsystem block's place in the scheme; its plain frame is at least
# this far right and down of it.
AMPLIFIER = (220, 112)
INSIDE = (12, 10)
# How far apart two window corners must be for both title bars and left
# edges to show.
APART = 30


def screen_size():
    info = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    width = int(info.split('Width:')[1].split()[0])
    height = int(info.split('Height:')[1].split()[0])
    return width, height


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
    width, height = screen_size()
    for what, (x, y, w, h) in (('scheme', (rx, ry, rw, rh)), ('subsystem', (sx, sy, sw, sh))):
        if x < 0 or y < 0 or x + w > width or y + h > height:
            case_fail('the %s window (%d, %d, %d x %d) is beyond the screen of %d x %d'
                      % (what, x, y, w, h, width, height))


CASES = [
    ('cascade', check_cascade),
]


def main():
    run_cases(__doc__, CASES, 'subsystem window place')


if __name__ == '__main__':
    main()
