#!/usr/bin/env python3
"""Where the load's error window saves its list, in the real program under
an X server (xvfb-run, xdotool).

  error_list_save_test.py EXE

missing_library.txt (beside this test) names a model library that does not
exist, so its load lists the error in the window "Ошибки". The program runs
from another folder; "Сохранить" there opens the save dialog in the
scheme's folder: the bare name "errors" typed with Return writes
"errors.txt" beside the scheme, holding the listed error.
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
from block_library_test import geometry, xdo  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WAIT = common.WINDOW_WAIT
SCHEME = 'missing_library.txt'
ERRORS = lambda w: w[1] == 'Ошибки'  # noqa: E731
# "Сохранить" at the error window's bottom left.
SAVE_FROM_LEFT, SAVE_FROM_BOTTOM = 50, 23


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ('xdotool', 'xwininfo'):
        if shutil.which(tool) is None:
            common.skip('%s is not installed' % tool)
    exe = sys.argv[1]
    if os.path.exists('errors.txt'):
        common.fail('the working folder %s holds an errors.txt itself' % os.getcwd())
    with tempfile.TemporaryDirectory() as folder:
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        work = os.path.join(folder, 'work')
        os.mkdir(work)
        shutil.copyfile(os.path.join(HERE, SCHEME), os.path.join(work, SCHEME))
        process = common.start_program(exe, os.path.join(work, SCHEME), settings)
        try:
            errors = common.wait_for_window(process, ERRORS, WAIT)
            if errors is None:
                common.fail('the load\'s error window did not appear')
            common.show_painted(errors[0])
            left, top, _, height = geometry(errors[0])
            before = {w[0] for w in common.viewable_windows()}
            xdo('mousemove', left + SAVE_FROM_LEFT, top + height - SAVE_FROM_BOTTOM)
            xdo('click', 1)
            dialog = common.wait_for_window(
                process, lambda w: w[0] not in before and w[2] > 300 and w[3] > 200, WAIT)
            if dialog is None:
                common.fail('"Сохранить" opened no save dialog')
            common.type_keys(process, lambda w: w[0] == dialog[0], 'e', 'r', 'r', 'o', 'r', 's',
                             'Return')
            path = os.path.join(work, 'errors.txt')
            end = time.monotonic() + WAIT
            while not os.path.exists(path) and time.monotonic() < end:
                time.sleep(0.1)
            if not os.path.exists(path):
                common.fail('"errors" was not written as errors.txt beside the scheme; the scheme\'s '
                            'folder holds %r' % sorted(os.listdir(work)))
            with open(path, encoding='utf-8') as f:
                if 'Невозможно подключить' not in f.read():
                    common.fail('errors.txt does not hold the listed error')
        finally:
            common.stop_program(process)
            if os.path.exists('errors.txt'):
                os.remove('errors.txt')
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
