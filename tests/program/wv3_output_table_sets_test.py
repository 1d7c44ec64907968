#!/usr/bin/env python3
"""Two output tables of two arguments over the same variables in opposite
orders make two sets in the generated code of a Wv3 block, each in the order
of its own table, in the real program's windows (under an X server,
xvfb-run).

  wv3_output_table_sets_test.py EXE FIXTURES

FIXTURES holds a scheme with one WindowTest block of the Wv3 library, a
model template "template.mdl" whose code lists the sets of output tables
that share their arguments, and the block's model text "model.mdl" with the
variables x, y and z and two tables of the type "Поверхность": "across" over
y then x, and "down" over x then y. The block's setup opens the template's
setup window "Таблицы"; OK (Return) writes the generated model to "out.mdl"
and "model.mdl" beside the scheme.

A table's set keeps the argument order of the table that made it, the order
in which the set's table is written: "across" makes a set over y then x,
which "down" does not join, so "down" has a set of its own over x then y.
A set ordered smaller index first would take both tables over x then y, and
"across" would be written transposed.
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_output_tables_test as tables  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

fail = common.fail

WANTED = [
    '// Tables sharing their arguments: 2 table(s)',
    '// set 0 over y then x of 1 table(s)',
    '// set 1 over x then y of 1 table(s)',
    '// table across_func in set 0',
    '// table down_func in set 1',
]


def check(exe, fixtures, folder):
    for name in ('template.mdl', 'model.mdl'):
        shutil.copyfile(os.path.join(fixtures, name), os.path.join(folder, name))
    scheme = os.path.join(folder, 'sets.txt')
    shutil.copyfile(os.path.join(fixtures, 'scheme.txt'), scheme)
    process = common.start_program(exe, scheme, folder)
    try:
        if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear')
        origin = windows.scheme_origin(process, first=(30, 80))
        setup, _ = tables.open_tables_tab(process, origin)
        tables.confirm(process, setup, 'the setup window')
        text = tables.saved_model(folder, lambda t: '// set 0' in t, 'the sets of tables')
        code = text.replace('\r\n', '\n')
        code = code[:code.find('$HIDDEN')].splitlines()
        if code != WANTED:
            fail('the generated code does not keep the sets in their tables\' order: %r' % code)
    finally:
        common.stop_program(process)


def main():
    common.prepare_window_check(sys.argv, __doc__)
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder)
    print('passed: tables over the same arguments in opposite orders make two sets')


if __name__ == '__main__':
    main()
