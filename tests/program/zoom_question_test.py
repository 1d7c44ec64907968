#!/usr/bin/env python3
"""The viewport's zoom question names the largest safe zoom as a percentage,
seen in the real program under an X server (xvfb-run).

  zoom_question_test.py EXE

large_field.txt (beside this test) has a 5000 x 3000 work area. Its scheme
window's zoom box, given "1000" and Enter, shows the view through the
viewport, whose corner holds "X"; a double-click on it asks whether to take
the largest zoom this field allows, 655 %: the question (reported on
standard output through ZPX_MESSAGE_REPORT) ends "масштаб (655%)?".
Escape answers it.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WAIT = common.WINDOW_WAIT
SCHEME = 'large_field.txt'
ZOOM_BOX = (555, 34)
# The corner between the viewport's bars, at the work area's bottom right.
CORNER = (892, 611)
CORNER_BOX = (884, 603, 900, 619)
QUESTION_END = 'масштаб (655%)?'


def scheme_win(w):
    return common.scheme_window(w) and w[1].endswith(SCHEME)


def corner_marked(picture):
    left, top, right, bottom = CORNER_BOX
    if any(picture.dark(x, y) for y in range(top, bottom)
           for x in range(left, min(right, picture.width))):
        return None
    return 'the viewport\'s corner shows no "X"'


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ('xdotool', 'xwd'):
        if shutil.which(tool) is None:
            common.skip('%s is not installed' % tool)
    exe = sys.argv[1]
    os.environ['ZPX_MESSAGE_REPORT'] = '1'
    with tempfile.TemporaryDirectory() as settings:
        work = os.path.join(settings, SCHEME)
        shutil.copyfile(os.path.join(HERE, SCHEME), work)
        process = common.start_program(exe, work, settings)
        lines = queue.Queue()

        def read():
            for raw in process.stdout:
                lines.put(raw.decode('utf-8', 'replace').rstrip('\n'))
        threading.Thread(target=read, daemon=True).start()
        try:
            window = common.wait_for_window(process, scheme_win, WAIT)
            if window is None:
                common.fail('the scheme window did not appear')
            common.show_painted(window[0])
            wid = str(int(window[0], 16))
            subprocess.run(['xdotool', 'mousemove', '--window', wid, str(ZOOM_BOX[0]),
                            str(ZOOM_BOX[1]), 'click', '--repeat', '3', '1', 'type', '1000'],
                           check=True)
            subprocess.run(['xdotool', 'key', 'Return'], check=True)
            common.wait_for_picture(process, scheme_win, corner_marked, timeout=WAIT)
            window = common.wait_for_window(process, scheme_win, WAIT)
            subprocess.run(['xdotool', 'mousemove', '--window', str(int(window[0], 16)),
                            str(CORNER[0]), str(CORNER[1]), 'click', '--repeat', '2',
                            '--delay', '50', '1'], check=True)
            end = time.monotonic() + WAIT
            question = None
            while question is None and time.monotonic() < end:
                try:
                    line = lines.get(timeout=1)
                except queue.Empty:
                    continue
                if line.startswith('message:') and 'масштаб (' in line:
                    question = line
            if question is None:
                common.fail('no zoom question was asked')
            if not question.endswith(QUESTION_END):
                common.fail('the zoom question ends %r, not %r' % (question[-24:], QUESTION_END))
            subprocess.run(['xdotool', 'key', 'Escape'], check=True)
        finally:
            common.stop_program(process)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
