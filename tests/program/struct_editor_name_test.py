#!/usr/bin/env python3
"""The structure types window ("Система" -> "Структуры...") and the type
editor ("Структура") it opens, with real mouse and key events under an X
server (xvfb-run, xdotool).

  struct_editor_name_test.py EXE SCHEME

SCHEME holds the structure types Pt and Lone.
  types-window       the window opens centred on the screen, and its type
                     column takes the grid's width less the count column
                     (the selected row's blue reaches across the grid);
                     "Сохранить" asks its question under the window's title
                     "Структуры"; Escape answers no, Escape closes the window.
Lone's editor is opened by a double click on its row:
  taken-name-stays   Pt typed over the name and Return: the box 'Структура
                     "Pt" уже существует' shows, and after its OK the editor
                     is still open, the name Lone again;
  name-tested-again  from the name field, "1x" typed and Tab: the box on the
                     bad name; after its OK, "8x" typed over the name and Tab:
                     the box again (every leaving of the field tests the
                     name, the first refusal too); "9q" typed and a click
                     into the field grid: the box again;
  info-follows-type  the field xn selected, Tab into its type and Down (the
                     next type): the line beside the name ("Полей: 1, тип:
                     {D}") changes with it; "Отмена" closes the editor and
                     the types window comes back.
  new-type-name      a new type's editor (the pad's plus in the types
                     window): "1x" and then "8x" left by Tab, each refused
                     with its box.
The Cyrillic letter of "Система" is bound in the server's keyboard map before
the program starts (keyboard_map.py).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases  # noqa: E402

TYPES = 'Структуры'
EDITOR = 'Структура'
# In the types window: the second row (Lone). In the editor: the field xn's
# name, the info line beside the name edit and "Отмена".
LONE_ROW = (40, 71)
# Two points of the selected first row's (Pt) type-name cell once that column
# is fitted (the second lies far right of a narrow column's end), and the
# button "Сохранить".
PT_ROW_LEFT, PT_ROW_RIGHT = (40, 53), (250, 53)
SAVE = (253, 294)
XN_NAME = (150, 113)
INFO = (270, 12, 125, 20)
CANCEL = (350, 335)


def is_editor(w):
    return w[1] == EDITOR


def is_box(w):
    return w[1] == 'ZPX' and w[2] < 600 and w[3] < 300


def click_in(window, x, y, double=False):
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + x, top + y)
    if double:
        xdo('click', '--repeat', 2, '--delay', 80, 1)
    else:
        xdo('click', 1)


def open_types(s):
    s.focus(MAIN, 'the main window')
    s.keys('F2')
    s.keys('alt+Cyrillic_es')
    time.sleep(0.5)
    s.keys('Cyrillic_es')
    types = s.focus(lambda w: w[1] == TYPES and w[2] > 100, 'the structure types window')
    common.show_painted(types[0])
    return types


def screen_size():
    info = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    return (int(re.search(r'Width:\s+(\d+)', info).group(1)),
            int(re.search(r'Height:\s+(\d+)', info).group(1)))


def check_types_window(s):
    types = open_types(s)
    left, top, width, height = geometry(types[0])
    screen_width, screen_height = screen_size()
    if abs(left + width // 2 - screen_width // 2) > 2 or \
            abs(top + height // 2 - screen_height // 2) > 2:
        case_fail('the types window (%d x %d) opened at (%d, %d), not centred on the %d x %d '
                  'screen' % (width, height, left, top, screen_width, screen_height))

    def short_names(picture):
        selected = picture.rgb(*PT_ROW_LEFT)
        if picture.rgb(*PT_ROW_RIGHT) != selected:
            return ('the selected row Pt (%r at its left) does not reach across the grid: '
                    '%r at x=%d' % (selected, picture.rgb(*PT_ROW_RIGHT), PT_ROW_RIGHT[0]))
        return None
    s.picture_until(lambda w: w[0] == types[0], short_names, TYPES)
    click_in(types, *SAVE)
    box = s.window(lambda w: w[0] != types[0] and w[2] < 600 and w[3] < 300 and
                   w[1] in (TYPES, 'ZPX'), 'the question of "Сохранить"')
    if box[1] != TYPES:
        case_fail('the question of "Сохранить" is captioned %r, not %r' % (box[1], TYPES))
    s.focus(lambda w: w[0] == box[0], 'the question of "Сохранить"')
    s.keys('Escape')
    s.gone(lambda w: w[0] == box[0], 'the question of "Сохранить" after Escape')
    s.focus(lambda w: w[0] == types[0], 'the types window after the question')
    s.keys('Escape')
    s.gone(lambda w: w[0] == types[0], 'the types window after Escape')


def open_lone(s):
    types = open_types(s)
    click_in(types, *LONE_ROW, double=True)
    editor = s.focus(is_editor, 'the editor of Lone')
    common.show_painted(editor[0])
    return editor


def info_pixels(picture):
    left, top, width, height = INFO
    return [picture.rgb(x, y) for y in range(top, top + height) for x in range(left, left + width)]


# The editor of Lone, opened by the first of the cases that share it.
editor_id = []


def check_taken_name_stays(s):
    editor = open_lone(s)
    s.keys('ctrl+a')
    xdo('type', '--delay', 60, 'Pt')
    s.keys('Return')
    box = s.focus(is_box, 'the box telling that Pt exists')
    s.keys('Return')
    s.gone(lambda w: w[0] == box[0], 'the box telling that Pt exists')
    s.focus(lambda w: w[0] == editor[0], 'the editor of Lone after the box on Pt')
    editor_id[:] = editor


def bad_names_left_by_tab(s, editor):
    for typed in ('1x', '8x'):
        s.keys('ctrl+a')
        xdo('type', '--delay', 60, typed)
        s.keys('Tab')
        box = s.focus(is_box, 'the box on the name %s left by Tab' % typed)
        s.keys('Return')
        s.gone(lambda w: w[0] == box[0], 'the box on the name %s' % typed)
        s.focus(lambda w: w[0] == editor[0], 'the editor after the box on %s' % typed)


def check_name_tested_again(s):
    editor = s.focus(lambda w: w[0] == editor_id[0], 'the editor of Lone')
    bad_names_left_by_tab(s, editor)
    # The grid hands the focus on to its own editor: the name is left too.
    s.keys('ctrl+a')
    xdo('type', '--delay', 60, '9q')
    click_in(editor, *XN_NAME)
    box = s.focus(is_box, 'the box on the name 9q left by a click into the grid')
    s.keys('Return')
    s.gone(lambda w: w[0] == box[0], 'the box on the name 9q')
    s.focus(lambda w: w[0] == editor[0], 'the editor after the box on 9q')


def check_new_type_name(s):
    types = open_types(s)
    s.keys('KP_Add')
    editor = s.focus(lambda w: is_editor(w) and w[0] != types[0], 'the editor of a new type')
    common.show_painted(editor[0])
    bad_names_left_by_tab(s, editor)
    s.keys('Escape')
    s.gone(lambda w: w[0] == editor[0], "the new type's editor after Escape")
    s.focus(lambda w: w[0] == types[0], 'the types window after the new type')
    s.keys('Escape')
    s.gone(lambda w: w[0] == types[0], 'the types window after Escape')


def check_info_follows_type(s):
    editor = s.focus(is_editor, 'the editor of Lone')
    click_in(editor, *XN_NAME)
    time.sleep(0.3)
    s.keys('Tab')
    time.sleep(0.3)
    before = info_pixels(common.Picture(editor[0]))
    s.keys('Down')

    def unchanged(picture):
        if info_pixels(picture) == before:
            return 'the info line beside the name stayed as it was after the type of xn changed'
        return None
    s.picture_until(lambda w: w[0] == editor[0], unchanged, EDITOR)
    click_in(editor, *CANCEL)
    s.gone(lambda w: w[0] == editor[0], 'the editor after "Отмена"')
    types = s.focus(lambda w: w[1] == TYPES and w[2] > 100, 'the types window after the editor')
    s.keys('Escape')
    s.gone(lambda w: w[0] == types[0], 'the types window after Escape')


CASES = [
    ('types-window', check_types_window),
    ('taken-name-stays', check_taken_name_stays),
    ('name-tested-again', check_name_tested_again),
    ('info-follows-type', check_info_follows_type),
    ('new-type-name', check_new_type_name),
]


def main():
    if os.environ.get('DISPLAY') and not bind_letters(['Cyrillic_es']):
        common.fail('the keyboard map of the X server could not take the letter "с"')
    run_cases(__doc__, CASES, 'the structure type editor')


if __name__ == '__main__':
    main()
