#!/usr/bin/env python3
"""The buttons of the network window in the running program, under an X
server (xvfb-run, xdotool), without a help file:
  window-menu   the program started on SCHEME, the window opened from the
                main menu ("Окна", "Сетевые соединения"): at its bottom
                only "Закрыть", at the right; nothing at the left;
  server-mode   the program started as a server (/server PORT, on this
                machine only): the window it shows, the program's only one,
                is the form's own 571 x 445 and has "Настройка" at the
                bottom left beside "Закрыть"; "Настройка" opens the settings
                dialog, and "Закрыть" ends the program.

  network_window_test.py EXE SCHEME
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from menus_test import all_windows, menu_captions  # noqa: E402

MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
NETWORK = lambda w: w[1] == 'Сетевые соединения'  # noqa: E731
SERVER = lambda w: w[1].endswith(' - сервер') and w[2] >= 300  # noqa: E731
# The buttons stand in the bottom row, 80 points wide, from the edges.
LEFT_BUTTON, RIGHT_BUTTON = 50, 50


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def buttons_at(picture, x):
    """The push buttons the column x crosses in the window's lower 60 rows."""
    return [span for span in common.button_spans(picture, x) if span[0] > picture.height - 60]


def check_buttons(process, accept, what, setup_expected):
    def wrong(picture):
        if not buttons_at(picture, picture.width - RIGHT_BUTTON):
            return '%s shows no "Закрыть" at its bottom right' % what
        left = buttons_at(picture, LEFT_BUTTON)
        if setup_expected and not left:
            return '%s shows no "Настройка" at its bottom left' % what
        if not setup_expected and left:
            return '%s shows a button at its bottom left: "Настройка" outside server mode' % what
        return None
    return common.wait_for_picture(process, accept, wrong, common.WINDOW_WAIT)


def check_window_menu(exe, scheme, settings):
    process = common.start_program(exe, scheme, settings)
    try:
        main = common.wait_for_window(process, MAIN, common.WINDOW_WAIT)
        if main is None:
            common.fail('the main window did not appear')
        picture = common.wait_for_picture(
            process, MAIN, lambda p: None if len(menu_captions(p, 0, 20)) >= 6
            else 'the main window shows %d menu captions' % len(menu_captions(p, 0, 20)))
        spans = menu_captions(picture, 0, 20)
        left, top, _, _ = geometry(main[0])
        # "Окна", the fifth caption; "Сетевые соединения", its entry right
        # above its first separator line (the open windows follow below).
        before = {w[0] for w in all_windows()}
        xdo('mousemove', left + (spans[4][0] + spans[4][1]) // 2, top + 10)
        xdo('click', 1)
        menu = None
        end = time.monotonic() + common.WINDOW_WAIT
        while menu is None and time.monotonic() < end:
            menu = next((w for w in all_windows() if w[0] not in before and w[2] > 100), None)
            time.sleep(0.1)
        if menu is None:
            common.fail('the "Окна" menu did not open')
        line = []

        def separator(picture):
            for y in range(4, picture.height):
                colour = picture.rgb(picture.width // 2, y)
                if 3 * 120 <= sum(colour) <= 3 * 230 and all(
                        picture.rgb(x, y) == colour for x in range(10, picture.width - 10)):
                    line[:] = [y]
                    return None
            return 'the "Окна" menu shows no separator line'
        common.wait_for_picture(process, lambda w: w[0] == menu[0], separator)
        mx, my, _, _ = geometry(menu[0])
        xdo('mousemove', mx + 60, my + line[0] - 10)
        xdo('click', 1)
        if common.wait_for_window(process, NETWORK, common.WINDOW_WAIT) is None:
            common.fail('the network window did not open from the "Окна" menu')
        check_buttons(process, NETWORK, 'the network window', False)
    finally:
        common.stop_program(process)


def check_server_mode(exe, settings):
    process = common.start_program(exe, str(free_port()), settings, ['/server'])
    try:
        if common.wait_for_window(process, SERVER, common.WINDOW_WAIT) is None:
            common.fail('the server showed no network window; the windows: %r'
                        % [w[1:] for w in common.viewable_windows()])
        picture = check_buttons(process, SERVER, 'the server\'s network window', True)
        window = common.wait_for_window(process, SERVER, common.WINDOW_WAIT)
        # No window manager frames it here: what is on the screen is the form.
        if (window[2], window[3]) != (571, 445):
            common.fail('the server\'s network window is %dx%d, not 571x445'
                        % (window[2], window[3]))
        left, top, _, _ = geometry(window[0])

        def click_button(x):
            span = buttons_at(picture, x)[0]
            xdo('mousemove', left + x, top + (span[0] + span[1]) // 2)
            xdo('click', 1)

        before = {w[0] for w in common.viewable_windows()}
        click_button(LEFT_BUTTON)
        dialog = common.wait_for_window(
            process, lambda w: w[0] not in before and w[2] >= 200, common.WINDOW_WAIT)
        if dialog is None:
            common.fail('"Настройка" of the server\'s network window opened no dialog')
        common.press_in_window(dialog[0], 'Escape')
        end = time.monotonic() + common.WINDOW_WAIT
        while any(w[0] == dialog[0] for w in common.viewable_windows()):
            if time.monotonic() > end:
                common.fail('the settings dialog did not close on Escape')
            time.sleep(0.1)
        click_button(picture.width - RIGHT_BUTTON)
        try:
            code = process.wait(common.WINDOW_WAIT)
        except subprocess.TimeoutExpired:
            common.fail('"Закрыть" of the server\'s network window did not end the program')
        if code != 0:
            common.fail('the server ended with code %d after "Закрыть"' % code)
    finally:
        common.stop_program(process)


def main():
    common.prepare_window_check(sys.argv, __doc__)
    exe, scheme = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        for name, check in (('window-menu', lambda s: check_window_menu(exe, scheme, s)),
                            ('server-mode', lambda s: check_server_mode(exe, s))):
            settings = os.path.join(folder, name)
            os.mkdir(settings)
            common.serve_loopback_only(settings)
            check(settings)
            print('%s: passed' % name, flush=True)
    shutil.rmtree(os.environ['XDG_RUNTIME_DIR'], ignore_errors=True)
    print('passed: network window')


if __name__ == '__main__':
    main()
