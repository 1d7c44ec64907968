#!/usr/bin/env python3
"""The library window's edit keys with nothing selected leave the clipboard
as it is, with real mouse events and keys under an X server (xvfb-run,
xdotool).

  library_edit_keys_test.py EXE SCHEME

The library's top folder holds the folder "Aside" (listed first), and "Aside" the block
"Marked". "Окна" -> "Окно библиотеки" opens the library window; its lock
button lets it change the library. A double click opens "Aside", and Ctrl+C
on "Marked" puts the block on the clipboard. "Наверх" goes back to the top
folder, where a click on "Aside" and one on an empty spot of the list leave
nothing selected. Ctrl+C, Ctrl+X and Del there, and Ctrl+C with the focus
in the folder tree, leave the clipboard and the library as they are, so
that Ctrl+V in the list then copies "Marked" into the top folder.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from library_context_menu_test import EMPTY_SPOT, FIRST_OBJECT  # noqa: E402
from library_hidden_mark_test import LIBRARY, LIBRARY_ITEM, LOCK_BUTTON  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

# The "Наверх" button, after the lock button; the tree's top node (the
# library's top folder) in its first row.
UP_BUTTON = (LOCK_BUTTON[0] + 23, LOCK_BUTTON[1])
TREE_TOP = (40, 46)

# The library folder of the settings the program starts with.
LIBRARY_FOLDER = []


def prepare_settings(settings, exe):
    library = os.path.join(settings, 'Library')
    os.makedirs(os.path.join(library, 'Aside'))
    block = os.path.join(os.path.dirname(exe), 'DefSettings', 'Library', 'ChainLink', 'Counter.blk')
    if not os.path.isfile(block):
        common.fail('the build installed no default block library beside ' + exe)
    shutil.copyfile(block, os.path.join(library, 'Aside', 'Marked.blk'))
    LIBRARY_FOLDER[:] = [library]


def click(left, top, at, times=1):
    xdo('mousemove', left + at[0], top + at[1])
    xdo('click', '--repeat', str(times), '--delay', '120', '1')


def shown_folder(s, library, caption):
    """Waits for the library window to show the folder of this caption."""
    s.window(lambda w: w[0] == library[0] and w[1] == caption, 'the library window on "%s"' % caption)


def check(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    common.show_painted(library[0])
    left, top, _, _ = geometry(library[0])
    click(left, top, LOCK_BUTTON)
    click(left, top, FIRST_OBJECT, 2)
    shown_folder(s, library, 'Aside')
    click(left, top, FIRST_OBJECT)
    xdo('key', 'ctrl+c')
    click(left, top, UP_BUTTON)
    shown_folder(s, library, 'Библиотеки')
    click(left, top, FIRST_OBJECT)
    click(left, top, EMPTY_SPOT)
    for key in ('ctrl+c', 'ctrl+x', 'Delete'):
        xdo('key', key)
    click(left, top, TREE_TOP)
    xdo('key', 'ctrl+c')
    click(left, top, EMPTY_SPOT)
    xdo('key', 'ctrl+v')
    top_folder = LIBRARY_FOLDER[0]
    pasted = os.path.join(top_folder, 'Marked.blk')
    end = time.monotonic() + WAIT
    while not os.path.isfile(pasted) and time.monotonic() < end:
        time.sleep(0.2)
    if not os.path.isdir(os.path.join(top_folder, 'Aside')):
        case_fail('Del with nothing selected removed the folder "Aside"')
    if not os.path.isfile(os.path.join(top_folder, 'Aside', 'Marked.blk')):
        case_fail('an edit key with nothing selected moved or removed "Marked"')
    if not os.path.isfile(pasted):
        case_fail('Ctrl+V after Ctrl+C, Ctrl+X and Del with nothing selected copied no "Marked" into the '
                  'top folder: the clipboard no longer holds it (top folder: %s)' % sorted(os.listdir(top_folder)))


def main():
    run_cases(__doc__, [('edit keys with nothing selected', check)], 'library edit keys',
              prepare=prepare_settings, scheme_start=False)


if __name__ == '__main__':
    main()
