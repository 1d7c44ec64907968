#!/usr/bin/env python3
"""A connection started at an element of a block's matrix output, with real
mouse and key events under an X server (xvfb-run, xdotool): the element is
chosen in the index dialog the connection menu opens.

  matrix_element_end_test.py EXE SCHEME

SCHEME (matrix_end.txt) holds Source, with the matrix output m, and Sink,
with the number input u. Ctrl+click on Source opens its connection menu;
its item "m[ ]" opens "Элемент матрицы", which shows m[0,0]; the indices 1
and 2 are typed and OK pressed; a click on Sink and its item u end the
connection. The saved scheme holds the connection from m[1,2] to u.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import xdo  # noqa: E402
from newcomer_editing_test import block_positions, case_fail, run_cases  # noqa: E402

INDEX_DIALOG = 'Элемент матрицы'
# A pop-up menu has the program's title for its caption and is narrow.
menu = lambda w: w[1] == 'ZPX' and w[2] < 300  # noqa: E731
# Source's menu: "Список...", Ready, m, "m[ ]", Start; Sink's: "Список...",
# Start, u.
ELEMENT_ITEM = 4
INPUT_ITEM = 3


def choose_item(s, row, what):
    s.window(menu, what)
    # The pointer stays where it was clicked, off the menu's rows.
    s.keys(*(['Down'] * row), 'Return')
    s.gone(menu, what + ' after the choice')


def check_element_end(s):
    positions = block_positions(s.save())
    sx, sy = positions['Source']
    tx, ty = positions['Sink']
    s.click_scheme(sx + 45, sy + 30, modifier='ctrl')
    choose_item(s, ELEMENT_ITEM, 'the connection menu of Source')
    s.focus(lambda w: w[1] == INDEX_DIALOG, 'the index dialog')
    s.keys('ctrl+a')
    xdo('type', '1')
    s.keys('Tab', 'ctrl+a')
    xdo('type', '2')
    time.sleep(0.3)
    s.keys('Return')
    s.gone(lambda w: w[1] == INDEX_DIALOG, 'the index dialog after OK')
    s.click_scheme(tx + 45, ty + 30)
    choose_item(s, INPUT_ITEM, 'the connection menu of Sink')
    text = s.save()
    ends = re.findall(r'^\s*id \d block "(\w+)" var "([^"]*)" (in|out) ', text, re.M)
    if ends != [('Source', 'm[1,2]', 'out'), ('Sink', 'u', 'in')]:
        case_fail('the saved connection does not run from m[1,2] to u: %r' % ends)


CASES = [
    ('element-end', check_element_end),
]


def main():
    run_cases(__doc__, CASES, 'a connection from a matrix element chosen in the index dialog')


if __name__ == '__main__':
    main()
