#!/usr/bin/env python3
"""The question a subsystem asks when new objects would be hidden by its
class filters, seen in the real program under an X server (xvfb-run).

  filter_visibility_question_test.py EXE

class_filter_marks.txt (beside this test) opens with its class-filter
panel on; its filter "All" passes the class "Pumps" only. Here the scheme's
current classes are "Valves" alone, so the settings folder's block template
"Pump", inserted from the work area's context menu ("Создать" -> "Pump"),
arrives as a valve that the filters hide: the question opens as a dialog
captioned "ZPX", with its own client size of 488 x 189 points
that it keeps (its least and largest size are that size too), and OK
closes it.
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
from filtered_redo_test import CLICK, SCHEME, scheme_win, wait_menus  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WAIT = common.WINDOW_WAIT
SIZE = (488, 189)
ONLY_VALVES = ('curclasses size 2 0 1 end', 'curclasses size 1 1 end')


def is_question(w):
    # Captioned with the program's title, as the pop-up menus are: told apart
    # from them by its window type.
    if w[1] != 'ZPX':
        return False
    kind = subprocess.run(['xprop', '-id', w[0], '_NET_WM_WINDOW_TYPE'], capture_output=True,
                          text=True).stdout
    return '_NET_WM_WINDOW_TYPE_DIALOG' in kind


def size_hints(window_id):
    """The least and largest size the window asks of the X server."""
    hints = subprocess.run(['xprop', '-id', window_id, 'WM_NORMAL_HINTS'],
                           capture_output=True, text=True).stdout
    found = {}
    for key in ('minimum', 'maximum'):
        m = re.search(r'program specified %s size: (\d+) by (\d+)' % key, hints)
        found[key] = (int(m.group(1)), int(m.group(2))) if m else None
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ('xdotool', 'xwininfo', 'xprop'):
        if shutil.which(tool) is None:
            common.skip('%s is not installed' % tool)
    exe = sys.argv[1]
    with open(os.path.join(HERE, SCHEME), encoding='utf-8-sig') as f:
        text = f.read()
    if ONLY_VALVES[0] not in text:
        common.fail('%s no longer holds "%s"' % (SCHEME, ONLY_VALVES[0]))
    text = text.replace(*ONLY_VALVES)
    with tempfile.TemporaryDirectory() as settings:
        templates = os.path.join(settings, 'Template', 'Blocks')
        os.makedirs(templates)
        shutil.copyfile(os.path.join(HERE, SCHEME), os.path.join(templates, 'Pump.zpx'))
        work = os.path.join(settings, SCHEME)
        with open(work, 'w', encoding='utf-8-sig') as f:
            f.write(text)
        process = common.start_program(exe, work, settings)
        try:
            window = common.wait_for_window(process, scheme_win, WAIT)
            if window is None:
                common.fail('the scheme window did not appear')
            subprocess.run(['xdotool', 'mousemove', '--window', str(int(window[0], 16)),
                            str(CLICK[0]), str(CLICK[1]), 'click', '3'], check=True)
            wait_menus(process, 1)
            # "Создать" ends the menu; its first item is the template.
            subprocess.run(['xdotool', 'key', 'Up', 'Right'], check=True)
            wait_menus(process, 2)
            subprocess.run(['xdotool', 'key', 'Return'], check=True)
            question = common.wait_for_window(process, is_question, WAIT)
            if question is None:
                common.fail('no question about the filtered new block appeared; shown: %r'
                            % [w[1:] for w in common.viewable_windows()])
            end = time.monotonic() + WAIT
            while (question[2], question[3]) != SIZE and time.monotonic() < end:
                time.sleep(0.1)
                question = common.wait_for_window(process, is_question, WAIT) or question
            if (question[2], question[3]) != SIZE:
                common.fail('the question opened at %d x %d, not at %d x %d'
                            % ((question[2], question[3]) + SIZE))
            hints = size_hints(question[0])
            if hints['minimum'] != SIZE or hints['maximum'] != SIZE:
                common.fail('the question can be resized: least %r, largest %r, not %r'
                            % (hints['minimum'], hints['maximum'], SIZE))
            common.type_keys(process, is_question, 'Return')
            end = time.monotonic() + WAIT
            while any(is_question(w) for w in common.viewable_windows()):
                if time.monotonic() > end:
                    common.fail('OK did not close the question')
                time.sleep(0.1)
        finally:
            common.stop_program(process)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
