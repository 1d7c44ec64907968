#!/usr/bin/env python3
"""The batch processing window of the "Система" menu with an action that
names no file, and the "Окна" menu after the run, with real mouse and key
events under an X server (xvfb-run, xdotool), on one program start.

  batch_window_list_test.py EXE SCHEME

SCHEME holds the blocks Counter and Half and the subsystem Amplifier, whose
window opens with the scheme (the root subsystem's window does not). A copy
of it is opened; each case builds the actions "Выделить по критерию" with a
criterion file that picks one block by its name, "Установить параметры"
without a file and "Удалить выделенные блоки", and runs them over all
subsystems:
  plain-block   the criterion picks Half, the apply action's file is two
                blanks, and the root block is processed too: the run ends
                with "Пакетная обработка завершена", the saved scheme has no
                Half and keeps Amplifier, and the windows of the "Окна" menu
                take as much room as before the run (its one window,
                Amplifier, and nothing more);
  subsystem     with the root subsystem's window opened (F12), the
                criterion picks Amplifier: the saved scheme has no
                Amplifier, its window is gone, and the windows of the "Окна"
                menu take the room of one window again (the root
                subsystem's), no entry of the deleted window left behind.
The windows are the items below the menu's last separator, each as high as
the other.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry, xdo  # noqa: E402
import program_window_test as common  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command, program_windows  # noqa: E402

BOM = b'\xef\xbb\xbf'
AMPLIFIER = lambda w: w[1] == 'Amplifier - work.txt' and w[2] > 200  # noqa: E731
ROOT = lambda w: w[1] == 'Система - work.txt' and w[2] > 200  # noqa: E731
BATCH = lambda w: w[1] == 'Пакетная обработка' and w[3] > 300  # noqa: E731
ACTION = lambda w: w[1] == 'Действие'  # noqa: E731
SYSTEM_MENU = lambda w: w[1] == 'ZPX' and w[2] > 100 and w[3] > 200  # noqa: E731
# The batch window's "Добавить действие" with no action yet and above the
# action list, and "Старт" (from its bottom right).
ADD_FIRST, ADD_NEXT, START = (89, -83), (89, -139), (-137, -23)
# Its switch "Во всех подсистемах" and its box "Обработать блок главной
# системы" (with actions in the list).
ALL_SUBSYSTEMS, ROOT_BLOCK = (60, 35), (30, 281)
# The action dialog's "Установить параметры" and "Удалить выделенные
# блоки", and its file box.
ACTION_SET, ACTION_DELETE, ACTION_FILE = (30, 79), (30, 101), (90, 169)


def criterion(name):
    return (BOM + b'EXPGROUPSEL\r\ncontent SelectForm\r\nbegin\r\nctrl RBSelect on\r\n'
            b'ctrl CBBlocks on\r\nctrl CBBlockMask on\r\nctrl EBlockMask text "' +
            name.encode() + b'"\r\nend\r\n')


def root_block_ticked(picture):
    x, y = ROOT_BLOCK
    marks = sum(picture.dark(x + dx, y + dy) for dx in range(-3, 4) for dy in range(-3, 4))
    return None if marks >= 3 else ('"Обработать блок главной системы" is not ticked (%d dark '
                                    'points in its box)' % marks)


def click_at(window, point):
    left, top, width, height = geometry(window[0])
    x, y = point
    xdo('mousemove', left + (x if x >= 0 else width + x), top + (y if y >= 0 else height + y))
    xdo('click', 1)


def window_entries_band(s):
    """How far the open "Окна" menu (the fifth of the main window) reaches
    below its last separator, where its one item per registered window
    stands; the menu closed again."""
    main = str(int(s.window(MAIN, 'the main window')[0], 16))
    menu_command(s.process, main, ('Right',) * 4)
    menus = [w for w, title in program_windows(s.process.pid).items()
             if title == 'ZPX' and w != main]
    if len(menus) != 1:
        case_fail('not one menu open after four Right keys: %r' % menus)
    # Grabbed until it shows its separators: a menu just mapped may not
    # have drawn itself yet.
    end = time.monotonic() + WAIT
    band = None
    while band is None and time.monotonic() < end:
        band = entries_band(common.Picture(hex(int(menus[0]))))
        if band is None:
            time.sleep(0.2)
    # To the menu's own window, as the menu opened (its grab may not be
    # the keyboard focus).
    subprocess.run(['xdotool', 'key', '--window', menus[0], 'Escape'], capture_output=True)
    s.gone(lambda w: w[0] == hex(int(menus[0])), 'the "Окна" menu after Escape')
    if band is None:
        case_fail('the "Окна" menu shows no separator above its windows')
    return band


def entries_band(picture):
    """The rows of the menu's picture below its last separator, None when it
    shows no separator."""
    width, height = picture.width, picture.height
    background = picture.rgb(width // 2, height - 2)
    # A separator: a row of one colour, not the background's, across the
    # menu (the highlighted first item is above it, the frame's bottom line
    # below the last item).
    lines = [y for y in range(height - 4) if picture.rgb(20, y) != background and
             all(picture.rgb(x, y) == picture.rgb(20, y) for x in range(20, width - 20))]
    return height - lines[-1] if lines else None


def add_action(s, batch, at, choose, file=None):
    click_at(batch, at)
    action = s.focus(ACTION, 'the dialog "Действие"')
    if choose:
        click_at(action, choose)
    if file:
        click_at(action, ACTION_FILE)
        xdo('type', '--', file)
    s.keys('Return')
    s.gone(ACTION, 'the dialog "Действие" after Return')
    s.focus(lambda w: w[0] == batch[0], 'the window "Пакетная обработка"')


def run_batch(s, picked, apply_file=None, root_block=False):
    path = os.path.join(s.folder, picked.lower() + '.sel')
    with open(path, 'wb') as f:
        f.write(criterion(picked))
    s.focus(MAIN, 'the main window')
    left, top, _, _ = geometry(s.window(MAIN, 'the main window')[0])
    xdo('mousemove', left + 80, top + 9)
    xdo('click', 1)
    s.window(SYSTEM_MENU, 'the "Система" menu')
    # "Пакетная обработка...", its last item.
    s.keys('Up', 'Return')
    batch = s.focus(BATCH, 'the window "Пакетная обработка"')
    # "Во всех подсистемах" (the first of the scope's switches).
    click_at(batch, ALL_SUBSYSTEMS)
    add_action(s, batch, ADD_FIRST, None, path)
    add_action(s, batch, ADD_NEXT, ACTION_SET, apply_file)
    add_action(s, batch, ADD_NEXT, ACTION_DELETE)
    if root_block:
        # Where the box stands once the list shows actions.
        click_at(batch, ROOT_BLOCK)
        s.picture_until(lambda w: w[0] == batch[0], root_block_ticked,
                        'the window "Пакетная обработка"')
    click_at(batch, START)
    done = lambda w: w[1] == 'Пакетная обработка' and w[0] != batch[0]  # noqa: E731
    box = s.focus(done, 'the message box at the end of the run')
    if geometry(box[0])[2] > 400:
        case_fail('the run ended with a box %d wide, not "Пакетная обработка завершена"'
                  % geometry(box[0])[2])
    s.keys('Return')
    s.gone(lambda w: w[1] == 'Пакетная обработка', 'the window "Пакетная обработка" after the run')


def saved_names(s):
    """The names of the blocks and subsystems of the scheme saved now."""
    main = s.window(MAIN, 'the main window')
    before = os.stat(s.work).st_mtime_ns
    s.focus(lambda w: w[0] == main[0], 'the main window')
    s.keys('ctrl+s')
    end = time.monotonic() + WAIT
    while os.stat(s.work).st_mtime_ns == before and time.monotonic() < end:
        time.sleep(0.1)
    if os.stat(s.work).st_mtime_ns == before:
        case_fail('Ctrl+S did not save the scheme')
    text = None
    while time.monotonic() < end:
        time.sleep(0.2)
        with open(s.work, encoding='utf-8-sig') as f:
            now = f.read()
        if now == text:
            return set(re.findall(r'(?:dllblock|system) name "([^"]*)"', text))
        text = now
    case_fail('the saved scheme kept changing')


def check_plain_block(s):
    s.window(AMPLIFIER, 'the window of Amplifier')
    s.one_window = window_entries_band(s)
    # The root block too, and the apply action's file two blanks: no file.
    run_batch(s, 'Half', '  ', True)
    names = saved_names(s)
    if 'Half' in names or 'Amplifier' not in names:
        case_fail('after the run the scheme holds %r: not Half deleted and Amplifier kept, as '
                  'the select, the apply without a file and the delete give' % sorted(names))
    s.window(AMPLIFIER, 'the window of Amplifier after the run')
    band = window_entries_band(s)
    if band != s.one_window:
        case_fail('the windows of the "Окна" menu take %d pixels after the run, %d before it: '
                  'the run changed the window list' % (band, s.one_window))


def check_subsystem(s):
    s.focus(MAIN, 'the main window')
    s.keys('F12')
    s.window(ROOT, 'the root subsystem\'s window after F12')
    two_windows = window_entries_band(s)
    if two_windows <= s.one_window:
        case_fail('the windows of the "Окна" menu take %d pixels with two windows, %d with one'
                  % (two_windows, s.one_window))
    run_batch(s, 'Amplifier')
    names = saved_names(s)
    if 'Amplifier' in names:
        case_fail('after the run the scheme still holds Amplifier: %r' % sorted(names))
    s.gone(AMPLIFIER, 'the window of the deleted Amplifier')
    s.window(ROOT, 'the root subsystem\'s window after the run')
    band = window_entries_band(s)
    if band != s.one_window:
        case_fail('the windows of the "Окна" menu take %d pixels after the run deleted '
                  'Amplifier, not %d as one window does (two: %d): an entry of a closed window '
                  'is left' % (band, s.one_window, two_windows))


CASES = [
    ('plain-block', check_plain_block),
    ('subsystem', check_subsystem),
]


def main():
    run_cases(__doc__, CASES, 'batch window list', scheme_start=False)


if __name__ == '__main__':
    main()
