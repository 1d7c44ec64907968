#!/usr/bin/env python3
"""The error marks the Wv3 function blocks take at the switch to
calculation mode are seen in the real program's scheme window at once,
under an X server (xvfb-run).

  wv3_loop_marks_test.py EXE SCHEME

SCHEME (wv3_loop_marks.txt beside this test): the function source Start
feeds the function source Source and the variable indexer Indexer, each in
a ring with a derivative block, and the first input of the several-function
block Multi, whose second input is unconnected. The switch to calculation
mode (F3 in the main window) turns each ring into the block's loop mark,
after one box per ring, and Multi refuses the function it is offered on
leaving the editing mode. Each of the three blocks then draws the program's
standard icon 27, the yellow warning triangle, centred on its picture;
nothing but the switch is done (no drag, no run). Each block has a fill of
its own, which gives its frame; the triangle's face is looked for around
the frame's centre. Before the switch Source and Indexer show no mark.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

# The fills of the checked blocks' pictures, and the triangle's face.
FILLS = {'Source': (240, 240, 255), 'Indexer': (240, 255, 240), 'Multi': (255, 240, 255)}
MARK_FACE = (250, 200, 0)


def fill_box(picture, fill):
    """(left, top, right, bottom) of a block's fill, or None."""
    points = [(x, y) for y in range(0, picture.height, 2) for x in range(0, picture.width, 2)
              if picture.rgb(x, y) == fill]
    if len(points) < 100:
        return None
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def marks(picture):
    """{block: whether its centre shows the mark}, or a text naming the
    block that is not drawn."""
    found = {}
    for name, fill in FILLS.items():
        box = fill_box(picture, fill)
        if box is None:
            return '%s is not drawn in the scheme window' % name
        left, top, right, bottom = box
        cx, cy = (left + right) // 2, (top + bottom) // 2
        face = sum(1 for y in range(cy - 10, cy + 11) for x in range(cx - 10, cx + 11)
                   if picture.rgb(x, y) == MARK_FACE)
        found[name] = face >= 20
    return found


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
            main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200
            if common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT) is None:
                common.fail('no scheme window appeared: ' + common.ended(process))
            window = common.wait_for_window(process, main_window, common.WINDOW_WAIT)
            if window is None:
                common.fail('the main window did not appear: ' + common.ended(process))
            # No block's hint may stand over the pictures.
            subprocess.run(['xdotool', 'mousemove', '0', '0'], capture_output=True)

            def unmarked_before(picture):
                seen = marks(picture)
                if isinstance(seen, str):
                    return seen
                if seen['Source'] or seen['Indexer']:
                    return 'a ring block shows a mark in the editing mode: %r' % seen
                return None
            common.wait_for_picture(process, common.scheme_window, unmarked_before,
                                    timeout=common.WINDOW_WAIT)
            known = {w[0] for w in common.viewable_windows()}
            common.press_in_window(window[0], 'F3')

            def unmarked_after(picture):
                # The ring boxes of the switch may stand over the blocks.
                common.dismiss_boxes(known)
                seen = marks(picture)
                if isinstance(seen, str):
                    return seen
                missing = sorted(name for name, shown in seen.items() if not shown)
                if missing:
                    return 'no error mark on %s after the switch to calculation mode' % missing
                return None
            common.wait_for_picture(process, common.scheme_window, unmarked_after,
                                    timeout=common.WINDOW_WAIT)
        finally:
            common.stop_program(process)
    print('passed: the marks set at the switch to calculation mode are drawn at once')


if __name__ == '__main__':
    main()
