#!/usr/bin/env python3
"""A matrix value typed into a block's dialog, with real mouse and key
events under an X server (xvfb-run, xdotool), on one program start.

  matrix_value_typing_test.py EXE SCHEME

SCHEME (matrix_parameter.txt) holds the block Double, without a model, whose
k is an empty matrix. In its dialog the "Значение" cell of k takes the typed
text, Enter ends the edit and OK closes the dialog; opened again, the dialog
shows the value k then has:
  open-brace      "{1,2" (a brace never closed) is no value: k stays "{}";
  closed-braces   "{{1,2},{3,4}}" is read: k shows that matrix.
The value's width in its cell tells them apart: "{}" ends near the cell's
left edge, the matrices "{{1}, {2}}" and "{{1, 2}, {3, 4}}" well right of it.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import block_positions, case_fail, run_cases  # noqa: E402

DIALOG = 'Параметры блока: Double'
dialog = lambda w: w[1] == DIALOG  # noqa: E731
# Without a model library the dialog has no warning page: the variables
# are its third page.
VARIABLES_PAGE = 2
# The value cell of k (the fourth row: Start, Ready, u, k, y) in the dialog.
K_CELL = (428, 126, 68, 15)
K_CLICK = (462, 134)
# Right of this column the value is more than "{}".
EMPTY_VALUE_RIGHT = 455


def open_variables(s):
    bx, by = block_positions(s.save())['Double']
    s.click_scheme(bx + 45, by + 39, double=True)
    window = s.focus(dialog, 'the dialog of Double')
    s.keys(*(['ctrl+Tab'] * VARIABLES_PAGE))
    return window


def value_right(picture):
    """The rightmost column of dark pixels in k's value cell, or None."""
    left, top, width, height = K_CELL
    columns = [x for x in range(left, left + width)
               if any(picture.dark(x, y) for y in range(top, top + height))]
    return columns[-1] if columns else None


def shown_value_right(s):
    """Opens the dialog and gives the right edge of k's value once the
    variables page shows it; closes the dialog again."""
    window = open_variables(s)
    seen = []

    def value_shown(picture):
        seen.append(value_right(picture))
        # The same edge twice in a row: the page is drawn.
        if len(seen) >= 2 and seen[-1] is not None and seen[-1] == seen[-2]:
            return None
        return 'the variables page shows no value of k (%r)' % seen[-3:]
    s.picture_until(dialog, value_shown, 'the dialog of Double')
    left, top, width, height = geometry(window[0])
    # "Отмена".
    xdo('mousemove', left + width - 50, top + height - 23)
    xdo('click', 1)
    s.gone(dialog, 'the dialog of Double after "Отмена"')
    return seen[-1]


def type_k(s, value):
    window = open_variables(s)
    left, top, width, height = geometry(window[0])
    xdo('mousemove', left + K_CLICK[0], top + K_CLICK[1])
    xdo('click', 1)
    s.keys('ctrl+a')
    xdo('type', value)
    s.keys('Return')
    # OK.
    xdo('mousemove', left + width - 138, top + height - 23)
    xdo('click', 1)
    s.gone(dialog, 'the dialog of Double after OK')
    return shown_value_right(s)


def check_open_brace(s):
    before = shown_value_right(s)
    if before is None or before > EMPTY_VALUE_RIGHT:
        case_fail('k does not show the empty matrix "{}" at first (right edge %r)' % before)
    after = type_k(s, '{1,2')
    if after != before:
        case_fail('"{1,2" typed into k was taken as a value: its cell ends at %r, not at %r '
                  'as "{}" did' % (after, before))


def check_closed_braces(s):
    after = type_k(s, '{{1,2},{3,4}}')
    if after is None or after <= EMPTY_VALUE_RIGHT + 20:
        case_fail('"{{1,2},{3,4}}" typed into k was not taken (right edge %r)' % after)


CASES = [
    ('open-brace', check_open_brace),
    ('closed-braces', check_closed_braces),
]


def main():
    run_cases(__doc__, CASES, 'a matrix value typed into a block\'s dialog')


if __name__ == '__main__':
    main()
