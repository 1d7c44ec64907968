#!/usr/bin/env python3
"""What a new user sees of the windows' marks and texts, with real mouse and
key events under an X server (xvfb-run, xdotool), on one program start.

  newcomer_marks_test.py EXE SCHEME

SCHEME is a counter, a subsystem of one input and one output and a gain
(examples/nested_subsystem.txt). A copy of it is opened; the cases:
  config-box     the scheme window's configuration box shows "Основная"
                 whole: its text is as wide as the name in the box's list
                 (opened by a click, closed with Escape), not cut by the box;
  panel-buttons  the four block buttons of the block panel's first page
                 show four different pictures, not one picture four times;
  example        "?" -> its first item is "Загрузить пример...", which opens
                 the example chooser "Загрузка примера схемы"; its title
                 "Счетчик и два усилителя" and "Загрузить" open that example
                 in a second program (ended again by the test);
  file-dialog    the open dialog (Ctrl+O) shows its file list with nothing
                 cut: no text of the dialog ends in an ellipsis once the
                 folder is read; Escape closes it;
  line-ends      a line from the counter with one bend below and right of
                 the gain, ended by a click near the gain's top left on its
                 k, and another with a bend below and right of the
                 subsystem, ended near the subsystem's top left on its in:
                 each end lies on a side of its block that faces the bend,
                 and the last segment does not run through the block (the
                 saved file is read).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import (MAIN, WAIT, case_fail, choose_variable,  # noqa: E402
                                   connection_ends, run_cases, scheme_window)

# Text ink of the boxes and lists (antialiased glyphs included).
INK = 3 * 140


def ink_clusters(picture, left, top, width, height, gap=5):
    """The runs of columns with ink in the band, split where `gap` columns
    without ink come: (first column, last column) each, left to right."""
    runs = []
    start = last = None
    for x in range(max(0, left), min(picture.width, left + width)):
        inked = any(picture.dark(x, y, INK) for y in range(max(0, top),
                                                           min(picture.height, top + height)))
        if not inked:
            continue
        if start is None or x - last > gap:
            if start is not None:
                runs.append((start, last))
            start = x
        last = x
    if start is not None:
        runs.append((start, last))
    return runs


def text_columns(picture, top, height):
    """The runs of columns of the picture's band whose pixels stand out from
    the band's background (its left-most inner pixel): its text, light on
    dark or dark on light."""
    mid = top + height // 2
    background = sum(picture.rgb(3, mid))
    runs = []
    start = last = None
    for x in range(3, picture.width - 3):
        if not any(abs(sum(picture.rgb(x, y)) - background) > 150 for y in range(top, top + height)):
            continue
        if start is None or x - last > 5:
            if start is not None:
                runs.append((start, last))
            start = x
        last = x
    if start is not None:
        runs.append((start, last))
    return runs


def check_config_box(s):
    # The box's list, opened by a click, shows the name whole, in the box's
    # own font.
    window = s.focus(scheme_window(s.scheme_name), 'the scheme window')
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + 380, top + 36)
    xdo('click', 1)
    popup = s.window(lambda w: w[1] == 'ZPX' and w[2] < 300 and w[3] < 60,
                     'the list of the configuration box')
    reference = []

    def list_name(picture):
        runs = text_columns(picture, 3, picture.height - 6)
        if not runs:
            return 'the list of the configuration box shows no name'
        reference[:] = [max(b - a + 1 for a, b in runs)]
        return None
    s.picture_until(lambda w: w[0] == popup[0], list_name, 'the list of the configuration box')
    s.keys('Escape')
    s.gone(lambda w: w[0] == popup[0], 'the list of the configuration box after Escape')
    wanted = reference[0]

    def whole_name(picture):
        # The layer bar: its editor button, then the configuration box.
        widths = [b - a + 1 for a, b in ink_clusters(picture, 334, 28, 200, 16)]
        if not widths or abs(widths[0] - wanted) > 2:
            return ('the configuration box shows a text %r pixels wide, its list the name '
                    '%d pixels wide: the box cuts it' % (widths[:1], wanted))
        return None
    s.picture_until(scheme_window(s.scheme_name), whole_name, 'the scheme window')


def check_panel_buttons(s):
    def four_pictures(picture):
        glyphs = []
        for i in range(4):
            cx, cy = 298 + 29 * i, 115
            glyphs.append(tuple(picture.rgb(x, y) for y in range(cy - 8, cy + 8)
                                for x in range(cx - 8, cx + 8)))
        same = [(i, j) for i in range(4) for j in range(i + 1, 4) if glyphs[i] == glyphs[j]]
        if same:
            return 'the block buttons %r of the panel show the same picture' % same
        return None
    s.picture_until(MAIN, four_pictures, 'the main window')


def is_menu(w):
    return w[1] == 'ZPX' and w[2] < 400 and w[3] < 400


def check_example(s):
    left, top, _, _ = geometry(s.window(MAIN, 'the main window')[0])
    xdo('mousemove', left + 307, top + 9)
    xdo('click', 1)
    s.window(is_menu, 'the menu "?"')
    s.keys('Down', 'Return')
    chooser = s.window(lambda w: w[1] == 'Загрузка примера схемы' and w[2] > 100,
                       'the example chooser of "?" -> "Загрузить пример..."')
    left, top, width, height = geometry(chooser[0])
    # The fifth title (sorted): "Счетчик и два усилителя"; then "Загрузить".
    xdo('mousemove', left + 113, top + 141)
    xdo('click', 1)
    time.sleep(0.3)
    xdo('mousemove', left + width - 138, top + height - 22)
    xdo('click', 1)
    s.gone(lambda w: w[0] == chooser[0], 'the example chooser after "Загрузить"')
    # The example opens in a second program, which the test ends again.
    example = s.window(lambda w: w[1] == 'ZPX - counter_gains' and w[2] >= 200,
                       'the main window of the example "Счетчик и два усилителя"')
    found = subprocess.run(['xdotool', 'getwindowpid', str(int(example[0], 16))],
                           capture_output=True, text=True)
    try:
        pid = int(found.stdout.strip())
    except ValueError:
        case_fail('the example\'s program gives its window no process id')
    if pid != s.process.pid:
        os.kill(pid, signal.SIGTERM)
    s.gone(lambda w: w[0] == example[0], 'the example\'s program after it was told to end')


def ellipses(picture):
    """Where three dots stand in a row at one height, as a cut text ends."""
    seen = set()
    dots = []
    for y in range(picture.height):
        for x in range(picture.width):
            if (x, y) in seen or not picture.dark(x, y, INK):
                continue
            # The blob of ink joined to this pixel.
            blob, todo = [], [(x, y)]
            seen.add((x, y))
            while todo and len(blob) < 20:
                px, py = todo.pop()
                blob.append((px, py))
                for nx in range(px - 1, px + 2):
                    for ny in range(py - 1, py + 2):
                        if (0 <= nx < picture.width and 0 <= ny < picture.height
                                and (nx, ny) not in seen and picture.dark(nx, ny, INK)):
                            seen.add((nx, ny))
                            todo.append((nx, ny))
            xs = [p[0] for p in blob]
            ys = [p[1] for p in blob]
            if len(blob) < 20 and max(xs) - min(xs) <= 1 and max(ys) - min(ys) <= 1:
                dots.append((min(xs), max(ys)))
    found = []
    at = set(dots)
    for x, y in dots:
        for step in range(2, 6):
            if ((x + step, y) in at or (x + step, y - 1) in at or (x + step, y + 1) in at) and \
               any((x + 2 * step + d, y + e) in at for d in (-1, 0, 1) for e in (-1, 0, 1)):
                found.append((x, y))
                break
    return found


def check_file_dialog(s):
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+o')
    dialog = s.window(lambda w: not w[1].startswith('ZPX') and not w[1].startswith('Система')
                      and w[2] >= 300, 'the open dialog of Ctrl+O')

    def nothing_cut(picture):
        # The folder holds the scheme: its name is listed once it is read.
        if not ink_clusters(picture, 0, 60, picture.width, 200):
            return 'the open dialog lists nothing'
        cut = ellipses(picture)
        if cut:
            return 'the open dialog cuts texts: ellipses at %r' % cut[:5]
        return None
    s.picture_until(lambda w: w[0] == dialog[0], nothing_cut, 'the open dialog')
    s.focus(lambda w: w[0] == dialog[0], 'the open dialog')
    s.keys('Escape')
    s.gone(lambda w: w[0] == dialog[0], 'the open dialog after Escape')


# The blocks' frames in the scheme (left, top, width, height): the gain's
# picture, the subsystem's square.
FRAMES = {'Half': (320, 100, 90, 78), 'Amplifier': (220, 112, 30, 30)}


def crosses(frame, a, b):
    left, top, w, h = frame
    for i in range(201):
        x = a[0] + (b[0] - a[0]) * i / 200.0
        y = a[1] + (b[1] - a[1]) * i / 200.0
        if left + 2 < x < left + w - 2 and top + 2 < y < top + h - 2:
            return True
    return False


def draw_with_bend(s, bend, block, at, var):
    """A line from the counter's Ready with one bend,
    ended by a click at `at` on `block` and its variable `var`; the
    connection's end at the block, as saved, and the saved text."""
    before = s.save()
    s.click_scheme(100, 125, modifier="ctrl")
    choose_variable(s, 'Counter', 'Ready')
    s.click_scheme(*bend)
    s.click_scheme(*at)
    choose_variable(s, block, var)
    text = s.save()
    drawn = [c for c in connection_ends(text) if c not in connection_ends(before)]
    ends = [e for c in drawn for e in c if e[0] == block and e[1] == var]
    if len(ends) != 1:
        case_fail('the line to %s.%s was not drawn: the new connections %r' % (block, var, drawn))
    return (int(ends[0][2]), int(ends[0][3])), text


def check_line_ends(s):
    for block, var, bend, at in (('Half', 'k', (470, 250), (335, 110)),
                                 ('Amplifier', 'in', (300, 230), (224, 116))):
        end, _ = draw_with_bend(s, bend, block, at, var)
        frame = FRAMES[block]
        left, top, w, h = frame
        # The bend is below and right of the block: the bottom or the right side.
        if not (end[1] == h or end[0] == w):
            case_fail('the line to %s.%s with its bend below and right of the block ends at '
                      '%r of the block (%d by %d), not on its bottom or right side'
                      % (block, var, end, w, h))
        absolute = (left + end[0], top + end[1])
        if crosses(frame, bend, absolute):
            case_fail('the last segment to %s.%s, from %r to %r, runs through the block %r'
                      % (block, var, bend, absolute, frame))


CASES = [
    ('config-box', check_config_box),
    ('panel-buttons', check_panel_buttons),
    ('example', check_example),
    ('file-dialog', check_file_dialog),
    ('line-ends', check_line_ends),
]


def main():
    run_cases(__doc__, CASES, 'newcomer marks')


if __name__ == '__main__':
    main()
