#!/usr/bin/env python3
"""The setup windows of the Wv3 variable indexer and several-function
operation block open at their designed client sizes in the real program
(under an X server, xvfb-run).

  wv3_function_window_sizes_test.py EXE SCHEME

SCHEME (wv3_function_window_sizes.txt beside this test) holds the two blocks; a
double click on each opens its window, whose client area (the X window of
a top-level window without a window manager) must be 367 x 368 for the
indexer's "Добавление индекса к переменным" and 632 x 533 for the
operation block's "Преобразование функций". Each is closed with Escape.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

# The blocks' middles in scheme coordinates (frames of 60 x 48), and the
# window each opens with its client size.
WINDOWS = [((60, 104), 'Добавление индекса к переменным', (367, 368)),
           ((230, 104), 'Преобразование функций', (632, 533))]


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, source = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xprop', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'scheme.txt')
        shutil.copyfile(source, scheme)
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        process = common.start_program(exe, scheme, settings)
        sizes = []
        try:
            origin = windows.scheme_origin(process, (30, 80))
            for spot, caption, designed in WINDOWS:
                windows.click(process, origin, spot, 'double')
                wanted = lambda w, caption=caption: w[1] == caption
                window = common.wait_for_window(process, wanted, common.WINDOW_WAIT)
                if window is None:
                    common.fail('"%s" did not open on a double click' % caption)
                # The window may take its size just after it is first shown:
                # its size is the one it has when it reaches the designed one
                # or, failing that, at the end of a generous wait.
                end = time.monotonic() + 10
                while (window[2], window[3]) != designed and time.monotonic() < end:
                    time.sleep(0.1)
                    window = common.wait_for_window(process, wanted, common.WINDOW_WAIT)
                sizes.append((caption, (window[2], window[3])))
                windows.focus(process, wanted)
                windows.xdotool('key', 'Escape')
                end = time.monotonic() + common.WINDOW_WAIT
                while common.wait_for_window(process, wanted, 0.2) is not None:
                    if time.monotonic() > end:
                        common.fail('"%s" did not close on Escape' % caption)
        finally:
            common.stop_program(process)
    wrong = [(caption, size, dict((c, s) for _, c, s in WINDOWS)[caption])
             for caption, size in sizes if size != dict((c, s) for _, c, s in WINDOWS)[caption]]
    if wrong:
        common.fail('windows opened at other sizes (caption, seen, designed): %r' % wrong)
    print('passed: both setup windows open at their designed sizes')


if __name__ == '__main__':
    main()
