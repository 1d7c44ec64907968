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

  wv3_output_table_sets_test.py EXE FIXTURES refused

The same block whose model text also holds a variable named "a-b" (a name a
model text may carry, which cannot stand in generated code): OK generates
nothing, and the block leaves its model text as it was and writes no
"out.mdl", where an empty text used to replace the model. The second opening
of the setup window shows that the block's first setup has returned.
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


REFUSED_VAR = ' {V\n  Na-b\n  TV\n }\n'


def check(exe, fixtures, folder, refused):
    for name in ('template.mdl', 'model.mdl'):
        shutil.copyfile(os.path.join(fixtures, name), os.path.join(folder, name))
    model = os.path.join(folder, 'model.mdl')
    if refused:
        with open(model, encoding='utf-8') as f:
            text = f.read()
        with open(model, 'w', encoding='utf-8') as f:
            f.write(text.replace('{N\n', '{N\n' + REFUSED_VAR, 1))
        with open(model, 'rb') as f:
            before = f.read()
    scheme = os.path.join(folder, 'sets.txt')
    shutil.copyfile(os.path.join(fixtures, 'scheme.txt'), scheme)
    process = common.start_program(exe, scheme, folder)
    try:
        if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear')
        origin = windows.scheme_origin(process, first=(30, 80))
        setup, _ = tables.open_tables_tab(process, origin)
        tables.confirm(process, setup, 'the setup window')
        if refused:
            setup, _ = tables.open_tables_tab(process, origin)
            with open(model, 'rb') as f:
                if f.read() != before:
                    fail('the model text changed although nothing was generated')
            if os.path.exists(os.path.join(folder, 'out.mdl')):
                fail('"out.mdl" was written although nothing was generated')
            windows.focus(process, setup)
            tables.keys('Escape')
            tables.wait_gone(process, setup, 'the setup window')
            return
        text = tables.saved_model(folder, lambda t: '// set 0' in t, 'the sets of tables')
        code = text.replace('\r\n', '\n')
        code = code[:code.find('$HIDDEN')].splitlines()
        if code != WANTED:
            fail('the generated code does not keep the sets in their tables\' order: %r' % code)
    finally:
        common.stop_program(process)


def main():
    refused = len(sys.argv) > 3 and sys.argv[3] == 'refused'
    if refused:
        del sys.argv[3]
    common.prepare_window_check(sys.argv, __doc__)
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder, refused)
    if refused:
        print('passed: a model text that generates nothing is kept')
    else:
        print('passed: tables over the same arguments in opposite orders make two sets')


if __name__ == '__main__':
    main()
