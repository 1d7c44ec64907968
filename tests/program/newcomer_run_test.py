#!/usr/bin/env python3
"""What a new user meets running a scheme and closing it, with real mouse
and key events under an X server (xvfb-run, xdotool), on one program start.

  newcomer_run_test.py EXE SCHEME

SCHEME is a counter that keeps its count in the saved scheme and shows it
in a value box, feeding two gains. A copy of it is opened; the cases:
  reset         a run started (F9) and stopped (F7) changes the counter's
                value box and the count the saved scheme keeps; "Сброс"
                (Ctrl+F2) shows the value box as before the run, and the
                scheme saved then keeps the count 0;
  typed-value   Probe, a gain of the constant input 1, gets k = 5 typed
                into "Значение": the run shows what Five (k = 5) shows;
                after "Сброс", a save and a restart on the saved file the
                default 2 is saved and runs again; typed once more with
                "Сделать значением по умолчанию", 5 is saved and runs after
                the reset, the save and the restart;
  dialog-ok     after a run, the counter's dialog opened by a double click
                and closed with OK leaves the value box as the run left it;
  variable-marks  the counter's dialog, on its page "Соединения", marks
                its variables with the main window's images;
  run-icons     the Start button of the main window's tool bar is coloured
                while Start can be given and grey during a run;
  history       the open scheme chosen again from the history at the end of
                the "Файл" menu opens no second window, and every window of
                the program stays on the screen;
  batch         in "Пакетная обработка..." (menu "Система") an action
                without a criterion file does nothing: "Старт" runs to
                "Пакетная обработка завершена" and closes the window; the
                run selected nothing, so Delete then leaves the counter,
                selected before the run;
  close         with a library window open ("Окна" -> "Окно библиотеки"),
                the changed scheme's window asked to close (as Alt+F4 asks
                under a window manager): "Отмена" keeps it, the library
                window and the program; asked again, "Нет" closes it, leaves
                the file as it was and ends the program, the library window
                open beside it notwithstanding.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import (MAIN, WAIT, block_positions, case_fail,  # noqa: E402
                                   default_of, find_scheme_origin, run_cases, scheme_window,
                                   type_value)
from window_close import ask_window_to_close  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

# The counter's value box in the scheme (its picture's rectangle 4 38 82 20
# at the block's place 60 100), inside its grey frame.
VALUE_BOX = (65, 139, 80, 18)
# The value boxes of the gains Probe (k = 2) and Five (k = 5), both of the
# constant input 1 (their picture's rectangle 4 52 82 20 at 60 300 and 260 300).
PROBE_BOX = (65, 353, 80, 18)
FIVE_BOX = (265, 353, 80, 18)
# Where the program writes the places of its tool-bar buttons by name.
BUTTON_REPORT = 'ZPX_BUTTON_REPORT'
COUNT = re.compile(r'^\s*count (\d+)\s*$', re.MULTILINE)


def region(picture, left, top, width, height):
    return tuple(picture.rgb(x, y) for y in range(top, top + height)
                 for x in range(left, left + width))


def value_box(s, picture, box=VALUE_BOX):
    left, top, width, height = box
    return region(picture, s.origin[0] + left, s.origin[1] + top, width, height)


def grab_value_box(s, differs_from=None, equals=None, what='the value box', rect=VALUE_BOX):
    """A value box (the counter's unless `rect` is given) once it differs
    from `differs_from` or equals `equals` (either given); at once when
    neither is."""
    found = []

    def problem(picture):
        box = value_box(s, picture, rect)
        if differs_from is not None and box == differs_from:
            return what + ' still shows what it showed before'
        if equals is not None and box != equals:
            return what + ' does not show the value expected'
        found.append(box)
        return None
    s.picture_until(scheme_window(s.scheme_name), problem, 'the scheme window')
    return found[-1]


def saturated(picture, left, top, width, height):
    """Pixels of clear colour (channels far apart) in the rectangle."""
    return sum(1 for rgb in region(picture, left, top, width, height) if max(rgb) - min(rgb) > 60)


def is_red(rgb):
    return rgb[0] > 150 and rgb[1] < 90 and rgb[2] < 90


def main_picture_until(s, problem):
    return s.picture_until(MAIN, problem, 'the main window')


def run_for_a_while(s):
    """F9, a run until the value box shows another count, then F7; the
    value box after the stop."""
    before = grab_value_box(s)
    s.focus(MAIN, 'the main window')
    s.keys('F9')
    grab_value_box(s, differs_from=before, what='the value box during the run')
    s.focus(MAIN, 'the main window')
    s.keys('F7')
    # Stopped once the Start button is coloured again. The program draws
    # the run's last values in the scheme window before it shows the stop
    # (both are drawn from the same turn of its event loop, the scheme
    # window first), so the box seen now is the one the run left.
    start = tool_button('RunButton')
    main_picture_until(s, lambda p: None if saturated(p, *start) >= 20
                       else 'the Start button is not coloured after F7')
    return before, grab_value_box(s)


def saved_count(s):
    text = s.save()
    found = COUNT.search(text)
    if not found:
        case_fail('the saved counter keeps no count:\n' + text)
    return int(found.group(1))


# ---------------------------------------------------------------- the cases

def check_reset(s):
    before, after = run_for_a_while(s)
    if after == before:
        case_fail('the value box after the run shows what it showed before it')
    if saved_count(s) == 0:
        case_fail('the scheme saved after the run keeps the count 0')
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+F2')
    grab_value_box(s, equals=before, what='the value box after "Сброс" (Ctrl+F2)')
    count = saved_count(s)
    if count != 0:
        case_fail('the scheme saved after "Сброс" keeps the count %d, not 0' % count)


def reset(s):
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+F2')


def check_probe_default(s, expected, when):
    default = default_of(s.save(), 'Probe', 'k')
    if default != expected:
        case_fail('%s the scheme saves Probe\'s k with the default %r, not %r'
                  % (when, default, expected))


def check_typed_value(s):
    # The boxes before any run, then as the defaults k = 2 and 5 show them.
    probe_before = grab_value_box(s, rect=PROBE_BOX)
    five_before = grab_value_box(s, rect=FIVE_BOX)
    run_for_a_while(s)
    two = grab_value_box(s, differs_from=probe_before, rect=PROBE_BOX,
                         what='Probe\'s value box after a run')
    five = grab_value_box(s, differs_from=five_before, rect=FIVE_BOX,
                          what='Five\'s value box after a run')
    if two == five:
        case_fail('Probe (k = 2) and Five (k = 5) show the same value after a run')
    reset(s)
    grab_value_box(s, equals=probe_before, rect=PROBE_BOX,
                   what='Probe\'s value box after "Сброс"')

    for make_default, lasting in ((False, two), (True, five)):
        how = 'with "Сделать значением по умолчанию"' if make_default else 'alone'
        type_value(s, 'Probe', '5', make_default)
        run_for_a_while(s)
        grab_value_box(s, equals=five, rect=PROBE_BOX,
                       what='Probe\'s value box after a run with k = 5 typed ' + how)
        reset(s)
        grab_value_box(s, equals=probe_before, rect=PROBE_BOX,
                       what='Probe\'s value box after "Сброс"')
        kept = '5' if make_default else '2'
        check_probe_default(s, kept, 'after k = 5 typed %s and "Сброс"' % how)
        s.restart()
        check_probe_default(s, kept, 'opened again after k = 5 typed %s,' % how)
        run_for_a_while(s)
        grab_value_box(s, equals=lasting, rect=PROBE_BOX,
                       what='Probe\'s value box, opened again after k = 5 typed %s, after a run'
                       % how)
        reset(s)


def check_dialog_ok(s):
    _, shown = run_for_a_while(s)
    dialog = lambda w: w[1] == 'Параметры блока: Counter'  # noqa: E731
    s.click_scheme(105, 115, double=True)
    window = s.focus(dialog, 'the dialog of Counter (double click)')
    left, top, width, height = geometry(window[0])
    # OK.
    xdo('mousemove', left + width - 138, top + height - 23)
    xdo('click', 1)
    s.gone(dialog, 'the dialog of Counter after OK')
    # The scheme window repaints after the dialog: look a few times.
    end = time.monotonic() + 3
    while time.monotonic() < end:
        if grab_value_box(s) != shown:
            case_fail('the value box changed after OK in the dialog of Counter')
        time.sleep(0.3)


def check_variable_marks(s):
    dialog = lambda w: w[1] == 'Параметры блока: Counter'  # noqa: E731
    s.click_scheme(105, 115, double=True)
    window = s.focus(dialog, 'the dialog of Counter (double click)')
    # From the first page back to the last: "Соединения".
    s.keys('ctrl+shift+Tab')
    _, _, width, height = geometry(window[0])

    def problem(picture):
        # The variables' marks (present: a green tick) in the tree at the left.
        ticks = sum(1 for rgb in region(picture, 0, 40, width // 2, height - 80)
                    if rgb[1] > 110 and rgb[1] - rgb[0] > 60 and rgb[1] - rgb[2] > 40)
        if ticks < 10:
            return 'the variable tree of the "Соединения" page of Counter shows no marks'
        return None
    s.picture_until(dialog, problem, 'the dialog of Counter')
    s.keys('Escape')
    s.gone(dialog, 'the dialog of Counter after Escape')


def tool_button(name):
    """A tool-bar button's rectangle in the main window, found by its name in
    the program's report, less a border of 2 pixels around its picture."""
    line = re.compile(r'^button: %s (-?\d+) (-?\d+) (\d+) (\d+)$' % re.escape(name),
                      re.MULTILINE)
    end = time.monotonic() + WAIT
    while True:
        try:
            with open(os.environ[BUTTON_REPORT], encoding='utf-8') as f:
                found = line.search(f.read())
        except FileNotFoundError:
            found = None
        if found:
            x, y, width, height = (int(v) for v in found.groups())
            return (x + 2, y + 2, width - 4, height - 4)
        if time.monotonic() > end:
            case_fail('the program reports no tool-bar button ' + name)
        time.sleep(0.1)


def check_run_icons(s):
    start = tool_button('RunButton')
    main_picture_until(s, lambda p: None if saturated(p, *start) >= 20
                       else 'the Start button is not coloured before the run')
    before = grab_value_box(s)
    s.focus(MAIN, 'the main window')
    s.keys('F9')
    grab_value_box(s, differs_from=before, what='the value box during the run')
    main_picture_until(s, lambda p: None if saturated(p, *start) == 0
                       else 'the Start button is coloured (%d pixels) during the run'
                       % saturated(p, *start))
    s.focus(MAIN, 'the main window')
    s.keys('F7')
    main_picture_until(s, lambda p: None if saturated(p, *start) >= 20
                       else 'the Start button is not coloured again after F7')


def program_windows(s):
    """The program's top-level windows on screen, as xdotool finds them by
    the process."""
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(s.process.pid),
                            '--name', ''], capture_output=True, text=True).stdout.split()
    root = subprocess.run(['xdotool', 'getdisplaygeometry'], capture_output=True, text=True)
    return sorted(set(int(w) for w in found) - {root_window()}), root.stdout.split()


def root_window():
    tree = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    return int(re.search(r'Window id: (0x[0-9a-f]+)', tree).group(1), 16)


def check_history(s):
    before, screen = program_windows(s)
    left, top, _, _ = geometry(s.window(MAIN, 'the main window')[0])
    xdo('mousemove', left + 28, top + 9)
    xdo('click', 1)
    menu = s.window(lambda w: w[1] == 'ZPX' and w[2] > 100 and w[3] > 200, 'the "Файл" menu')
    s.keys('Up', 'Return')
    s.gone(lambda w: w[0] == menu[0], 'the "Файл" menu')
    s.window(MAIN, 'the main window after the history')
    s.window(scheme_window(s.scheme_name), 'the scheme window after the history')
    # The reopening is done once the scheme shows its blocks again.
    find_scheme_origin(s)
    after, _ = program_windows(s)
    if len(after) != len(before):
        case_fail('the program has %d windows after reopening the open scheme from the history, '
                  'not %d as before' % (len(after), len(before)))
    width, height = int(screen[0]), int(screen[1])
    for window in after:
        x, y, w, h = geometry(hex(window))
        if x < 0 or y < 0 or x + w > width or y + h > height:
            case_fail('a window (%d x %d) is at %d, %d, beyond the screen of %d x %d'
                      % (w, h, x, y, width, height))


def check_batch(s):
    s.focus(MAIN, 'the main window')
    s.keys('F2')
    # The counter selected.
    s.click_scheme(105, 115)
    left, top, _, _ = geometry(s.window(MAIN, 'the main window')[0])
    xdo('mousemove', left + 80, top + 9)
    xdo('click', 1)
    s.window(lambda w: w[1] == 'ZPX' and w[2] > 100 and w[3] > 200, 'the "Система" menu')
    # "Пакетная обработка...", its last item.
    s.keys('Up', 'Return')
    batch = s.focus(lambda w: w[1] == 'Пакетная обработка' and w[3] > 300,
                    'the window "Пакетная обработка"')
    left, top, width, height = geometry(batch[0])
    # "Добавить действие": "Выделить по критерию" without a file, OK.
    xdo('mousemove', left + 89, top + height - 83)
    xdo('click', 1)
    s.focus(lambda w: w[1] == 'Действие', 'the dialog "Действие"')
    s.keys('Return')
    s.gone(lambda w: w[1] == 'Действие', 'the dialog "Действие" after Return')
    # "Старт".
    xdo('mousemove', left + width - 137, top + height - 23)
    xdo('click', 1)
    done = lambda w: w[1] == 'Пакетная обработка' and w[0] != batch[0]  # noqa: E731
    s.focus(done, 'the message box "Пакетная обработка завершена"')
    s.keys('Return')
    s.gone(lambda w: w[1] == 'Пакетная обработка', 'the window "Пакетная обработка" after the run')
    # The run left nothing selected: Delete takes nothing away.
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('Delete')
    if 'Counter' not in block_positions(s.save()):
        case_fail('Delete after the batch deleted the counter: the action without a criterion '
                  'file was not run as one that selects nothing')


def check_close(s):
    with open(s.work, 'rb') as f:
        saved = f.read()
    # A change: the counter moved by the arrow key.
    s.click_scheme(105, 115)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('Right')
    # "Окна" is the fifth menu; "Окно библиотеки" the third item from its
    # end (below it the network window and the scheme's window).
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, str(int(main[0], 16)), ('Right',) * 4 + ('Up',) * 3 + ('Return',))
    library = lambda w: w[1] == 'Библиотеки'  # noqa: E731
    s.window(library, 'the library window')
    # The save question on leaving carries the exit caption.
    question = lambda w: w[1] == 'Выход из ZPX' and 150 < w[2] < 600 and 60 < w[3] < 300  # noqa: E731

    def ask_to_close():
        window = s.window(scheme_window(s.scheme_name), 'the scheme window')
        if not ask_window_to_close(window[0]):
            case_fail('the X library could not be reached to ask the window to close')
        return s.window(question, 'the question whether to save the changed scheme')

    ask_to_close()
    s.focus(question, 'the question whether to save')
    s.keys('Escape')
    s.gone(question, 'the question after "Отмена"')
    s.window(scheme_window(s.scheme_name), 'the scheme window after "Отмена"')
    s.window(library, 'the library window after "Отмена"')
    if s.process.poll() is not None:
        case_fail('the program ended after "Отмена"' + s.ended())
    box = ask_to_close()
    # "Да", "Нет", "Отмена": the first red icon is the one of "Нет".
    found = []

    def red_icon(picture):
        found[:] = [(x, y) for y in range(picture.height // 2, picture.height)
                    for x in range(picture.width) if is_red(picture.rgb(x, y))]
        return None if found else 'the question shows no button with a red icon'
    s.picture_until(lambda w: w[0] == box[0], red_icon, 'the question whether to save')
    left, top, _, _ = geometry(box[0])
    x = min(x for x, _ in found)
    y = sorted(y for at, y in found if at <= x + 6)[0]
    xdo('mousemove', left + x + 4, top + y + 4)
    xdo('click', 1)
    s.gone(question, 'the question after "Нет"')
    s.gone(scheme_window(s.scheme_name), 'the scheme window after "Нет"')
    with open(s.work, 'rb') as f:
        if f.read() != saved:
            case_fail('"Нет" changed the scheme file')
    try:
        s.process.wait(WAIT)
    except subprocess.TimeoutExpired:
        case_fail('the program goes on after "Нет" for its last scheme window')


CASES = [
    ('reset', check_reset),
    ('typed-value', check_typed_value),
    ('dialog-ok', check_dialog_ok),
    ('variable-marks', check_variable_marks),
    ('run-icons', check_run_icons),
    ('history', check_history),
    ('batch', check_batch),
    ('close', check_close),
]


def main():
    with tempfile.TemporaryDirectory() as folder:
        os.environ[BUTTON_REPORT] = os.path.join(folder, 'buttons.txt')
        run_cases(__doc__, CASES, 'newcomer run')


if __name__ == '__main__':
    main()
