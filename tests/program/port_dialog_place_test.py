#!/usr/bin/env python3
"""Where and how large the port block's property dialog opens
(xvfb-run at 1024 x 768, xdotool, xwininfo).

  port_dialog_place_test.py EXE SCHEME

SCHEME keeps a subsystem's window open near the screen's upper left
corner; in it an input block drawn as a filled rectangle. A double click
on the block opens "Параметры входа: In": its client area is 528 pixels
wide and from 456 to 509 high (its model page needs 509 with this
platform's fonts), and its frame stands in the middle of the screen, not
over the subsystem's window. Escape closes it.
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

fail = common.fail
SCREEN = (1024, 768)
WIDTH = 528
# The height asked for, and the most the dialog needs to show its pages
# whole with this platform's fonts.
HEIGHTS = (456, 509)
# The block's fill (15794175 in the file).
BLOCK_FILL = (255, 255, 240)
TITLE = 'Параметры входа: In'
SLACK = 2


def xdo(*args):
    return subprocess.run(['xdotool', *map(str, args)], capture_output=True, text=True,
                          timeout=30).stdout


def rectangles(window_id):
    """(inner, outer) as (left, top, width, height): the client rectangle
    and the one with the frame a window manager adds (none without one)."""
    info = subprocess.run(['xwininfo', '-id', window_id], capture_output=True, text=True).stdout
    values = [re.search(key + r':\s+(-?\d+)', info)
              for key in ('Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height')]
    if not all(values):
        return None
    left, top, width, height = (int(v.group(1)) for v in values)
    extents = subprocess.run(['xprop', '-id', window_id, '_NET_FRAME_EXTENTS'],
                             capture_output=True, text=True).stdout
    m = re.search(r'=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)', extents)
    fl, fr, ft, fb = map(int, m.groups()) if m else (0, 0, 0, 0)
    return ((left, top, width, height),
            (left - fl, top - ft, width + fl + fr, height + ft + fb))


def block_point(process, window):
    """The screen point in the middle of the block's filled rectangle, once
    the subsystem's window shows it."""
    end = time.monotonic() + common.WINDOW_WAIT
    while time.monotonic() < end:
        try:
            picture = common.Picture(window[0])
        except common.WindowGone:
            picture = None
        if picture:
            found = [(x, y) for y in range(0, picture.height, 2)
                     for x in range(0, picture.width, 2) if picture.rgb(x, y) == BLOCK_FILL]
            if found:
                xs, ys = [p[0] for p in found], [p[1] for p in found]
                inner = rectangles(window[0])[0]
                return (inner[0] + (min(xs) + max(xs)) // 2,
                        inner[1] + (min(ys) + max(ys)) // 2)
        time.sleep(0.3)
    fail('the subsystem window never showed the input block%s' % ended(process))


def ended(process):
    return '' if process.poll() is None else '; the program ended: ' + common.ended(process)


def settled_place(window_id):
    """The dialog's rectangles once they stay the same for a while."""
    end = time.monotonic() + common.WINDOW_WAIT
    last, since = None, None
    while time.monotonic() < end:
        now = rectangles(window_id)
        if now != last:
            last, since = now, time.monotonic()
        elif now and time.monotonic() - since > 1.5:
            return now
        time.sleep(0.2)
    fail('the dialog did not keep a place: %r' % (last,))


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        with tempfile.TemporaryDirectory() as folder:
            settings = os.path.join(folder, 'settings')
            os.mkdir(settings)
            work = os.path.join(folder, 'ports.txt')
            shutil.copyfile(scheme, work)
            process = common.start_program(exe, work, settings)
            try:
                check(process)
            finally:
                common.stop_program(process)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: the port dialog in the middle of the screen at its own size')


def check(process):
    subsystem = common.wait_for_window(
        process, lambda w: 'Ports' in w[1] and w[2] > 200, common.WINDOW_WAIT)
    if subsystem is None:
        fail('the subsystem window did not appear%s: %r'
             % (ended(process), [w[1:] for w in common.viewable_windows()]))
    x, y = block_point(process, subsystem)
    xdo('mousemove', x, y)
    xdo('click', '--repeat', 2, '--delay', 80, 1)
    dialog = common.wait_for_window(process, lambda w: w[1] == TITLE, common.WINDOW_WAIT)
    if dialog is None:
        fail('a double click on the input block opened no "%s"%s: %r'
             % (TITLE, ended(process), [w[1:] for w in common.viewable_windows()]))
    inner, outer = settled_place(dialog[0])
    if inner[2] != WIDTH or not HEIGHTS[0] <= inner[3] <= HEIGHTS[1]:
        fail('the dialog\'s client area is %d x %d, not %d wide and %d to %d high'
             % (inner[2], inner[3], WIDTH, HEIGHTS[0], HEIGHTS[1]))
    centre = (outer[0] + outer[2] / 2, outer[1] + outer[3] / 2)
    wanted = (SCREEN[0] / 2, SCREEN[1] / 2)
    if abs(centre[0] - wanted[0]) > SLACK or abs(centre[1] - wanted[1]) > SLACK:
        fail('the dialog (frame %r) is centred at %r, not in the middle of the screen %r'
             % (outer, centre, wanted))
    xdo('windowfocus', '--sync', int(dialog[0], 16))
    xdo('key', 'Escape')
    end = time.monotonic() + common.WINDOW_WAIT
    while any(w[1] == TITLE for w in common.viewable_windows()):
        if time.monotonic() > end:
            fail('Escape did not close the dialog')
        time.sleep(0.1)


if __name__ == '__main__':
    main()
