#!/usr/bin/env python3
"""A queue block whose diagram threshold is typed as "nan" in its setup
window runs with the default threshold instead of failing its model calls
(the real program under an X server, xvfb-run, keys by xdotool).

  stovik_tail_threshold_nan_test.py EXE STOVIK_QUEUE

A copy of the queue example, its queue drawn as a small box showing L,
opens in the program. F9 runs it until L's box leaves its start value 0,
F7 stops it; the queue's window "Цепочка СМО M/M/m/N" opens on a double
click, its threshold field (below it the diagram leaves out the last
probabilities) gets "nan" and the window OK. F9 runs again: the clock's
box must go on changing with no error window shown. The program calls
models with the invalid-operation exception raised as a signal, so a NaN
threshold compared with the probabilities made the queue's next step a
fatal error (the window "Ошибка").
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

fail = common.fail
xdotool = windows.xdotool

SETUP = 'Цепочка СМО M/M/m/N'
# The queue's new picture at (260, 100) in the scheme: a frame, and L's
# value box over its lower half.
QUEUE_PICTURE = '''      picture
       begin
        rect from 0 0 size 166 60 solid color 0 fill 15794175
        rect from 4 30 size 158 24 solid color 8421504 fill 16777215
        label pos 8 33 text "0" notranslate font "Tahoma" height 11 bold color 8388608 var "L"
       end
'''
QUEUE_MIDDLE = (343, 115)
L_BOX = (264, 130, 158, 24)
CLOCK_BOX = (44, 78, 82, 20)
error_window = lambda w: w[1] == 'Ошибка'


def small_queue(example, folder):
    with open(example, encoding='utf-8-sig') as f:
        text = f.read()
    start = text.index('dllblock name "Queue"')
    picture = text.index('      picture\n', start)
    end = text.index('       end\n', picture) + len('       end\n')
    path = os.path.join(folder, 'queue.zpx')
    with open(path, 'w', encoding='utf-8-sig') as f:
        f.write(text[:picture] + QUEUE_PICTURE + text[end:])
    return path


def box_ink(picture, origin, box):
    """The points of the text in a value box (x, y, width, height in the
    scheme)."""
    x0, y0, w, h = box
    return frozenset((x, y) for y in range(origin[1] + y0 + 3, origin[1] + y0 + h - 2)
                     for x in range(origin[0] + x0 + 3, origin[0] + x0 + w - 2)
                     if x < picture.width and y < picture.height and picture.dark(x, y, 3 * 150))


def threshold_field(picture):
    """A point inside the threshold's field: the white run nearest the
    window's right edge in the upper half of the window."""
    white = lambda x, y: picture.rgb(x, y) == (255, 255, 255)
    for y in range(picture.height // 6, picture.height // 2):
        x = picture.width - 15
        while x > picture.width // 2 and not white(x, y):
            x -= 1
        run = 0
        while x - run > 0 and white(x - run, y):
            run += 1
        if run >= 40:
            return x - run // 2, y
    return None


def wait_for_changes(process, origin, box, count, what, before=None):
    """Waits until the value box `box` has shown `count` texts other than
    the one it shows first (or than `before`, the points of a text seen
    earlier), failing when the window "Ошибка" opens meanwhile."""
    seen = [before] if before else []
    end = time.monotonic() + common.WINDOW_WAIT
    while True:
        if common.wait_for_window(process, error_window, 0.2) is not None:
            fail('a model call failed: the window "Ошибка" opened %s' % what)
        window = common.wait_for_window(process, windows.scheme_window, 10)
        if window is None:
            fail('the scheme window is gone (program code %r)' % process.poll())
        try:
            ink = box_ink(common.Picture(window[0]), origin, box)
        except common.WindowGone:
            continue
        if ink and ink not in seen:
            seen.append(ink)
            if len(seen) > count:
                return
        if time.monotonic() > end:
            fail('the value box at %r showed only %d texts %s' % (box, len(seen), what))


def main():
    common.prepare_window_check(sys.argv, __doc__)
    exe, example = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        path = small_queue(example, folder)
        process = common.start_program(exe, path, folder)
        try:
            if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
                fail('the main window did not appear')
            origin = windows.scheme_origin(process, (40, 40))
            start = []
            common.wait_for_picture(process, windows.scheme_window, lambda p: None if start.append(
                box_ink(p, origin, L_BOX)) or start[-1] else 'L\'s value box shows nothing')
            common.type_keys(process, windows.main_window, 'F9')
            wait_for_changes(process, origin, L_BOX, 1, 'before the threshold was set', start[-1])
            # Stopped, the queue's window opens on a double click.
            common.type_keys(process, windows.main_window, 'F7')
            windows.click(process, origin, QUEUE_MIDDLE, 'double')
            wanted = lambda w: w[1] == SETUP
            if common.wait_for_window(process, wanted, common.WINDOW_WAIT) is None:
                fail('"%s" did not open on a double click' % SETUP)
            window = windows.focus(process, wanted)
            # The threshold's field ends a little before the window's right
            # edge, on the line below the full matrix's box.
            picture = common.show_painted(window[0])
            field = threshold_field(picture)
            if field is None:
                fail('no threshold field found in "%s"' % SETUP)
            xdotool('mousemove', '--window', str(int(window[0], 16)), str(field[0]), str(field[1]))
            xdotool('click', '--repeat', '3', '--delay', '80', '1')
            xdotool('key', 'ctrl+a')
            xdotool('type', '--delay', '60', 'nan')
            xdotool('key', '--delay', '100', 'Tab', 'Return')
            end = time.monotonic() + common.WINDOW_WAIT
            while common.wait_for_window(process, wanted, 0.5) is not None:
                if time.monotonic() > end:
                    fail('"%s" did not close on OK' % SETUP)
            # Each step of the clock publishes the queue's outputs again.
            common.type_keys(process, windows.main_window, 'F9')
            wait_for_changes(process, origin, CLOCK_BOX, 3, 'after the threshold "nan"')
        finally:
            common.stop_program(process)
    print('passed: the threshold "nan" runs the queue with its default threshold')


if __name__ == '__main__':
    main()
