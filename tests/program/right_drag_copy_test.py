#!/usr/bin/env python3
"""A selection copied into another scheme window with the right mouse
button, with real mouse events under an X server (xvfb-run, xdotool).

  right_drag_copy_test.py EXE SCHEME

SCHEME holds a counter beside a subsystem, the root's and the subsystem's
windows open side by side:
  right-drag   the counter clicked, then dragged with the right button held
               into the subsystem's window: the saved scheme holds a second
               counter, inside the subsystem (on X11 the system asks for the
               context menu on the right press; the menu must not take the
               mouse before the drag starts);
  right-click  a right click without a move on the root's free area still
               opens the context menu, on the release; Escape closes it.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import CaseFailed, case_fail, run_cases  # noqa: E402

WAIT = 60
AMPLIFIER = lambda w: w[1].startswith('Amplifier') and w[2] > 200  # noqa: E731
COUNTER = re.compile(r'dllblock name "Counter\d*"')


def shown_windows():
    """Ids of every top-level window on screen, named or not (a pop-up menu
    has no name)."""
    tree = subprocess.run(['xwininfo', '-root', '-children'], capture_output=True,
                          text=True).stdout
    ids = set()
    for line in tree.splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) ', line)
        if not m:
            continue
        info = subprocess.run(['xwininfo', '-id', m.group(1)], capture_output=True,
                              text=True).stdout
        if 'IsViewable' in info:
            ids.add(m.group(1))
    return ids


def subsystem_part(text):
    """The subsystem's own text in the saved scheme: from its header to the
    root's next block."""
    start = text.find('system name "Amplifier"')
    if start < 0:
        case_fail('the saved scheme has no subsystem')
    end = text.find('dllblock name "Half"', start)
    return text[start:end if end > 0 else len(text)]


def right_drag(s):
    amplifier = s.window(AMPLIFIER, 'the subsystem\'s window')
    before = s.save()
    if len(COUNTER.findall(before)) != 1 or COUNTER.search(subsystem_part(before)):
        case_fail('the scheme does not start with one counter, outside the subsystem')
    # The counter (at 60, 100, 90 by 64) chosen with a click on its middle.
    s.click_scheme(105, 118)
    time.sleep(0.3)
    x0, y0 = s.scheme_point(105, 118)
    left, top, width, height = geometry(amplifier[0])
    # The subsystem's free area: below its blocks (the lowest ends at 178).
    x1, y1 = left + width // 2, top + height * 3 // 4
    xdo('mousemove', x0, y0)
    xdo('mousedown', 3)
    for step in range(1, 16):
        xdo('mousemove', x0 + (x1 - x0) * step // 15, y0 + (y1 - y0) * step // 15)
        time.sleep(0.05)
    time.sleep(0.4)
    xdo('mouseup', 3)
    time.sleep(0.5)
    # No menu is left open by the drag.
    xdo('key', 'Escape')
    end = time.monotonic() + WAIT
    while True:
        text = s.save()
        inside = COUNTER.findall(subsystem_part(text))
        if len(COUNTER.findall(text)) == 2 and len(inside) == 1:
            return
        if time.monotonic() > end:
            case_fail('after the right drag the scheme holds %d counters, %d in the subsystem'
                      % (len(COUNTER.findall(text)), len(inside)))
        time.sleep(0.5)


def right_click(s):
    s.focus(lambda w: w[1] == s.scheme_name and w[2] > 200, 'the scheme window')
    before = shown_windows()
    # The root's free area, right of its blocks.
    x, y = s.scheme_point(300, 300)
    xdo('mousemove', x, y)
    xdo('mousedown', 3)
    time.sleep(0.3)
    xdo('mouseup', 3)
    end = time.monotonic() + WAIT
    while not shown_windows() - before:
        if time.monotonic() > end:
            case_fail('a right click opened no context menu')
        time.sleep(0.2)
    xdo('key', 'Escape')
    while shown_windows() - before:
        if time.monotonic() > end:
            case_fail('Escape did not close the context menu')
        time.sleep(0.2)


CASES = [('right-drag', right_drag), ('right-click', right_click)]


def main():
    try:
        run_cases(__doc__, CASES, 'right drag copy')
    except CaseFailed as e:
        print('FAIL: ' + str(e), file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
