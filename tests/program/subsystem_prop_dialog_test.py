#!/usr/bin/env python3
"""A subsystem's property dialog, with real mouse events and keys under an
X server (xvfb-run, xdotool).

  subsystem_prop_dialog_test.py EXE SCHEME

SCHEME (subsystem_two_layers.txt) holds the subsystem Amplifier in a root of
two layers, "Слой 1" (current) and "Слой 2" (selectable, visible). Its
block menu's "Параметры..." opens "Параметры подсистемы Amplifier".
- layer-markers: a click on its layer box opens the list of layers, which
  draws each layer's markers at the right end of its row as the other
  property dialogs do: the row of "Слой 2" shows the visible and the
  selectable marker there, not only its background.
- workspace-size-once: with dangerous scales prevented, a width of 40000
  typed on the "Редактор" page and left with Tab asks once whether to take
  the allowed size; one answer closes the question (the focus the question
  took from the next field used to ask a second time).
- wallpaper-folder: on the "Редактор" page, "Загрузить..." opens its file
  dialog in the scheme's folder (the program runs from another folder):
  the bare name of a bitmap that only the scheme's folder holds, typed
  with Return, is taken, and after OK the saved scheme holds a wallpaper.
- name-taken: the name of the block Half, typed into the first page's name
  field as the subsystem's name and confirmed with Return,
  is refused by a warning box that carries the dialog's caption.
- wallpaper-boxes: on the "Редактор" page, "Загрузить..." of the wallpaper
  given a file that is no picture shows "Неверный формат файла", and
  "Очистить" after a picture was loaded asks "Очистить обои?", both in a
  box that carries the dialog's caption.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import case_fail, run_cases  # noqa: E402

DIALOG = 'Параметры подсистемы Amplifier'
dialog = lambda w: w[1] == DIALOG  # noqa: E731
menu = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] > 200  # noqa: E731
# The open list: as wide as the layer box, two rows high.
layer_list = lambda w: w[1] == 'ZPX' and w[2] > 400 and w[3] < 100  # noqa: E731
# A point of the subsystem's picture (at 220, 112) in the scheme.
AMPLIFIER = (235, 125)
# "Параметры..." in the block menu: its fifth row.
PROPERTIES_ITEM = (60, 101)
# The name field at the top of the dialog's first page.
NAME_FIELD = (300, 57)
# The layer box on the dialog's first page.
LAYER_BOX = (416, 218)
# The "Редактор" page: Ctrl+Tab from "Общие" past "Внешний вид",
# "Переменные" and "Соединения"; its width field.
EDITOR_PAGE = 4
WIDTH_FIELD = (96, 115)
question = lambda w: w[1] == 'Рабочее поле'  # noqa: E731
# The wallpaper's "Загрузить..." and "Очистить" on the "Редактор" page.
WALLPAPER_LOAD = (232, 475)
WALLPAPER_CLEAR = (722, 475)
# A picture of 1 x 1 pixels (24-bit BMP).
ONE_PIXEL_BMP = (b'BM' + (58).to_bytes(4, 'little') + bytes(4) + (54).to_bytes(4, 'little') +
                 (40).to_bytes(4, 'little') + (1).to_bytes(4, 'little') +
                 (1).to_bytes(4, 'little') + (1).to_bytes(2, 'little') +
                 (24).to_bytes(2, 'little') + bytes(4) + (4).to_bytes(4, 'little') +
                 bytes(16) + b'\x00\x00\xff\x00')
# The dialog's OK from its bottom right; the file dialog "Загрузить..." opens.
OK_FROM_RIGHT, OK_FROM_BOTTOM = 137, 23
open_dialog_window = lambda w: w[1] == 'Открыть' and w[2] > 300  # noqa: E731
WALLPAPER = 'wall.bmp'
# The visible and the selectable marker of a row that is not the current
# layer stand 60 and 40 pixels left of its right end (16 pixels each); the
# right end itself, where a focus frame may run, is left out.
MARKERS_AREA = (64, 22)


def screen_rows(left, top, width, height):
    """The pixels of a rectangle of the screen as rows of (r, g, b), grabbed
    from the screen (ImageMagick's import): the open list's own window reads
    back black with xwd, the screen shows what it draws."""
    grab = subprocess.run(['import', '-silent', '-window', 'root', '-crop',
                           '%dx%d+%d+%d' % (width, height, left, top), 'ppm:-'],
                          capture_output=True)
    data = grab.stdout
    # "P6 <width> <height> <max>" and one white space, then the bytes.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    w, h = int(fields[1]), int(fields[2])
    return [[tuple(data[at + 3 * (y * w + x):at + 3 * (y * w + x) + 3]) for x in range(w)]
            for y in range(h)]


def marker_points(rows):
    """The points of the list's second row, in its marker area, of colours
    that the row's background (the 80 pixels at its middle) does not have:
    the markers' pictures. The background of a row is plain, or the
    selection's colour, dithered, while the pointer is over it. The rows'
    edges are left out."""
    height, width = len(rows), len(rows[0]) if rows else 0
    points = 0
    for y in range(height // 2 + 3, height - 3):
        ground = set(rows[y][width // 2 - 40:width // 2 + 40])
        points += sum(1 for x in range(width - MARKERS_AREA[0], width - MARKERS_AREA[1])
                      if rows[y][x] not in ground)
    return points


def open_dialog(s):
    s.click_scheme(*AMPLIFIER, button=3)
    shown = s.window(menu, 'the block menu of Amplifier')
    left, top, _, _ = geometry(shown[0])
    xdo('mousemove', left + PROPERTIES_ITEM[0], top + PROPERTIES_ITEM[1])
    xdo('click', 1)
    return s.window(dialog, 'the property dialog of Amplifier')


def check_workspace_size_once(s):
    window = open_dialog(s)
    s.focus(dialog, 'the property dialog of Amplifier')
    s.keys(*['ctrl+Tab'] * EDITOR_PAGE)
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + WIDTH_FIELD[0], top + WIDTH_FIELD[1])
    xdo('click', 1)
    s.keys('ctrl+a')
    xdo('type', '40000')
    s.keys('Tab')
    s.focus(question, 'the workspace size question')
    s.keys('Return')
    s.gone(question, 'a workspace size question after one answer')
    s.focus(dialog, 'the property dialog of Amplifier')
    s.keys('Escape')
    s.gone(dialog, 'the property dialog of Amplifier after Escape')


def write_bitmap(path, width=4, height=4):
    """A small 24-bit BMP of one colour."""
    row = bytes((0, 128, 255) * width) + bytes((4 - width * 3 % 4) % 4)
    pixels = row * height
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54))
        f.write(struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835,
                            2835, 0, 0))
        f.write(pixels)


def check_wallpaper_folder(s):
    write_bitmap(os.path.join(s.folder, WALLPAPER))
    if os.path.exists(WALLPAPER):
        case_fail('the working folder %s holds a %s itself' % (os.getcwd(), WALLPAPER))
    window = open_dialog(s)
    s.focus(dialog, 'the property dialog of Amplifier')
    s.keys(*['ctrl+Tab'] * EDITOR_PAGE)
    time.sleep(0.3)
    left, top, width, height = geometry(window[0])
    xdo('mousemove', left + WALLPAPER_LOAD[0], top + WALLPAPER_LOAD[1])
    xdo('click', 1)
    s.focus(open_dialog_window, 'the wallpaper\'s file dialog')
    xdo('type', WALLPAPER)
    s.keys('Return')
    s.gone(open_dialog_window, 'the wallpaper\'s file dialog after "%s" and Return (the file '
           'is in the scheme\'s folder only)' % WALLPAPER)
    s.focus(dialog, 'the property dialog of Amplifier')
    xdo('mousemove', left + width - OK_FROM_RIGHT, top + height - OK_FROM_BOTTOM)
    xdo('click', 1)
    s.gone(dialog, 'the property dialog of Amplifier after OK')
    if 'wallpaper id' not in s.save():
        case_fail('the scheme saved after the wallpaper was loaded holds no wallpaper')


def check_markers(s):
    if not shutil.which('import'):
        common.skip('ImageMagick\'s import is not installed')
    window = open_dialog(s)
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + LAYER_BOX[0], top + LAYER_BOX[1])
    xdo('click', 1)
    shown = s.window(layer_list, 'the list of the layer box')
    area = geometry(shown[0])
    end = time.monotonic() + common.WINDOW_WAIT
    points = 0
    while time.monotonic() < end:
        points = marker_points(screen_rows(*area))
        if points >= 12:
            break
        time.sleep(0.3)
    else:
        case_fail('the list of the layer box draws no markers at the right of "Слой 2" (%d '
                  'points there)' % points)
    s.keys('Escape')
    s.gone(layer_list, 'the list of the layer box after Escape')
    s.focus(dialog, 'the property dialog of Amplifier')
    s.keys('Escape')
    s.gone(dialog, 'the property dialog of Amplifier after Escape')


def check_name_taken(s):
    window = open_dialog(s)
    s.focus(dialog, 'the property dialog of Amplifier')
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + NAME_FIELD[0], top + NAME_FIELD[1])
    xdo('click', 1)
    s.keys('ctrl+a')
    xdo('type', 'Half')
    s.keys('Return')
    box = lambda w: w[0] != window[0] and w[1] == DIALOG  # noqa: E731
    shown = next((w for w in common.viewable_windows() if box(w)), None)
    end = time.monotonic() + common.WINDOW_WAIT
    while shown is None and time.monotonic() < end:
        time.sleep(0.2)
        shown = next((w for w in common.viewable_windows() if box(w)), None)
    if shown is None:
        case_fail('no box captioned "%s" refused the name Half; the windows shown: %r'
                  % (DIALOG, [w[1:] for w in common.viewable_windows()]))
    s.focus(box, 'the box refusing the name')
    s.keys('Escape')
    s.gone(box, 'the box refusing the name after Escape')
    if any(dialog(w) for w in common.viewable_windows()):
        s.focus(dialog, 'the property dialog of Amplifier')
        s.keys('Escape')
        s.gone(dialog, 'the property dialog of Amplifier after Escape')


def box_of_dialog(s, window, what):
    """The box over the dialog that carries the dialog's caption."""
    box = lambda w: w[0] != window[0] and w[1] == DIALOG  # noqa: E731
    end = time.monotonic() + common.WINDOW_WAIT
    while time.monotonic() < end:
        shown = next((w for w in common.viewable_windows() if box(w)), None)
        if shown is not None:
            return shown
        time.sleep(0.2)
    case_fail('no box captioned "%s" %s; the windows shown: %r'
              % (DIALOG, what, [w[1:] for w in common.viewable_windows()]))


def load_wallpaper(s, window, path):
    """"Загрузить..." of the wallpaper, the file typed into its dialog."""
    s.focus(dialog, 'the property dialog of Amplifier')
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + WALLPAPER_LOAD[0], top + WALLPAPER_LOAD[1])
    xdo('click', 1)
    chooser = s.focus(lambda w: w[0] != window[0] and w[1] != DIALOG and w[2] >= 300 and
                      w[3] >= 200, 'the file dialog of the wallpaper')
    s.keys('ctrl+a')
    common.type_file_name(path)
    s.keys('Return')
    s.gone(lambda w: w[0] == chooser[0], 'the file dialog of the wallpaper after Return')
    # The name box's completion list may stay up over the dialog: closed.
    for w in common.viewable_windows():
        if w[1] == 'ZPX' and w[3] < 100:
            subprocess.run(['xdotool', 'key', '--window', w[0], 'Escape'], capture_output=True)


def check_wallpaper_boxes(s):
    folder = os.path.dirname(s.work)
    bad, good = os.path.join(folder, 'notes.bmp'), os.path.join(folder, 'dot.bmp')
    with open(bad, 'wb') as f:
        f.write(b'no picture here\r\n')
    with open(good, 'wb') as f:
        f.write(ONE_PIXEL_BMP)
    window = open_dialog(s)
    s.focus(dialog, 'the property dialog of Amplifier')
    s.keys(*['ctrl+Tab'] * EDITOR_PAGE)
    load_wallpaper(s, window, bad)
    shown = box_of_dialog(s, window, 'told that the file is no picture')
    s.focus(lambda w: w[0] == shown[0], 'the box on the file that is no picture')
    s.keys('Return')
    s.gone(lambda w: w[0] == shown[0], 'the box on the file that is no picture after Return')
    load_wallpaper(s, window, good)
    s.focus(dialog, 'the property dialog of Amplifier')
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + WALLPAPER_CLEAR[0], top + WALLPAPER_CLEAR[1])
    xdo('click', 1)
    shown = box_of_dialog(s, window, 'asked whether to clear the wallpaper')
    s.focus(lambda w: w[0] == shown[0], 'the question whether to clear the wallpaper')
    s.keys('Escape')
    s.gone(lambda w: w[0] == shown[0], 'the question whether to clear the wallpaper after Escape')
    s.focus(dialog, 'the property dialog of Amplifier')
    s.keys('Escape')
    s.gone(dialog, 'the property dialog of Amplifier after Escape')


CASES = [
    ('layer-markers', check_markers),
    ('workspace-size-once', check_workspace_size_once),
    ('wallpaper-folder', check_wallpaper_folder),
    ('name-taken', check_name_taken),
    ('wallpaper-boxes', check_wallpaper_boxes),
]


def main():
    run_cases(__doc__, CASES, 'a subsystem\'s property dialog',
              settings_text='[MainWindow]\r\nPreventDangerousScales=1\r\n')


if __name__ == '__main__':
    main()
