#!/usr/bin/env python3
"""A model's window objects asked for from its calculation step on the
calculation thread are made on the main thread, checked through the real
program under an X server (xvfb-run, xdotool) with the model library
WindowWork, started by F9 in the main window:
  - the step runs on the calculation thread (its thread type 1), and the
    panel's frame is made by a call of the main thread (thread type 0);
  - a panel made hidden and then shown (property 0 := 1) and one made shown
    by zpxPANCreateA have their frames inside the scheme window: the
    magenta of their inner boxes is seen there, at both panels' places
    (200 scheme units apart), and no top-level window of either frame's
    size appears on the screen;
  - the progress bar shown from the step opens its window (289 by 65),
    painted with the bar 40 % along as the step set it; a later step's
    80 % is drawn there too, and a step after that closes it (the model
    takes each of these steps once told through its cue file that the
    window showed what came before);
  - the panels' paint draws the main window's small library icon of a
    subsystem (standard icon 0x50002) at their top left: its blue box and
    pale inside are seen in the scheme window;
  - that step also hides the first panel and deletes the second: their
    frames go (no magenta left in the scheme window), the hidden one's
    closing call comes on the main thread;
  - Qt reports no object made or parented across threads on standard
    error;
  - the program stays responsive: F7 stops the run (the model hears the
    stop).

  window_work_test.py EXE MODEL_LIBRARY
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
from block_library_test import xdo  # noqa: E402

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  content
   begin
    dllblock name "Work" id 3
     begin
      pos 10 20
      dll file64 "%s" func64 "WindowWork" cycle
     end
   end
 end
'''

WAIT = common.WINDOW_WAIT
MAGENTA = (255, 0, 255)
# The small library icon of a subsystem: its box and the inside.
SUBSYSTEM_BLUE = (90, 140, 220)
SUBSYSTEM_INSIDE = (200, 220, 250)
# The frames' sizes (the panels are not scalable: pixels), and the
# progress window's.
FRAME_SIZES = ((137, 71), (141, 73))
BAR_SIZE = (289, 65)
# Points of the bar (at 8, 32, 273 by 20 in its window) in its filled and
# its empty part at 40 %.
BAR_FILLED = (30, 42)
BAR_EMPTY = (250, 42)
# Empty at 40 %, filled at 80 %.
BAR_LATER = (200, 42)
THREAD_WARNINGS = ('Cannot create children', 'different thread')


def fail(message, process=None, errors=None):
    if process is not None:
        common.stop_program(process)
    if errors:
        with open(errors, encoding='utf-8', errors='replace') as f:
            message += '\nstandard error:\n' + f.read()[-3000:]
    common.fail(message)


def cue(path, word):
    """Tells the model to take its next step with the bar."""
    with open(path, 'a', encoding='utf-8') as f:
        f.write(word + '\n')


def report_lines(path):
    try:
        with open(path, encoding='utf-8') as f:
            return [line.rstrip('\n') for line in f]
    except FileNotFoundError:
        return []


def wait_for(condition, what, process, errors):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        if condition():
            return
        if process.poll() is not None:
            fail('the program ended (%d) before %s' % (process.returncode, what), None, errors)
        time.sleep(0.1)
    fail(what + ' did not come', process, errors)


def magenta_span(window_id):
    """The leftmost and rightmost column with magenta in the window (every
    second pixel looked at), or None."""
    try:
        picture = common.Picture(window_id)
    except common.WindowGone:
        return None
    columns = [x for x in range(0, picture.width, 2)
               if any(picture.rgb(x, y) == MAGENTA for y in range(0, picture.height, 2))]
    return (columns[0], columns[-1]) if columns else None


def icon_points(window_id):
    """The points of the subsystem icon's blue and of its pale inside in
    the window, or None."""
    try:
        picture = common.Picture(window_id)
    except common.WindowGone:
        return None
    colours = [picture.rgb(x, y) for y in range(picture.height) for x in range(picture.width)]
    return colours.count(SUBSYSTEM_BLUE), colours.count(SUBSYSTEM_INSIDE)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, library = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, 'runtime')
        os.mkdir(runtime, 0o700)
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        # The calculation on its own thread (the default, made sure of).
        with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as f:
            f.write('[MainWindow]\nRunMode=1\n')
        scheme = os.path.join(folder, 'work.txt')
        with open(scheme, 'w', encoding='utf-8') as f:
            f.write(SCHEME % library)
        report = os.path.join(folder, 'report.txt')
        errors = os.path.join(folder, 'stderr.txt')
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        cues = os.path.join(folder, 'cue.txt')
        env.update(XDG_RUNTIME_DIR=runtime, ZPX_WINDOW_WORK_REPORT=report,
                   ZPX_WINDOW_WORK_CUE=cues)
        with open(errors, 'w') as error_file:
            process = subprocess.Popen([exe, '/ini', settings, scheme], env=env,
                                       stdout=subprocess.DEVNULL, stderr=error_file)
        try:
            check(process, report, cues, errors)
        finally:
            common.stop_program(process)
        with open(errors, encoding='utf-8', errors='replace') as f:
            text = f.read()
        shown = [line for line in text.splitlines() if any(w in line for w in THREAD_WARNINGS)]
        if shown:
            common.fail('Qt reported work across threads:\n' + '\n'.join(shown[:10]))
    print('PASS')


def check(process, report, cues, errors):
    main_window = common.wait_for_window(process, lambda w: w[1].startswith('ZPX - ') and
                                         w[2] >= 200, WAIT)
    if main_window is None:
        fail('the main window did not appear', process, errors)
    scheme_title = 'Система - work.txt'
    scheme_window = common.wait_for_window(process, lambda w: w[1] == scheme_title and
                                           w[2] > 200, WAIT)
    if scheme_window is None:
        fail('the scheme window did not appear', process, errors)

    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(main_window[0], 16))],
                   capture_output=True)
    xdo('key', 'F9')
    wait_for(lambda: sum(line.startswith('panel made: ') for line in report_lines(report)) >= 2
             and 'panel painted' in report_lines(report),
             'the two panels\' frames and a paint of them', process, errors)
    lines = report_lines(report)
    if 'step thread: 1' not in lines:
        fail('the step did not run on the calculation thread: %r' % lines, process, errors)
    made = [line for line in lines if line.startswith('panel made: ')]
    if made != ['panel made: 0'] * len(made):
        fail('a frame was made by a call off the main thread: %r' % made, process, errors)
    if 'bar shown: 1' not in lines:
        fail('the progress bar was not shown: %r' % lines, process, errors)

    # Both frames inside the scheme window, 200 scheme units apart.
    end = time.monotonic() + WAIT
    span = None
    while time.monotonic() < end:
        window = next((w for w in common.viewable_windows() if w[1] == scheme_title), None)
        span = magenta_span(window[0]) if window else None
        if span and span[1] - span[0] >= 250:
            break
        time.sleep(0.3)
    else:
        fail('the scheme window does not show both panels\' inner boxes (magenta columns %r)'
             % (span,), process, errors)

    # The panels' paint draws the main window's small library icon of a
    # subsystem: a blue box with a pale inside.
    end = time.monotonic() + WAIT
    counts = None
    while time.monotonic() < end:
        window = next((w for w in common.viewable_windows() if w[1] == scheme_title), None)
        counts = icon_points(window[0]) if window else None
        if counts and min(counts) >= 10:
            break
        time.sleep(0.3)
    else:
        fail('the panels show no small library icon of a subsystem (points of its blue and of '
             'its inside: %r)' % (counts,), process, errors)

    def bar_window():
        return next((w for w in common.viewable_windows() if (w[2], w[3]) == BAR_SIZE), None)
    wait_for(lambda: bar_window() is not None, 'the progress bar\'s window', process, errors)
    # Painted, with the bar 40 % along: its filled part (left) looks other
    # than its empty part (right).
    end = time.monotonic() + WAIT
    seen = None
    while time.monotonic() < end:
        window = bar_window()
        try:
            picture = common.Picture(window[0]) if window else None
        except common.WindowGone:
            picture = None
        if picture is not None:
            seen = (picture.rgb(*BAR_FILLED), picture.rgb(*BAR_EMPTY))
            if not common.all_black(picture) and seen[0] != seen[1]:
                break
        time.sleep(0.3)
    else:
        fail('the progress bar\'s window does not show the bar 40 %% along (filled and empty '
             'part %r)' % (seen,), process, errors)
    cue(cues, '80')
    wait_for(lambda: 'bar at 80' in report_lines(report), 'the bar\'s 80 %', process, errors)
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        window = bar_window()
        try:
            picture = common.Picture(window[0]) if window else None
        except common.WindowGone:
            picture = None
        if picture is not None and picture.rgb(*BAR_LATER) == picture.rgb(*BAR_FILLED):
            break
        time.sleep(0.3)
    else:
        fail('the progress bar\'s window does not show the later step\'s 80 %', process, errors)

    cue(cues, 'close')

    wait_for(lambda: 'bar closed: 1' in report_lines(report), 'the bar\'s close', process, errors)
    wait_for(lambda: bar_window() is None, 'the close of the progress bar\'s window', process,
             errors)

    wait_for(lambda: 'panels gone' in report_lines(report), 'the panels\' hiding and deletion',
             process, errors)
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        window = next((w for w in common.viewable_windows() if w[1] == scheme_title), None)
        span = magenta_span(window[0]) if window else None
        if window and span is None:
            break
        time.sleep(0.3)
    else:
        fail('the panels\' frames stay in the scheme window after the hiding and the deletion '
             '(magenta columns %r)' % (span,), process, errors)
    closed = [line for line in report_lines(report) if line.startswith('panel closed: ')]
    if 'panel closed: 0' not in closed or 'panel closed: 1' in closed:
        fail('the hidden panel\'s frame was not closed by the main thread: %r' % closed,
             process, errors)

    loose = [w for w in common.viewable_windows() if (w[2], w[3]) in FRAME_SIZES]
    if loose:
        fail('a panel\'s frame is a window of its own: %r' % loose, process, errors)

    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(main_window[0], 16))],
                   capture_output=True)
    xdo('key', 'F7')
    wait_for(lambda: 'stopped' in report_lines(report), 'the stop of the run (F7)', process,
             errors)


if __name__ == '__main__':
    main()
