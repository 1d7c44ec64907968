#!/usr/bin/env python3
"""The dialog of a variable of a complex list lines its edits up in one
column (under an X server, xvfb-run).

  wv3_complex_var_dialog_test.py EXE FIXTURES

FIXTURES holds a scheme with one WindowTest block of the Wv3 library, a
model template whose list N is complex, with the captions "Минимальное
значение", "Максимум", "Шаг" and "Значение" (the first much longer than
the others), and the block's model text with the variable x. A double click
on x in the setup window opens "Изменение переменной". There the name edit
and the four value edits all begin at one left edge, right of the longest
caption: the edits are found by their white faces in the window's picture.

Every step waits for its window with a generous bound.
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_output_tables_test as tables  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

fail = common.fail
SETUP = 'Комплекс'
EDIT = 'Изменение переменной'
# The first row of list N in the setup window's first tab.
FIRST_ROW = (60, 98)
WHITE = (255, 255, 255)


def edit_lefts(picture):
    """The left edge of each edit, from the top: where the frame round a
    white face at least 40 points wide (the check boxes' faces are
    narrower) meets the window's background on its left. The focused edit's
    frame is thicker on the inside, so the frame's outer edge is taken."""
    lefts = []
    previous = None
    for y in range(picture.height):
        left = None
        run = 0
        for x in range(picture.width):
            if picture.rgb(x, y) == WHITE:
                run += 1
                if run == 40:
                    left = x - 39
                    break
            else:
                run = 0
        if left is not None and previous is None:
            # The middle of the face's height is some rows below its top.
            lefts.append((y, left))
        previous = left
    background = picture.rgb(1, 1)
    edges = []
    for top, face in lefts:
        y = min(top + 6, picture.height - 1)
        x = face
        while x > 0 and picture.rgb(x - 1, y) != background:
            x -= 1
        edges.append(x)
    return edges


def check(exe, fixtures, folder):
    for name in ('template.mdl', 'model.mdl'):
        shutil.copyfile(os.path.join(fixtures, name), os.path.join(folder, name))
    scheme = os.path.join(folder, 'complex.txt')
    shutil.copyfile(os.path.join(fixtures, 'scheme.txt'), scheme)
    process = common.start_program(exe, scheme, folder)
    try:
        if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear')
        origin = windows.scheme_origin(process, first=(30, 80))
        windows.click(process, origin, tables.BLOCK, 'double')
        setup = lambda w: w[1] == SETUP
        window = tables.wait_shown(process, setup, 'the setup window "%s"' % SETUP)
        common.show_painted(window[0])
        window = common.wait_for_window(process, setup, common.WINDOW_WAIT)
        tables.window_click(window, FIRST_ROW, double=True)
        edit = lambda w: w[1] == EDIT
        dialog = tables.wait_shown(process, edit, 'the dialog "%s"' % EDIT)
        lefts = edit_lefts(common.show_painted(dialog[0]))
        if len(lefts) != 5:
            fail('the dialog does not show the name and four values: edits at %r' % lefts)
        if len(set(lefts)) != 1:
            fail('the edits of the dialog do not begin at one left edge: %r' % lefts)
        tables.keys('Escape')
        tables.wait_gone(process, edit, 'the dialog "%s"' % EDIT)
        windows.focus(process, setup)
        tables.keys('Escape')
        tables.wait_gone(process, setup, 'the setup window')
    finally:
        common.stop_program(process)


def main():
    common.prepare_window_check(sys.argv, __doc__)
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder)
    print('passed: the edits of the complex variable dialog begin at one left edge')


if __name__ == '__main__':
    main()
