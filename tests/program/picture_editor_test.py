#!/usr/bin/env python3
"""A block's picture edited in the program's picture editor, with real mouse
and key events under an X server (xvfb-run, xdotool), on one program start.

  picture_editor_test.py EXE SCHEME

SCHEME is the counter feeding two gains. The first gain's dialog is opened
by a double click and its "Внешний вид" page shown:
  dialog-fits     the dialog (three columns, the picture's angle, scale and
                  visibility in the third) is narrower than the screen of
                  1024 points, so that none of its captions is cut off;
                  Escape closes it;
then "Изменить" is pressed on that page:
  draw-and-keep   the editor opens as "Картинка: блок Double"; the
                  rectangle tool is chosen on the editor's tool bar and a
                  rectangle dragged in the work area; the editor's window is
                  closed as a window manager closes it, OK pressed in the
                  dialog: the saved scheme holds the gain's picture with one
                  rectangle more (of the dragged size), the other blocks'
                  pictures (one shared with the gain) unchanged;
  undo-in-editor  the same once more, with Ctrl+Z typed in the editor before
                  it is closed: the saved picture is as before.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import drag, geometry, xdo  # noqa: E402
from newcomer_editing_test import block_positions, case_fail, run_cases  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

DIALOG = 'Параметры блока: Double'
EDITOR = 'Картинка: блок Double'
# The smallest screen the dialogs are made for.
SMALL_SCREEN_WIDTH = 1024
# The rectangle tool: the third button of the editor's tool bar on the left.
RECT_TOOL = (20, 141)
# The drag in the editor's work area, from its top left corner.
DRAG_FROM, DRAG_TO = (150, 120), (230, 170)


def block_section(text, name):
    """The block's text, up to the next block of the scheme."""
    found = re.search(r'block name "%s" id \d+\n(.*?)(?=\n\s*\w*block name "|\Z)'
                      % re.escape(name), text, re.S)
    return found.group(1) if found else ''


def picture_of(text, block):
    """The block's picture: its own, or the shared one it names by id."""
    section = block_section(text, block)
    shared = re.search(r'^\s*picture id (\d+) end\s*$', section, re.M)
    if not shared:
        return section
    found = re.search(r'^\s*picture id %s\n\s*begin\n(.*?)\n\s*end$' % shared.group(1), text,
                      re.S | re.M)
    return found.group(1) if found else ''


def rect_lines(text, block):
    return re.findall(r'^\s*rect from .*$', picture_of(text, block), re.M)


def open_looks_page(s):
    positions = block_positions(s.save())
    bx, by = positions['Double']
    s.click_scheme(bx + 45, by + 39, double=True)
    dialog = s.focus(lambda w: w[1] == DIALOG, 'the dialog of Double')
    # The pages: the warning, general, looks.
    s.keys('ctrl+Tab', 'ctrl+Tab')
    time.sleep(0.5)
    return dialog


def check_dialog_fits(s):
    dialog = open_looks_page(s)
    # On a screen of that width the window is cut to it; on a wider one it
    # keeps the width it needs.
    _, _, width, _ = geometry(dialog[0])
    s.keys('Escape')
    s.gone(lambda w: w[1] == DIALOG, 'the dialog of Double after Escape')
    if width >= SMALL_SCREEN_WIDTH:
        case_fail('the block dialog is %d points wide: it needs more than a screen of %d'
                  % (width, SMALL_SCREEN_WIDTH))


def open_editor(s):
    dialog = open_looks_page(s)
    left, top, width, _ = geometry(dialog[0])
    # "Изменить" under the picture, in the page's right column.
    xdo('mousemove', left + width - 262, top + 187)
    xdo('click', 1)
    editor = s.focus(lambda w: w[1] == EDITOR, 'the picture editor')
    return dialog, editor


def draw_rectangle(s, editor):
    left, top, _, _ = geometry(editor[0])
    xdo('mousemove', left + RECT_TOOL[0], top + RECT_TOOL[1])
    xdo('click', 1)
    time.sleep(0.3)
    drag(left + DRAG_FROM[0], top + DRAG_FROM[1], left + DRAG_TO[0], top + DRAG_TO[1])
    time.sleep(0.3)


def close_editor_and_ok(s, dialog, editor):
    if not ask_window_to_close(editor[0]):
        case_fail('the X library could not be reached to ask the window to close')
    s.gone(lambda w: w[1] == EDITOR, 'the picture editor after its window was closed')
    s.focus(lambda w: w[1] == DIALOG, 'the dialog of Double after the editor')
    left, top, width, height = geometry(dialog[0])
    xdo('mousemove', left + width - 138, top + height - 23)
    xdo('click', 1)
    s.gone(lambda w: w[1] == DIALOG, 'the dialog of Double after OK')
    return s.save()


def check_draw_and_keep(s):
    before = s.save()
    dialog, editor = open_editor(s)
    draw_rectangle(s, editor)
    after = close_editor_and_ok(s, dialog, editor)
    old, new = rect_lines(before, 'Double'), rect_lines(after, 'Double')
    if len(new) != len(old) + 1:
        case_fail('the gain\'s picture has %d rectangles after one was drawn, %d before:\n%s'
                  % (len(new), len(old), '\n'.join(new)))
    added = [line for line in new if line not in old]
    want = 'size %d %d' % (DRAG_TO[0] - DRAG_FROM[0], DRAG_TO[1] - DRAG_FROM[1])
    if len(added) != 1 or want not in added[0]:
        case_fail('the drawn rectangle is not the dragged one (%s): %r' % (want, added))
    for other in ('Counter', 'Triple'):
        if picture_of(after, other) != picture_of(before, other):
            case_fail('editing the gain\'s picture changed the picture of ' + other)


def check_undo_in_editor(s):
    before = s.save()
    dialog, editor = open_editor(s)
    draw_rectangle(s, editor)
    s.keys('ctrl+z')
    time.sleep(0.3)
    after = close_editor_and_ok(s, dialog, editor)
    if rect_lines(after, 'Double') != rect_lines(before, 'Double'):
        case_fail('a rectangle drawn and undone in the editor still reached the picture')


CASES = [
    ('dialog-fits', check_dialog_fits),
    ('draw-and-keep', check_draw_and_keep),
    ('undo-in-editor', check_undo_in_editor),
]


def main():
    run_cases(__doc__, CASES, 'picture editor')


if __name__ == '__main__':
    main()
