#!/usr/bin/env python3
"""A maximised scheme window sent to the middle of the screen, with real
keys under an X server (xvfb-run at 1024 x 768, xdotool, xwininfo, xprop)
and a window manager (openbox).

  maximised_window_centre_test.py EXE SCHEME

The program starts on SCHEME; its scheme window is moved to the screen's
upper left part. "Все окна в центр монитора" (Ctrl+Shift+F10 in the main
window) centres it on the screen, its frame included, with its size. Then,
twice, the window is maximised, as the window manager's maximise button
does it, and the command given again: the main window goes to the top of
the screen, across it, while the scheme window stays maximised; restored
by the window manager, it stands at its centred place. Then the window is
moved to another place and maximised there, and that arrangement saved as
the window configuration "A" ("Окна" -> "Конфигурации" ->
"Сохранить..."); restored, sent to the middle again and "A" chosen
("Окна" -> "Конфигурации" -> "A"), the window is maximised, and once the
window manager restores it, it stands with its frame where it was moved to.
Exit code 77: a tool is missing or no window manager is installed (CTest
shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import window_close  # noqa: E402
from window_placement_test import (PROGRAM, menu_command, program_windows,  # noqa: E402
                                   rectangles, wait_for_windows, window_manager, xdo)

fail = common.fail
SCREEN = (1024, 768)
# How far a window may stand from the place asked for (a window manager
# may round to its borders).
SLACK = 2


def maximise(window, on=True):
    """Asks the window manager to maximise the window or to restore it, as
    its title bar's button does (add or remove both maximised states,
    asked for by the user)."""
    if not window_close._send_client_message(
            int(str(window), 0), b'_NET_WM_STATE',
            (1 if on else 0, b'_NET_WM_STATE_MAXIMIZED_VERT', b'_NET_WM_STATE_MAXIMIZED_HORZ', 2),
            to_root=True):
        fail('the X display cannot be reached through libX11')


def wait_for_place(window, accept, what):
    """The window's (inner, outer) rectangles once `accept` takes them and
    they have stayed so for a while."""
    end = time.monotonic() + common.WINDOW_WAIT
    last, since = None, None
    while time.monotonic() < end:
        process = PROGRAM['process']
        if process.poll() is not None:
            fail('the program ended: ' + common.ended(process))
        place = rectangles(window)
        if place is None:
            fail('the scheme window went away')
        if place != last:
            last, since = place, time.monotonic()
        elif accept(place) and time.monotonic() - since > 1.5:
            return place
        time.sleep(0.2)
    fail('the scheme window is not %s: inner and outer %r' % (what, last))


def is_maximised(place):
    inner = place[0]
    return inner[2] - inner[0] > SCREEN[0] - 40 and inner[3] - inner[1] > SCREEN[1] - 120


def centre_all(main):
    """Ctrl+Shift+F10 in the main window (`main` as xdotool lists it)."""
    xdo('windowactivate', '--sync', main)
    xdo('windowfocus', '--sync', main)
    time.sleep(0.3)
    xdo('key', 'ctrl+shift+F10')


def centred_check(normal_size):
    """Takes a place: the window has its normal inside size and its frame
    stands in the screen's middle."""
    def accept(place):
        inner, outer = place
        if abs(inner[2] - inner[0] - normal_size[0]) > SLACK or \
                abs(inner[3] - inner[1] - normal_size[1]) > SLACK:
            return False
        width, height = outer[2] - outer[0], outer[3] - outer[1]
        return abs(outer[0] - max((SCREEN[0] - width) // 2, 0)) <= SLACK and \
            abs(outer[1] - max((SCREEN[1] - height) // 2, 0)) <= SLACK
    return accept


def main_across_top(main):
    """Waits until the main window's inside stands at the screen's top
    left, as wide as the screen: the command has run."""
    end = time.monotonic() + common.WINDOW_WAIT
    place = None
    while time.monotonic() < end:
        place = rectangles(main)
        if place and abs(place[0][0]) <= SLACK and abs(place[0][1]) <= SLACK and \
                abs(place[0][2] - place[0][0] - SCREEN[0]) <= SLACK:
            return
        time.sleep(0.2)
    fail('the main window is not across the screen\'s top: %r' % (place,))


def check(exe, scheme_file, settings):
    work = os.path.join(settings, os.path.basename(scheme_file))
    shutil.copyfile(scheme_file, work)
    process = common.start_program(exe, work, settings)
    PROGRAM['process'] = process
    try:
        main, scheme = wait_for_windows(process, common.WINDOW_WAIT)
        xdo('windowsize', '--sync', scheme, 520, 360)
        xdo('windowmove', '--sync', scheme, 30, 60)
        normal = wait_for_place(scheme, lambda p: p[0][2] - p[0][0] < 600, 'moved')
        size = (normal[0][2] - normal[0][0], normal[0][3] - normal[0][1])
        centre_all(main)
        centred = wait_for_place(scheme, centred_check(size), 'centred with its size of %r' % (size,))
        for turn in (1, 2):
            # The main window leaves the place the command gives it, so
            # that its coming back there shows that the command has run.
            xdo('windowsize', '--sync', main, 600, 300)
            xdo('windowmove', '--sync', main, 200, 200)
            wait_for_place(main, lambda p: p[1][0] > 100, 'moved away (turn %d)' % turn)
            maximise(scheme)
            wait_for_place(scheme, is_maximised, 'maximised (turn %d)' % turn)
            centre_all(main)
            main_across_top(main)
            wait_for_place(scheme, is_maximised, 'still maximised after the centring (turn %d)' % turn)
            maximise(scheme, False)
            back = wait_for_place(scheme, lambda p: not is_maximised(p), 'restored (turn %d)' % turn)
            if any(abs(a - b) > SLACK for a, b in zip(centred[1], back[1])):
                fail('restored after the centring the window stands at %r, not at its centred '
                     'place %r (turn %d)' % (back[1], centred[1], turn))
        check_configuration(process, main, scheme, size)
    finally:
        common.stop_program(process)
        PROGRAM.pop('process', None)


def type_into(process, title, *keys):
    """Real key presses into the program's window of `title`, once it is
    shown and has the focus (under a window manager the program's windows
    are found through xdotool, not among the root's children)."""
    end = time.monotonic() + common.WINDOW_WAIT
    while time.monotonic() < end:
        found = [w for w, t in program_windows(process.pid).items() if t == title]
        if found and subprocess.run(['xdotool', 'windowfocus', '--sync', found[0]],
                                    capture_output=True, timeout=30).returncode == 0:
            break
        time.sleep(0.2)
    else:
        fail('the window "%s" did not come: %r' % (title, program_windows(process.pid)))
    time.sleep(0.3)
    for key in keys:
        xdo('key', key)
        time.sleep(0.2)


# "Окна" is the fifth menu, opened with its first item chosen; "Конфигурации"
# the third item that can be chosen ("Следующее окно" cannot with one window).
CONFIGURATIONS = ('Right',) * 4 + ('Down',) * 2 + ('Right',)


def check_configuration(process, main, scheme, size):
    xdo('windowmove', '--sync', scheme, 70, 90)
    moved = wait_for_place(scheme, lambda p: p[0][2] - p[0][0] < 600, 'moved again')
    maximise(scheme)
    wait_for_place(scheme, is_maximised, 'maximised before it is saved')
    # "Сохранить..." is the first item of "Конфигурации".
    menu_command(process, main, CONFIGURATIONS + ('Return',))
    type_into(process, 'Сохранить конфигурацию', 'A', 'Return')
    maximise(scheme, False)
    wait_for_place(scheme, lambda p: not is_maximised(p), 'restored before it is centred')
    centre_all(main)
    wait_for_place(scheme, centred_check(size), 'centred before the configuration is chosen')
    # "A" follows "Сохранить..." and "Удалить...".
    menu_command(process, main, CONFIGURATIONS + ('Down', 'Down', 'Return'))
    wait_for_place(scheme, is_maximised, 'maximised by the configuration')
    maximise(scheme, False)
    back = wait_for_place(scheme, lambda p: not is_maximised(p), 'restored')
    if any(abs(a - b) > SLACK for a, b in zip(moved[1], back[1])):
        fail('the window saved maximised from %r came back restored at %r'
             % (moved[1], back[1]))


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, scheme_file = sys.argv[1:3]
    for tool in ('xwininfo', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not shutil.which('openbox'):
        common.skip('no window manager (openbox) is installed')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    manager = window_manager()
    try:
        with tempfile.TemporaryDirectory() as settings:
            check(exe, scheme_file, settings)
    finally:
        manager.terminate()
        manager.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: a normal window centred with its own size, a maximised one kept maximised')


if __name__ == '__main__':
    main()
