#!/usr/bin/env python3
"""A new user's first scheme from the block library, with real mouse and key
events under an X server (xvfb-run, xdotool).

  block_library_test.py EXE

The program starts on a fresh settings folder, which it fills from its
default settings. The library window opens from the main window's
"Окна" menu and shows a folder per model library; the blocks "KeptCounter"
and "Gain" are dragged from it into a new scheme and joined by a connection
drawn with the mouse (Ctrl+click at the counter's output, a click at the
gain's input, each end's variable picked from its menu). Both show their
pictures with their main output's value. The run (F9) counts on the
screen, in the value boxes of both pictures; after F7 the scheme is saved
(Ctrl+S and the save dialog): the saved file keeps the count, both blocks
with their pictures and the connection, and a headless run of it computes
the gain's value from the counter's. Opened and saved again by the window
(twice), it gives the same bytes.
The first program is then closed by its main window's close box, as a user
closes it, and writes its settings (Zpx.ini): the later starts find a filled
settings folder, as a user's second start does. (Ended by a signal, it wrote
none, and every later start filled the folder from the defaults again,
locking each default file in turn while the other tests' programs did the
same; under load one start in some sixty found a file locked and stopped at
a copy error.)
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import round_trip_test  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

fail = common.fail
# Shorter than the test's own time limit, so that a program that does not
# end says so.
CLOSE_WAIT = 60
MAIN_WINDOW = lambda w: w[1].startswith('ZPX') and w[2] >= 600  # noqa: E731


def xdo(*args):
    subprocess.run(['xdotool', *map(str, args)], check=True)
    time.sleep(0.3)


def geometry(window_id):
    info = subprocess.run(['xwininfo', '-id', window_id], capture_output=True, text=True).stdout
    value = lambda key: int(re.search(key + r':\s+(-?\d+)', info).group(1))
    return (value('Absolute upper-left X'), value('Absolute upper-left Y'), value('Width'),
            value('Height'))


def drag(x0, y0, x1, y1):
    """A left-button drag in small steps, as a hand moves the mouse."""
    xdo('mousemove', x0, y0)
    xdo('mousedown', 1)
    for step in range(1, 13):
        subprocess.run(['xdotool', 'mousemove', str(x0 + (x1 - x0) * step // 12),
                        str(y0 + (y1 - y0) * step // 12)], check=True)
        time.sleep(0.04)
    time.sleep(0.3)
    xdo('mouseup', 1)


def ink(picture, left, top, width, height):
    """Pixels of the value's text colour (dark blue) in the rectangle."""
    count = 0
    for y in range(top, top + height):
        for x in range(left, left + width):
            r, g, b = picture.rgb(x, y)
            if b > 80 and r < 90 and g < 90:
                count += 1
    return count


def main():
    # The programs of this test meet no copy of the program started
    # elsewhere (running copies find each other in the run-time folder).
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    if len(sys.argv) != 2:
        fail(__doc__)
    exe = sys.argv[1]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    defaults = os.path.join(os.path.dirname(exe), 'DefSettings')
    if not os.path.isdir(os.path.join(defaults, 'Library')):
        fail('the build installed no default block library in ' + defaults)
    with tempfile.TemporaryDirectory() as settings:
        saved = os.path.join(settings, 'first.zpx')
        process = common.start_program(exe, '', settings)
        try:
            run_session(process, settings, saved)
            close_main_window(process)
        finally:
            common.stop_program(process)
        if not os.path.isfile(os.path.join(settings, 'Zpx.ini')):
            fail('the program closed by its main window wrote no Zpx.ini in ' + settings)
        check_saved(saved)
        # The saved scheme runs without windows: the gain doubles the count
        # it got a cycle before.
        values = common.headless_values(exe, saved, settings, 5)
        counter, gain = values.get('KeptCounter1.y'), values.get('Gain1.y')
        if counter is None or counter <= 5 or gain != 2 * (counter - 1):
            fail('the saved scheme computes KeptCounter1.y = %r, Gain1.y = %r' % (counter, gain))
        # Opened and saved again in the window, it stays the same scheme.
        with open(saved, 'rb') as f:
            built = f.read()
        again = round_trip_test.check_round_trip(exe, saved, settings)
        if round_trip_test.without_save_time(built) != round_trip_test.without_save_time(again):
            fail('the scheme built in the window, reopened and saved, differs: ' +
                 round_trip_test.first_difference(built, again))
    print('passed: block library')


def close_main_window(process):
    """The main window asked to close as its close box asks: the program
    ends with exit code 0."""
    shown = common.wait_for_window(process, MAIN_WINDOW, CLOSE_WAIT)
    if shown is None:
        fail('the main window is gone before it was closed')
    if not ask_window_to_close(shown[0]):
        fail('the X library could not be reached to ask the main window to close')
    try:
        code = process.wait(CLOSE_WAIT)
    except subprocess.TimeoutExpired:
        fail('the program did not end when its main window was closed; windows shown: %r'
             % (common.viewable_windows(),))
    if code != 0:
        fail('the program ended with %d when its main window was closed: %r'
             % (code, process.stderr.read()[-2000:]))


def run_session(process, settings, saved):
    shown = common.wait_for_window(process, MAIN_WINDOW, common.WINDOW_WAIT)
    if shown is None:
        fail('the main window did not appear')
    for folder in ('Library', 'Panel'):
        if not os.path.isdir(os.path.join(settings, folder, 'ChainLink')):
            fail('the new settings folder got no %s/ChainLink from the defaults' % folder)
    time.sleep(1)
    # The main window's own corner (it opens near the screen's top-left one).
    mx, my, _, _ = geometry(shown[0])
    # "Окна" in the menu bar, then "Окно библиотеки": the second item from
    # the end of the nine (the last, the network window, is disabled).
    xdo('mousemove', mx + 275, my + 9)
    xdo('click', 1)
    popup = common.wait_for_window(process, lambda w: w[1] == 'ZPX' and w[2] < 500, common.WINDOW_WAIT)
    if popup is None:
        fail('the "Окна" menu did not open')
    left, top, _, height = geometry(popup[0])
    xdo('mousemove', left + 60, top + height - 4 - int(1.5 * (height - 8) / 9))
    xdo('click', 1)
    library = common.wait_for_window(process, lambda w: w[1] == 'Библиотеки', common.WINDOW_WAIT)
    if library is None:
        fail('"Окно библиотеки" opened no library window')
    xdo('windowmove', int(library[0], 16), 0, 560)
    # A new scheme, its window moved beside the library window.
    # The first tool button of the main window's first row (an icon).
    xdo('mousemove', mx + 31, my + 87)
    xdo('click', 1)
    scheme = common.wait_for_window(process, lambda w: w[1] == 'Система', common.WINDOW_WAIT)
    if scheme is None:
        fail('"Новая схема" opened no scheme window')
    xdo('windowmove', int(scheme[0], 16), 640, 160)
    time.sleep(0.5)
    lx, ly, _, _ = geometry(library[0])
    # The library's folders: ChainLink, StartedParts, Stovik; into the first.
    xdo('mousemove', lx + 276, ly + 46)
    xdo('click', '--repeat', 2, '--delay', 80, 1)
    # The window's caption names the folder it shows.
    if common.wait_for_window(process, lambda w: w[1] == 'ChainLink', common.WINDOW_WAIT) is None:
        fail('a double click on "ChainLink" did not open the folder')
    time.sleep(0.5)
    # Its blocks: Counter, Gain, KeptCounter, one a row of 34 pixels.
    drag(lx + 250, ly + 46 + 2 * 34, 800, 400)
    drag(lx + 250, ly + 46 + 34, 1000, 400)
    time.sleep(0.5)
    # A connection from KeptCounter's output y to Gain's input u: Ctrl+click
    # at the output's stroke opens the menu of the connection's start, a
    # click at the input's stroke the menu of its end.
    connect_end(process, (840, 395), 'ctrl', lambda bands: bands[2])
    connect_end(process, (960, 388), None, lambda bands: bands[-2])
    time.sleep(0.5)
    # KeptCounter's picture: a 90 x 64 frame centred at the drop point, the
    # value box 20 rows high 26 rows above its lower edge.
    sx, sy, _, _ = geometry(scheme[0])
    box = (800 - 45 - sx, 400 - 32 + 38 - sy, 90, 20)
    # Gain's: 90 x 78, its value box 52 rows below its top.
    gain_box = (1000 - 45 - sx, 400 - 39 + 52 - sy, 90, 20)

    def before_run(picture):
        return None if ink(picture, *box) > 10 else 'no value shown in the counter picture'
    shown = common.wait_for_picture(process, lambda w: w[1] == 'Система', before_run)
    at_start = ink(shown, *box)
    gain_at_start = ink(shown, *gain_box)
    # F9 runs, F7 stops (the main window's keys).
    common.type_keys(process, MAIN_WINDOW, 'F9')
    time.sleep(1.5)

    def counting(picture):
        now, gain_now = ink(picture, *box), ink(picture, *gain_box)
        if now <= at_start + 15:
            return 'the counter\'s value box did not change: %d, was %d' % (now, at_start)
        if gain_now <= gain_at_start + 15:
            return 'the gain\'s value box did not change: %d, was %d' % (gain_now, gain_at_start)
        return None
    common.wait_for_picture(process, lambda w: w[1] == 'Система', counting)
    # The save dialog is the window Ctrl+S brings, known by a title none of
    # the windows shown before has: the library window's caption names its
    # folder now ("ChainLink") and is on screen until the dialog maps.
    shown_before = {w[1] for w in common.viewable_windows()}
    common.type_keys(process, MAIN_WINDOW, 'F7', 'ctrl+s')
    dialog = common.wait_for_window(process, lambda w: w[1] not in shown_before
                                    and not w[1].startswith('ZPX') and w[2] >= 300,
                                    common.WINDOW_WAIT)
    if dialog is None:
        fail('Ctrl+S opened no save dialog')
    is_dialog = lambda w: w[1] == dialog[1]
    common.type_keys(process, is_dialog, 'ctrl+a')
    common.type_file_name(saved)
    xdo('key', 'Return')
    # The program puts the whole file in place at once; the dialog closes.
    if common.wait_for_file(saved, bool, common.WINDOW_WAIT) is None:
        fail('the save dialog wrote no %s; windows shown: %r' % (saved, common.viewable_windows()))
    end = time.monotonic() + common.WINDOW_WAIT
    while any(is_dialog(w) for w in common.viewable_windows()) and time.monotonic() < end:
        time.sleep(0.1)


def text_bands(picture):
    """The rows of a menu's items: runs of picture rows with dark pixels
    inside the menu's frame, as (top, bottom)."""
    bands, start = [], None
    for y in range(3, picture.height - 3):
        dark = any(picture.dark(x, y) for x in range(8, picture.width - 8))
        if dark and start is None:
            start = y
        if not dark and start is not None:
            # A separator is a thin line, an item's text taller.
            if y - start >= 5:
                bands.append((start, y))
            start = None
    return bands


def connect_end(process, point, modifier, choose):
    """Clicks at `point` (with the modifier key held) and picks the item that
    `choose` takes from the text rows of the menu that opens."""
    xdo('mousemove', *point)
    if modifier:
        xdo('keydown', modifier)
    xdo('click', 1)
    if modifier:
        xdo('keyup', modifier)
    popup = common.wait_for_window(process, lambda w: w[1] == 'ZPX' and w[2] < 400, common.WINDOW_WAIT)
    if popup is None:
        fail('no menu of the variables at %r' % (point,))
    bands = []
    end = time.monotonic() + 10
    while len(bands) < 3 and time.monotonic() < end:
        time.sleep(0.3)
        bands = text_bands(common.Picture(popup[0]))
    if len(bands) < 3:
        fail('the menu of the variables at %r shows %d items' % (point, len(bands)))
    left, top, _, _ = geometry(popup[0])
    top_row, bottom_row = choose(bands)
    xdo('mousemove', left + 30, top + (top_row + bottom_row) // 2)
    xdo('click', 1)


def check_saved(saved):
    with open(saved, encoding='utf-8-sig') as f:
        text = f.read()
    count = re.search(r'^\s*count (\d+)\s*$', text, re.MULTILINE)
    if not count or int(count.group(1)) <= 0:
        fail('the saved scheme keeps no count of the run:\n' + text)
    for name in ('KeptCounter1', 'Gain1'):
        if 'name "%s"' % name not in text:
            fail('the saved scheme has no block %s:\n%s' % (name, text))
    if not re.search(r'block "KeptCounter1" var "y" out.*\n.*block "Gain1" var "u" in', text):
        fail('the saved scheme has no connection from KeptCounter1.y to Gain1.u:\n' + text)
    if len(re.findall(r'label pos .* var "y"', text)) != 2:
        fail('the saved blocks lack their value texts:\n' + text)


if __name__ == '__main__':
    main()
