#!/usr/bin/env python3
"""The layer window, the class filter dialogs and the search window, with
real mouse and key events under an X server (xvfb-run, xdotool).

  service_dialogs_test.py EXE SCHEME

SCHEME (service_dialogs.txt) has the layers "Слой 1" (current) and
"Слой 2" (shown, not editable) in its root, two classes and three class
filters ("Any", "All", "One").
  layers    F11 opens the layer window: the name "Слой 2" of the locked
            layer is written in the text colour, not greyed. A click on the
            shown column of the current "Слой 1" hides it and makes
            "Слой 2" current and editable; a second click shows "Слой 1"
            again, shown only: "Слой 2" stays current and editable.
  filters   "Система" -> "Фильтры по классам..." opens at 409 x 446 with no
            filter current: "▼", "…" and "−" are drawn disabled. "+" opens
            "Редактирование фильтра" at 792 x 518; "+" there adds an option,
            and with its root condition chosen "+" of the conditions opens
            the condition dialog at 792 x 307.
  search    Ctrl+F opens "Поиск" 612 points wide and, with no results yet,
            ending below its search group (well under its 407 points).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases, scheme_window  # noqa: E402

LAYERS = lambda w: w[1] == 'Редактор слоев'  # noqa: E731
SYSTEM_MENU = lambda w: w[1] == 'ZPX' and w[2] > 100 and w[3] > 200  # noqa: E731
FILTERS = lambda w: w[1] == 'Фильтры по классам'  # noqa: E731
FILTER_EDIT = lambda w: w[1] == 'Редактирование фильтра'  # noqa: E731
CONDITION = lambda w: w[1] in ('Добавление условия', 'Условие фильтра')  # noqa: E731
SEARCH = lambda w: w[1] == 'Поиск'  # noqa: E731

# The layer window's grid: the rows of "Слой 1" and "Слой 2", the name
# text's box and the cells of the shown, editable and current columns.
LAYER_ROWS = {'Слой 1': 125, 'Слой 2': 155}
NAME_BOX = (10, 60)
SHOWN_X, EDITABLE_X, CURRENT_X = 165, 188, 215
CELL = 7  # half the side of the square looked at in a cell
# The filter list's side buttons (centres).
FILTER_DOWN, FILTER_EDIT_BUTTON, FILTER_ADD, FILTER_DELETE = (369, 79), (369, 107), (369, 135), (369, 163)
# In the filter dialog: "+" of the options, "+" of the conditions and
# the root condition of the new option, in the conditions tree.
OPTION_ADD, CONDITION_ADD, ROOT_CONDITION = (520, 300), (753, 99), (620, 96)


def marked(picture, x, y):
    """Something drawn in the cell around (x, y): points far from the
    colour of the cell's corner."""
    back = picture.rgb(x - CELL, y - CELL)
    far = 0
    for py in range(y - CELL + 2, y + CELL - 1):
        for px in range(x - CELL + 2, x + CELL - 1):
            if sum(abs(a - b) for a, b in zip(picture.rgb(px, py), back)) > 150:
                far += 1
    return far >= 4


def dark_points(picture, left, top, right, bottom):
    return sum(1 for y in range(top, bottom) for x in range(left, right) if picture.dark(x, y))


def layer_states(picture):
    return {name: (marked(picture, SHOWN_X, y), marked(picture, EDITABLE_X, y),
                   marked(picture, CURRENT_X, y)) for name, y in LAYER_ROWS.items()}


def wait_layers(s, expected, what):
    def problem(picture):
        states = layer_states(picture)
        if states == expected:
            return None
        return '%s: the layer window shows (shown, editable, current) %r, not %r' % (
            what, states, expected)
    return s.picture_until(LAYERS, problem, 'the layer window')


def click_at(window, point):
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + point[0], top + point[1])
    xdo('click', 1)


def check_layers(s):
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('F11')
    window = s.window(LAYERS, 'the layer window')
    picture = wait_layers(s, {'Слой 1': (True, True, True), 'Слой 2': (True, False, False)},
                          'at its opening')
    top = LAYER_ROWS['Слой 2'] - 8
    if dark_points(picture, NAME_BOX[0], top, NAME_BOX[1], top + 16) < 10:
        case_fail('the name of the locked layer "Слой 2" is greyed in an editable subsystem')
    click_at(window, (SHOWN_X, LAYER_ROWS['Слой 1']))
    wait_layers(s, {'Слой 1': (False, False, False), 'Слой 2': (True, True, True)},
                'with "Слой 1" hidden')
    # A little aside, so that the two clicks make no double click.
    click_at(window, (SHOWN_X + 3, LAYER_ROWS['Слой 1'] + 2))
    wait_layers(s, {'Слой 1': (True, False, False), 'Слой 2': (True, True, True)},
                'with "Слой 1" shown again')
    s.focus(LAYERS, 'the layer window')
    s.keys('F11')
    s.gone(LAYERS, 'the layer window after F11')


def size_of(s, accept, what):
    window = s.window(accept, what)
    return window, geometry(window[0])[2:]


def expect_size(s, accept, what, expected):
    window, size = size_of(s, accept, what)
    if tuple(size) != expected:
        case_fail('%s opened at %d x %d, not %d x %d' % ((what,) + tuple(size) + expected))
    return window


def check_filters(s):
    s.focus(MAIN, 'the main window')
    left, top, _, _ = geometry(s.window(MAIN, 'the main window')[0])
    xdo('mousemove', left + 80, top + 9)
    xdo('click', 1)
    s.window(SYSTEM_MENU, 'the "Система" menu')
    # "Фильтры по классам...", the fifth item from the end.
    s.keys('Up', 'Up', 'Up', 'Up', 'Up', 'Return')
    window = expect_size(s, FILTERS, 'the filter list', (409, 446))

    def nothing_current(picture):
        for name, (x, y) in (('▼', FILTER_DOWN), ('…', FILTER_EDIT_BUTTON), ('−', FILTER_DELETE)):
            if dark_points(picture, x - 6, y - 6, x + 7, y + 7) > 0:
                return 'the button "%s" is enabled before any filter was chosen' % name
        return None
    s.picture_until(FILTERS, nothing_current, 'the filter list')
    click_at(window, FILTER_ADD)
    edit = expect_size(s, FILTER_EDIT, 'the filter dialog', (792, 518))
    click_at(edit, OPTION_ADD)

    def root_condition_shown(picture):
        x, y = ROOT_CONDITION
        return None if dark_points(picture, x - 40, y - 6, x + 40, y + 7) > 0 else \
            'the new option shows no root condition'
    s.picture_until(FILTER_EDIT, root_condition_shown, 'the filter dialog')
    click_at(edit, ROOT_CONDITION)

    def condition_add_enabled(picture):
        x, y = CONDITION_ADD
        return None if dark_points(picture, x - 6, y - 6, x + 7, y + 7) > 0 else \
            'the "+" of the conditions is not enabled after an option was added'
    s.picture_until(FILTER_EDIT, condition_add_enabled, 'the filter dialog')
    click_at(edit, CONDITION_ADD)
    expect_size(s, CONDITION, 'the condition dialog', (792, 307))
    for accept, what in ((CONDITION, 'the condition dialog'), (FILTER_EDIT, 'the filter dialog'),
                         (FILTERS, 'the filter list')):
        s.focus(accept, what)
        s.keys('Escape')
        s.gone(accept, what + ' after Escape')


def check_search(s):
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+f')
    _, (width, height) = size_of(s, SEARCH, 'the search window')
    if width != 612 or height > 250:
        case_fail('the search window opened at %d x %d, not 612 wide and ending below its '
                  'search group' % (width, height))
    s.focus(SEARCH, 'the search window')
    s.keys('Escape')
    s.gone(SEARCH, 'the search window after Escape')


CASES = [
    ('layers', check_layers),
    ('filters', check_filters),
    ('search', check_search),
]


def main():
    run_cases(__doc__, CASES, 'the layer window, the class filter dialogs and the search window')


if __name__ == '__main__':
    main()
