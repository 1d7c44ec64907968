#!/usr/bin/env python3
"""The error mark a Wv3 block draws over itself is seen in the real
program's scheme window under an X server (xvfb-run).

  wv3_error_mark_test.py EXE SCHEME

SCHEME (wv3_error_mark.txt beside this test) holds one function-input block
whose function carries the mark of a function that did not compile. The
block draws the program's standard icon 27 centred on its picture; that
icon is the program's yellow warning triangle, so the scheme window shows
its yellow face inside the block's frame, near the frame's centre. The
spot is found from the picture itself: the block's light fill gives its
frame, and the triangle's face is looked for around the frame's centre.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

# The block picture's fill and the face of the warning triangle.
PICTURE_FILL = (255, 255, 240)
MARK_FACE = (250, 200, 0)


def fill_box(picture):
    """(left, top, right, bottom) of the block's fill, or None."""
    points = [(x, y) for y in range(0, picture.height, 2) for x in range(0, picture.width, 2)
              if picture.rgb(x, y) == PICTURE_FILL]
    if len(points) < 100:
        return None
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def missing_mark(picture):
    box = fill_box(picture)
    if box is None:
        return 'the block is not drawn in the scheme window'
    left, top, right, bottom = box
    cx, cy = (left + right) // 2, (top + bottom) // 2
    face = sum(1 for y in range(cy - 10, cy + 11) for x in range(cx - 10, cx + 11)
               if picture.rgb(x, y) == MARK_FACE)
    if face < 20:
        return ('no error mark at the centre of the block (%d, %d): %d points of its face'
                % (cx, cy, face))
    return None


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, source = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xprop', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'scheme.txt')
        shutil.copyfile(source, scheme)
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        process = common.start_program(exe, scheme, settings)
        try:
            window = common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT)
            if window is None:
                common.fail('no scheme window appeared: ' + common.ended(process))
            known = {w[0] for w in common.viewable_windows() if w[2] > 200}

            def mark_problem(picture):
                # The box of the load's syntax check may stand over the block.
                common.dismiss_boxes(known)
                return missing_mark(picture)
            common.wait_for_picture(process, common.scheme_window, mark_problem, timeout=60)
        finally:
            common.stop_program(process)
    print('passed: the block that did not compile shows the error mark')


if __name__ == '__main__':
    main()
