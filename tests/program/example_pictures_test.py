#!/usr/bin/env python3
"""The shipped examples show their blocks as the block library draws them
(under an X server, xvfb-run): pictures with their frames and value boxes,
connections between the blocks' ports.

  example_pictures_test.py EXE EXAMPLES_FOLDER

Each example opens in the program; its scheme window is grabbed and
checked at chosen spots, placed by the scheme's own coordinates: the place
of the first block's picture fixes where the scheme's origin lies in the
window. The counter example runs (/run) until its value boxes show numbers
of more than one digit.
The exit code 77 marks a check that cannot run (a tool missing).
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail

# Colours of the library's pictures: the frame's fill, the value box's
# border.
FILL = (255, 255, 240)
BOX_BORDER = (128, 128, 128)


def near(rgb, want, slack=12):
    return all(abs(a - b) <= slack for a, b in zip(rgb, want))


class Example:
    """What to look at in one example; every place in scheme coordinates.
    `first`: the top left corner of the picture that is drawn highest (and
    then leftmost); `fills`: spots inside pictures (under their value
    boxes, where no text stands); `lines`: spots on connections; `boxes`: value boxes (left, top, width, height) and the
    least width their number takes."""

    def __init__(self, file_name, first, fills, lines, boxes, switches=()):
        self.file_name, self.first, self.fills = file_name, first, fills
        self.lines, self.boxes, self.switches = lines, boxes, switches


EXAMPLES = [
    # Counter, Double and Triple in a row at the height of their ports: the
    # lines run straight from port to port. Running, the counter's number
    # soon has two digits, and so have the gains' behind it.
    Example('counter_gains.txt', (60, 100),
            fills=[(62, 161), (262, 175), (462, 175)],
            lines=[(205, 127), (405, 127)],
            boxes=[((64, 138, 82, 20), 12), ((264, 152, 82, 20), 12), ((464, 152, 82, 20), 12)],
            switches=['/run']),
    # The maximiser's criterion comes back under all blocks (lanes at 390
    # and 400); the output block's box shows the argument it passes on.
    Example('wv3_maximum.txt', (30, 80),
            fills=[(32, 197), (364, 169), (730, 169)],
            lines=[(305, 390), (305, 400), (876, 205)],
            boxes=[((34, 174, 134, 20), 4), ((732, 146, 116, 20), 4)]),
    # The settings block hands the queue its setup round a bend.
    Example('stovik_queue.zpx', (40, 40),
            fills=[(42, 101), (42, 201)],
            lines=[(195, 180), (160, 167), (230, 197)],
            boxes=[((44, 78, 82, 20), 4)]),
]


def first_fill(picture):
    for y in range(picture.height):
        for x in range(picture.width):
            if picture.rgb(x, y) == FILL:
                return x, y
    return None


def number_width(picture, left, top, width, height):
    """How wide the text inside a value box is (0 when it shows none)."""
    xs = [x for y in range(top + 2, top + height - 2) for x in range(left + 2, left + width - 2)
          if sum(picture.rgb(x, y)) < 600]
    return max(xs) - min(xs) + 1 if xs else 0


def check_example(exe, folder, example, settings):
    work = os.path.join(settings, example.file_name)
    shutil.copyfile(os.path.join(folder, example.file_name), work)
    process = common.start_program(exe, work, settings, example.switches)
    try:

        def problem(picture):
            found = first_fill(picture)
            if found is None:
                return 'no block picture is drawn (no pixel of the pictures\' fill)'
            dx, dy = found[0] - example.first[0] - 1, found[1] - example.first[1] - 1

            def at(x, y):
                if not (0 <= x + dx < picture.width and 0 <= y + dy < picture.height):
                    return None
                return picture.rgb(x + dx, y + dy)
            for x, y in example.fills:
                if at(x, y) != FILL:
                    return 'no picture fill at (%d, %d): %r' % (x, y, at(x, y))
            for x, y in example.lines:
                rgb = at(x, y)
                if rgb is None or sum(rgb) > 3 * 80:
                    return 'no connection line at (%d, %d): %r' % (x, y, rgb)
            for (left, top, width, height), least in example.boxes:
                corner = at(left + width // 2, top)
                if corner is None or not near(corner, BOX_BORDER):
                    return 'no value box border at (%d, %d): %r' % (left + width // 2, top, corner)
                shown = number_width(picture, left + dx, top + dy, width, height)
                if shown < least:
                    return ('the value box at (%d, %d) shows a number %d pixels wide, not %d'
                            % (left, top, shown, least))
            return None
        if common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT) is None:
            fail('no scheme window for %s: %r' % (example.file_name, process.stderr.read1(4000)
                                                 if process.poll() is not None else b''))
        common.wait_for_picture(process, common.scheme_window,
                                lambda picture: (lambda m: m and example.file_name + ': ' + m)(problem(picture)),
                                timeout=common.WINDOW_WAIT)
    finally:
        common.stop_program(process)


def main():
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, folder = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    for example in EXAMPLES:
        with tempfile.TemporaryDirectory() as settings:
            check_example(exe, folder, example, settings)
        print('pictures shown: ' + example.file_name)
    print('passed: the examples show their pictures')


if __name__ == '__main__':
    main()
