#!/usr/bin/env python3
"""With the main window hidden (and so disabled), the windows the scheme
opens take input, with real mouse events under an X server (xvfb-run,
xdotool).

  hidden_main_tool_windows_test.py EXE SCHEME

The program starts with /hide on a copy of SCHEME (examples/
nested_subsystem.txt) whose workspace shows the layer window and a library
window: both open while the scheme loads, before the main window is hidden
and disabled. Each must react to a click:
  layer    a click on the tab "Конфигурации" brings the configurations
           page up where the layer grid was;
  library  a click on the tree's item "Панель блоков" selects it and the
           list shows that folder.
A second start, with the main window's tool bar "Общие" floating (the
settings say so), and the same switch: the bar is shown; a click on its
button "Редактор слоев" opens the layer window.
A window disabled with the hidden main window ignores the clicks and its
picture stays as it was.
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

WAIT = 120
WORKSPACE = ('\nadditional\n begin\n  window layer pos 700 100 size 270 390 open\n'
             '  window lib "x" pos 20 400 size 500 300\n end\n')
# (caption, the point clicked, the part of the window that must change:
# left, top, width, height), in window coordinates.
CASES = (
    ('Редактор слоев', (55, 45), (10, 90, 220, 120)),
    ('Библиотеки', (90, 66), (215, 40, 280, 240)),
)
# The last button of the floating bar "Общие".
BAR_LAYER_BUTTON = (210, 15)
FLOATING_BAR = '[GeneralToolBar]\nDocked=0\nLeft=500\nTop=20\nVisible=1\n'


def part_pixels(picture, part):
    left, top, width, height = part
    return [picture.rgb(x, y) for y in range(top, top + height) for x in range(left, left + width)]


def check_reacts(process, caption, point, part):
    window = common.wait_for_window(process, lambda w: w[1] == caption, WAIT)
    if window is None:
        common.fail('the window "%s" did not open; windows: %r' % (caption, common.viewable_windows()))
    # Above the scheme window, so that the grabs show it.
    subprocess.run(['xdotool', 'windowraise', str(int(window[0], 16))], capture_output=True)
    before = part_pixels(common.show_painted(window[0]), part)
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', str(left + point[0]), str(top + point[1]))
    xdo('click', '1')
    end = time.monotonic() + 20
    changed = 0
    while time.monotonic() < end:
        after = part_pixels(common.Picture(window[0]), part)
        changed = sum(1 for a, b in zip(before, after) if a != b)
        if changed > 500:
            return
        time.sleep(0.1)
    common.fail('a click in the window "%s" changed %d pixels where it must show its effect: '
                'the window takes no input' % (caption, changed))


def check_floating_bar(process):
    bar = common.wait_for_window(process, lambda w: w[1] == 'Общие', WAIT)
    if bar is None:
        common.fail('the floating bar "Общие" is not shown; windows: %r' % common.viewable_windows())
    subprocess.run(['xdotool', 'windowraise', str(int(bar[0], 16))], capture_output=True)
    common.show_painted(bar[0])
    left, top, _, _ = geometry(bar[0])
    xdo('mousemove', str(left + BAR_LAYER_BUTTON[0]), str(top + BAR_LAYER_BUTTON[1]))
    xdo('click', '1')
    if common.wait_for_window(process, lambda w: w[1] == 'Редактор слоев', 20) is None:
        common.fail('a click on the button "Редактор слоев" of the floating bar "Общие" opened '
                    'no layer window: the bar takes no input')


def check(process):
    scheme = common.wait_for_window(process, common.scheme_window, WAIT)
    if scheme is None:
        common.fail('no scheme window appeared; windows: %r' % common.viewable_windows())
    if any(w[1].startswith('ZPX - ') for w in common.viewable_windows()):
        common.fail('the main window is shown though the program started with /hide')
    for caption, point, part in CASES:
        check_reacts(process, caption, point, part)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        for workspace, settings_text, checking in ((WORKSPACE, '', check),
                                                   ('', FLOATING_BAR, check_floating_bar)):
            with tempfile.TemporaryDirectory() as folder:
                settings = os.path.join(folder, 'settings')
                os.mkdir(settings)
                with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as f:
                    f.write(settings_text)
                work = os.path.join(folder, 'work', 'work.txt')
                os.makedirs(os.path.dirname(work))
                shutil.copyfile(scheme, work)
                with open(work, 'a', encoding='utf-8') as f:
                    f.write(workspace)
                process = common.start_program(exe, work, settings, ('/noreuse', '/hide'))
                try:
                    checking(process)
                finally:
                    common.stop_program(process)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: the layer and library windows and the floating bar take input with the main '
          'window hidden')


if __name__ == '__main__':
    main()
