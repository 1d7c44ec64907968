#!/usr/bin/env python3
"""A structure channel in the channel tree of "Подключение к шине", with
real mouse and key events under an X server (xvfb-run, xdotool).

  bus_struct_channel_test.py EXE SCHEME

SCHEME (bus_struct_channel.txt) holds Source (output y) and the bus B,
whose one channel p is a structure of the type "WWWWWWWWWWWWWWWWWWWWWWWW".
Ctrl+click on Source opens its connection menu, y starts a connection; a
click on the bus opens the bus's menu, whose "Список..." opens the dialog:
  type-name  the channel's node shows its name and, in parentheses, its
             structure type, a long text of wide letters: the dialog shows
             a line of text far wider than any of its captions. The node
             once showed "p ()", with no type name.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from bus_channel_choice_test import BUS_Y, CHOICE_DIALOG, choose_item  # noqa: E402
from newcomer_editing_test import block_positions, case_fail, run_cases  # noqa: E402

# "p (" and 24 "W" take some 250 points; the dialog's longest caption
# ("Показать все каналы" and its box) about 130.
WIDE_TEXT = 200
# Letters of one text are closer than this; separate texts farther apart.
WORD_GAP = 12


def widest_text(picture):
    """The widest run of dark points along one row, gaps below WORD_GAP
    bridged: (width, row)."""
    best = (0, -1)
    for y in range(picture.height):
        first = last = None
        for x in range(picture.width):
            if not picture.dark(x, y):
                continue
            if last is None or x - last > WORD_GAP:
                first = x
            last = x
            if last - first + 1 > best[0]:
                best = (last - first + 1, y)
    return best


def check_type_name(s):
    positions = block_positions(s.save())
    x, y = positions['Source']
    s.click_scheme(x + 45, y + 30, modifier='ctrl')
    choose_item(s, 3, 'the connection menu of Source')
    s.click_scheme(150, BUS_Y)
    choose_item(s, 1, "the bus's menu")
    chooser = s.focus(lambda w: w[1] == CHOICE_DIALOG, 'the channel choice')
    end = time.monotonic() + common.WINDOW_WAIT
    found = (0, -1)
    while time.monotonic() < end:
        try:
            found = widest_text(common.Picture(chooser[0]))
        except common.WindowGone:
            case_fail('the channel choice went' + s.ended())
        if found[0] >= WIDE_TEXT:
            break
        time.sleep(0.3)
    print('the widest text of the dialog: %d points at row %d' % found)
    if found[0] < WIDE_TEXT:
        case_fail('no text of the dialog is %d points wide (the widest %d at row %d): the '
                  'channel p shows without its structure type' % (WIDE_TEXT, found[0], found[1]))
    s.keys('Escape')
    s.gone(lambda w: w[1] == CHOICE_DIALOG, 'the channel choice after Escape')


def main():
    run_cases(__doc__, [('type-name', check_type_name)], 'a structure channel shows its type')


if __name__ == '__main__':
    main()
