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
settings say so), and the same switch: the bar is shown and its commands
are open as they are with the main window shown: a click on "Загрузить"
opens the open dialog (Escape closes it), a click on "Новый" makes a new
scheme, whose window "Система" opens while the program goes on, and a
click on "Редактор слоев" opens the layer window.
A window disabled with the hidden main window ignores the clicks and its
picture stays as it was.
A third start, on the same scheme with the main window shown: the layer
window, the library window and a second library window (its tool bar's
first button, "Новое окно библиотеки") stay the main window's own though
none is its child: each is transient for the main window (WM_TRANSIENT_FOR,
which keeps it above the main window and off the task bar), and with the
window active first and the main window activated after it, the window
manager's stacking order still has it above the main window. A window of
its own would go behind the main window and have a task-bar entry.
The program runs under a window manager (openbox) when one is installed,
as a user's desktop has one; without it the third start cannot be
checked and the test ends as skipped once the others passed.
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
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_window_places_test import viewable_windows as framed_windows  # noqa: E402
from window_placement_test import window_manager  # noqa: E402

WAIT = 120
WORKSPACE = ('\nadditional\n begin\n  window layer pos 700 100 size 270 390 open\n'
             '  window lib "x" pos 20 400 size 500 300\n end\n')
# (caption, the point clicked, the part of the window that must change:
# left, top, width, height), in window coordinates.
CASES = (
    ('Редактор слоев', (55, 45), (10, 90, 220, 120)),
    ('Библиотеки', (90, 66), (215, 40, 280, 240)),
)
# Buttons of the floating bar "Общие" (the command parts of "Новый" and
# "Загрузить", left of their arrows, and the last button).
BAR_NEW_BUTTON = (20, 15)
BAR_LOAD_BUTTON = (65, 15)
BAR_LAYER_BUTTON = (210, 15)
FLOATING_BAR = '[GeneralToolBar]\nDocked=0\nLeft=500\nTop=20\nVisible=1\n'
# The library window's first tool button, "Новое окно библиотеки".
LIBRARY_NEW_WINDOW = (18, 18)
# How long the window manager may take to restack the windows once the
# main window is active.
STACK_WAIT = 5
# Whether a window manager runs (main() starts one when it is installed).
MANAGED = False


def bring_up(window_id):
    """The window above the others, so that grabs and clicks reach it: under
    a window manager it is activated (its frame raised with it), on the bare
    X server raised."""
    if MANAGED:
        try:
            subprocess.run(['xdotool', 'windowactivate', '--sync', str(int(window_id, 16))],
                           capture_output=True, timeout=15)
        except subprocess.TimeoutExpired:
            pass  # the checks after it tell what did not happen
    else:
        subprocess.run(['xdotool', 'windowraise', str(int(window_id, 16))], capture_output=True)


def part_pixels(picture, part):
    left, top, width, height = part
    return [picture.rgb(x, y) for y in range(top, top + height) for x in range(left, left + width)]


def check_reacts(process, caption, point, part):
    window = common.wait_for_window(process, lambda w: w[1] == caption, WAIT)
    if window is None:
        common.fail('the window "%s" did not open; windows: %r' % (caption, common.viewable_windows()))
    # Above the scheme window, so that the grabs show it.
    bring_up(window[0])
    before = part_pixels(common.show_painted(window[0]), part)
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', str(left + point[0]), str(top + point[1]))
    xdo('click', '1')
    end = time.monotonic() + 20
    changed = 0
    while time.monotonic() < end:
        try:
            after = part_pixels(common.Picture(window[0]), part)
        except common.WindowGone:
            # Listed, then not grabbed (as show_painted meets too): the
            # window is looked for again by its caption.
            print('the window "%s" (%s) could not be grabbed' % (caption, window[0]),
                  file=sys.stderr)
            window = common.wait_for_window(process, lambda w: w[1] == caption, 5)
            if window is None:
                common.fail('the window "%s" went after a click in it; windows: %r'
                            % (caption, common.viewable_windows()))
            continue
        changed = sum(1 for a, b in zip(before, after) if a != b)
        if changed > 500:
            return
        time.sleep(0.1)
    common.fail('a click in the window "%s" changed %d pixels where it must show its effect: '
                'the window takes no input' % (caption, changed))


def click_bar(bar, button):
    bring_up(bar[0])
    common.show_painted(bar[0])
    left, top, _, _ = geometry(bar[0])
    xdo('mousemove', str(left + button[0]), str(top + button[1]))
    xdo('click', '1')


def check_floating_bar(process):
    bar = common.wait_for_window(process, lambda w: w[1] == 'Общие', WAIT)
    if bar is None:
        common.fail('the floating bar "Общие" is not shown; windows: %r' % common.viewable_windows())
    scheme = common.wait_for_window(process, common.scheme_window, WAIT)
    if scheme is None:
        common.fail('no scheme window appeared; windows: %r' % common.viewable_windows())
    shown = {w[0] for w in common.viewable_windows()}
    click_bar(bar, BAR_LOAD_BUTTON)
    dialog = common.wait_for_window(
        process, lambda w: w[0] not in shown and w[2] > 300 and w[3] > 200, 20)
    if dialog is None:
        common.fail('a click on the button "Загрузить" of the floating bar "Общие" opened no '
                    'dialog: the button is grey while its command is open')
    # The press may close the dialog before xdotool sends the release, which
    # then finds no window and fails: the wait below tells whether the
    # dialog closed.
    subprocess.run(['xdotool', 'key', '--window', dialog[0], 'Escape'], capture_output=True)
    end = time.monotonic() + 20
    while any(w[0] == dialog[0] for w in common.viewable_windows()):
        if time.monotonic() > end:
            common.fail('Escape did not close the dialog of "Загрузить"')
        time.sleep(0.1)
    click_bar(bar, BAR_NEW_BUTTON)
    if common.wait_for_window(process, lambda w: w[1] == 'Система', 20) is None:
        common.fail('a click on the button "Новый" of the floating bar "Общие" opened no window '
                    'of a new scheme (%s; windows: %r): the button is grey while its command is '
                    'open, or the program ended with the old scheme\'s window'
                    % ('the program ended' if process.poll() is not None else 'still running',
                       common.viewable_windows()))
    click_bar(bar, BAR_LAYER_BUTTON)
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


def transient_for(window_id):
    out = subprocess.run(['xprop', '-id', window_id, 'WM_TRANSIENT_FOR'], capture_output=True,
                         text=True).stdout
    m = re.search(r'window id # (0x[0-9a-f]+)', out)
    return int(m.group(1), 16) if m else None


def stacking():
    """The program's client windows from the bottom up, as the window
    manager stacks them."""
    out = subprocess.run(['xprop', '-root', '_NET_CLIENT_LIST_STACKING'], capture_output=True,
                         text=True).stdout
    return [int(w, 16) for w in re.findall(r'0x[0-9a-f]+', out)]


def active_window():
    out = subprocess.run(['xdotool', 'getactivewindow'], capture_output=True, text=True).stdout
    return int(out) if out.strip().isdigit() else None


def check_above_main(process):
    main = common.wait_for_window(process, lambda w: w[1].startswith('ZPX - '), WAIT)
    if main is None:
        common.fail('the main window did not open; windows: %r' % common.viewable_windows())
    owned = []
    for caption in ('Редактор слоев', 'Библиотеки'):
        window = common.wait_for_window(process, lambda w, c=caption: w[1] == c, WAIT)
        if window is None:
            common.fail('the window "%s" did not open; windows: %r'
                        % (caption, common.viewable_windows()))
        owned.append(('the window "%s"' % caption, window[0]))
    library = owned[1][1]
    bring_up(library)
    common.show_painted(library)
    left, top, _, _ = geometry(library)
    xdo('mousemove', str(left + LIBRARY_NEW_WINDOW[0]), str(top + LIBRARY_NEW_WINDOW[1]))
    xdo('click', '1')
    second = common.wait_for_window(process, lambda w: w[1] == 'Библиотеки' and w[0] != library,
                                    WAIT)
    if second is None:
        common.fail('the library window\'s button "Новое окно библиотеки" opened no second '
                    'library window; windows: %r' % common.viewable_windows())
    owned.append(('the second library window', second[0]))
    main_id = int(main[0], 16)
    for what, window in owned:
        owner = transient_for(window)
        if owner != main_id:
            common.fail('%s is not transient for the main window (WM_TRANSIENT_FOR %s, the main '
                        'window %s): it may go behind the main window and has a task-bar entry '
                        'of its own' % (what, owner and hex(owner), main[0]))
        bring_up(window)
        bring_up(main[0])
        end = time.monotonic() + STACK_WAIT
        while True:
            order = stacking()
            above = (active_window() == main_id and main_id in order
                     and int(window, 16) in order[order.index(main_id) + 1:])
            if above:
                break
            if time.monotonic() > end:
                common.fail('with the main window activated after it, %s went behind the main '
                            'window (active %r, stacking from the bottom %r, the main window %s, '
                            'the window %s)' % (what, active_window(), [hex(w) for w in order],
                                                main[0], window))
            time.sleep(0.1)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    global MANAGED
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    manager = None
    if shutil.which('openbox') and shutil.which('xprop'):
        manager = window_manager()
        MANAGED = True
        # The program's windows are looked for at any depth: the window
        # manager frames them.
        common.viewable_windows = framed_windows
    starts = [(WORKSPACE, '', ('/noreuse', '/hide'), check),
              ('', FLOATING_BAR, ('/noreuse', '/hide'), check_floating_bar)]
    if manager:
        starts.append((WORKSPACE, '', ('/noreuse',), check_above_main))
    try:
        for workspace, settings_text, switches, checking in starts:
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
                process = common.start_program(exe, work, settings, switches)
                try:
                    checking(process)
                finally:
                    common.stop_program(process)
    finally:
        if manager:
            manager.terminate()
            manager.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    if not manager:
        common.skip('the layer and library windows and the floating bar take input with the main '
                    'window hidden; without a window manager (openbox, with xprop) it is not '
                    'checked that they stay above the main window')
    print('passed: the layer and library windows and the floating bar take input with the main '
          'window hidden, and the layer and library windows stay above the shown main window')


if __name__ == '__main__':
    main()
