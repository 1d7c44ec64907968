#!/usr/bin/env python3
"""Right-button drags between two library windows and a scheme window, and
the list's rename key, with real mouse events under an X server (xvfb-run,
xdotool).

  library_drop_menu_test.py EXE SCHEME

The library's top folder holds the folders "Src" (blocks "Item" and
"Other") and "Dst". The first library window shows Src, a second one (its
first tool button) Dst; the changes are allowed with the lock button.
- A right-button drag of a block from Src onto Dst's list opens the menu
  "Переместить" / "Копировать" / "Отменить" at the drop point: "Отменить"
  changes nothing, "Переместить" moves the block, "Копировать" copies it.
- After such a drop, a scheme block dragged with the right button onto
  Dst's list is saved there as a block file, and no menu opens.
- A block dragged with the right button from Src onto the scheme is
  inserted there.
- F2 in the list edits the current object's name: the typed name renames
  its file.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from library_tree_width_test import LIBRARY, LIBRARY_ITEM  # noqa: E402
from main_window_popups_test import override_windows, wait_new_popup, wait_popups_gone  # noqa: E402
from newcomer_editing_test import BLOCK_FILL, MAIN, WAIT, case_fail, run_cases, scheme_window  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

# The two library windows side by side below the scheme's blocks, 500 x 360
# points each; the list's rows in large icons 34 points apart from 56.
FIRST_AT, SECOND_AT, SIZE = (0, 400), (512, 400), (500, 360)
FIRST_ROW = (232, 56)
SRC_ROW = (232, 56 + 2 * 34)  # ChainLink, Dst, Src, ... in the top folder
DST_IN_TREE = (75, 84)  # the tree: Библиотеки, ChainLink, Dst, ...
NEW_WINDOW_BUTTON, LOCK_BUTTON = (18, 18), (86, 18)
EMPTY_SPOT = (340, 250)
# The drop's menu: three items and a separator; the context menu is taller.
DROP_MENU_HEIGHT = 100
MOVE_ITEM, COPY_ITEM, CANCEL_ITEM = 11, 32, 56
# Scheme points: inside the counter's title, and an empty spot above the
# blocks (the blocks start at y 100).
COUNTER_TITLE = (100, 112)
SCHEME_SPOT = (290, 50)

windows = {}


def prepare_settings(settings, exe):
    library = os.path.join(settings, 'Library')
    block = os.path.join(os.path.dirname(exe), 'DefSettings', 'Library', 'ChainLink', 'Counter.blk')
    if not os.path.isfile(block):
        common.fail('the build installed no default block library beside ' + exe)
    os.makedirs(os.path.join(library, 'Dst'))
    os.makedirs(os.path.join(library, 'Src'))
    for name in ('Item', 'Other'):
        shutil.copyfile(block, os.path.join(library, 'Src', name + '.blk'))
    windows['library'] = library


def blocks(folder):
    path = os.path.join(windows['library'], folder)
    return sorted(n[:-4] for n in os.listdir(path) if n.endswith('.blk'))


def wait_blocks(expected, what):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        found = {folder: blocks(folder) for folder in expected}
        if found == expected:
            return
        time.sleep(0.1)
    case_fail('%s: the folders hold %r, not %r' % (what, found, expected))


def at(window, point):
    left, top, _, _ = geometry(windows[window])
    return left + point[0], top + point[1]


def right_drag(start, end):
    """The right button pressed at `start`, moved there in steps as a hand
    moves it, released at `end`."""
    xdo('mousemove', *start)
    xdo('mousedown', 3)
    for step in range(1, 13):
        subprocess.run(['xdotool', 'mousemove', str(start[0] + (end[0] - start[0]) * step // 12),
                        str(start[1] + (end[1] - start[1]) * step // 12)], check=True)
        time.sleep(0.05)
    xdo('mouseup', 3)


def place(window_id, left_top):
    xdo('windowmove', window_id, *left_top)
    xdo('windowsize', window_id, *SIZE)
    common.show_painted(window_id)


def open_windows(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    first = s.window(LIBRARY, 'the library window')[0]
    windows['first'] = first
    place(first, FIRST_AT)
    xdo('mousemove', *at('first', SRC_ROW))
    xdo('click', '--repeat', 2, '--delay', 80, 1)
    s.window(lambda w: w[0] == first and w[1] == 'Src', 'the library window on Src')
    shown = {w[0] for w in common.viewable_windows()}
    xdo('mousemove', *at('first', NEW_WINDOW_BUTTON))
    xdo('click', 1)
    second = s.window(lambda w: w[0] not in shown and w[1] == 'Src', 'the second library window')[0]
    windows['second'] = second
    place(second, SECOND_AT)
    xdo('mousemove', *at('second', DST_IN_TREE))
    xdo('click', 1)
    s.window(lambda w: w[0] == second and w[1] == 'Dst', 'the second library window on Dst')
    xdo('mousemove', *at('first', LOCK_BUTTON))
    xdo('click', 1)


def drop_menu(what):
    before = override_windows()
    right_drag(at('first', FIRST_ROW), at('second', EMPTY_SPOT))
    menu = sorted(wait_new_popup(before, what))[0]
    left, top, _, height = geometry(menu)
    drop = at('second', EMPTY_SPOT)
    if height > DROP_MENU_HEIGHT or abs(left - drop[0]) > 4 or abs(top - drop[1]) > 4:
        case_fail('%s opened a menu of %d points at %d, %d, not the drop\'s menu at %d, %d'
                  % (what, height, left, top, drop[0], drop[1]))
    return before, left, top


def choose(before, left, top, item):
    xdo('mousemove', left + 40, top + item)
    xdo('click', 1)
    wait_popups_gone(before)


def check_drop_menu(s):
    open_windows(s)
    before, left, top = drop_menu('a right-button drag of "Item" onto Dst')
    choose(before, left, top, CANCEL_ITEM)
    wait_blocks({'Src': ['Item', 'Other'], 'Dst': []}, '"Отменить"')
    before, left, top = drop_menu('a right-button drag of "Item" onto Dst after "Отменить"')
    choose(before, left, top, MOVE_ITEM)
    wait_blocks({'Src': ['Other'], 'Dst': ['Item']}, '"Переместить"')
    before, left, top = drop_menu('a right-button drag of "Other" onto Dst')
    choose(before, left, top, COPY_ITEM)
    wait_blocks({'Src': ['Other'], 'Dst': ['Item', 'Other']}, '"Копировать"')


def scheme_point(s, point):
    left, top, _, _ = geometry(s.window(scheme_window(s.scheme_name), 'the scheme window')[0])
    return left + s.origin[0] + point[0], top + s.origin[1] + point[1]


def check_scheme_block_after_drop(s):
    before = override_windows()
    right_drag(scheme_point(s, COUNTER_TITLE), at('second', EMPTY_SPOT))
    wait_blocks({'Src': ['Other'], 'Dst': ['Counter', 'Item', 'Other']},
                'the scheme\'s counter dragged onto Dst')
    if override_windows() - before:
        case_fail('the scheme\'s counter dropped onto Dst opened a menu')


def check_drag_to_scheme(s):
    spot = scheme_point(s, SCHEME_SPOT)
    scheme = s.window(scheme_window(s.scheme_name), 'the scheme window')
    left, top, _, _ = geometry(scheme[0])
    box = (spot[0] - left - 40, spot[1] - top - 30, 80, 60)

    def fill(picture):
        return sum(1 for y in range(box[1], box[1] + box[3]) for x in range(box[0], box[0] + box[2])
                   if picture.rgb(x, y) == BLOCK_FILL)
    if fill(common.show_painted(scheme[0])):
        case_fail('the scheme shows a block at the drop point before the drop')
    right_drag(at('first', FIRST_ROW), spot)
    s.picture_until(scheme_window(s.scheme_name),
                    lambda p: None if fill(p) > 1000 else 'no block was inserted at the drop point',
                    'the scheme window after a right-button drag of "Other" onto it')


def check_rename_key(s):
    xdo('mousemove', *at('first', FIRST_ROW))
    xdo('click', 1)
    xdo('key', 'F2')
    xdo('key', 'ctrl+a')
    xdo('type', 'Renamed')
    xdo('key', 'Return')
    wait_blocks({'Src': ['Renamed']}, 'F2 on "Other" and the name "Renamed" typed')


def main():
    run_cases(__doc__, [('drop menu', check_drop_menu),
                        ('scheme block after a right drop', check_scheme_block_after_drop),
                        ('right drag onto the scheme', check_drag_to_scheme),
                        ('rename key', check_rename_key)],
              'library drop menu', prepare=prepare_settings)


if __name__ == '__main__':
    main()
