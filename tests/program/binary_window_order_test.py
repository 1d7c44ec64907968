#!/usr/bin/env python3
"""A binary scheme brings its windows back in the order they were saved in,
each with its own data, with real mouse and key events under an X server
(xvfb-run, xdotool).

  binary_window_order_test.py EXE WRITER SCHEME

WRITER (zpx_binary_scheme_writer) writes SCHEME (the counter through the
subsystem Amplifier), its model library named by the full name of the one
beside EXE, in the binary form, and the program opens that file:
the scheme's window, then "Окна" -> "Окно библиотеки" (the library window,
moved to another place), then the window of Amplifier (a double click on
its block); Ctrl+S in the main window, which keeps the binary form. Started
again on the file, the program opens the scheme's window and Amplifier's
as the scheme keeps them, and the library window as the file names it:
  order   the library window stands where it was moved to (its own data
          reached it), and the last three items of "Окна" bring up, from
          the end, Amplifier's window, the library window and the scheme's
          window: the order of the saved windows, not the order in which
          they opened.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from library_tree_width_test import LIBRARY, LIBRARY_ITEM  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

AMPLIFIER = lambda w: w[1] == 'Amplifier - work.txt' and w[2] > 200  # noqa: E731
ROOT = lambda w: w[1] == 'Система - work.txt' and w[2] > 200  # noqa: E731
# Where the library window is moved to: clear of the blocks and of where it
# opens by itself.
LIBRARY_PLACE = (560, 560)


def modified_time(path):
    try:
        return os.stat(path).st_mtime_ns
    except FileNotFoundError:
        return None


def save_binary(s):
    """Ctrl+S in the main window; waits until the file is written again, in
    the binary form, and stays the same between two looks."""
    before = modified_time(s.work)
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+s')
    end = time.monotonic() + WAIT
    while modified_time(s.work) in (before, None) and time.monotonic() < end:
        time.sleep(0.1)
    last = None
    while time.monotonic() < end:
        time.sleep(0.3)
        with open(s.work, 'rb') as f:
            now = f.read()
        if now == last:
            if not now.startswith(b'EXPSYSBN2'):
                case_fail('Ctrl+S wrote the scheme in another form: %r' % now[:12])
            return
        last = now
    case_fail('Ctrl+S in the main window did not write the scheme')


def place_reached(window, want, timeout=WAIT):
    """The window's top left corner once it is `want` (x, y), else where it
    stands at the end."""
    end = time.monotonic() + timeout
    while True:
        place = geometry(window[0])[:2]
        if place == want or time.monotonic() > end:
            return place
        time.sleep(0.1)


def focused_title():
    out = subprocess.run(['xdotool', 'getwindowfocus'], capture_output=True, text=True).stdout
    if not out.strip():
        return None
    focused = int(out.strip())
    for window in common.viewable_windows():
        if int(window[0], 16) == focused:
            return window[1]
    return None


def chosen_from_the_end(s, count):
    """The title of the window that the item `count` from the end of "Окна"
    brings up. The scheme's window is made the active one first: the main
    window's menu bar carries the menus of the library window while that
    one is active, and "Окна" is then no longer its fifth menu."""
    s.focus(ROOT, 'the scheme window')
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), ('Right',) * 4 + ('Up',) * count + ('Return',))
    end = time.monotonic() + 20
    title = None
    while time.monotonic() < end:
        title = focused_title()
        if title is not None and not title.startswith('ZPX'):
            return title
        time.sleep(0.1)
    return title


def check_order(s, scheme_text):
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), LIBRARY_ITEM)
    library = s.window(LIBRARY, 'the library window')
    xdo('windowmove', str(int(library[0], 16)), *LIBRARY_PLACE)
    moved = place_reached(library, LIBRARY_PLACE)
    if moved != LIBRARY_PLACE:
        case_fail('the library window moved to %r is at %r' % (LIBRARY_PLACE, moved))
    place = re.search(r'system name "Amplifier" id \d+\n\s+begin\n\s+pos (\d+) (\d+)', scheme_text)
    s.click_scheme(int(place.group(1)) + 15, int(place.group(2)) + 15, double=True)
    s.window(AMPLIFIER, 'the window of Amplifier')
    save_binary(s)
    # Started again: Amplifier's window opens over the scheme's.
    common.stop_program(s.process)
    s.process = common.start_program(s.exe, s.work, s.settings)
    for accept, what in ((MAIN, 'the main window'), (ROOT, 'the scheme window'),
                         (AMPLIFIER, 'the window of Amplifier'), (LIBRARY, 'the library window')):
        s.window(accept, what + ' after the restart')
    library = s.window(LIBRARY, 'the library window')
    problems = []
    place = place_reached(library, LIBRARY_PLACE, 20)
    if place != LIBRARY_PLACE:
        problems.append('the library window is at %r, not where it was saved, at %r'
                        % (place, LIBRARY_PLACE))
    want = ['Amplifier - work.txt', 'Библиотеки', 'Система - work.txt']
    got = [chosen_from_the_end(s, count) for count in (1, 2, 3)]
    if got != want:
        problems.append('the last items of "Окна" bring up, from the end, %r, not %r'
                        % (got, want))
    if problems:
        case_fail('; '.join(problems))


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(1)
    exe, writer, scheme = sys.argv[1:]
    with open(scheme, encoding='utf-8-sig') as f:
        scheme_text = f.read()
    # The writer finds no model library folder of its own.
    models = os.path.join(os.path.dirname(os.path.abspath(exe)), 'Dll') + '/'
    with tempfile.TemporaryDirectory() as folder:
        text = os.path.join(folder, 'nested.txt')
        with open(text, 'w', encoding='utf-8-sig') as f:
            f.write(scheme_text.replace('"$DLL$\\\\', '"' + models))
        binary = os.path.join(folder, 'nested.zpx')
        done = subprocess.run([writer, text, binary], capture_output=True, text=True,
                              timeout=120)
        if done.returncode != 0:
            print('the binary scheme was not written: ' + done.stderr, file=sys.stderr)
            sys.exit(1)
        sys.argv = [sys.argv[0], exe, binary]
        run_cases(__doc__, [('order', lambda s: check_order(s, scheme_text))],
                  'binary window order')


if __name__ == '__main__':
    main()
