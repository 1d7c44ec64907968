#!/usr/bin/env python3
"""A right-button drag in the library window's list, with real mouse events
under an X server (xvfb-run, xdotool).

  library_right_drag_test.py EXE SCHEME

The library's top folder holds a folder "Dst" and a block "Item". The
right button pressed on "Item" opens no menu yet, so that a move can start
a drag; released without a move, it opens the context menu.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from library_tree_width_test import LIBRARY, LIBRARY_ITEM  # noqa: E402
from main_window_popups_test import override_windows, wait_new_popup  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

# Rows of the list in large icons (34 points each from 56): the folders
# ChainLink, Dst, StartedParts, Stovik, Wv3, then the block Item.
ITEM = (232, 226)
# The context menu has many items; the drop's menu three.
DROP_MENU_HEIGHT = 100


def prepare_settings(settings, exe):
    library = os.path.join(settings, 'Library')
    os.makedirs(os.path.join(library, 'Dst'))
    block = os.path.join(os.path.dirname(exe), 'DefSettings', 'Library', 'ChainLink', 'Counter.blk')
    if not os.path.isfile(block):
        common.fail('the build installed no default block library beside ' + exe)
    shutil.copyfile(block, os.path.join(library, 'Item.blk'))


def check(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    common.show_painted(library[0])
    left, top, _, _ = geometry(library[0])
    before = override_windows()
    xdo('mousemove', left + ITEM[0], top + ITEM[1])
    xdo('mousedown', 3)
    time.sleep(0.5)
    if override_windows() - before:
        xdo('mouseup', 3)
        case_fail('pressing the right button on "Item" opened a menu at once: no drag can start')
    xdo('mouseup', 3)
    popup = sorted(wait_new_popup(before, 'the right button released on "Item"'))[0]
    picture = common.show_painted(popup)
    xdo('key', 'Escape')
    if picture.height <= DROP_MENU_HEIGHT:
        case_fail('the right button released without a move opened a menu %d points high, '
                  'not the context menu' % picture.height)


def main():
    run_cases(__doc__, [('right drag', check)], 'library right drag', prepare=prepare_settings, scheme_start=False)


if __name__ == '__main__':
    main()
