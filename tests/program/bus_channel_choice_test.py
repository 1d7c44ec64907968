#!/usr/bin/env python3
"""A connection drawn from a block to a bus and ended through "Список..."
of the bus's menu, with real mouse and key events under an X server
(xvfb-run, xdotool): "Подключение к шине" opens on the page of the
connection's direction, so that the first channel and OK give the end the
connection needs.

  bus_channel_choice_test.py EXE SCHEME

SCHEME (bus_channel_choice.txt) holds Source (output y), Sink (input u)
and the bus B (channel a) below them. Ctrl+click on a block opens its
connection menu and its variable starts the connection; a click on the
bus opens the bus's menu, whose "Список..." opens the dialog; Tab and Down
pick the first channel of the page shown and Return presses OK:
  from Source's y: the connection feeds B.a ("in" at the bus);
  from Sink's u:   the connection takes B.a ("out" at the bus).
  new-channel:     (first) from Source's y, "Новый..." in the dialog asks
                   for the new channel ("Добавить канал"); Escape there and
                   the connection is not made.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import block_positions, case_fail, run_cases  # noqa: E402

CHOICE_DIALOG = 'Подключение к шине'
ADD_DIALOG = 'Добавить канал'
# "Новый..." left of "Отмена" at the dialog's bottom right.
NEW_FROM_RIGHT, NEW_FROM_BOTTOM = 138, 23
# A pop-up menu has the program's title for its caption and is narrow.
menu = lambda w: w[1] == 'ZPX' and w[2] < 300  # noqa: E731
BUS_Y = 300


def choose_item(s, row, what):
    s.window(menu, what)
    # The pointer stays where it was clicked, off the menu's rows.
    s.keys(*(['Down'] * row), 'Return')
    s.gone(menu, what + ' after the choice')


def connect_through_list(s, block, row, var, bus_x, expected):
    positions = block_positions(s.save())
    x, y = positions[block]
    s.click_scheme(x + 45, y + 30, modifier='ctrl')
    choose_item(s, row, 'the connection menu of ' + block)
    s.click_scheme(bus_x, BUS_Y)
    # The bus's menu starts with "Список...".
    choose_item(s, 1, "the bus's menu")
    s.focus(lambda w: w[1] == CHOICE_DIALOG, 'the channel choice')
    # Tab leads from the page tabs into the page's tree.
    s.keys('Tab', 'Down', 'Return')
    s.gone(lambda w: w[1] == CHOICE_DIALOG, 'the channel choice after OK')
    text = s.save()
    blocks = re.findall(r'^\s*id \d block "%s" var "(\w+)" (in|out) ' % block, text, re.M)
    buses = re.findall(r'^\s*id \d bus "B" var "(\w+)" (in|out) ', text, re.M)
    if not blocks or blocks[-1][0] != var or buses[-1:] != [expected]:
        case_fail('the connection from %s.%s ends as %r on the bus as %r, not %r'
                  % (block, var, blocks, buses, [expected]))


def new_channel(s):
    positions = block_positions(s.save())
    x, y = positions['Source']
    s.click_scheme(x + 45, y + 30, modifier='ctrl')
    choose_item(s, 3, 'the connection menu of Source')
    s.click_scheme(150, BUS_Y)
    choose_item(s, 1, "the bus's menu")
    chooser = s.focus(lambda w: w[1] == CHOICE_DIALOG, 'the channel choice')
    left, top, width, height = geometry(chooser[0])
    xdo('mousemove', left + width - NEW_FROM_RIGHT, top + height - NEW_FROM_BOTTOM)
    xdo('click', 1)
    s.focus(lambda w: w[1] == ADD_DIALOG, 'the new channel\'s dialog after "Новый..."')
    s.keys('Escape')
    s.gone(lambda w: w[1] == ADD_DIALOG, 'the new channel\'s dialog after Escape')


# The menus: Source's "Список...", Ready, y | Start; Sink's "Список...",
# Ready | Start, u (the rows counted in the order Down walks them).
CASES = [
    ('new-channel', new_channel),
    ('from-an-output', lambda s: connect_through_list(s, 'Source', 3, 'y', 150, ('a', 'in'))),
    ('from-an-input', lambda s: connect_through_list(s, 'Sink', 4, 'u', 380, ('a', 'out'))),
]


def main():
    run_cases(__doc__, CASES, 'the channel choice opens on the direction of the connection')


if __name__ == '__main__':
    main()
