#!/usr/bin/env python3
"""The library window's view styles are one choice of radio items, and the
report view of the panel tree is none of them, with real mouse events
under an X server (xvfb-run, xdotool).

  library_view_styles_test.py EXE SCHEME

"Окна" -> "Окно библиотеки" opens the library window on the library's top
folder in large icons, and merges "Библиотека" into the main menu bar. Its
last three items "Крупные значки", "Мелкие значки" and "Список" are radio
items: the first carries the mark, the other two none (a check item would
show an empty box), and of the tool bar's three style buttons the first is
down. A click on the tree's "Панель блоков" shows the report view: then no
item carries the mark and no style button is down.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from library_hidden_mark_test import LIBRARY, LIBRARY_ITEM  # noqa: E402
from main_window_popups_test import override_windows, wait_new_popup, wait_popups_gone  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

# The centres of the tool bar's style buttons (large icons, small icons,
# list) in the library window, 33 points apart in its first row.
STYLE_BUTTONS = tuple((316 + 33 * i, 18) for i in range(3))
# The tree's second top node, "Панель блоков".
PANEL_NODE = (90, 66)
# "Библиотека" is the fifth title of the menu bar, after "Файл".
LIBRARY_MENU = ('Right',) * 4


def shaded(rgb):
    return max(rgb) <= 229


def buttons_down(picture):
    """Which style buttons are drawn down: a pressed button is filled darker
    than the bar between its picture and its frame."""
    down = []
    for cx, cy in STYLE_BUTTONS:
        fill = sum(1 for dy in range(-5, 6) for dx in (-13, -12, -11, -10, 10, 11, 12, 13)
                   if shaded(picture.rgb(cx + dx, cy + dy)))
        down.append(fill > 40)
    return down


def differs(picture, x, y, background):
    return sum(abs(a - b) for a, b in zip(picture.rgb(x, y), background)) > 60


def text_rows(picture, first_x, background):
    """The menu's rows of text (disabled ones too): runs of lines with
    points other than the background right of the mark column, separators
    (a line or two) left out."""
    rows, start = [], None
    for y in range(4, picture.height - 4):
        inked = any(differs(picture, x, y, background) for x in range(first_x, picture.width // 2))
        if inked and start is None:
            start = y
        elif not inked and start is not None:
            if y - start > 4:
                rows.append((start, y))
            start = None
    return rows


def style_marks(s):
    """Opens "Библиотека" from the main menu bar and gives, for its last three
    items, the number of points drawn in the mark column left of the text."""
    main = s.window(MAIN, 'the main window')
    before = override_windows()
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_MENU)
    menus = sorted(override_windows() - before) or sorted(wait_new_popup(before, '"Библиотека"'))
    picture = common.show_painted(menus[-1])
    # The menu closes, then the menu bar leaves its keyboard mode.
    xdo('key', 'Escape')
    wait_popups_gone(before)
    xdo('key', 'Escape')
    background = picture.rgb(2, picture.height // 2)
    rows = text_rows(picture, 30, background)
    if len(rows) < 3:
        case_fail('"Библиотека" shows %d rows of text' % len(rows))
    marks = []
    for top, bottom in rows[-3:]:
        marks.append(sum(1 for y in range(top - 4, bottom + 4) for x in range(4, 24)
                         if differs(picture, x, y, background)))
    return marks


def check_styles(s, report):
    want = [False] * 3 if report else [True, False, False]

    def buttons(picture):
        down = buttons_down(picture)
        if down != want:
            return 'the style buttons drawn down are %s, not %s' % (down, want)
        return None
    common.wait_for_picture(s.process, lambda w: w[0] == s.library_id, buttons, timeout=WAIT)
    marks = style_marks(s)
    marked = [n > 0 for n in marks]
    if marked != want:
        case_fail('"Крупные значки", "Мелкие значки" and "Список" show marks of %s points; only %s '
                  'should carry one, as radio items' % (marks, want))


def large_icons(s):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    common.show_painted(library[0])
    s.library_id = library[0]
    check_styles(s, False)


def report_view(s):
    left, top, _, _ = geometry(s.library_id)
    xdo('mousemove', left + PANEL_NODE[0], top + PANEL_NODE[1])
    xdo('click', 1)
    check_styles(s, True)


def main():
    run_cases(__doc__, [('large icons', large_icons), ('report view', report_view)],
              'library view styles', scheme_start=False)


if __name__ == '__main__':
    main()
