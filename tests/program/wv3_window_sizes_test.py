#!/usr/bin/env python3
"""The setup window of a Wv3 template and its output table function window
come up in the sizes their layouts ask (under an X server, xvfb-run).

  wv3_window_sizes_test.py EXE FIXTURES

FIXTURES is the output-tables fixture: a scheme with one WindowTest block
whose setup opens the template's window "Таблицы". That window takes the
size the model request gives it, 632 by 508, however long the captions of
its rows are. Its output-tables tab adds a function in a window that starts
with two arguments: there the result list is hidden, so the window is lower
than with one argument by the list's height less the value box's, and
OK and Cancel stand at its bottom, not below empty space. Switched to one
argument, the window grows back to the height it was designed with.

Sizes are read from the X server; the buttons are found by their pixels.
Every step waits for its window with a generous bound.
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_output_tables_test as tables  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

fail = common.fail
SETUP_SIZE = (632, 508)
ONE_ARGUMENT_HEIGHT = 322


def window_size(process, accept, wanted, what):
    """The size of the window `accept` takes, once it is `wanted` (or the
    last one seen when it never becomes so)."""
    end = time.monotonic() + common.WINDOW_WAIT
    seen = None
    while time.monotonic() < end:
        window = common.wait_for_window(process, accept, 1)
        if window is not None:
            seen = (window[2], window[3])
            if wanted(seen):
                return window
        time.sleep(0.2)
    fail('%s is %r' % (what, seen))


def check(exe, fixtures, folder):
    for name in ('template.mdl', 'model.mdl'):
        shutil.copyfile(os.path.join(fixtures, name), os.path.join(folder, name))
    scheme = os.path.join(folder, 'tables.txt')
    shutil.copyfile(os.path.join(fixtures, 'scheme.txt'), scheme)
    process = common.start_program(exe, scheme, folder)
    try:
        if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear')
        origin = windows.scheme_origin(process, first=(30, 80))
        setup, _ = tables.open_tables_tab(process, origin)
        window_size(process, setup, lambda s: s == SETUP_SIZE,
                    'the setup window "%s", not %r,' % (tables.SETUP, SETUP_SIZE))
        # The add button is the tab's first control while it has no function.
        tables.keys('Tab', 'space')
        two = window_size(process, tables.new_function,
                          lambda s: s[1] < ONE_ARGUMENT_HEIGHT - 40,
                          'the new function\'s window with two arguments')
        buttons_at_bottom(two)
        windows.focus(process, tables.new_function)
        # A name (the check button beside it hides), the type, then the
        # one-argument choice.
        tables.xdotool('type', '--delay', '60', 'flow')
        tables.keys('Tab', 'Tab', 'space')
        window_size(process, tables.new_function, lambda s: s[1] == ONE_ARGUMENT_HEIGHT,
                    'the new function\'s window with one argument')
        tables.keys('Escape')
        tables.wait_gone(process, tables.new_function, 'the new function\'s window')
        windows.focus(process, setup)
        tables.keys('Escape')
        tables.wait_gone(process, setup, 'the setup window')
    finally:
        common.stop_program(process)


def buttons_at_bottom(window):
    """Cancel, the rightmost button, ends near the window's bottom."""
    picture = common.show_painted(window[0])
    spans = common.button_spans(picture, window[2] - 50)
    if not spans or spans[-1][1] < window[3] - 25:
        fail('Cancel is not at the bottom of the two-argument window (%dx%d): %r'
             % (window[2], window[3], spans))


def main():
    common.prepare_window_check(sys.argv, __doc__)
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder)
    print('passed: the setup window and the function window take the sizes asked')


if __name__ == '__main__':
    main()
