#!/usr/bin/env python3
"""A standard object carries its state picture in the report view of the
library window's panel tree while library changes may be made, with real
mouse events under an X server (xvfb-run, xdotool).

  library_standard_mark_test.py EXE SCHEME

The panel's top folder holds the blocks "Plain" and "Std", the latter
standard (a ".std" file beside it). "Окна" -> "Окно библиотеки" opens the
library window; a click on the tree's "Панель блоков" shows the report
view. Locked, no row carries the mark (a dark blue padlock left of the
row's picture); after the lock button, exactly one row, "Std"'s, does.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from library_hidden_mark_test import LIBRARY, LIBRARY_ITEM, LOCK_BUTTON  # noqa: E402
from library_view_styles_test import PANEL_NODE  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

MARK = (0, 0, 160)
# The list's left part in the library window (right of the tree), where
# the rows' pictures stand, below its header.
LIST_PART = (210, 50, 280, 380)


def prepare_settings(settings, exe):
    panel = os.path.join(settings, 'Panel')
    os.makedirs(panel)
    block = os.path.join(os.path.dirname(exe), 'DefSettings', 'Library', 'ChainLink', 'Counter.blk')
    if not os.path.isfile(block):
        common.fail('the build installed no default block library beside ' + exe)
    for name in ('Plain', 'Std'):
        shutil.copyfile(block, os.path.join(panel, name + '.blk'))
    open(os.path.join(panel, 'Std.std'), 'w').close()


def marked_rows(picture):
    """The runs of lines of the list's left part with points of the mark's
    colour, as (first line, points)."""
    rows, start, points = [], None, 0
    x0, y0, x1, y1 = LIST_PART
    for y in range(y0, min(y1, picture.height)):
        n = sum(1 for x in range(x0, min(x1, picture.width)) if picture.rgb(x, y) == MARK)
        if n and start is None:
            start, points = y, 0
        if n:
            points += n
        elif start is not None:
            rows.append((start, points))
            start = None
    return rows


def check(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    common.show_painted(library[0])
    left, top, _, _ = geometry(library[0])
    xdo('mousemove', left + PANEL_NODE[0], top + PANEL_NODE[1])
    xdo('click', 1)
    found = []

    def report(picture):
        # The report view's header "Имя" stands above the list.
        if not any(picture.dark(x, y) for y in range(42, 56) for x in range(LIST_PART[0] + 4, LIST_PART[0] + 40)):
            return 'the panel tree shows no report view'
        found[:] = [marked_rows(picture)]
        return None
    common.wait_for_picture(s.process, lambda w: w[0] == library[0], report, timeout=WAIT)
    if found[0]:
        case_fail('the locked report view shows the standard mark in rows %s' % found[0])
    xdo('mousemove', left + LOCK_BUTTON[0], top + LOCK_BUTTON[1])
    xdo('click', 1)

    def marked(picture):
        rows = marked_rows(picture)
        if len(rows) != 1 or rows[0][1] < 30:
            return ('the unlocked report view shows the standard mark in %d rows %s, not in the '
                    'one row of "Std"' % (len(rows), rows))
        return None
    common.wait_for_picture(s.process, lambda w: w[0] == library[0], marked, timeout=WAIT)


def main():
    run_cases(__doc__, [('standard mark', check)], 'library standard mark', prepare=prepare_settings,
              scheme_start=False)


if __name__ == '__main__':
    main()
