#!/usr/bin/env python3
"""A scheme saved with a library window open keeps the window's place, size,
folder tree and view in its text, with real keys under an X server
(xvfb-run, xdotool).

  library_window_line_test.py EXE SCHEME

"Окна" -> "Окно библиотеки" opens the window; Ctrl+S in the main window
writes the scheme: its "window lib" line carries pos, size and tree words
after the key, and the size is the window's own.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402
from library_tree_width_test import LIBRARY, LIBRARY_ITEM  # noqa: E402

LINE = re.compile(r'^\s*window lib "[^"]*" pos -?\d+ -?\d+ size (\d+) (\d+) tree \d+ (on|off)'
                  r'( style \d+)?\s*$')


def check(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    _, _, width, height = geometry(library[0])
    with open(s.work, 'rb') as f:
        before = f.read()
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+s')
    end = time.monotonic() + WAIT
    while True:
        with open(s.work, 'rb') as f:
            saved = f.read()
        lines = [line for line in saved.decode('utf-8-sig').splitlines() if 'window lib' in line]
        if saved != before and lines:
            break
        if time.monotonic() > end:
            case_fail('Ctrl+S wrote no "window lib" line (%s)'
                      % ('file unchanged' if saved == before else 'file written'))
        time.sleep(0.2)
    if len(lines) != 1:
        case_fail('the saved scheme has %d "window lib" lines: %r' % (len(lines), lines))
    found = LINE.match(lines[0])
    if not found:
        case_fail('the saved library window line has no place, size and tree: %r' % lines[0])
    if (int(found.group(1)), int(found.group(2))) != (width, height):
        case_fail('the saved line gives the size %s x %s, the window is %d x %d: %r'
                  % (found.group(1), found.group(2), width, height, lines[0]))


def main():
    run_cases(__doc__, [('window line', check)], 'library window line', scheme_start=False)


if __name__ == '__main__':
    main()
