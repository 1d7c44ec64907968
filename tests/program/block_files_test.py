#!/usr/bin/env python3
"""A block saved to a block file and inserted into a scheme whose structure
type of the same name has other fields, with real mouse and key events
under an X server (xvfb-run, xdotool).

  block_files_test.py EXE SCHEME

SCHEME is the counter feeding two gains. Two copies of it get a structure
type "Point": in the first the counter has a variable of Point {int n}; in
the second the first gain has one of Point {double x, y}, beside an unused
type Other {int n}.
  save-title      in the first scheme the counter is saved by its context
                  menu's "Сохранить блок..." to a block file: the file is
                  written and the scheme window keeps its caption
                  "Система - <file>";
  rename-columns  in the second scheme the block file is inserted by the
                  context menu's "Создать" -> "Загрузить...": the question
                  "Конфликт структур" (the rename checked) is answered with
                  Enter; the list of renames that follows, "Конфликт
                  структур" too, shows its two column titles each whole and
                  in its half of the grid. Both dialogs stand over the
                  main window (transient for it).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import (MAIN, CaseFailed, Session, case_fail,  # noqa: E402
                                   find_scheme_origin, scheme_window)

WAIT = common.WINDOW_WAIT
CONFLICT = 'Конфликт структур'
# The counter's context menu, from its top: "В режим моделирования",
# "Старт расчета", "Сброс расчета", "Параметры...", "Начать связь",
# "Вырезать", "Копировать", "Удалить", "На передний план", "На задний
# план", "Сохранить блок...".
SAVE_BLOCK_DOWNS = 11
# The empty field's context menu ends with "Создать"; in it "Загрузить..."
# follows "Новый блок", "Новая подсистема", "Внешний вход", "Внешний
# выход" and "Ввод шины".
LOAD_DOWNS = 5


def with_point(scheme, point, block, variable):
    """The scheme text with the structure types `point` before its system
    and the variable line `variable` last in the variables of `block`."""
    text = scheme.replace('\nsystem name', '\ntypes\n begin\n%s end\n\nsystem name' % point, 1)
    at = re.search(r'block name "%s" id \d+\n.*?\n(       end\n)' % block, text, re.S)
    return text[:at.start(1)] + '        %s\n' % variable + text[at.start(1):]


SOURCE_TYPES = '  struct type "Point"\n   begin\n    int name "n" default 0\n   end\n'
TARGET_TYPES = ('  struct type "Point"\n   begin\n    double name "x" default "0"\n'
                '    double name "y" default "0"\n   end\n'
                '  struct type "Other"\n   begin\n    int name "n" default 0\n   end\n')


def new_window(s, before, what):
    return s.window(lambda w: w[0] not in before and w[2] > 50 and w[3] > 50, what)


def context_menu(s, x, y, what):
    before = {w[0] for w in common.viewable_windows()}
    s.click_scheme(x, y, button=3)
    return new_window(s, before, what)


def file_dialog(s, title, path):
    """Types `path` into the file dialog `title` and confirms it."""
    dialog = lambda w: w[1] == title  # noqa: E731
    s.focus(dialog, 'the file dialog "%s"' % title)
    s.keys('ctrl+a')
    common.type_file_name(path)
    s.keys('Return')
    s.gone(dialog, 'the file dialog "%s" after Enter' % title)


def check_save_title(s, block_file):
    caption = s.scheme_name
    s.click_scheme(105, 115)
    context_menu(s, 105, 115, 'the counter\'s context menu')
    s.keys(*['Down'] * SAVE_BLOCK_DOWNS, 'Return')
    file_dialog(s, 'Сохранить как', block_file)
    end = time.monotonic() + WAIT
    while not os.path.exists(block_file) and time.monotonic() < end:
        time.sleep(0.1)
    if not os.path.exists(block_file):
        case_fail('"Сохранить блок..." wrote no block file')
    # The caption is set anew right after the file is written.
    end = time.monotonic() + WAIT
    shown = None
    while time.monotonic() < end:
        shown = [w[1] for w in common.viewable_windows() if w[2] > 200 and w[3] > 200
                 and not w[1].startswith('ZPX')]
        if caption in shown:
            return
        time.sleep(0.2)
    case_fail('after "Сохранить блок..." the scheme window is captioned %r, not %r'
              % (shown, caption))


def transient_for(window_id):
    out = subprocess.run(['xprop', '-id', window_id, 'WM_TRANSIENT_FOR'], capture_output=True,
                         text=True).stdout
    found = re.search(r'window id # (0x[0-9a-f]+)', out)
    return int(found.group(1), 16) if found else None


def check_owner(s, dialog, what):
    main = s.window(MAIN, 'the main window')
    owner = transient_for(dialog[0])
    if owner != int(main[0], 16):
        case_fail('%s stands over window %r, not over the main window %s'
                  % (what, owner and hex(owner), main[0]))


def ink_rows(picture, y, x0, x1):
    return [x for x in range(x0, x1) if picture.dark(x, y, 3 * 110)]


def longest_run(picture, y):
    """(length, left, right) of the longest run of one colour on row y
    that is not the dialog's background."""
    background = picture.rgb(1, picture.height // 2)
    best, start, previous = (0, 0, 0), 0, None
    for x in range(picture.width + 1):
        colour = picture.rgb(x, y) if x < picture.width else None
        if colour != previous:
            if previous is not None and previous != background and x - start > best[0]:
                best = (x - start, start, x - 1)
            start, previous = x, colour
    return best


def header_ink(picture):
    """The columns that the grid's header has text in, and the grid's frame
    (left, right). The header's text is the first line of text below the
    message after a gap of at least 20 rows (the group box's and the grid's
    frames); the grid's frame is the first row above it that one colour
    spans for half the dialog's width."""
    lines, top, last = [], None, None
    for y in range(picture.height):
        if ink_rows(picture, y, 0, picture.width):
            if top is None:
                top = y
            last = y
        elif top is not None:
            lines.append((top, last))
            top = None
    header = next((line for before, line in zip(lines, lines[1:]) if line[0] - before[1] >= 20),
                  None)
    if header is None:
        return [], (0, 0)
    frame = next((longest_run(picture, y) for y in range(header[0], 0, -1)
                  if longest_run(picture, y)[0] >= picture.width // 2), None)
    if frame is None:
        return [], (0, 0)
    _, left, right = frame
    columns = sorted({x for y in range(header[0], header[1] + 1)
                      for x in ink_rows(picture, y, left + 1, right)})
    return columns, (left, right)


def titles_in_halves(picture):
    """None when each column title stands whole in the middle of its half
    of the grid, else what the picture shows."""
    columns, (left, right) = header_ink(picture)
    width, middle = right - left, (left + right) // 2
    halves = ([x for x in columns if x < middle], [x for x in columns if x >= middle])
    quarters = (left + width // 4, left + 3 * width // 4)
    if all(half and abs((half[0] + half[-1]) // 2 - quarter) <= width // 10
           for half, quarter in zip(halves, quarters)):
        return None
    return ('the column titles of the renames have text in %r of the grid %d..%d, not in the '
            'middle of each half' % ([(h[0], h[-1]) for h in halves if h], left, right))


def check_rename_columns(s, block_file):
    context_menu(s, 500, 400, 'the context menu of the empty field')
    # "Создать" is the last entry: Up from none reaches it, Right opens it.
    s.keys('Up', 'Right', *['Down'] * LOAD_DOWNS, 'Return')
    file_dialog(s, 'Открыть', block_file)
    ask = s.window(lambda w: w[1] == CONFLICT, 'the question "%s"' % CONFLICT)
    check_owner(s, ask, 'the question "%s"' % CONFLICT)
    s.focus(lambda w: w[0] == ask[0], 'the question')
    s.keys('Return')
    renames = s.window(lambda w: w[1] == CONFLICT and w[0] != ask[0],
                       'the list of renames "%s"' % CONFLICT)
    check_owner(s, renames, 'the list of renames')
    s.picture_until(lambda w: w[0] == renames[0], titles_in_halves, 'the list of renames')


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    common.prepare_window_check(sys.argv, __doc__)
    exe, scheme = sys.argv[1:]
    with open(scheme, encoding='utf-8-sig') as f:
        text = f.read()
    sources = {
        'src.txt': with_point(text, SOURCE_TYPES, 'Counter',
                              'struct type "Point" name "p" default "{0}"'),
        'dst.txt': with_point(text, TARGET_TYPES, 'Double',
                              'struct type "Point" name "p" default "{0, 0}"'),
    }
    with tempfile.TemporaryDirectory() as folder:
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        for name, body in sources.items():
            with open(os.path.join(folder, name), 'w', encoding='utf-8-sig') as f:
                f.write(body)
        block_file = os.path.join(folder, 'point.blk')
        for work, name, check in ((os.path.join(folder, 'src.txt'), 'save-title', check_save_title),
                                  (os.path.join(folder, 'dst.txt'), 'rename-columns',
                                   check_rename_columns)):
            s = Session(exe, work, settings)
            try:
                s.window(MAIN, 'the main window')
                s.window(scheme_window(s.scheme_name), 'the scheme window')
                find_scheme_origin(s)
                check(s, block_file)
            except CaseFailed as e:
                common.fail('%s: %s' % (name, e))
            finally:
                common.stop_program(s.process)
            print('%s: passed' % name)


if __name__ == '__main__':
    main()
