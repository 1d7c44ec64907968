#!/usr/bin/env python3
"""The class page of the selection criteria dialog, with real key and mouse
events under an X server (xvfb-run, xdotool).

  criteria_class_page_test.py EXE SCHEME

SCHEME (counter_gains.txt) is run with two object classes added to it.
Nothing selected,
"Редактирование" -> "Выделить..." and Ctrl+Shift+Tab from the first page
to the last one, "Классы": the class list has its two buttons that switch
every class on or off, never the class editing button "Классы..." beside
them (the classes are edited elsewhere, not from the criteria).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialog_keys_test import CRITERIA, EMPTY, LETTERS, is_menu, steady_picture  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import case_fail, run_cases, scheme_window  # noqa: E402
import program_window_test as common  # noqa: E402

CLASSES = ('classes\n begin\n  transid 2\n  class id 0 name "Pumps"\n'
           '  class id 1 name "Valves"\n end\n\n')


def button_edges_right(picture):
    """The rows of the window between its tabs and its own button row in
    whose right half a line darker than the window's colour runs 40 to 200
    pixels: a button's top or bottom edge there (a frame's or a list's edge
    runs across the whole half)."""
    ground = sum(picture.rgb(2, picture.height - 2))
    rows = []
    for y in range(40, picture.height - 45):
        run = 0
        for x in range(picture.width // 2, picture.width):
            dark = sum(picture.rgb(x, y)) < ground - 60
            if dark:
                run += 1
            else:
                if 40 <= run <= 200:
                    rows.append(y)
                    break
                run = 0
    return rows


def check_class_page(s):
    s.click_scheme(*EMPTY)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('alt+Cyrillic_er')
    s.window(is_menu, 'the menu "Редактирование"')
    s.keys('Down', 'Return')
    accept = lambda w: w[1] == CRITERIA and w[2] > 200  # noqa: E731
    s.window(accept, 'the selection criteria dialog')
    first = steady_picture(s, accept, what='the selection criteria dialog')
    s.focus(accept, 'the selection criteria dialog')
    s.keys('ctrl+shift+Tab')
    page = steady_picture(s, accept, differs_from=first, what="the criteria dialog's class page")
    edges = button_edges_right(page)
    if edges:
        case_fail("the criteria dialog's class page shows a button at the right of its class "
                  "list (edges at rows %s): the class editing button" % edges)
    s.keys('Escape')
    s.gone(accept, 'the selection criteria dialog after Escape')


CASES = [('class-page', check_class_page)]


def main():
    if os.environ.get('DISPLAY') and not bind_letters(LETTERS):
        common.fail('the keyboard map of the X server could not take the menu letters')
    if len(sys.argv) == 3:
        with open(sys.argv[2], encoding='utf-8-sig') as f:
            text = f.read()
        at = text.index('\nsystem ') + 1
        folder = tempfile.mkdtemp(prefix='zpx-classes-')
        sys.argv[2] = os.path.join(folder, os.path.basename(sys.argv[2]))
        with open(sys.argv[2], 'w', encoding='utf-8-sig') as f:
            f.write(text[:at] + CLASSES + text[at:])
    run_cases(__doc__, CASES, 'criteria class page')


if __name__ == '__main__':
    main()
