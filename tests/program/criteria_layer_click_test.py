#!/usr/bin/env python3
"""The layer list of the selection criteria dialog, with real mouse and key
events under an X server (xvfb-run, xdotool).

  criteria_layer_click_test.py EXE SCHEME

SCHEME (subsystem_two_layers.txt) has the layers "Слой 1" and "Слой 2" in its
root. Nothing selected, "Редактирование" -> "Выделить..." opens "Выделить в
главной системе"; "Только на слоях:" is checked, which lets the layer list
be used, and a click on the text "Слой 2" (right of its check box) checks
the layer: its check box shows the mark. A second click there unchecks it.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import case_fail, run_cases, scheme_window  # noqa: E402

CRITERIA = 'Выделить в главной системе'
criteria = lambda w: w[1] == CRITERIA and w[2] > 200  # noqa: E731
menu = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] < 600  # noqa: E731
# A point of the scheme with nothing on it.
EMPTY = (700, 400)
# In the dialog: the check box "Только на слоях:", the text of the layer
# "Слой 2" and the inside of that layer's check box.
ONLY_ON_LAYERS = (41, 452)
LAYER_TEXT = (80, 491)
LAYER_BOX = (40, 487, 9, 9)


def mark_points(picture):
    left, top, width, height = LAYER_BOX
    return sum(1 for y in range(top, top + height) for x in range(left, left + width)
               if picture.dark(x, y))


def wait_mark(s, checked, what):
    def shown(picture):
        points = mark_points(picture)
        if (points >= 3) == checked:
            return None
        return '%s: the check box of "Слой 2" shows %d dark points' % (what, points)
    s.picture_until(criteria, shown, 'the selection criteria dialog')


def check_text_click(s):
    s.click_scheme(*EMPTY)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('alt+Cyrillic_er')
    s.window(menu, 'the menu "Редактирование"')
    # Nothing selected and nothing copied: the menu starts on "Выделить
    # все"; "Выделить..." follows it.
    s.keys('Down', 'Return')
    window = s.window(criteria, 'the selection criteria dialog')
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + ONLY_ON_LAYERS[0], top + ONLY_ON_LAYERS[1])
    xdo('click', 1)
    wait_mark(s, False, 'before the click on its text')
    xdo('mousemove', left + LAYER_TEXT[0], top + LAYER_TEXT[1])
    xdo('click', 1)
    wait_mark(s, True, 'after a click on its text')
    # Elsewhere on the text, so that the two clicks are no double click.
    xdo('mousemove', left + LAYER_TEXT[0] + 20, top + LAYER_TEXT[1])
    xdo('click', 1)
    wait_mark(s, False, 'after a second click on its text')
    s.focus(criteria, 'the selection criteria dialog')
    s.keys('Escape')
    s.gone(criteria, 'the selection criteria dialog after Escape')


CASES = [
    ('text-click', check_text_click),
]


def main():
    if os.environ.get('DISPLAY') and not bind_letters(['Cyrillic_er']):
        common.fail('the keyboard map of the X server could not take the menu letter')
    run_cases(__doc__, CASES, 'a click on a layer\'s text in the selection criteria dialog')


if __name__ == '__main__':
    main()
