#!/usr/bin/env python3
"""A block's variables edited in the variable dialog the block's properties
dialog opens with "Изменить", with real mouse and key events under an X
server (xvfb-run, xdotool).

  variable_edit_dialog_test.py EXE SCHEME

SCHEME is the counter feeding two gains. The dialog of the gain Triple is
opened by a double click; its warning page's button allows the change of
the library block's parameters, the variables page's "Изменить" opens
"Переменные блока Triple", where the default of k is typed anew:
  change-and-keep    4.5 typed, OK there and in the block's dialog: the saved
                     scheme holds the new default, the other variables and
                     blocks as they were;
  cancel-drops-it    7 typed, "Отмена" in the variable dialog, OK in the
                     block's dialog: the saved default is still 4.5;
  ctrl-up-moves      with the typing place in the default of k (the fourth
                     row), Ctrl+Up moves k above u as the button ▲ does:
                     the saved variables follow in the new order;
  ctrl-down-moves    the same place (now u's default) and Ctrl+Down moves u
                     below y as ▼ does;
  grid-pictures      the check cells of the grid show the program's own
                     boxes, the ones its check lists show: squares of 12
                     points framed in grey (90, 90, 90), empty (white) for
                     an unset flag and holding a dark tick for a set one;
                     "Отмена" closes both dialogs.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import (block_positions, block_section, case_fail,  # noqa: E402
                                   default_of, run_cases)

DIALOG = 'Параметры блока: Triple'
VARIABLES = 'Переменные блока Triple'
# In the block's dialog: the variables page's "Изменить" at its bottom right
# (the warning page's button across the page is found in the page's middle).
CHANGE_FROM_RIGHT, CHANGE_FROM_BOTTOM = 63, 62
# In the variable dialog: the default of k (the fourth row), and the two
# buttons at the bottom right.
K_DEFAULT = (610, 177)
OK_FROM_RIGHT, CANCEL_FROM_RIGHT, BUTTONS_FROM_BOTTOM = 137, 50, 23


def click_in(window, x, y):
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + x, top + y)
    xdo('click', 1)


# The page tabs end above this line of the dialog.
BELOW_TABS = 40


def button_at(s, dialog, x, near_y, what):
    """The middle of the button that the dialog's column x crosses nearest
    to near_y (the first one below the page tabs when near_y is None), as
    soon as the dialog shows it."""
    found = []

    def problem(picture):
        spans = [span for span in common.button_spans(picture, x) if span[0] > BELOW_TABS]
        if near_y is not None:
            spans = [span for span in spans if span[0] - 10 <= near_y <= span[1] + 10]
        if not spans:
            return 'no button %s in the column %d of %s' % (what, x, DIALOG)
        found.append(spans[0])
        return None

    s.picture_until(lambda w: w[0] == dialog[0], problem, DIALOG)
    return x, sum(found[-1]) // 2


def open_variables(s):
    positions = block_positions(s.save())
    bx, by = positions['Triple']
    s.click_scheme(bx + 45, by + 39, double=True)
    dialog = s.focus(lambda w: w[1] == DIALOG, 'the dialog of Triple')
    common.show_painted(dialog[0])
    _, _, width, height = geometry(dialog[0])
    # A library block: its important parameters are locked until the
    # warning page's button allows changing them (the text above it wraps
    # to the dialog's width); the page then goes and the general page is
    # shown.
    click_in(dialog, *button_at(s, dialog, width // 2, None, '"Разрешить изменение параметров"'))
    time.sleep(0.5)
    s.keys('ctrl+Tab', 'ctrl+Tab')
    click_in(dialog, *button_at(s, dialog, width - CHANGE_FROM_RIGHT, height - CHANGE_FROM_BOTTOM,
                                '"Изменить"'))
    variables = s.focus(lambda w: w[1] == VARIABLES, 'the variable dialog of Triple')
    return dialog, variables


def type_default(s, variables, value):
    click_in(variables, *K_DEFAULT)
    time.sleep(0.3)
    s.keys('ctrl+a')
    xdo('type', '--delay', 60, value)


def close_with(s, window, from_right, what):
    _, _, width, height = geometry(window[0])
    click_in(window, width - from_right, height - BUTTONS_FROM_BOTTOM)
    s.gone(lambda w: w[0] == window[0], what)


def edit_k(s, value, keep):
    before = s.save()
    dialog, variables = open_variables(s)
    type_default(s, variables, value)
    close_with(s, variables, OK_FROM_RIGHT if keep else CANCEL_FROM_RIGHT,
               'the variable dialog after %s' % ('OK' if keep else 'Отмена'))
    s.focus(lambda w: w[1] == DIALOG, 'the dialog of Triple after the variable dialog')
    close_with(s, dialog, OK_FROM_RIGHT, 'the dialog of Triple after OK')
    return before, s.save()


def check_change_and_keep(s):
    before, after = edit_k(s, '4.5', True)
    if default_of(after, 'Triple', 'k') != '4.5':
        case_fail('the saved default of Triple.k is %r, not the 4.5 typed'
                  % default_of(after, 'Triple', 'k'))
    for var in ('Start', 'Ready', 'u', 'y'):
        was = block_section(before, 'Triple') or ''
        now = block_section(after, 'Triple') or ''
        line = lambda text: next((l for l in text.splitlines() if 'name "%s"' % var in l), None)
        if line(was) != line(now):
            case_fail('the variable %s of Triple changed: %r -> %r' % (var, line(was), line(now)))
    for other in ('Counter', 'Double'):
        if block_section(before, other) != block_section(after, other):
            case_fail('editing the variables of Triple changed the block ' + other)


def check_cancel_drops_it(s):
    _, after = edit_k(s, '7', False)
    if default_of(after, 'Triple', 'k') != '4.5':
        case_fail('a default typed and cancelled reached the block: Triple.k is %r'
                  % default_of(after, 'Triple', 'k'))


def variable_order(text):
    return re.findall(r'name "([^"]*)"', block_section(text, 'Triple') or '')


def move_with(s, key, expected):
    """Ctrl with an arrow key typed while the default editor of the fourth
    row has the focus, and OK in both dialogs."""
    dialog, variables = open_variables(s)
    click_in(variables, *K_DEFAULT)
    time.sleep(0.3)
    s.keys(key)
    close_with(s, variables, OK_FROM_RIGHT, 'the variable dialog after %s and OK' % key)
    s.focus(lambda w: w[1] == DIALOG, 'the dialog of Triple after the variable dialog')
    close_with(s, dialog, OK_FROM_RIGHT, 'the dialog of Triple after OK')
    order = variable_order(s.save())
    if order != expected:
        case_fail('%s in the default of the fourth row left the variables of Triple in the '
                  'order %r, not %r' % (key, order, expected))


def check_ctrl_up_moves(s):
    move_with(s, 'ctrl+Up', ['Start', 'Ready', 'k', 'u', 'y'])


def check_ctrl_down_moves(s):
    move_with(s, 'ctrl+Down', ['Start', 'Ready', 'k', 'y', 'u'])


def framed_boxes(picture):
    """(left, top, ticked) of each square of 12 points framed in
    (90, 90, 90): ticked when dark pixels stand inside it."""
    grey = (90, 90, 90)
    found = []
    for y in range(picture.height - 12):
        for x in range(picture.width - 12):
            if picture.rgb(x, y) != grey:
                continue
            if not all(picture.rgb(x + i, y) == grey and picture.rgb(x, y + i) == grey
                       and picture.rgb(x + 11, y + i) == grey
                       and picture.rgb(x + i, y + 11) == grey for i in range(12)):
                continue
            inside = [picture.rgb(x + i, y + j) for i in range(1, 11) for j in range(1, 11)]
            if picture.rgb(x + 1, y + 1) != (255, 255, 255):
                continue
            found.append((x, y, any(sum(c) < 3 * 100 for c in inside)))
    return found


def check_grid_pictures(s):
    dialog, variables = open_variables(s)
    found = []

    def both_boxes(picture):
        boxes = framed_boxes(picture)
        found[:] = boxes
        if not any(not ticked for _, _, ticked in boxes):
            return 'the variable grid shows no empty box of the program: %r' % boxes
        if not any(ticked for _, _, ticked in boxes):
            return 'the variable grid shows no ticked box of the program: %r' % boxes
        return None
    s.picture_until(lambda w: w[0] == variables[0], both_boxes, VARIABLES)
    close_with(s, variables, CANCEL_FROM_RIGHT, 'the variable dialog after "Отмена"')
    s.focus(lambda w: w[1] == DIALOG, 'the dialog of Triple after the variable dialog')
    close_with(s, dialog, CANCEL_FROM_RIGHT, 'the dialog of Triple after "Отмена"')


CASES = [
    ('change-and-keep', check_change_and_keep),
    ('cancel-drops-it', check_cancel_drops_it),
    ('ctrl-up-moves', check_ctrl_up_moves),
    ('ctrl-down-moves', check_ctrl_down_moves),
    ('grid-pictures', check_grid_pictures),
]


def main():
    run_cases(__doc__, CASES, 'the variable dialog of a block')


if __name__ == '__main__':
    main()
