#!/usr/bin/env python3
"""A redone insertion is drawn while class filters are on, seen in the real
program under an X server (xvfb-run).

  filtered_redo_test.py EXE

class_filter_marks.txt (beside this test) opens with its class-filter
panel on: "Any", "All" and "One" each pass the class "Pumps". The settings
folder's block template "Pump" (the same scheme) is inserted from the work
area's context menu ("Создать" -> "Pump") at a free spot: the subsystem
Pump1 arrives with the scheme's current classes, which pass every filter,
and is drawn there. Ctrl+Z takes it away, Ctrl+R brings it back, and it is
drawn there again.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WAIT = common.WINDOW_WAIT
SCHEME = 'class_filter_marks.txt'
# The right-click point in the scheme window (its free work area) and the
# box around it where the inserted block's picture and name stand.
CLICK = (600, 342)
BOX = (570, 320, 680, 400)


def scheme_win(w):
    return common.scheme_window(w) and w[1].endswith(SCHEME)


def is_menu(w):
    return w[1] == 'ZPX' and w[2] < 500 and w[3] < 500


def dark_points(picture):
    left, top, right, bottom = BOX
    return sum(1 for y in range(top, min(bottom, picture.height))
               for x in range(left, min(right, picture.width)) if picture.dark(x, y))


def drawn(picture):
    count = dark_points(picture)
    return None if count >= 20 else 'Pump1 is not drawn at the insertion point (%d dark points)' % count


def gone(picture):
    count = dark_points(picture)
    return None if count == 0 else 'Pump1 is still drawn after the undo (%d dark points)' % count


def wait_menus(process, count):
    shown = None
    for _ in range(200):
        menus = [w for w in common.viewable_windows() if is_menu(w)]
        if len(menus) >= count:
            return
        shown = menus
        if process.poll() is not None:
            common.fail('the program ended: ' + common.ended(process))
        time.sleep(0.05)
    common.fail('%d menus did not open; shown: %r' % (count, shown))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ('xdotool', 'xwd'):
        if shutil.which(tool) is None:
            common.skip('%s is not installed' % tool)
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as settings:
        templates = os.path.join(settings, 'Template', 'Blocks')
        os.makedirs(templates)
        shutil.copyfile(os.path.join(HERE, SCHEME), os.path.join(templates, 'Pump.zpx'))
        work = os.path.join(settings, SCHEME)
        shutil.copyfile(os.path.join(HERE, SCHEME), work)
        process = common.start_program(exe, work, settings)
        try:
            window = common.wait_for_window(process, scheme_win, WAIT)
            if window is None:
                common.fail('the scheme window did not appear')
            common.wait_for_picture(process, scheme_win, gone, timeout=WAIT)
            window = common.wait_for_window(process, scheme_win, WAIT)
            subprocess.run(['xdotool', 'mousemove', '--window', str(int(window[0], 16)),
                            str(CLICK[0]), str(CLICK[1]), 'click', '3'], check=True)
            wait_menus(process, 1)
            # "Создать" ends the menu; its first item is the template.
            subprocess.run(['xdotool', 'key', 'Up', 'Right'], check=True)
            wait_menus(process, 2)
            subprocess.run(['xdotool', 'key', 'Return'], check=True)
            common.wait_for_picture(process, scheme_win, drawn, timeout=WAIT)
            common.type_keys(process, scheme_win, 'ctrl+z')
            common.wait_for_picture(process, scheme_win, gone, timeout=WAIT)
            common.type_keys(process, scheme_win, 'ctrl+r')
            common.wait_for_picture(process, scheme_win, drawn, timeout=WAIT)
        finally:
            common.stop_program(process)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
