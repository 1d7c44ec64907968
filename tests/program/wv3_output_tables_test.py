#!/usr/bin/env python3
"""Output table functions of a Wv3 block made in the real program's windows
(under an X server, xvfb-run) reach the block's model text and its
generated code.

  wv3_output_tables_test.py EXE FIXTURES

FIXTURES holds a scheme with one WindowTest block of the Wv3 library, the
model template "template.mdl" (variables of list N and output tables of two
types, "Сетка" and "Поверхность", with a loop over the tables in its code)
and the block's model text "model.mdl" (the variables x, y and z). The
block's setup opens the template's setup window "Таблицы" on the two texts;
on OK the library writes the generated model to "out.mdl" and "model.mdl"
beside the scheme.

First opening, keys only: the output-tables tab (Ctrl+Tab twice), its add
button, the name "flow", one argument, the result chooser with z checked,
OK, OK. The model text then holds the function (type Grid, argument x,
result z) and the code one table of one argument.
Second opening: a double click on the grid's row opens the function as it
was saved ("Изменение табличной функции"); y is added to its results. The
add button then makes "peak" of the type "Поверхность" over x and y with
the value z. Both functions are in the model text, the first with both
results, and the code lists two tables.

Every step waits for its window or file with a generous bound.
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

fail = common.fail
xdotool = windows.xdotool

SETUP = 'Таблицы'
CHOOSER = 'Добавление результатов функции'
EDIT = 'Изменение табличной функции'
# The block's picture: a frame at (30, 80), 130 by 80, in the scheme.
BLOCK = (95, 120)
# A new function's window has no caption of its own (the program's title
# shows); it is told from message boxes and menus by its size.
new_function = lambda w: w[1] == 'ZPX' and w[2] >= 450 and w[3] >= 120
# Places in the setup window's output-tables tab: the grid's first row and
# the add button, which stands at the top of the buttons right of the grid.
FIRST_ROW = (60, 102)
ADD_FROM_RIGHT = 50
ADD_Y = 85


def wait_shown(process, accept, what):
    window = common.wait_for_window(process, accept, common.WINDOW_WAIT)
    if window is None:
        if process.poll() is not None:
            fail('the program ended (%d) before %s opened' % (process.returncode, what))
        fail('%s did not open; the windows shown: %r'
             % (what, [w[1] for w in common.viewable_windows()]))
    windows.focus(process, accept)
    return window


def wait_gone(process, accept, what):
    end = time.monotonic() + common.WINDOW_WAIT
    while common.wait_for_window(process, accept, 0.3) is not None:
        if time.monotonic() > end:
            fail('%s did not close' % what)


def keys(*names):
    xdotool('key', '--delay', '150', *names)


def window_click(window, spot, double=False):
    xdotool('mousemove', '--window', str(int(window[0], 16)), str(spot[0]), str(spot[1]))
    if double:
        xdotool('click', '--repeat', '2', '--delay', '80', '1')
    else:
        xdotool('click', '1')


def open_tables_tab(process, origin):
    windows.click(process, origin, BLOCK, 'double')
    setup = lambda w: w[1] == SETUP
    window = wait_shown(process, setup, 'the setup window "%s"' % SETUP)
    keys('ctrl+Tab', 'ctrl+Tab')
    return setup, window


def choose_results(process, moves):
    """The result chooser: `moves` are the Down presses before each check
    (the first candidate is current when the list opens); added on Enter."""
    chooser = lambda w: w[1] == CHOOSER
    wait_shown(process, chooser, 'the result chooser')
    for down in moves:
        keys(*(['Down'] * down), 'space')
    keys('Return')
    wait_gone(process, chooser, 'the result chooser')


def confirm(process, accept, what):
    windows.focus(process, accept)
    keys('Return')
    wait_gone(process, accept, what)


def saved_model(folder, accept, what):
    path = os.path.join(folder, 'model.mdl')
    text = []

    def whole():
        if not os.path.exists(path):
            return False
        with open(path, encoding='utf-8-sig') as f:
            text[:] = [f.read()]
        return accept(text[0])
    end = time.monotonic() + common.WINDOW_WAIT
    while not whole():
        if time.monotonic() > end:
            fail('the model text never held %s: %r' % (what, text[0] if text else None))
        time.sleep(0.2)
    with open(os.path.join(folder, 'out.mdl'), encoding='utf-8-sig') as f:
        if f.read() != text[0]:
            fail('"out.mdl" and "model.mdl" differ')
    return text[0]


def table_section(text):
    start = text.find('\n{T')
    if start < 0:
        return ''
    end = text.find('\n}', start + 1)
    return text[start + 1:end + 2]


def record(name, kind, args, results):
    return (' {F\n  N%s\n  T%s\n  A%s\n  R%s\n }' % (name, kind, args, results))


def first_opening(process, origin, folder):
    setup, _ = open_tables_tab(process, origin)
    # No function yet: the grid is hidden and the add button is the tab's
    # first control.
    keys('Tab', 'space')
    wait_shown(process, new_function, 'the new function\'s window')
    xdotool('type', '--delay', '60', 'flow')
    # Name, type (kept), one argument instead of two, the argument (x), the
    # results list, its add button.
    keys('Tab', 'Tab', 'space', 'Tab', 'Tab', 'Tab', 'space')
    choose_results(process, [2])
    confirm(process, new_function, 'the new function\'s window')
    confirm(process, setup, 'the setup window')
    text = saved_model(folder, lambda t: 'Nflow' in t, 'the function "flow"')
    section = table_section(text.replace('\r\n', '\n'))
    if record('flow', 'Grid', 'x', 'z') not in section:
        fail('the saved output tables are not the function made: %r' % section)
    if '// A model with output tables: 1 table(s)' not in text or \
            '// table flow_func of 1 argument(s), the first at 0, 1 result(s)' not in text or \
            '// first table, result 0: z' not in text:
        fail('the generated code does not list the table: %r' % text[:text.find('$HIDDEN')])


def second_opening(process, origin, folder):
    setup, window = open_tables_tab(process, origin)
    # The grid shows the saved function; a double click on its row opens it.
    window_click(window, FIRST_ROW, double=True)
    edit = lambda w: w[1] == EDIT
    wait_shown(process, edit, 'the window "%s"' % EDIT)
    # Name, type, one argument (as saved), the argument, the results list,
    # its add button: z is taken already, x and y are offered.
    keys('Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'space')
    choose_results(process, [1])
    confirm(process, edit, 'the window "%s"' % EDIT)
    window = wait_shown(process, setup, 'the setup window "%s"' % SETUP)
    window_click(window, (window[2] - ADD_FROM_RIGHT, ADD_Y))
    wait_shown(process, new_function, 'the new function\'s window')
    xdotool('type', '--delay', '60', 'peak')
    # The second type, two arguments (as the window starts), x, then y in
    # the second list and z as the value.
    keys('Tab', 'Down', 'Tab', 'Tab', 'Tab', 'Down', 'Down', 'Tab', 'Down', 'Down', 'Down')
    confirm(process, new_function, 'the new function\'s window')
    confirm(process, setup, 'the setup window')
    text = saved_model(folder, lambda t: 'Npeak' in t, 'the function "peak"')
    section = table_section(text.replace('\r\n', '\n'))
    wanted = record('flow', 'Grid', 'x', 'z,y') + '\n' + record('peak', 'Surface', 'x,y', 'z')
    if wanted not in section:
        fail('the saved output tables are not the two functions made: %r' % section)
    if '// A model with output tables: 2 table(s)' not in text or \
            '// table flow_func of 1 argument(s), the first at 0, 2 result(s)' not in text or \
            '// table peak_func of 2 argument(s), the first at 0, 1 result(s)' not in text:
        fail('the generated code does not list both tables: %r' % text[:text.find('$HIDDEN')])


def check(exe, fixtures, folder):
    for name in ('template.mdl', 'model.mdl'):
        shutil.copyfile(os.path.join(fixtures, name), os.path.join(folder, name))
    scheme = os.path.join(folder, 'tables.txt')
    shutil.copyfile(os.path.join(fixtures, 'scheme.txt'), scheme)
    process = common.start_program(exe, scheme, folder)
    try:
        if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear')
        origin = windows.scheme_origin(process, first=(30, 80))
        first_opening(process, origin, folder)
        second_opening(process, origin, folder)
    finally:
        common.stop_program(process)


def main():
    common.prepare_window_check(sys.argv, __doc__)
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder)
    print('passed: output table functions made in the windows reach the model text and its code')


if __name__ == '__main__':
    main()
