#!/usr/bin/env python3
"""Dragging the class-filter panel's splitter never widens the scheme
window, seen in the real program under an X server (xvfb-run).

  filter_splitter_test.py EXE

class_filter_marks.txt (beside this test) opens its 900-point scheme window
with the class-filter panel (220 points) at its right; the splitter is the
4-point strip just left of it. Dragged to the window's far left, the panel
widens until the work area keeps its least width: the filter "Any" then
stands near the window's left, and the window is still 900 points wide.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WAIT = common.WINDOW_WAIT
SCHEME = 'class_filter_marks.txt'
WIDTH = 900
SPLITTER_X = WIDTH - 220 - 2
# Where the panel's first row ("Any" and its box) stands once the panel is
# wide: empty work area before the drag.
ROW_BOX = (95, 105, 300, 135)


def scheme_win(w):
    return common.scheme_window(w) and w[1].endswith(SCHEME)


def row_moved_left(picture):
    left, top, right, bottom = ROW_BOX
    return any(picture.dark(x, y) for y in range(top, bottom) for x in range(left, right))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ('xdotool', 'xwd'):
        if shutil.which(tool) is None:
            common.skip('%s is not installed' % tool)
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as settings:
        work = os.path.join(settings, SCHEME)
        shutil.copyfile(os.path.join(HERE, SCHEME), work)
        process = common.start_program(exe, work, settings)
        try:
            def ready(picture):
                if picture.width != WIDTH:
                    return 'the scheme window is %d points wide, not %d' % (picture.width, WIDTH)
                return 'the work area is not empty left of the panel' if row_moved_left(picture) \
                    else None
            common.wait_for_picture(process, scheme_win, ready, timeout=WAIT)
            window = common.wait_for_window(process, scheme_win, WAIT)
            wid = str(int(window[0], 16))
            drag = ['xdotool', 'mousemove', '--window', wid, str(SPLITTER_X), '400', 'mousedown', '1']
            for x in (600, 400, 200, 100, 20, 5):
                drag += ['mousemove', '--window', wid, str(x), '400']
            drag += ['mouseup', '1']
            subprocess.run(drag, check=True)

            def dragged(picture):
                if not row_moved_left(picture):
                    return 'the panel did not widen to the window\'s left'
                if picture.width != WIDTH:
                    return 'the drag widened the scheme window to %d points' % picture.width
                return None
            common.wait_for_picture(process, scheme_win, dragged, timeout=WAIT)
        finally:
            common.stop_program(process)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
