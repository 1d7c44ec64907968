#!/usr/bin/env python3
"""The library window's context menu, with real mouse events under an X
server (xvfb-run, xdotool).

  library_context_menu_test.py EXE SCHEME

"Окна" -> "Окно библиотеки" opens the window on the library's top folder,
its first object in the list's first row. A right click on that object
opens the context menu: "Вырезать", "Копировать", "Вставить", "Удалить"
and "Переименовать" show their keys at the right, and no item opens a
submenu ("Создать" is offered on an empty spot only). A left click on an empty spot of the list and a right click there
open the menu with "Создать" and its submenu arrow.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from library_tree_width_test import LIBRARY, LIBRARY_ITEM  # noqa: E402
from main_window_popups_test import override_windows, wait_new_popup  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

# In the library window of 620 x 400 points: the first object's picture in
# the list (large icons), and an empty spot below the objects.
FIRST_OBJECT = (232, 56)
EMPTY_SPOT = (300, 300)


def open_context_menu(at, clear):
    before = override_windows()
    xdo('mousemove', *at)
    if clear:
        xdo('click', 1)
    xdo('click', 3)
    return common.show_painted(sorted(wait_new_popup(before, 'a right click in the list'))[0])


def arrow_points(picture):
    """Ink in the column of submenu arrows, at the menu's right edge, inside
    its frame."""
    return sum(1 for y in range(3, picture.height - 3)
               for x in range(picture.width - 11, picture.width - 3)
               if sum(picture.rgb(x, y)) < 450)


def key_rows(picture):
    """The items that show a key: runs of at least four lines with ink, dark
    or greyed, in the keys' column right of the captions (a separator is one
    line)."""
    rows = run = 0
    for y in range(2, picture.height - 2):
        inked = any(picture.dark(x, y, 3 * 200) for x in range(picture.width * 2 // 3, picture.width - 12))
        run = run + 1 if inked else 0
        if run == 4:
            rows += 1
    return rows


def check(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    common.show_painted(library[0])
    left, top, _, _ = geometry(library[0])
    on_object = open_context_menu((left + FIRST_OBJECT[0], top + FIRST_OBJECT[1]), False)
    xdo('key', 'Escape')
    # Ctrl+X, Ctrl+C, Ctrl+V, Del and F2.
    if key_rows(on_object) < 5:
        case_fail('the context menu shows the keys of %d items, not of "Вырезать", "Копировать", '
                  '"Вставить", "Удалить" and "Переименовать"' % key_rows(on_object))
    if arrow_points(on_object):
        case_fail('the context menu on a selected object offers a submenu ("Создать")')
    on_empty = open_context_menu((left + EMPTY_SPOT[0], top + EMPTY_SPOT[1]), True)
    xdo('key', 'Escape')
    if not arrow_points(on_empty):
        case_fail('the context menu on an empty spot offers no "Создать" submenu')


def main():
    run_cases(__doc__, [('context menu', check)], 'library context menu', scheme_start=False)


if __name__ == '__main__':
    main()
