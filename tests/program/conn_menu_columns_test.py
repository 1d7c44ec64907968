#!/usr/bin/env python3
"""The connection menus of blocks in two columns, with real mouse and key
events under an X server (xvfb-run, xdotool).

  conn_menu_columns_test.py EXE SCHEME

SCHEME (three_outputs.txt) holds Source, with the outputs a, b and c, and
Sink, with the inputs u and v. The program runs with at most two
variables per direction in a connection menu ("MaxVarsInConnectionPopup"
2), so the menus are cut and their inputs begin a second column:
  Source's menu:             "Список...", Ready, a, "..." | Start;
  Sink's, ending the line:   "Список..."                  | Start, u, "...".
Ctrl+click on Source and Down three times choose a; a click on Sink opens
its menu, two columns side by side, more than twice as wide as high,
whose inputs Start and u show the input picture at their left (two runs
of rows with its blue in the right column, none in the left one); Down, Right (to the top of the second column), Down and Enter choose u.
The saved scheme holds the connection from a to u.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from newcomer_editing_test import (MAIN, block_positions, case_fail,  # noqa: E402
                                   find_scheme_origin, run_cases, scheme_window)
from menus_test import gone_window, grab, ids, new_window  # noqa: E402

# The ink of the shared list's input picture.
INPUT_BLUE = (30, 90, 200)


def blue_runs(picture, left, right):
    """Runs of rows (first, last) holding points near INPUT_BLUE within the
    columns [left, right)."""
    rows = [y for y in range(picture.height)
            if any(all(abs(a - b) <= 30 for a, b in zip(picture.rgb(x, y), INPUT_BLUE))
                   for x in range(left, right))]
    runs = []
    for y in rows:
        if runs and y == runs[-1][1] + 1:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    return runs


def limit_menu_entries(s, limit):
    """The program ended, the limit written into its settings file, and the
    program started again on the same scheme."""
    common.stop_program(s.process)
    ini = os.path.join(s.settings, 'Zpx.ini')
    lines = []
    if os.path.exists(ini):
        with open(ini, encoding='utf-8-sig') as f:
            lines = [line for line in f.read().splitlines()
                     if not line.startswith('MaxVarsInConnectionPopup=')]
    entry = 'MaxVarsInConnectionPopup=%d' % limit
    if '[MainWindow]' in lines:
        lines.insert(lines.index('[MainWindow]') + 1, entry)
    else:
        lines += ['[MainWindow]', entry]
    with open(ini, 'w', encoding='utf-8') as f:
        f.write('\r\n'.join(lines) + '\r\n')
    s.process = common.start_program(s.exe, s.work, s.settings)
    s.window(MAIN, 'the main window after the restart')
    s.window(scheme_window(s.scheme_name), 'the scheme window after the restart')
    find_scheme_origin(s)


def check_two_columns(s):
    limit_menu_entries(s, 2)
    positions = block_positions(s.save())
    sx, sy = positions['Source']
    tx, ty = positions['Sink']
    before = ids()
    s.click_scheme(sx + 45, sy + 30, modifier='ctrl')
    menu = new_window(s, before, 'the connection menu of Source')
    time.sleep(0.3)
    # The pointer stays where it was clicked, off the menu's rows.
    s.keys('Down', 'Down', 'Down', 'Return')
    gone_window(s, menu[0], 'the connection menu of Source')
    before = ids()
    s.click_scheme(tx + 45, ty + 30)
    menu = new_window(s, before, 'the connection menu of Sink')
    _, width, height = menu
    if not width > 2 * height:
        case_fail('the connection menu of Sink is %dx%d: its entries stand in one column'
                  % (width, height))

    def input_pictures(picture):
        half = picture.width // 2
        left, right = blue_runs(picture, 0, half), blue_runs(picture, half, picture.width)
        if len(right) != 2 or left:
            return ('the input picture stands at rows %r of the right column and %r of the left '
                    'one, not beside Start and u' % (right, left))
        return None
    grab(menu[0], 'the connection menu of Sink', input_pictures)
    s.keys('Down', 'Right', 'Down', 'Return')
    gone_window(s, menu[0], 'the connection menu of Sink')
    text = s.save()
    ends = re.findall(r'^\s*id \d block "(\w+)" var "([^"]*)" (in|out) ', text, re.M)
    if ends != [('Source', 'a', 'out'), ('Sink', 'u', 'in')]:
        case_fail('the saved connection does not run from a to u: %r' % ends)


CASES = [
    ('two-columns', check_two_columns),
]


def main():
    run_cases(__doc__, CASES, 'connection menus in two columns')


if __name__ == '__main__':
    main()
