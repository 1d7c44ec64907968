#!/usr/bin/env python3
"""The setup windows of the Wv3 blocks of the maximiser example open from
the scheme window (under an X server, xvfb-run), and only looking at them
leaves the scheme unchanged.

  wv3_setup_windows_test.py EXE WV3_MAXIMUM

A copy of the example opens in the program. In the editing mode a double
click on the function source opens its setup window, and the context menu
of the maximiser (its default item, drawn bold) opens the maximiser's;
every window is closed with Escape. Then the main window is asked to close
as its close box does: the program ends without asking whether to save the
scheme, and the file is as it was. A second program only switches to the
calculation mode (F3) and back before it is closed: no question either.
A third program goes to the calculation mode: a double click on the
derivative block switches to the editing mode and opens its setup window;
back in the calculation mode the context menu of the function source
opens its window; closed then, it too ends without a question, the file
as it was. A fourth program runs one cycle (F8) in the calculation mode:
the context menu of the function source still opens its window.

Blocks are found by the scheme's own coordinates: the place of the
maximiser's picture fixes where the scheme's origin lies in the window.
Every step waits for its condition with a generous bound.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

fail = common.fail
FILL = (255, 255, 240)
# The blocks' middles in scheme coordinates, and the picture that is drawn
# highest and then leftmost (the maximiser's, its frame at 30, 80).
FIRST = (30, 80)
SOURCE = (427, 126)
MAXIMISER = (101, 140)
DERIVATIVE = (610, 126)
SOURCE_SETUP = 'Ввод функции и ее аргументов'
MAXIMISER_SETUP = 'Максимизатор'
DERIVATIVE_SETUP = 'Дифференцирование функции'

main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200
scheme_window = common.scheme_window
# A message box's caption is the program's title alone; so is a tool tip's
# or a menu's, which a box outgrows in both directions.
message_box = lambda w: w[1] == 'ZPX' and w[2] >= 150 and w[3] >= 80


def xdotool(*args):
    subprocess.run(['xdotool', *args], check=True, capture_output=True)


def focus(process, accept):
    for _ in range(40):
        window = common.wait_for_window(process, accept, common.WINDOW_WAIT)
        if window is None:
            fail('the window to work in is not on screen')
        if subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                          capture_output=True).returncode == 0:
            return window
        time.sleep(0.2)
    fail('the window never took the focus')


def scheme_origin(process, first=FIRST):
    """Where the scheme's point (0, 0) lies in the scheme window, found from
    the frame of the block picture drawn highest and then leftmost, at
    `first` in the scheme."""
    def found(picture):
        for y in range(picture.height):
            for x in range(picture.width):
                if picture.rgb(x, y) == FILL:
                    return x - first[0] - 1, y - first[1] - 1
        return None
    origin = []
    common.wait_for_picture(process, scheme_window, lambda picture: None if origin.append(found(picture))
                            or origin[-1] else 'no block picture is drawn',
                            timeout=common.WINDOW_WAIT)
    return origin[-1]


def click(process, origin, spot, *buttons):
    window = focus(process, scheme_window)
    xdotool('mousemove', '--window', str(int(window[0], 16)), str(origin[0] + spot[0]),
            str(origin[1] + spot[1]))
    for button in buttons:
        if button == 'double':
            xdotool('click', '--repeat', '2', '--delay', '80', '1')
        else:
            xdotool('click', button)
        time.sleep(0.3)


def expect_window(process, caption, how):
    wanted = lambda w: w[1] == caption
    if common.wait_for_window(process, wanted, common.WINDOW_WAIT) is None:
        if process.poll() is not None:
            fail('the program ended (%d) instead of opening "%s" %s' % (process.returncode, caption, how))
        fail('"%s" did not open %s' % (caption, how))
    focus(process, wanted)
    xdotool('key', 'Escape')
    end = time.monotonic() + common.WINDOW_WAIT
    while common.wait_for_window(process, wanted, 0.2) is not None:
        if time.monotonic() > end:
            fail('"%s" did not close on Escape' % caption)
        time.sleep(0.2)


def default_item_row(picture):
    """The row of a menu's default item (drawn bold, the model's setup):
    the row of text whose strokes are the thickest; 1 for the first row."""
    dark = lambda x, y: sum(picture.rgb(x, y)) < 3 * 100
    # Submenu arrows stand at the right edge.
    left, right = 2, picture.width - 24
    rows, band = [], []
    for y in range(picture.height):
        if any(dark(x, y) for x in range(left, right)):
            band.append(y)
            continue
        if band:
            rows.append(band)
            band = []
    if band:
        rows.append(band)
    # A stroke's width: the mean length of the short horizontal runs of
    # dark pixels (long ones are underlines).
    best, best_width = None, 0.0
    for number, band in enumerate(rows, 1):
        runs = []
        for y in band:
            run = 0
            for x in range(left, right + 1):
                if x < right and dark(x, y):
                    run += 1
                    continue
                if 0 < run <= 4:
                    runs.append(run)
                run = 0
        width = sum(runs) / float(len(runs)) if runs else 0.0
        if width > best_width:
            best, best_width = number, width
    return best


def context_menu_setup(process, origin, spot, select_first):
    """The block's context menu, its default item (the model's setup)
    chosen with the keys."""
    if select_first:
        click(process, origin, spot, '1')
    click(process, origin, spot, '3')
    menu = lambda w: w[1] == 'ZPX' and w[3] > 100
    if common.wait_for_window(process, menu, common.WINDOW_WAIT) is None:
        fail('the context menu did not open')
    # The pointer leaves the menu so that no row is lit before the keys.
    xdotool('mousemove', '0', '0')
    rows = []
    common.wait_for_picture(process, menu, lambda picture: None if rows.append(
        default_item_row(picture)) or rows[-1] else 'the menu shows no rows')
    xdotool('key', '--delay', '150', *(['Down'] * rows[-1]), 'Return')


def switch_mode(process):
    focus(process, main_window)
    xdotool('key', 'F3')
    time.sleep(1.0)


def start(exe, example, folder):
    work = os.path.join(folder, 'wv3_maximum.txt')
    shutil.copyfile(example, work)
    process = common.start_program(exe, work, folder)
    if common.wait_for_window(process, main_window, common.WINDOW_WAIT) is None:
        fail('the main window did not appear: %r' % (process.stderr.read1(4000)
                                                     if process.poll() is not None else b''))
    return process, work


def close_without_question(process, what):
    """Closed as by its close box, the program ends without asking whether
    to save the scheme. While it ends, the main window unloads the scheme
    and its caption becomes the program's title alone, the caption of a
    message box: under load it may still be on the screen so, and is not
    taken for a question."""
    # The pointer leaves the scheme, so that no block's tool tip shows.
    xdotool('mousemove', '0', '0')
    window = common.wait_for_window(process, main_window, common.WINDOW_WAIT)
    if window is None or not ask_window_to_close(window[0]):
        fail('the main window could not be asked to close')
    end = time.monotonic() + common.WINDOW_WAIT
    question = lambda w: message_box(w) and w[0] != window[0]
    while process.poll() is None:
        if common.wait_for_window(process, question, 0.3) is not None:
            fail('the program asked about saving a scheme that was %s' % what)
        if time.monotonic() > end:
            fail('the program did not end when its main window was closed')


def expect_unchanged(work, original):
    with open(work, 'rb') as f:
        if f.read() != original:
            fail('the scheme file changed')


def check_editing_mode(exe, example, folder):
    process, work = start(exe, example, folder)
    with open(work, 'rb') as f:
        original = f.read()
    try:
        origin = scheme_origin(process)
        click(process, origin, SOURCE, 'double')
        expect_window(process, SOURCE_SETUP, 'on a double click in the editing mode')
        context_menu_setup(process, origin, MAXIMISER, True)
        expect_window(process, MAXIMISER_SETUP, 'from the context menu in the editing mode')
        close_without_question(process, 'only looked at in the editing mode')
    finally:
        common.stop_program(process)
    expect_unchanged(work, original)


def check_mode_switch(exe, example, folder):
    process, work = start(exe, example, folder)
    with open(work, 'rb') as f:
        original = f.read()
    try:
        scheme_origin(process)
        switch_mode(process)
        switch_mode(process)
        close_without_question(process, 'only switched to the calculation mode and back')
    finally:
        common.stop_program(process)
    expect_unchanged(work, original)


def check_calculation_mode(exe, example, folder):
    process, work = start(exe, example, folder)
    with open(work, 'rb') as f:
        original = f.read()
    try:
        origin = scheme_origin(process)
        switch_mode(process)
        click(process, origin, DERIVATIVE, 'double')
        expect_window(process, DERIVATIVE_SETUP, 'on a double click in the calculation mode')
        switch_mode(process)
        context_menu_setup(process, origin, SOURCE, False)
        expect_window(process, SOURCE_SETUP, 'from the context menu in the calculation mode')
        close_without_question(process, 'only looked at in the calculation mode')
    finally:
        common.stop_program(process)
    expect_unchanged(work, original)


def check_after_one_cycle(exe, example, folder):
    process, _ = start(exe, example, folder)
    try:
        origin = scheme_origin(process)
        switch_mode(process)
        # One cycle of the run draws the scheme window in the calculation
        # mode (the rectangles of that picture then place the blocks).
        focus(process, main_window)
        xdotool('key', 'F8')
        context_menu_setup(process, origin, SOURCE, False)
        expect_window(process, SOURCE_SETUP, 'from the context menu after one cycle')
    finally:
        common.stop_program(process)


def main():
    common.prepare_window_check(sys.argv, __doc__)
    for check in (check_editing_mode, check_mode_switch, check_calculation_mode,
                  check_after_one_cycle):
        with tempfile.TemporaryDirectory() as folder:
            check(sys.argv[1], sys.argv[2], folder)
    print('passed: the Wv3 setup windows open and leave the scheme as it was')


if __name__ == '__main__':
    main()
