#!/usr/bin/env python3
"""The window of the block that combines two functions (TwoFuncOp) opens
at its design size, and its function viewer lists the arguments under
their columns, in the real program (under an X server, xvfb-run).

  wv3_two_function_window_test.py EXE WV3_MAXIMUM

The block stands alone in a scheme; a double click opens its window, which
must measure 618 x 354. A double click on its caption "Операция:" opens the
viewer "Ввод функции и ее аргументов"; on its variables page the argument
list stands under its title "Аргументы функции" (the columns "Имя", "Тип",
"Значение" come with it), where an unconfigured list shows a bare frame.
Every step waits for its window or picture with a generous bound.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402
import wv3_setup_round_trip_test as round_trip  # noqa: E402

fail = common.fail
CAPTION = 'Композиция двух функций'
VIEWER = 'Ввод функции и ее аргументов'


def lone_block_scheme(example, folder):
    """The example's root system with its blocks replaced by the block
    combining two functions alone; the scheme's path."""
    with open(example, encoding='utf-8-sig') as f:
        scheme = f.read()
    head = scheme[:scheme.index('  content\n   begin\n') + len('  content\n   begin\n')]
    head = '\n'.join(line for line in head.split('\n') if not line.startswith('  comment '))
    path = os.path.join(folder, 'two_functions.txt')
    with open(path, 'w', encoding='utf-8-sig') as f:
        f.write(head + round_trip.COMPOSITION_BLOCK + '   end\n end\n')
    return path


def titled_list(picture):
    """None when the variables page shows the argument list's title (dark
    text in the band above the list, where an untitled list shows only its
    light frame); else what is wrong."""
    dark = sum(1 for y in range(TITLE_BAND[1], TITLE_BAND[3]) for x in range(TITLE_BAND[0], TITLE_BAND[2])
               if picture.dark(x, y))
    return None if dark >= 20 else 'the argument list has no title (%d dark pixels)' % dark


# The variables page's tab and the band of its list's title, in the viewer.
VARIABLES_TAB = (60, 24)
TITLE_BAND = (20, 44, 300, 62)


def check(exe, example, folder):
    path = lone_block_scheme(example, folder)
    process = common.start_program(exe, path, folder)
    try:
        if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear')
        origin = windows.scheme_origin(process, (722, 190))
        windows.click(process, origin, round_trip.COMPOSITION_SPOT, 'double')
        wanted = lambda w: w[1] == CAPTION
        window = common.wait_for_window(process, wanted, common.WINDOW_WAIT)
        if window is None:
            fail('"%s" did not open' % CAPTION)
        if window[2:] != (618, 354):
            fail('"%s" opened at %dx%d, not 618x354' % (CAPTION, window[2], window[3]))
        # A double click on the caption "Операция:" opens the viewer of the
        # composed function; its variables page lists the arguments.
        windows.focus(process, wanted)
        windows.xdotool('mousemove', '--window', str(int(window[0], 16)), '20', '18')
        windows.xdotool('click', '--repeat', '2', '--delay', '80', '1')
        shown = lambda w: w[1] == VIEWER
        viewer = common.wait_for_window(process, shown, common.WINDOW_WAIT)
        if viewer is None:
            fail('the double click on "Операция:" opened no "%s"' % VIEWER)
        windows.focus(process, shown)
        windows.xdotool('mousemove', '--window', str(int(viewer[0], 16)), *map(str, VARIABLES_TAB))
        windows.xdotool('click', '1')
        common.wait_for_picture(process, shown, titled_list, timeout=common.WINDOW_WAIT)
    finally:
        common.stop_program(process)


if __name__ == '__main__':
    round_trip.run(check, __doc__)
