#!/usr/bin/env python3
"""The main menu's keys typed into a scheme window that nobody clicked yet,
with real key events under an X server (xvfb-run, xdotool), on one program
start.

  newcomer_keys_test.py EXE SCHEME

SCHEME is a counter that shows its count in a value box. A copy of it is
opened; the cases:
  at-start      right after the start, F9 typed into the scheme window
                starts the run: the value box changes; F7 there stops it;
  activated     the main window focused, then the scheme window activated
                as its title bar activates it: F9 and F7 there start and
                stop the run;
  search        Ctrl+F typed into the scheme window opens "Поиск" (the main
                window's "Система" -> "Поиск..."); Escape closes it;
  layers        F11 typed into the scheme window opens "Редактор слоев" (the
                main window's "Окна" -> "Редактор слоев"); with the focus
                given to its check box "Запоминать состояние", Alt+Left
                moves it 10 points to the left; F11 typed into that window
                closes it again;
  structures    in the editing mode (F2), the main window's "Система"
                opened with Alt and its letter and "Структуры..." chosen by
                its letter opens the structure types window "Структуры";
                Escape closes it;
  parameters    in the editing mode, "Система" opened the same way and
                "Глобальные параметры..." (no letter of its own: the fourth
                item from the end, reached with Up) opens "Глобальные
                параметры схемы"; Escape closes it;
  panels        "Подсистема" (Alt and its letter) -> "Панели" (its submenu,
                opened with the arrow keys) -> "Убрать все" hides the
                window's tool bars (the scheme moves up); "Показать все"
                shows them again (the scheme back where it was);
  after-open    a second copy opened with Ctrl+O in the main window: F9
                typed at once into its new window starts its run, F7 stops it.
No control of the window is clicked before the keys; a window that has not
the X focus (no window manager gives it) gets it from the test, as from a
window manager. The Cyrillic letters are bound in the server's keyboard map
before the program starts (keyboard_map.py), so that no key press waits on
the program reading a map changed for it alone.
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
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import (MAIN, WAIT, case_fail, find_scheme_origin,  # noqa: E402
                                   run_cases, scheme_window)
from newcomer_run_test import (BUTTON_REPORT, grab_value_box, main_picture_until,  # noqa: E402
                               saturated, tool_button)

# The layer window's check box "Запоминать состояние", from the window's
# bottom left corner.
REMEMBER_BOX = (90, 13)


def focused_window():
    found = subprocess.run(['xdotool', 'getwindowfocus'], capture_output=True, text=True)
    try:
        return int(found.stdout.strip() or '0')
    except ValueError:
        return 0


def take_focus(s, window, what):
    """The window has the X focus: the program gave it or, without a window
    manager to give it, the test gives it as a window manager would, as the
    first focus of the window; nothing in the window is clicked."""
    ours = int(window[0], 16)
    end = time.monotonic() + WAIT
    while focused_window() != ours and time.monotonic() < end:
        subprocess.run(['xdotool', 'windowfocus', '--sync', str(ours)], capture_output=True)
        time.sleep(0.1)
    if focused_window() != ours:
        case_fail('%s does not take the focus, %s has it' % (what, hex(focused_window())))


def run_and_stop_by_keys(s, where):
    """F9 typed into the focused window starts the run (the value box
    changes), F7 stops it (the Start button is coloured again)."""
    before = grab_value_box(s)
    s.keys('F9')
    grab_value_box(s, differs_from=before, what='the value box after F9 in ' + where)
    s.keys('F7')
    start = tool_button('RunButton')
    main_picture_until(s, lambda p: None if saturated(p, *start) >= 20
                       else 'the run goes on after F7 in ' + where)


def check_at_start(s):
    window = s.window(scheme_window(s.scheme_name), 'the scheme window')
    take_focus(s, window, 'the scheme window after the start')
    run_and_stop_by_keys(s, 'the scheme window after the start')


def check_activated(s):
    s.focus(MAIN, 'the main window')
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    run_and_stop_by_keys(s, 'the activated scheme window')


def check_search(s):
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+f')
    search = s.window(lambda w: w[1] == 'Поиск' and w[2] > 100, 'the search dialog of Ctrl+F')
    s.focus(lambda w: w[0] == search[0], 'the search dialog')
    s.keys('Escape')
    s.gone(lambda w: w[0] == search[0], 'the search dialog after Escape')


def check_layers(s):
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('F11')
    layers = s.window(lambda w: w[1] == 'Редактор слоев' and w[2] > 100,
                      'the layer window of F11')
    s.focus(lambda w: w[0] == layers[0], 'the layer window')
    # Two clicks on "Запоминать состояние" at its bottom leave the box as it
    # was, with the focus.
    left, top, _, height = geometry(layers[0])
    xdo('mousemove', left + REMEMBER_BOX[0], top + height - REMEMBER_BOX[1])
    xdo('click', 1)
    xdo('click', 1)
    s.keys('alt+Left')
    end = time.monotonic() + WAIT
    while geometry(layers[0])[:2] != (left - 10, top):
        if time.monotonic() > end:
            case_fail('Alt+Left left the layer window at %r, not at %r'
                      % (geometry(layers[0])[:2], (left - 10, top)))
        time.sleep(0.1)
    s.keys('F11')
    s.gone(lambda w: w[0] == layers[0], 'the layer window after F11 typed into it')


def check_structures(s):
    s.focus(MAIN, 'the main window')
    s.keys('F2')
    s.keys('alt+Cyrillic_es')
    s.window(is_menu, 'the menu "Система" after Alt and its letter')
    s.keys('Cyrillic_es')
    types = s.window(lambda w: w[1] == 'Структуры' and w[2] > 100,
                     'the structure types window of "Система" -> "Структуры..."')
    s.focus(lambda w: w[0] == types[0], 'the structure types window')
    s.keys('Escape')
    s.gone(lambda w: w[0] == types[0], 'the structure types window after Escape')


def check_parameters(s):
    s.focus(MAIN, 'the main window')
    s.keys('F2')
    s.keys('alt+Cyrillic_es')
    s.window(is_menu, 'the menu "Система" after Alt and its letter')
    s.keys('Up', 'Up', 'Up', 'Up', 'Return')
    params = s.window(lambda w: w[1] == 'Глобальные параметры схемы' and w[2] > 100,
                      'the global parameters dialog of "Система" -> "Глобальные параметры..."')
    s.focus(lambda w: w[0] == params[0], 'the global parameters dialog')
    s.keys('Escape')
    s.gone(lambda w: w[0] == params[0], 'the global parameters dialog after Escape')


def is_menu(w):
    return w[1] == 'ZPX' and w[2] < 400 and w[3] < 400


def panels_item(s, ups):
    """"Подсистема" of the scheme window opened with Alt and its letter,
    "Панели" chosen in it with the arrow keys (the fourth item from the end,
    the disabled "Отключить зону печати" skipped) and opened with Right, and
    its item `ups` from the end chosen."""
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('alt+Cyrillic_pe')
    menu = s.window(is_menu, 'the menu "Подсистема" after Alt and its letter')
    menu_left = geometry(menu[0])[0]
    s.keys('Up', 'Up', 'Up', 'Up', 'Right')
    # The submenu opens right of the menu.
    s.window(lambda w: is_menu(w) and geometry(w[0])[0] > menu_left + 100,
             'the submenu "Панели" after the arrow keys')
    s.keys(*(['Up'] * ups), 'Return')
    s.gone(is_menu, 'the menu "Подсистема" after Return')


def scheme_origin_until(s, accept, problem):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        find_scheme_origin(s)
        if accept(s.origin):
            return
        time.sleep(0.2)
    case_fail(problem())


def check_panels(s):
    find_scheme_origin(s)
    shown = s.origin
    panels_item(s, 1)
    scheme_origin_until(s, lambda origin: origin[1] < shown[1],
                        lambda: '"Убрать все" left the tool bars: the scheme stays at %r'
                        % (shown,))
    panels_item(s, 2)
    scheme_origin_until(s, lambda origin: origin == shown,
                        lambda: 'after "Показать все" the scheme is at %r, not at %r as with '
                        'the tool bars' % (s.origin, shown))


def check_after_open(s):
    second = os.path.join(s.folder, 'second.txt')
    shutil.copyfile(s.work, second)
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+o')
    dialog = s.focus(lambda w: not w[1].startswith('ZPX') and not w[1].startswith('Система')
                     and w[2] >= 300, 'the open dialog of Ctrl+O')
    s.keys('ctrl+a')
    common.type_file_name(second)
    s.keys('Return')
    s.gone(lambda w: w[0] == dialog[0], 'the open dialog after Enter')
    s.scheme_name = 'Система - second.txt'
    window = s.window(scheme_window(s.scheme_name), 'the window of the opened scheme')
    find_scheme_origin(s)
    take_focus(s, window, 'the window of the scheme opened by Ctrl+O')
    run_and_stop_by_keys(s, 'the window of the scheme opened by Ctrl+O')


CASES = [
    ('at-start', check_at_start),
    ('activated', check_activated),
    ('search', check_search),
    ('layers', check_layers),
    ('structures', check_structures),
    ('parameters', check_parameters),
    ('panels', check_panels),
    ('after-open', check_after_open),
]


def main():
    if os.environ.get('DISPLAY') and not bind_letters(['Cyrillic_es', 'Cyrillic_pe']):
        common.fail('the keyboard map of the X server could not take the letters "с" and "п"')
    with tempfile.TemporaryDirectory() as folder:
        os.environ[BUTTON_REPORT] = os.path.join(folder, 'buttons.txt')
        run_cases(__doc__, CASES, 'newcomer keys')


if __name__ == '__main__':
    main()
