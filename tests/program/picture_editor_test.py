#!/usr/bin/env python3
"""A block's picture edited in the program's picture editor, with real mouse
and key events under an X server (xvfb-run, xdotool), on one program start.

  picture_editor_test.py EXE SCHEME

SCHEME is the counter feeding two gains. The first gain's dialog is opened
by a double click and its "Внешний вид" page shown:
  dialog-fits     the dialog opens with its client area of 528 x 450
                  points whatever its pages hold (a page whose groups need
                  more room scrolls), narrower than the smallest screen of
                  1024 points; Escape closes it;
then "Изменить" is pressed on that page:
  draw-and-keep   the editor opens as "Картинка: блок Double"; the
                  rectangle tool is chosen on the editor's tool bar and a
                  rectangle dragged in the work area; the editor's window is
                  closed as a window manager closes it, OK pressed in the
                  dialog: the saved scheme holds the gain's picture with one
                  rectangle more (of the dragged size), the other blocks'
                  pictures (one shared with the gain) unchanged;
  undo-in-editor  the same once more, with Ctrl+Z typed in the editor before
                  it is closed: the saved picture is as before;
  default-width   the editor's "Параметры по умолчанию" tool button opens
                  "По умолчанию", painted with its OK button at the bottom
                  right; the line width typed into its "Толщина" and OK
                  make the next rectangle drawn 3 points wide; the
                  editor closed and opened again draws its rectangle with
                  that width still;
  alt-arrows-move in "По умолчанию", Alt+Down typed in the line width
                  moves the dialog 10 points down; Alt+Right typed while
                  the mouse button is held down on the dialog moves it not
                  (Alt+Up after the button is let go moves it back up);
                  with the focus given to the check box "Линия:", Alt+Left
                  moves it 10 points to the left.
  flip-pictures   a line drawn with the editor's line tool and its pop-up
                  command "Отразить/повернуть" chosen: the dialog's group
                  " Отразить " on its left shows the two pictures of the
                  flips, each with its dashed blue mirror axis; Escape
                  closes it, Ctrl+Z takes the line away again;
  range-columns   a polygon of six points drawn with the editor's polygon
                  tool and its pop-up command "Удалить точки": the dialog
                  "Удаление точек" shows its two values 80 points wide, in a
                  column that starts 200 points right of the dialog's left
                  margin (as wide as its right one), each caption ending
                  just left of its value; Escape closes it, Ctrl+Z takes
                  the polygon away again;
  picture-folder  Ctrl+S in the editor: "Сохранить как" starts in the
                  scheme's folder (the program runs from another folder),
                  so the bare name "bare" typed with Return writes
                  "bare.gr" there; the editor closed and OK pressed;
  settings-at-end the editor opened once more, its picture saved with
                  Ctrl+S ("Сохранить как...") into the scheme's folder, the
                  editor closed and OK pressed (the scheme saved too); the
                  main window closed as a window manager closes it: the
                  program ends by itself with code 0 and no memory checker
                  report, and its settings file holds the editor's section
                  [PicEdit] with no temporary copy left beside it.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import subprocess
import sys
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import drag, geometry, xdo  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, block_positions, case_fail, run_cases  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

DIALOG = 'Параметры блока: Double'
EDITOR = 'Картинка: блок Double'
# The dialog's client area.
DIALOG_SIZE = (528, 450)
# The smallest screen the dialogs are made for.
SMALL_SCREEN_WIDTH = 1024
# The rectangle tool: the third button of the editor's tool bar on the left.
RECT_TOOL = (20, 141)
# "Параметры по умолчанию": the last button of that tool bar, after a gap.
DEFAULTS_TOOL = (20, 467)
DEFAULTS = 'По умолчанию'
# The defaults dialog's OK at its bottom right.
OK_FROM_RIGHT, OK_FROM_BOTTOM = 137, 23
# Its line width ("Толщина"), in the line group on the left.
WIDTH_FIELD = (170, 125)
# In that dialog: the check box "Линия:" at the top left, and a spot of the
# dialog without a control, left of its buttons.
LINE_BOX, BLANK_SPOT = (60, 57), (60, 240)
# The drag in the editor's work area, from its top left corner.
DRAG_FROM, DRAG_TO = (150, 120), (230, 170)
# The line tool: the second button of the editor's tool bar on the left; the
# line dragged with it, clear of the gain's own picture.
LINE_TOOL = (20, 110)
LINE_FROM, LINE_TO = (150, 250), (260, 300)
FLIP = 'Отразить/повернуть'
# The polygon tool (the sixth button of that tool bar) and the select tool
# (the first); the polygon's points, clear of what the other cases draw.
POLYGON_TOOL, SELECT_TOOL = (20, 237), (20, 77)
POLYGON = [(330, 120), (430, 120), (470, 170), (430, 220), (330, 220), (290, 170)]
RANGE = 'Удаление точек'
# The dialog's columns: the captions' and the values'.
CAPTION_COLUMN, VALUE_COLUMN = 200, 80
WHITE = (255, 255, 255)
# The flip pictures' axis colour, drawn nowhere else in the dialog.
AXIS = (0, 0, 255)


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
    _, _, width, height = geometry(dialog[0])
    s.keys('Escape')
    s.gone(lambda w: w[1] == DIALOG, 'the dialog of Double after Escape')
    if (width, height) != DIALOG_SIZE or width >= SMALL_SCREEN_WIDTH:
        case_fail('the block dialog opened at %d x %d, not at %d x %d'
                  % ((width, height) + DIALOG_SIZE))


def press_change_picture(dialog):
    """On the dialog's page "Внешний вид": the page scrolled to its end
    (clicks on its scroll bar's track, above the down arrow), then
    "Изменить" under the picture, at the page's bottom left."""
    left, top, width, height = geometry(dialog[0])
    for _ in range(4):
        xdo('mousemove', left + width - 20, top + height - 75)
        xdo('click', 1)
        time.sleep(0.2)
    xdo('mousemove', left + 82, top + 334)
    xdo('click', 1)


def open_editor(s):
    dialog = open_looks_page(s)
    press_change_picture(dialog)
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


def open_defaults(s, editor):
    """The editor's "Параметры по умолчанию" pressed: the dialog, and its
    picture once painted."""
    left, top, _, _ = geometry(editor[0])
    xdo('mousemove', left + DEFAULTS_TOOL[0], top + DEFAULTS_TOOL[1])
    xdo('click', 1)
    defaults = s.focus(lambda w: w[1] == DEFAULTS, 'the dialog "%s"' % DEFAULTS)
    # The X server of the tests may leave the new dialog black where it
    # opens over the editor (the toolkit's effect, not the program's): it is
    # moved to where it shows its controls before they are looked at.
    return defaults, common.show_painted(defaults[0])


def set_default_width(s, editor, width):
    defaults, _ = open_defaults(s, editor)
    size = []

    def no_ok_button(picture):
        size[:] = [picture.width, picture.height]
        x, y = picture.width - OK_FROM_RIGHT, picture.height - OK_FROM_BOTTOM
        if any(a < y < b for a, b in common.button_spans(picture, x)):
            return None
        return 'the dialog "%s" shows no OK button at its bottom right' % DEFAULTS

    s.picture_until(lambda w: w[0] == defaults[0], no_ok_button, 'the dialog "%s"' % DEFAULTS)
    ok_x, ok_y = size[0] - OK_FROM_RIGHT, size[1] - OK_FROM_BOTTOM
    dx, dy, _, _ = geometry(defaults[0])
    xdo('mousemove', dx + WIDTH_FIELD[0], dy + WIDTH_FIELD[1])
    xdo('click', 1)
    s.keys('ctrl+a')
    xdo('type', '--delay', 60, str(width))
    xdo('mousemove', dx + ok_x, dy + ok_y)
    xdo('click', 1)
    s.gone(lambda w: w[1] == DEFAULTS, 'the dialog "%s" after OK' % DEFAULTS)
    s.focus(lambda w: w[0] == editor[0], 'the picture editor after "%s"' % DEFAULTS)


def drawn_rectangle(before, after, what):
    added = list((Counter(rect_lines(after, 'Double')) - Counter(rect_lines(before, 'Double')))
                 .elements())
    if len(added) != 1:
        case_fail('%s: the gain\'s picture got %d new rectangles: %r' % (what, len(added), added))
    return added[0]


def check_default_width(s):
    before = s.save()
    dialog, editor = open_editor(s)
    set_default_width(s, editor, 3)
    draw_rectangle(s, editor)
    after = close_editor_and_ok(s, dialog, editor)
    drawn = drawn_rectangle(before, after, 'after the default width was set')
    if not re.search(r'\bwidth 3\b', drawn):
        case_fail('the rectangle drawn after the default width 3 was set is %r' % drawn)
    # The editor keeps its defaults in the settings when it closes.
    dialog, editor = open_editor(s)
    draw_rectangle(s, editor)
    again = close_editor_and_ok(s, dialog, editor)
    drawn = drawn_rectangle(after, again, 'in the editor opened again')
    if not re.search(r'\bwidth 3\b', drawn):
        case_fail('the editor opened again draws %r, not with the default width 3' % drawn)


def dialog_place_becomes(s, window, want, what):
    """Waits until the window's top left corner is `want` (x, y)."""
    end = time.monotonic() + 20
    while True:
        place = geometry(window[0])[:2]
        if place == want:
            return
        if time.monotonic() > end:
            case_fail('%s: the dialog "%s" is at %r, not at %r' % (what, DEFAULTS, place, want))
        time.sleep(0.1)


def click_in_dialog(window, spot, times=1):
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + spot[0], top + spot[1])
    for _ in range(times):
        xdo('click', 1)


def check_alt_arrows_move(s):
    dialog, editor = open_editor(s)
    defaults, _ = open_defaults(s, editor)
    left, top, _, _ = geometry(defaults[0])
    # From the line width's text box the keys move the dialog...
    click_in_dialog(defaults, WIDTH_FIELD)
    s.keys('alt+Down')
    dialog_place_becomes(s, defaults, (left, top + 10), 'Alt+Down in the line width')
    # ... but not while the mouse button is held down.
    left, top, _, _ = geometry(defaults[0])
    xdo('mousemove', left + BLANK_SPOT[0], top + BLANK_SPOT[1])
    xdo('mousedown', 1)
    s.keys('alt+Right')
    xdo('mouseup', 1)
    s.keys('alt+Up')
    dialog_place_becomes(s, defaults, (left, top - 10),
                         'Alt+Right with the mouse button held, then Alt+Up')
    # Two clicks on "Линия:" leave the box as it was, with the focus.
    left, top, _, _ = geometry(defaults[0])
    click_in_dialog(defaults, LINE_BOX, 2)
    s.keys('alt+Left')
    dialog_place_becomes(s, defaults, (left - 10, top), 'Alt+Left with the check box focused')
    s.keys('Escape')
    s.gone(lambda w: w[1] == DEFAULTS, 'the dialog "%s" after Escape' % DEFAULTS)
    close_editor_and_ok(s, dialog, editor)


def check_flip_pictures(s):
    dialog, editor = open_editor(s)
    left, top, _, _ = geometry(editor[0])
    xdo('mousemove', left + LINE_TOOL[0], top + LINE_TOOL[1])
    xdo('click', 1)
    time.sleep(0.3)
    drag(left + LINE_FROM[0], top + LINE_FROM[1], left + LINE_TO[0], top + LINE_TO[1])
    time.sleep(0.3)
    # The new line is selected; its pop-up menu ends with the line's two
    # commands and "Параметры": Up from the end reaches "Отразить/повернуть".
    xdo('mousemove', left + (LINE_FROM[0] + LINE_TO[0]) // 2,
        top + (LINE_FROM[1] + LINE_TO[1]) // 2)
    xdo('click', 3)
    time.sleep(0.5)
    s.keys('Up', 'Up', 'Up', 'Return')
    flip = s.window(lambda w: w[1] == FLIP, 'the dialog "%s"' % FLIP)
    picture = common.show_painted(flip[0])
    axis = [(x, y) for y in range(picture.height) for x in range(picture.width)
            if picture.rgb(x, y) == AXIS]
    s.focus(lambda w: w[1] == FLIP, 'the dialog "%s"' % FLIP)
    s.keys('Escape')
    s.gone(lambda w: w[1] == FLIP, 'the dialog "%s" after Escape' % FLIP)
    s.focus(lambda w: w[1] == EDITOR, 'the picture editor')
    s.keys('ctrl+z')
    time.sleep(0.3)
    close_editor_and_ok(s, dialog, editor)
    # Two pictures, each axis of six 2 x 2 dashes.
    if len(axis) < 40:
        case_fail('the flip dialog shows %d points of the flip pictures\' axes, not two axes'
                  % len(axis))
    if max(x for x, _ in axis) >= picture.width // 2:
        case_fail('the flip pictures are not in the group " Отразить " on the dialog\'s left: %r'
                  % sorted(set(x for x, _ in axis)))
    rows = sorted(set(y for _, y in axis))
    if rows[-1] - rows[0] < 30:
        case_fail('the flip pictures do not stand one under the other: the axes span rows %r'
                  % rows)


def value_boxes(picture):
    """(left, right, row) of each value box of the dialog, top down: the
    rows with a long white run (the box's face, its text beside), their
    runs' extent widened by the box's frame up to the dialog's
    background, and the middle one of them."""
    background = picture.rgb(2, 2)

    def long_runs(y):
        runs, x = [], 0
        while x < picture.width:
            if picture.rgb(x, y) == WHITE:
                start = x
                while x < picture.width and picture.rgb(x, y) == WHITE:
                    x += 1
                if x - start >= 30:
                    runs.append((start, x - 1))
            x += 1
        return runs

    boxes, rows = [], []
    for y in range(picture.height + 1):
        runs = long_runs(y) if y < picture.height else []
        if runs:
            rows.append((y, runs))
            continue
        if not rows:
            continue
        left = min(a for _, runs_of in rows for a, _ in runs_of)
        right = max(b for _, runs_of in rows for _, b in runs_of)
        middle = rows[len(rows) // 2][0]
        while left > 0 and picture.rgb(left - 1, middle) != background:
            left -= 1
        while right + 1 < picture.width and picture.rgb(right + 1, middle) != background:
            right += 1
        boxes.append((left, right, middle))
        rows = []
    return boxes


def caption_end(picture, row, before):
    """The right-most dark point of the caption on the row, left of x."""
    ends = [x for x in range(before) for y in range(row - 3, row + 4) if picture.dark(x, y)]
    return max(ends) if ends else None


def check_range_columns(s):
    dialog, editor = open_editor(s)
    left, top, _, _ = geometry(editor[0])
    click_in_dialog(editor, POLYGON_TOOL)
    time.sleep(0.3)
    for x, y in POLYGON[:-1]:
        click_in_dialog(editor, (x, y))
        time.sleep(0.2)
    xdo('mousemove', left + POLYGON[-1][0], top + POLYGON[-1][1])
    xdo('click', '--repeat', 2, '--delay', 80, 1)
    time.sleep(0.3)
    click_in_dialog(editor, SELECT_TOOL)
    time.sleep(0.3)
    # On the polygon's top side, away from its points: selected, then its
    # pop-up menu, whose own commands end with "Удалить точки" above
    # "Параметры" (the commands of a point are not offered away from one).
    side = ((POLYGON[0][0] + POLYGON[1][0]) // 2, POLYGON[0][1])
    click_in_dialog(editor, side)
    time.sleep(0.3)
    xdo('mousemove', left + side[0], top + side[1])
    xdo('click', 3)
    time.sleep(0.5)
    s.keys('Up', 'Up', 'Return')
    found = s.window(lambda w: w[1] == RANGE, 'the dialog "%s"' % RANGE)
    picture = common.show_painted(found[0])
    s.focus(lambda w: w[1] == RANGE, 'the dialog "%s"' % RANGE)
    s.keys('Escape')
    s.gone(lambda w: w[1] == RANGE, 'the dialog "%s" after Escape' % RANGE)
    s.focus(lambda w: w[1] == EDITOR, 'the picture editor')
    s.keys('ctrl+z')
    time.sleep(0.3)
    close_editor_and_ok(s, dialog, editor)
    boxes = value_boxes(picture)
    if len(boxes) != 2:
        case_fail('the dialog "%s" (%d x %d) shows %d value boxes, not two: %r'
                  % (RANGE, picture.width, picture.height, len(boxes), boxes))
    for (box_left, box_right, row), what in zip(boxes, ('first', 'last')):
        width = box_right - box_left + 1
        margin = picture.width - 1 - box_right
        if width != VALUE_COLUMN or box_left - margin != CAPTION_COLUMN:
            case_fail('the %s point\'s box is %d points wide at x = %d..%d of the %d-point '
                      'dialog: its column starts %d points from the left margin of %d, not a '
                      'box of %d points %d points from it'
                      % (what, width, box_left, box_right, picture.width, box_left - margin,
                         margin, VALUE_COLUMN, CAPTION_COLUMN))
        end = caption_end(picture, row, box_left)
        if end is None or not box_left - 15 <= end < box_left:
            case_fail('the caption of the %s point does not end just left of its box at x = %d '
                      '(its right-most point: %r)' % (what, box_left, end))


def check_picture_folder(s):
    if os.path.exists('bare.gr'):
        case_fail('the working folder %s holds a bare.gr itself' % os.getcwd())
    dialog, editor = open_editor(s)
    s.keys('ctrl+s')
    s.focus(lambda w: w[1] == 'Сохранить как', 'the editor\'s save dialog')
    xdo('type', '--delay', 10, 'bare')
    s.keys('Return')
    wait_for_file(os.path.join(s.folder, 'bare.gr'), 'the picture saved under a bare name')
    s.focus(lambda w: w[1] == EDITOR, 'the picture editor after its save')
    close_editor_and_ok(s, dialog, editor)


def wait_for_file(path, what):
    end = time.monotonic() + WAIT
    while not os.path.exists(path) and time.monotonic() < end:
        time.sleep(0.1)
    if not os.path.exists(path):
        case_fail(what + ' was not written')


def check_settings_at_end(s):
    dialog, editor = open_editor(s)
    picture = os.path.join(s.folder, 'kept.gr')
    s.keys('ctrl+s')
    s.focus(lambda w: w[1] == 'Сохранить как', 'the editor\'s save dialog')
    xdo('type', '--delay', 10, picture)
    s.keys('Return')
    wait_for_file(picture, 'the picture saved from the editor')
    s.focus(lambda w: w[1] == EDITOR, 'the picture editor after its save')
    close_editor_and_ok(s, dialog, editor)
    main = s.window(MAIN, 'the main window')
    if not ask_window_to_close(main[0]):
        case_fail('the X library could not be reached to ask the window to close')
    try:
        code = s.process.wait(WAIT)
    except subprocess.TimeoutExpired:
        case_fail('the program did not end after its main window was closed; the windows shown: %r'
                  % [w[1:] for w in common.viewable_windows()])
    errors = s.process.stderr.read().decode('utf-8', 'replace')
    for mark in ('AddressSanitizer', 'runtime error:', 'malloc(', 'free(', 'double free'):
        at = errors.find(mark)
        if at >= 0:
            case_fail('the program ended with a memory fault: %s' % errors[max(at - 200, 0):at + 3000])
    if code != 0:
        case_fail('the program ended with %d: %s' % (code, errors[-2000:]))
    with open(os.path.join(s.settings, 'Zpx.ini'), 'rb') as f:
        settings = f.read()
    if b'[PicEdit]' not in settings:
        case_fail('the settings written at the end hold no [PicEdit]: %r' % settings[:400])
    left = sorted(os.listdir(s.settings))
    if any('.zpx-save-' in name for name in left):
        case_fail('a temporary copy of the settings was left: %r' % left)


CASES = [
    ('dialog-fits', check_dialog_fits),
    ('draw-and-keep', check_draw_and_keep),
    ('undo-in-editor', check_undo_in_editor),
    ('default-width', check_default_width),
    ('alt-arrows-move', check_alt_arrows_move),
    ('flip-pictures', check_flip_pictures),
    ('range-columns', check_range_columns),
    ('picture-folder', check_picture_folder),
    # Last: it ends the program.
    ('settings-at-end', check_settings_at_end),
]


def main():
    run_cases(__doc__, CASES, 'picture editor')


if __name__ == '__main__':
    main()
