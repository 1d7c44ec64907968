#!/usr/bin/env python3
"""The library window's folder tree keeps its width when the window opens
narrowed, with real keys under an X server (xvfb-run, xdotool).

  library_tree_width_test.py EXE SCHEME

On a screen of 1024 x 768 points the scheme's blocks lie where the library
window would open, so it opens right of them, narrower than its 620
points. "Окна" -> "Окно библиотеки" opens it: its tree is still 209 points
wide (the splitter's handle stands right of it), and the list beside it
took all the width the window lost.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

TREE_WIDTH = 209
DESIGN_WIDTH = 620
LIBRARY = lambda w: w[1] == 'Библиотеки'  # noqa: E731
# "Окна" is the fifth title of the menu bar; "Окно библиотеки" the third
# item from its end.
LIBRARY_ITEM = ('Right',) * 4 + ('Up',) * 3 + ('Return',)


def handle_columns(picture):
    """The left column of the splitter's handle in each of some rows of the
    window's middle: a frame's grey, four columns of the window's colour,
    the next frame's grey."""
    found = []
    for y in range(picture.height // 3, 2 * picture.height // 3, 8):
        row = [picture.rgb(x, y) for x in range(picture.width)]
        for x in range(1, picture.width - 6):
            if (row[x - 1] == row[x + 4] and sum(row[x - 1]) < sum(row[x]) - 60
                    and len({row[x + i] for i in range(4)}) == 1):
                found.append(x)
                break
    return found


def check(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    _, _, width, _ = geometry(library[0])
    if width >= DESIGN_WIDTH:
        case_fail('the library window opened %d points wide, not narrowed: the check needs it '
                  'narrowed' % width)
    picture = common.show_painted(library[0])
    columns = collections.Counter(handle_columns(picture))
    if not columns:
        case_fail('no splitter handle found in the library window (%d points wide)' % width)
    at, rows = columns.most_common(1)[0]
    if at != TREE_WIDTH:
        case_fail('in the library window narrowed to %d points the tree is %d points wide '
                  '(handle at %d in %d rows), not %d' % (width, at, at, rows, TREE_WIDTH))


def main():
    run_cases(__doc__, [('tree width', check)], 'library tree width', scheme_start=False)


if __name__ == '__main__':
    main()
