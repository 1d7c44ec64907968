#!/usr/bin/env python3
"""The README's "A first hour in the program", step by step in its order,
with real mouse and key events under an X server of 1024 x 768 (xvfb-run,
xdotool), on one program start.

  readme_first_hour_test.py EXE SCHEME

SCHEME is the README's default example (examples/counter_gains.txt); the
program starts on a copy of it with an empty settings folder, as a fresh
clone's first start does (`bash scripts/run.sh` itself installs packages
and builds, which a test cannot do; program.readme-run-settings checks what
it leaves behind). After each step the test checks what the README says the
user sees; the scheme is saved with Ctrl+S and its file read where a step
changes it. The steps:
  start         the main window above the scheme's window, both on the
                screen, neither covering the other; the settings folder
                filled from the default settings (a block library and a
                block panel);
  new-scheme    "Файл" -> "Новый": an empty scheme window; Ctrl+O and the
                copy's name: its window again;
  insert-block  a block button of the block panel and a click into the
                scheme: one block more, where clicked; Ctrl+Z takes it
                away (the README's "Undo");
  library       "Окна" -> "Окно библиотеки": the library window below the
                main window, beside the scheme's blocks, on the screen;
  subsystem     "Создать" -> "Новая подсистема" of the scheme's context
                menu, a double click on the new block: its window, 640
                pixels wide, centred; "Создать" -> "Внешний вход" of that
                window's context menu: the subsystem block has the input
                "Input1";
  connect       Ctrl+click on the counter, its y; a click on the new
                subsystem block, whose menu lists the port Input1: the
                connection runs from the counter's y to the subsystem's
                Input1;
  value         a gain's k typed with a decimal comma ("2,5") into
                "Значение" and "Сделать значением по умолчанию": the saved
                default is 2.5;
  run           F9 typed into the scheme window: the value boxes count;
                F7 stops the run;
  windows       F11 in the main window opens "Редактор слоев";
  second-copy   "Файл" -> "Загрузить, не закрывая..." and the copy's name:
                a second program opens it, its main window where the
                settings keep the main window's place and its scheme window
                where the file keeps it: at the first program's places.
Not driven: the library's drag into the scheme (program_window.block-library
does it), the right button that ends a line and Delete on a line
(program_window.newcomer-editing and the scheme window's form tests), F1
with no help file installed and the settings dialog (its place is
program_window.window-placement's).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import (MAIN, WAIT, block_positions, case_fail,  # noqa: E402
                                   check_block_panel, connection_ends, default_of,
                                   find_colour, find_scheme_origin, run_cases, scheme_window,
                                   type_value, BLOCK_FILL, choose_variable)
from newcomer_keys_test import run_and_stop_by_keys, take_focus  # noqa: E402
from newcomer_run_test import BUTTON_REPORT  # noqa: E402
from newcomer_window_places_test import on_screen, screen_size  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

# The example's blocks: from the counter's corner to past the gain Triple.
BLOCKS = (60, 100, 550, 180)
# Where the new subsystem goes: left of the scheme, below the counter, where
# the subsystem's own window (centred) leaves the scheme window uncovered.
SUBSYSTEM = (60, 420)
SUBSYSTEM_WINDOW_WIDTH = 640


def frames_apart(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax + aw <= bx or bx + bw <= ax or ay + ah <= by or by + bh <= ay


def main_id(s):
    return str(int(s.window(MAIN, 'the main window')[0], 16))


def settled_geometry(s, accept, what):
    """A window's place once it stayed the same for a second."""
    window = s.window(accept, what)
    last = None
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        now = geometry(window[0])
        if now == last:
            return now
        last = now
        time.sleep(1.0)
    return last


def check_start(s):
    main = settled_geometry(s, MAIN, 'the main window')
    scheme = settled_geometry(s, scheme_window(s.scheme_name), 'the scheme window')
    on_screen('main window', main)
    on_screen('scheme window', scheme)
    if not frames_apart(main, scheme) or scheme[1] < main[1]:
        case_fail('the scheme window (%r) is not below the main window (%r)' % (scheme, main))
    # A block library and a block panel, from the default settings.
    for part in ('Library', 'Panel'):
        folder = os.path.join(s.settings, part)
        if not os.path.isdir(folder) or not os.listdir(folder):
            case_fail('the settings folder holds no %s after the first start: %r'
                      % (part, sorted(os.listdir(s.settings))))


def open_work_copy(s):
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+o')
    dialog = s.focus(lambda w: not w[1].startswith('ZPX') and not w[1].startswith('Система')
                     and w[2] >= 300, 'the open dialog of Ctrl+O')
    s.keys('ctrl+a')
    common.type_file_name(s.work)
    s.keys('Return')
    s.gone(lambda w: w[0] == dialog[0], 'the open dialog after Enter')
    s.window(scheme_window(s.scheme_name), 'the window of the scheme opened by Ctrl+O')
    find_scheme_origin(s)


def check_new_scheme(s):
    # "Новый", the first item of "Файл".
    menu_command(s.process, main_id(s), ('Down', 'Return'))
    s.window(lambda w: w[1] == 'ZPX - Untitled', 'the main window of the new scheme')
    s.picture_until(scheme_window('Система'), lambda p: 'the new scheme shows a block'
                    if find_colour(p, BLOCK_FILL) else None, 'the new scheme\'s window')
    open_work_copy(s)


def check_library(s):
    left, top = s.scheme_point(BLOCKS[0], BLOCKS[1])
    right, bottom = s.scheme_point(BLOCKS[2], BLOCKS[3])
    main = geometry(s.window(MAIN, 'the main window')[0])
    # "Окна", the fifth menu; "Окно библиотеки", the third item from its end.
    menu_command(s.process, main_id(s), ('Right',) * 4 + ('Up',) * 3 + ('Return',))
    accept = lambda w: w[1] == 'Библиотеки'  # noqa: E731
    library = s.window(accept, 'the library window')
    x, y, w, h = settled_geometry(s, accept, 'the library window')
    if x < right and left < x + w and y < bottom and top < y + h:
        case_fail('the library window (%d, %d, %d x %d) covers the scheme\'s blocks '
                  '(%d, %d to %d, %d)' % (x, y, w, h, left, top, right, bottom))
    if y < main[1] + main[3]:
        case_fail('the library window (%d, %d, %d x %d) is not below the main window %r'
                  % (x, y, w, h, main))
    on_screen('library window', (x, y, w, h))
    # Closed again, as from its title bar, not to cover the next steps.
    ask_window_to_close(library[0])
    s.gone(accept, 'the library window after its close')


def context_create(s, window_accept, what, point, downs):
    """The context menu opened by the right button at `point` (screen), its
    last item "Создать" opened with the arrow keys, its item `downs` below
    the first chosen."""
    xdo('mousemove', *point)
    xdo('click', 3)
    menu = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] < 400  # noqa: E731
    shown = s.window(menu, 'the context menu of ' + what)
    menu_left = geometry(shown[0])[0]
    s.keys('Up', 'Right')
    s.window(lambda w: menu(w) and geometry(w[0])[0] > menu_left + 100,
             'the submenu "Создать" of ' + what)
    s.keys(*(['Down'] * downs), 'Return')
    s.gone(menu, 'the context menu of ' + what + ' after Return')


def subsystem_section(text):
    found = re.search(r'\n    system name "Sys1" id \d+\n(.*?)\n    \S', text, re.S)
    return found.group(1) if found else None


def check_subsystem(s):
    context_create(s, scheme_window(s.scheme_name), 'the scheme', s.scheme_point(*SUBSYSTEM), 1)
    text = s.save()
    if subsystem_section(text) is None:
        case_fail('"Новая подсистема" saved no subsystem Sys1:\n' + text)
    s.click_scheme(SUBSYSTEM[0] + 12, SUBSYSTEM[1] + 12, double=True)
    accept = lambda w: w[1].startswith('Sys1 - ') and w[2] > 200  # noqa: E731
    sub = s.window(accept, 'the window of the new subsystem after a double click on its block')
    x, y, w, h = settled_geometry(s, accept, 'the window of the new subsystem')
    width, _ = screen_size()
    if w != SUBSYSTEM_WINDOW_WIDTH or abs(x + w // 2 - width // 2) > 10:
        case_fail('the new subsystem\'s window is at %d, %d, %d x %d, not %d pixels wide and '
                  'centred on the screen %d pixels wide' % (x, y, w, h, SUBSYSTEM_WINDOW_WIDTH,
                                                           width))
    on_screen('new subsystem\'s window', (x, y, w, h))
    # "Внешний вход", the third item of "Создать", where the scheme inside
    # is empty.
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(sub[0], 16))],
                   capture_output=True)
    context_create(s, accept, 'the subsystem\'s window', (x + 100, y + 200), 2)
    section = subsystem_section(s.save()) or ''
    if not re.search(r'\n\s+double name "Input1" in ', section):
        case_fail('the input block in the new subsystem gave its block no input Input1:\n'
                  + section)
    # Closed, as from its title bar: it covers the gains.
    ask_window_to_close(sub[0])
    s.gone(accept, 'the subsystem\'s window after its close')


def check_connect(s):
    before = connection_ends(s.save())
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.click_scheme(63, 103, modifier='ctrl')
    choose_variable(s, 'Counter', 'y')
    s.click_scheme(SUBSYSTEM[0] + 12, SUBSYSTEM[1] + 12)
    # The subsystem block's menu: "Список...", "Новый внешний вход...", then
    # its ports, Input1 the last.
    menu = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] < 400  # noqa: E731
    s.window(menu, 'the port menu of the subsystem block')
    s.keys('Up', 'Return')
    s.gone(menu, 'the port menu of the subsystem block after Return')
    drawn = [c for c in connection_ends(s.save()) if c not in before]
    ends = [[(block, var) for block, var, _, _ in c] for c in drawn]
    if ends != [[('Counter', 'y'), ('Sys1', 'Input1')]]:
        case_fail('the drawn connection runs %r, not from the counter\'s y to the subsystem\'s '
                  'Input1' % (ends,))


def check_value(s):
    text = type_value(s, 'Double', '2,5', True)
    if default_of(text, 'Double', 'k') != '2.5':
        case_fail('"2,5" typed into Double\'s k and made the default is saved as %r'
                  % default_of(text, 'Double', 'k'))


def check_run(s):
    window = s.window(scheme_window(s.scheme_name), 'the scheme window')
    take_focus(s, window, 'the scheme window')
    run_and_stop_by_keys(s, 'the scheme window')


def check_windows(s):
    s.focus(MAIN, 'the main window')
    s.keys('F11')
    layers = lambda w: w[1] == 'Редактор слоев'  # noqa: E731
    window = s.window(layers, 'the layer window (F11)')
    on_screen('layer window', settled_geometry(s, layers, 'the layer window'))
    ask_window_to_close(window[0])
    s.gone(layers, 'the layer window after its close')


def window_pid(window):
    found = subprocess.run(['xdotool', 'getwindowpid', str(int(window[0], 16))],
                           capture_output=True, text=True)
    try:
        return int(found.stdout.strip())
    except ValueError:
        return None


def check_second_copy(s):
    # Saved first: the second program finds no unsaved changes to warn of.
    s.save()
    first_main = settled_geometry(s, MAIN, 'the main window')
    first_scheme = settled_geometry(s, scheme_window(s.scheme_name), 'the scheme window')
    ours = {w[0] for w in common.viewable_windows()}
    # "Загрузить, не закрывая...", the fourth item of "Файл".
    menu_command(s.process, main_id(s), ('Down',) * 4 + ('Return',))
    dialog = s.focus(lambda w: not w[1].startswith('ZPX') and not w[1].startswith('Система')
                     and not w[1].startswith('Sys1') and w[2] >= 300,
                     'the open dialog of "Загрузить, не закрывая..."')
    s.keys('ctrl+a')
    common.type_file_name(s.work)
    s.keys('Return')
    s.gone(lambda w: w[0] == dialog[0], 'the open dialog after Enter')
    new = lambda accept: lambda w: w[0] not in ours and accept(w)  # noqa: E731
    second_main = s.window(new(MAIN), 'the second program\'s main window')
    pid = window_pid(second_main)
    try:
        s.window(new(scheme_window(s.scheme_name)), 'the second program\'s scheme window')
        main = settled_geometry(s, new(MAIN), 'the second program\'s main window')
        scheme = settled_geometry(s, new(scheme_window(s.scheme_name)),
                                  'the second program\'s scheme window')
        if main != first_main or scheme != first_scheme:
            case_fail('the second program\'s windows are at %r and %r, not at the places the '
                      'settings and the file keep (%r and %r)' % (main, scheme, first_main,
                                                                 first_scheme))
    finally:
        if pid and pid != s.process.pid:
            os.kill(pid, 15)


CASES = [
    ('start', check_start),
    ('new-scheme', check_new_scheme),
    ('insert-block', check_block_panel),
    ('library', check_library),
    ('subsystem', check_subsystem),
    ('connect', check_connect),
    ('value', check_value),
    ('run', check_run),
    ('windows', check_windows),
    ('second-copy', check_second_copy),
]


def main():
    with tempfile.TemporaryDirectory() as folder:
        os.environ[BUTTON_REPORT] = os.path.join(folder, 'buttons.txt')
        run_cases(__doc__, CASES, 'the README\'s first hour')


if __name__ == '__main__':
    main()
