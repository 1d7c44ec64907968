#!/usr/bin/env python3
"""The column widths a Wv3 model text keeps for a variable list reach the
list of the setup window, however commas and blanks part them (under an X
server, xvfb-run).

  wv3_column_widths_test.py EXE FIXTURES

FIXTURES holds a scheme with one WindowTest block of the Wv3 library, a
model template whose list N has three narrow-titled columns, and the
block's model text "model.mdl": the variable x and the widths line
"W90 ,140 , 60", a blank before each comma. A double click on the block
opens the setup window "Ширины"; OK at once writes the model text again
with the widths the list's columns had, joined by commas: the first two as
the text gave them (the grid's own width for a column is 100, and the
titles and the cell texts need less than 60).

Every step waits for its window or file with a generous bound.
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_output_tables_test as tables  # noqa: E402

fail = common.fail
SETUP = 'Ширины'


def check(exe, fixtures, folder):
    for name in ('template.mdl', 'model.mdl'):
        shutil.copyfile(os.path.join(fixtures, name), os.path.join(folder, name))
    scheme = os.path.join(folder, 'widths.txt')
    shutil.copyfile(os.path.join(fixtures, 'scheme.txt'), scheme)
    process = common.start_program(exe, scheme, folder)
    try:
        if common.wait_for_window(process, tables.windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear')
        origin = tables.windows.scheme_origin(process, first=(30, 80))
        tables.windows.click(process, origin, tables.BLOCK, 'double')
        setup = lambda w: w[1] == SETUP
        tables.wait_shown(process, setup, 'the setup window "%s"' % SETUP)
        tables.confirm(process, setup, 'the setup window')
        text = tables.saved_model(folder, lambda t: re.search(r'(?m)^ *W\d+,', t) is not None,
                                  'the widths joined by commas')
    finally:
        common.stop_program(process)
    widths = [int(w) for w in re.search(r'(?m)^ *W([\d,]+)\s*$', text).group(1).split(',')]
    if len(widths) != 3 or widths[:2] != [90, 140]:
        fail('the list\'s columns were not 90 and 140 wide as the model text says: %r' % widths)


def main():
    common.prepare_window_check(sys.argv, __doc__)
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder)
    print('passed: the widths line, commas and blanks in any mix, sets the list\'s columns')


if __name__ == '__main__':
    main()
