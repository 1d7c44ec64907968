#!/usr/bin/env python3
"""A program that offers no service functions loads the Wv3 library under
an X server (xvfb-run): the library tells it in a box of its own.

  wv3_no_services_box_test.py PROGRAM LIBRARY

PROGRAM exports a message-box function but no service version, and loads
LIBRARY while it starts. The library cannot use the program's functions, so
it shows the box itself: a window with the caption of the library's file
name ("Wv3.so") comes up; Return closes it, and the program then ends with 0
(the library refused it and wrote its message to standard error).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    program, library = sys.argv[1:]
    for tool in ('xwininfo', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    if not env.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    caption = os.path.basename(library)
    process = subprocess.Popen([program, library], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    try:
        box = common.wait_for_window(process, lambda w: w[1] == caption, common.WINDOW_WAIT)
        if box is None:
            common.fail('no box "%s" came up; the program said: %r'
                        % (caption, process.communicate(timeout=30) if process.poll() is not None
                           else ''))
        common.press_in_window(box[0], 'Return')
        out, err = process.communicate(timeout=common.WINDOW_WAIT)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    if process.returncode != 0:
        common.fail('the program ended with %d: %r %r' % (process.returncode, out, err))
    print('passed: the library showed its own box to a program without service functions')


if __name__ == '__main__':
    main()
