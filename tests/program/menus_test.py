#!/usr/bin/env python3
"""The menus of the picture editor and of the text dialogs, with real mouse
and key events under an X server (xvfb-run, xdotool), on one program start.

  menus_test.py EXE SCHEME

SCHEME holds a counter, a gain "Texts" whose picture is one text block and
a gain "Nested" whose picture is one nested picture. Each block's picture is
opened in the picture editor from its dialog ("Внешний вид", "Изменить"):
  help-menu       the program has no help file: the editor's menu bar
                  shows no "?" (four captions, none as narrow as "?"), and
                  F1 there is not answered: Ctrl+Shift+A and the Menu key
                  typed after it open the editor's pop-up menu (a window
                  the window manager does not manage), no message box;
  align-columns   the text block selected (Ctrl+Shift+A), its dialog
                  "Блок текста" opened from the pop-up menu (the Menu key,
                  "Параметры"), and its alignment button clicked: the menu
                  that opens is three entries high and wider than high
                  (three columns); Down, Right, Right, Down and Enter choose
                  "Справа в центре", which the saved scheme keeps ("right",
                  neither "up" nor "down");
  default-mark    the nested picture selected: its own command is the
                  second entry from the bottom of the "Редактирование" menu
                  and of the pop-up menu; marked there (Up, Up), the pop-up's
                  caption is bold and the main menu's is not: its text has
                  clearly fewer text pixels than the pop-up's.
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
from newcomer_editing_test import block_positions, case_fail, run_cases  # noqa: E402
from picture_editor_test import picture_of, press_change_picture  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

TEXT_DIALOG = 'Блок текста'


def dialog_of(block):
    return lambda w: w[1] == 'Параметры блока: ' + block  # noqa: E731


def editor_of(block):
    return lambda w: w[1] == 'Картинка: блок ' + block  # noqa: E731


def all_windows():
    """(id, width, height, x, y) of every viewable top-level window, named
    or not (the toolkit's pop-up menus carry no name)."""
    tree = subprocess.run(['xwininfo', '-root', '-children'], capture_output=True,
                          text=True).stdout
    found = []
    for line in tree.splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) (?:"[^"]*"|\(has no name\)).*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)',
                     line)
        if not m:
            continue
        info = subprocess.run(['xwininfo', '-id', m.group(1)], capture_output=True,
                              text=True).stdout
        if 'IsViewable' in info:
            found.append((m.group(1), int(m.group(2)), int(m.group(3))))
    return found


def new_window(s, before, what, timeout=common.WINDOW_WAIT):
    """A window shown since `before` (a set of ids), higher than a tool
    tip (one the mouse may call up meanwhile)."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for window in all_windows():
            if window[0] not in before and window[1] > 50 and window[2] > 50:
                return window
        time.sleep(0.1)
    case_fail('%s did not open%s' % (what, s.ended()))


def gone_window(s, window_id, what):
    end = time.monotonic() + common.WINDOW_WAIT
    while time.monotonic() < end:
        if all(w[0] != window_id for w in all_windows()):
            return
        time.sleep(0.1)
    case_fail(what + ' is still open')


def ids():
    return {w[0] for w in all_windows()}


def grab(window_id, what, accept=lambda p: None):
    """The window's picture once `accept` finds nothing wrong in it."""
    end = time.monotonic() + common.WINDOW_WAIT
    message = what + ' was never grabbed'
    while time.monotonic() < end:
        try:
            picture = common.Picture(window_id)
            message = accept(picture)
            if message is None:
                return picture
        except common.WindowGone:
            pass
        time.sleep(0.3)
    case_fail(message)


def open_editor(s, block):
    """The block's dialog (double click), its page "Внешний вид" and there
    "Изменить": the editor's window."""
    bx, by = block_positions(s.save())[block]
    s.click_scheme(bx + 30, by + 12, double=True)
    dialog = s.focus(dialog_of(block), 'the dialog of ' + block)
    # The pages: the warning, general, looks.
    s.keys('ctrl+Tab', 'ctrl+Tab')
    time.sleep(0.5)
    press_change_picture(dialog)
    editor = s.focus(editor_of(block), 'the picture editor of ' + block)
    return dialog, editor


def in_editor(s, block, work):
    """`work` (s, editor) run in the block's picture editor; then the editor
    is closed and the dialog with OK when `work` gave true, else with
    Escape. The first failing case ends the test, so a failure leaves both
    open."""
    dialog, editor = open_editor(s, block)
    ok = work(s, editor)
    close_editor(s, block, dialog, editor, ok)


def close_editor(s, block, dialog, editor, ok):
    """The editor closed as a window manager closes it, then the block's
    dialog with OK or Escape."""
    if not ask_window_to_close(editor[0]):
        case_fail('the X library could not be reached to ask the window to close')
    s.gone(editor_of(block), 'the picture editor after its window was closed')
    s.focus(dialog_of(block), 'the dialog of %s after the editor' % block)
    if ok:
        left, top, width, height = geometry(dialog[0])
        xdo('mousemove', left + width - 138, top + height - 23)
        xdo('click', 1)
    else:
        s.keys('Escape')
    s.gone(dialog_of(block), 'the dialog of ' + block)


def menu_captions(picture, top=0, bottom=24):
    """(left, right) of each caption of a menu bar in the rows top..bottom:
    runs of columns with dark pixels, apart by gaps of 8 points or more."""
    columns = [x for x in range(picture.width)
               if any(picture.dark(x, y, 3 * 110) for y in range(top, bottom))]
    spans = []
    for x in columns:
        if spans and x - spans[-1][1] < 8:
            spans[-1][1] = x
        else:
            spans.append([x, x])
    return [tuple(span) for span in spans]


# ---------------------------------------------------------------- the cases

def window_name(window_id):
    """The name of a window the window manager manages (a pop-up menu is
    not managed: None for it)."""
    info = subprocess.run(['xwininfo', '-id', window_id], capture_output=True, text=True).stdout
    if re.search(r'Override Redirect State: yes', info):
        return None
    found = re.search(r'Window id: 0x[0-9a-f]+ "(.*)"', info)
    return found.group(1) if found else ''


def check_help_menu(s):
    def work(s, editor):
        def four_captions(picture):
            spans = menu_captions(picture)
            if len(spans) != 4:
                return 'the editor\'s menu bar shows %d captions: %r' % (len(spans), spans)
            widths = [b - a for a, b in spans]
            if min(widths) <= 12:
                return 'the menu bar shows a caption as narrow as "?": widths %r' % widths
            return None
        grab(editor[0], 'the picture editor', four_captions)
        s.focus(editor_of('Texts'), 'the picture editor')
        before = ids()
        s.keys('F1')
        s.keys('ctrl+shift+a', 'Menu')
        shown = new_window(s, before, 'the editor\'s pop-up menu after F1')
        name = window_name(shown[0])
        if name is not None:
            case_fail('F1 without a help file opened the window "%s"' % name)
        s.keys('Escape')
        gone_window(s, shown[0], 'the editor\'s pop-up menu')
        return False
    in_editor(s, 'Texts', work)


def find_align_icon(picture):
    """The centre of the alignment button's picture: a square of 16 points
    framed in grey (160, 160, 164) with white inside."""
    grey = (160, 160, 164)
    for y in range(picture.height - 16):
        for x in range(picture.width - 16):
            if picture.rgb(x, y) != grey:
                continue
            if all(picture.rgb(x + i, y) == grey and picture.rgb(x, y + i) == grey
                   and picture.rgb(x + 15, y + i) == grey and picture.rgb(x + i, y + 15) == grey
                   for i in range(16)) and picture.rgb(x + 1, y + 1) == (255, 255, 255):
                return x + 8, y + 8
    return None


def textblock_line(text, block):
    found = re.search(r'^\s*textblock .*$', picture_of(text, block), re.M)
    return found.group(0) if found else ''


def check_align_columns(s):
    def work(s, editor):
        s.keys('ctrl+shift+a')
        before = ids()
        s.keys('Menu')
        popup = new_window(s, before, 'the editor\'s pop-up menu')
        # "Параметры", its last entry.
        s.keys('Up', 'Return')
        gone_window(s, popup[0], 'the editor\'s pop-up menu')
        text_dialog = s.focus(lambda w: w[1] == TEXT_DIALOG, 'the dialog "%s"' % TEXT_DIALOG)
        common.show_painted(text_dialog[0])
        at = []

        def icon_shown(picture):
            found = find_align_icon(picture)
            if found is None:
                return 'the dialog "%s" shows no alignment button' % TEXT_DIALOG
            at[:] = found
            return None
        s.picture_until(lambda w: w[0] == text_dialog[0], icon_shown, TEXT_DIALOG)
        left, top, _, _ = geometry(text_dialog[0])
        before = ids()
        xdo('mousemove', left + at[0], top + at[1])
        xdo('click', 1)
        menu = new_window(s, before, 'the alignment menu')
        _, width, height = menu
        if not width > height:
            case_fail('the alignment menu is %dx%d: its nine entries stand in one column'
                      % (width, height))
        # Down marks the first entry (left, top); Right twice goes to the
        # right column in that row; Down to its middle.
        s.keys('Down', 'Right', 'Right', 'Down', 'Return')
        gone_window(s, menu[0], 'the alignment menu')
        s.focus(lambda w: w[1] == TEXT_DIALOG, 'the dialog "%s"' % TEXT_DIALOG)
        left, top, width, height = geometry(text_dialog[0])
        xdo('mousemove', left + width - 138, top + height - 23)
        xdo('click', 1)
        s.gone(lambda w: w[1] == TEXT_DIALOG, 'the dialog "%s" after OK' % TEXT_DIALOG)
        return True
    in_editor(s, 'Texts', work)
    line = textblock_line(s.save(), 'Texts')
    words = line.split()
    if 'right' not in words or 'up' in words or 'down' in words:
        case_fail('"Справа в центре" chosen with the keys, the text block is saved as %r' % line)


def marked_row_ink(picture):
    """The text pixels of the marked entry of a menu: the rows of the
    highlight (its colour across most of the width), and in them the
    pixels far from that colour."""
    counts = {}
    for y in range(picture.height):
        row = [picture.rgb(x, y) for x in range(picture.width)]
        for colour in set(row):
            if sum(colour) < 3 * 200 and row.count(colour) > picture.width // 2:
                counts.setdefault(colour, []).append(y)
    if not counts:
        return None
    colour, rows = max(counts.items(), key=lambda item: len(item[1]))
    ink = 0
    for y in rows:
        for x in range(picture.width):
            if sum(abs(a - b) for a, b in zip(picture.rgb(x, y), colour)) > 3 * 80:
                ink += 1
    return ink


def marked_entry_ink(s, open_menu, what):
    before = ids()
    open_menu()
    menu = new_window(s, before, what)
    # Its last entry is "Параметры", the one before it the item's own.
    s.keys('Up', 'Up')
    time.sleep(0.5)
    found = []

    def marked(picture):
        ink = marked_row_ink(picture)
        if not ink:
            return '%s shows no marked entry' % what
        found.append(ink)
        return None
    grab(menu[0], what, marked)
    s.keys('Escape')
    gone_window(s, menu[0], what)
    return found[-1]


def check_default_mark(s):
    def work(s, editor):
        s.keys('ctrl+shift+a')
        picture = grab(editor[0], 'the picture editor',
                       lambda p: None if len(menu_captions(p)) >= 4
                       else 'the editor shows no menu bar')
        spans = menu_captions(picture)
        left, top, _, _ = geometry(editor[0])
        edit_x = left + (spans[1][0] + spans[1][1]) // 2

        def open_edit_menu():
            xdo('mousemove', edit_x, top + 10)
            xdo('click', 1)
        # The pop-up first: the menu bar keeps the keys after its menu.
        popup = marked_entry_ink(s, lambda: s.keys('Menu'), 'the editor\'s pop-up menu')
        main = marked_entry_ink(s, open_edit_menu, 'the "Редактирование" menu')
        if not main * 1.15 < popup:
            case_fail('the item\'s own command has %d text pixels in the "Редактирование" menu '
                      'and %d in the pop-up menu, where it is bold: bold in both' % (main, popup))
        return False
    in_editor(s, 'Nested', work)


CASES = [
    ('help-menu', check_help_menu),
    ('align-columns', check_align_columns),
    ('default-mark', check_default_mark),
]


def main():
    run_cases(__doc__, CASES, 'menus')


if __name__ == '__main__':
    main()
