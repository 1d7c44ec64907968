#!/usr/bin/env python3
"""The sample of the line styles dialog, with real keys under an X server
(xvfb-run, xdotool).

  line_styles_preview_test.py EXE SCHEME

"Система" -> "Стили связей и шин..." (Alt+С, и), "+" (Tab from the list,
space) adds a style, whose sample the dialog draws: a line from the left to
an arrow head, a vertical line crossing it at a quarter of its width and
one branching down from it at half the width. The sample is found in the
dialog's picture by its pen (the new style's black, one point wide), not by
places, so that the dialog's size may change:
  branch   the vertical line at half the width starts at the line and goes
           down (the one at a quarter reaches above the line too); the
           sample once drew both across the whole height.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import xdo  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402

STYLES = lambda w: w[1] == 'Стили связей и шин'  # noqa: E731
MENU = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] < 400  # noqa: E731
PEN = (0, 0, 0)
# The sample is some 190 points wide and 40 high: its line runs from 10 to
# the arrow head, its vertical lines reach 10 and more below it.
LINE_LENGTH = 120
BELOW = 10


def runs(points):
    """Runs of consecutive numbers as (first, last)."""
    out = []
    for v in points:
        if out and v == out[-1][1] + 1:
            out[-1] = (out[-1][0], v)
        else:
            out.append((v, v))
    return out


def sample_lines(picture):
    """The sample's line (row, first, last column) and its vertical lines
    as (column, points above the line, points below it), left to right; or
    a text saying what was not found."""
    line = None
    for y in range(picture.height):
        row = [x for x in range(picture.width) if picture.rgb(x, y) == PEN]
        for first, last in runs(row):
            if last - first + 1 >= LINE_LENGTH and (line is None or last - first > line[2] - line[1]):
                line = (y, first, last)
    if line is None:
        return 'no line of the sample (%d points of its pen in a row)' % LINE_LENGTH
    y, first, last = line

    def reach(x, step):
        n, at = 0, y + step
        while 0 <= at < picture.height and picture.rgb(x, at) == PEN:
            n += 1
            at += step
        return n

    columns = [x for x in range(first, last + 1) if reach(x, 1) >= BELOW]
    verticals = []
    for a, b in runs(columns):
        x = (a + b) // 2
        verticals.append((x, reach(x, -1), reach(x, 1)))
    if len(verticals) < 2:
        return 'the sample\'s line at row %d shows %d vertical lines: %r' % (y, len(verticals),
                                                                             verticals)
    return line, verticals[:2]


def check_branch(s):
    s.focus(MAIN, 'the main window')
    xdo('key', 'alt+Cyrillic_es')
    s.window(MENU, 'the menu "Система"')
    xdo('key', 'Cyrillic_i')
    s.focus(STYLES, 'the line styles dialog')
    # The list has the focus and no style: Tab reaches "+", the one button
    # beside it that is enabled.
    xdo('key', 'Tab')
    xdo('key', 'space')
    end = time.monotonic() + common.WINDOW_WAIT
    found = 'the dialog was never grabbed'
    while time.monotonic() < end:
        window = next((w for w in common.viewable_windows() if STYLES(w)), None)
        if window is None:
            case_fail('the line styles dialog went' + s.ended())
        try:
            found = sample_lines(common.Picture(window[0]))
        except common.WindowGone:
            found = 'the dialog went while grabbed'
        if not isinstance(found, str):
            break
        time.sleep(0.3)
    if isinstance(found, str):
        case_fail(found)
    line, ((quarter, quarter_above, _), (half, half_above, _)) = found
    print('line %r; quarter at %d reaches %d above, half at %d reaches %d above'
          % (line, quarter, quarter_above, half, half_above))
    # A junction dot may rise a little above the line at both crossings.
    if quarter_above < BELOW or half_above * 2 >= quarter_above:
        case_fail('the vertical line at half the sample (column %d) reaches %d points above the '
                  'line, the one at a quarter (column %d) %d: the half one should start at the '
                  'line' % (half, half_above, quarter, quarter_above))
    xdo('key', 'Escape')
    s.gone(STYLES, 'the line styles dialog after Escape')


def main():
    # The menu's letters on keys of their own before the program starts.
    if not bind_letters(['Cyrillic_es', 'Cyrillic_i']):
        common.fail('the keyboard map of the X server could not take the letters "с" and "и"')
    run_cases(__doc__, [('branch', check_branch)], 'the line styles sample')


if __name__ == '__main__':
    main()
