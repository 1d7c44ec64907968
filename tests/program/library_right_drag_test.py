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
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from library_tree_width_test import LIBRARY, LIBRARY_ITEM  # noqa: E402
from main_window_popups_test import override_windows, wait_new_popup  # noqa: E402
from newcomer_editing_test import MAIN, CaseFailed, Session, case_fail  # noqa: E402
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
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        with tempfile.TemporaryDirectory() as folder:
            settings = os.path.join(folder, 'settings')
            prepare_settings(settings, exe)
            work = os.path.join(folder, 'work', 'work.txt')
            os.makedirs(os.path.dirname(work))
            shutil.copyfile(scheme, work)
            s = Session(exe, work, settings)
            try:
                check(s)
            except CaseFailed as e:
                common.fail(str(e))
            finally:
                common.stop_program(s.process)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: library right drag')


if __name__ == '__main__':
    main()
