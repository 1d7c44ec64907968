#!/usr/bin/env python3
"""A bus dragged with the mouse in a scheme window, under an X server
(xvfb-run, xdotool): the line whose end sits on the bus follows it on the
screen at once, without the window being drawn whole.

  bus_drag_redraw_test.py EXE SCHEME

SCHEME (bus_follow.txt) holds Source, whose output y feeds the bus B's
channel along a red slanting line from (150, 130) to the bus at (300, 250).
The bus is dragged by a point of it away from the line (the drag of the
default settings, which moves the selection whole):
  down      60 scheme pixels down, the line growing longer;
  up-again  the bus, still selected, back up: the line shorter again.
After each drag the window shows the line at spots along its new segment
and nothing red where its old segment was, and the saved scheme has the
line's end on the bus at the bus's new place.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import drag  # noqa: E402
from newcomer_editing_test import case_fail, run_cases, scheme_window  # noqa: E402

# The line's end at Source (its output port) and the bus's height and the
# line's end on it, as the scheme file has them.
LINE_START = (150, 130)
BUS_X0, BUS_X1, BUS_Y = 60, 460, 250
END_X = 300
# The bus is taken by this point of it, far from the line's end.
GRIP_X = 420
DRAG = 60
# Spots along a segment, as fractions of it from the line's start: where an
# old and a new segment lie well apart, and away from the bus.
ALONG = (0.4, 0.55, 0.7)
# Pixels around a spot in which the 1-pixel line is looked for.
REACH = 3


def red(rgb):
    r, g, b = rgb
    return r > 170 and g < 110 and b < 110


def spots(end_y):
    x0, y0 = LINE_START
    return [(round(x0 + (END_X - x0) * t), round(y0 + (end_y - y0) * t)) for t in ALONG]


def red_near(picture, origin, spot):
    x, y = origin[0] + spot[0], origin[1] + spot[1]
    return any(red(picture.rgb(x + dx, y + dy))
               for dy in range(-REACH, REACH + 1) for dx in range(-REACH, REACH + 1))


def line_problem(s, shown_y, gone_y):
    """A check of a picture: the line drawn to the bus at `shown_y`, none
    left where it ran to `gone_y` (None for no such place)."""
    def problem(picture):
        missing = [p for p in spots(shown_y) if not red_near(picture, s.origin, p)]
        if missing:
            return 'no line at %r, on its segment to the bus at y %d' % (missing, shown_y)
        if gone_y is not None:
            left = [p for p in spots(gone_y) if red_near(picture, s.origin, p)]
            if left:
                return ('the line is still shown at %r, on its old segment to the bus at y %d'
                        % (left, gone_y))
        return None
    return problem


def bus_end_y(text):
    found = re.findall(r'^\s*id 1 bus "B" var "a" in pos (-?\d+) (-?\d+)', text, re.M)
    return [(int(x), int(y)) for x, y in found]


def bus_points_y(text):
    section = text[text.index('bus name "B"'):]
    return [int(y) for y in re.findall(r'^\s*id \d pos -?\d+ (-?\d+)', section, re.M)][:2]


def drag_bus(s, from_y, to_y):
    window = scheme_window(s.scheme_name)
    s.picture_until(window, line_problem(s, from_y, None), 'the scheme window before the drag')
    x0, y0 = s.scheme_point(GRIP_X, from_y)
    x1, y1 = s.scheme_point(GRIP_X, to_y)
    drag(x0, y0, x1, y1)
    # Looked at before anything else may draw the window anew.
    s.picture_until(window, line_problem(s, to_y, from_y), 'the scheme window after the drag')
    text = s.save()
    if bus_points_y(text) != [to_y, to_y]:
        case_fail('the saved bus lies at %r, not at y %d' % (bus_points_y(text), to_y))
    if bus_end_y(text) != [(END_X, to_y)]:
        case_fail('the saved line ends on the bus at %r, not at %r'
                  % (bus_end_y(text), (END_X, to_y)))


CASES = [
    ('down', lambda s: drag_bus(s, BUS_Y, BUS_Y + DRAG)),
    ('up-again', lambda s: drag_bus(s, BUS_Y + DRAG, BUS_Y)),
]


def main():
    run_cases(__doc__, CASES, 'a line on a dragged bus is drawn where the bus went')


if __name__ == '__main__':
    main()
