#!/usr/bin/env python3
"""A library object hidden in the current block-panel configuration shows
the hidden mark in the library window's large icons too when it has only a
small picture, with real mouse events under an X server (xvfb-run,
xdotool).

  library_hidden_mark_test.py EXE SCHEME

The settings folder holds a block-panel configuration "test" (the first
and so the current one) and, in the library's top folder, a block "Marked"
with only a 16 x 16 picture (green, ".b16") and a visibility list that
hides it in "test". "Окна" -> "Окно библиотеки" opens the library window;
its lock button (the third of the tool bar) lets it show hidden objects.
"Marked" then stands in the list as a green square of 32 x 32 points, the
grey mark drawn over its top-left corner, as in the small picture.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

GREEN = (0, 160, 0)
KEY = (255, 0, 255)
LIBRARY = lambda w: w[1] == 'Библиотеки'  # noqa: E731
# "Окна" is the fifth title of the menu bar; "Окно библиотеки" the third
# item from its end.
LIBRARY_ITEM = ('Right',) * 4 + ('Up',) * 3 + ('Return',)
# The lock button, third of the tool bar's buttons (23 points each, after
# a margin), in the window's first row.
LOCK_BUTTON = (85, 18)


def write_small_bitmap(path):
    """A 16 x 16 bitmap of 24 bits, green, its bottom-left point the key
    colour (the transparent one)."""
    pixels = b''
    for y in range(16):  # bottom-up rows
        for x in range(16):
            r, g, b = KEY if (x, y) == (0, 0) else GREEN
            pixels += bytes((b, g, r))
    header = b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, 16, 16, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + pixels)


def prepare_settings(settings, exe):
    library = os.path.join(settings, 'Library')
    os.makedirs(library)
    os.makedirs(os.path.join(settings, 'Panel'))
    block = os.path.join(os.path.dirname(exe), 'DefSettings', 'Library', 'ChainLink', 'Counter.blk')
    if not os.path.isfile(block):
        common.fail('the build installed no default block library beside ' + exe)
    shutil.copyfile(block, os.path.join(library, 'Marked.blk'))
    write_small_bitmap(os.path.join(library, 'Marked.b16'))
    with open(os.path.join(library, 'Marked.cfg'), 'w', encoding='utf-8') as f:
        f.write('test=0\n')
    with open(os.path.join(settings, 'Panel', 'test.cfn'), 'w', encoding='utf-8') as f:
        f.write('Name=Test\n')


def green_square(picture):
    """The top-left corner of the green picture of 32 x 32 points (its
    edges may be blended by the scaling), or None."""
    xs, ys = [], []
    for y in range(picture.height):
        for x in range(picture.width):
            if picture.rgb(x, y) == GREEN:
                xs.append(x)
                ys.append(y)
    if not xs or not 28 <= max(xs) - min(xs) + 1 <= 32 or not 28 <= max(ys) - min(ys) + 1 <= 32:
        return None
    return min(xs), min(ys)


def check(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    common.show_painted(library[0])
    left, top, _, _ = geometry(library[0])
    xdo('mousemove', left + LOCK_BUTTON[0], top + LOCK_BUTTON[1])
    xdo('click', 1)
    found = []

    def shown(picture):
        corner = green_square(picture)
        if corner is None:
            return 'the unlocked library window shows no 32 x 32 picture of "Marked"'
        found[:] = [corner]
        return None
    picture = common.wait_for_picture(s.process, LIBRARY, shown, timeout=WAIT)
    x, y = found[0]
    marked = sum(1 for j in range(12) for i in range(12)
                 if picture.rgb(x + i, y + j) != GREEN and picture.rgb(x + i, y + j) != KEY)
    if marked < 10:
        case_fail('the 32 x 32 picture of the hidden "Marked" (at %d, %d) carries no hidden mark '
                  '(%d points in its top-left corner are not green)' % (x, y, marked))


def main():
    run_cases(__doc__, [('hidden mark', check)], 'library hidden mark', prepare=prepare_settings, scheme_start=False)


if __name__ == '__main__':
    main()
