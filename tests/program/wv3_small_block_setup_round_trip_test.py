#!/usr/bin/env python3
"""Values set in the setup windows of the Wv3 library's small blocks survive
a save and a reopening of the scheme in the real program, and the windows
show them again (under an X server, xvfb-run).

  wv3_small_block_setup_round_trip_test.py EXE WV3_MAXIMUM

A copy of the maximiser example, with a traffic light (RYG), a step
remover (DeStair) and a connection painter (ColorConn) added to it, opens
in the program. Real key presses set, in the windows the blocks open by a
double click:
- the traffic light: the title "Stop", on the window's text page;
- the step remover: the check's tolerance 0.05, kept as its variable's
  default;
- the connection painter: the connection parameter's name "lane";
and confirm them. The program's save key writes the scheme, which must then
hold them all. A second program opens the saved file; in the step
remover's window only the tolerance is set again (0.25), the other windows
are only confirmed, and the scheme is saved: every value that the windows
showed and wrote back unchanged is still there.

The stripe of a template (HorzStripe) is left out: its OK lays the stripes
out across the scheme again, which moves the blocks that the other windows
are opened from.

Every step waits for its condition with a generous bound, never for a fixed
time.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402
import wv3_setup_round_trip_test as round_trip  # noqa: E402

fail = common.fail
added_block = round_trip.added_block

RYG_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
            ('double', 'value', 'in menu', '"150"'), ('double', 'low_level', 'in menu', '"0"'),
            ('double', 'high_level', 'in menu', '"100"'), ('int', 'color', 'out menu', '0'),
            ('logical', 'high', 'out menu', '0'), ('logical', 'medium', 'out menu', '0'),
            ('logical', 'low', 'out menu', '0'))
DE_STAIR_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
                 ('matrix double', 'table_in', 'in menu', '"[ ] ?"'),
                 ('matrix double', 'table_out', 'out menu', '"[ ] ?"'),
                 ('int', 'arg_col', 'in menu', '0'), ('int', 'value_col', 'in menu', '1'),
                 ('double', 'tolerance', 'in menu', '"0.001"'), ('logical', 'pass', 'in menu', '0'))
COLOR_CONN_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
                   ('logical', 'on', 'in menu', '0'), ('logical', 'applied', 'out menu', '0'))

# Blocks added where the example leaves room (each a frame of 130 x 80 at
# its position), with the state each keeps in the scheme to begin with.
BLOCKS = [
    ('Light', 90, (362, 190), 'RYG', RYG_VARS, 'zpxcppsetupparameters begin end'),
    ('Steps', 92, (542, 190), 'DeStair', DE_STAIR_VARS, ''),
    ('Paint', 94, (722, 190), 'ColorConn', COLOR_CONN_VARS, '[Main]'),
]
NAMES = [b[0] for b in BLOCKS]


def block_text(text, name):
    """The saved text of the block `name`, its variables and its state, up
    to the next block or connection."""
    block = text[text.find('dllblock name "%s"' % name):]
    ends = [i for i in (block.find('dllblock ', 1), block.find('conn id ')) if i > 0]
    return block[:min(ends)] if ends else block


def window_of(caption, name):
    """The window, opened by a double click in the middle of the block."""
    pos = next(b[2] for b in BLOCKS if b[0] == name)
    spot = (pos[0] + 65, pos[1] + 40)
    return (caption, name, lambda process, origin: windows.click(process, origin, spot, 'double'))


LIGHT = window_of('Семафор', 'Light')
STEPS = window_of('Удаление ступенек', 'Steps')
PAINT = window_of('Раскраска связей', 'Paint')


def check(exe, example, folder):
    path = round_trip.scheme_with(example, folder, ''.join(added_block(*b) for b in BLOCKS))
    has = lambda name, needle: lambda t: needle in block_text(t, name)
    title = has('Light', '"Stop"')
    tolerance = lambda value: has('Steps', 'name "tolerance" in menu default "%s"' % value)
    param_name = has('Paint', 'ParamName=lane')
    # These windows open with no field focused: the first Tab takes OK,
    # the next Cancel, then the fields in order. The traffic light's fields
    # lie on pages: Ctrl+Tab shows its text page, where the page tabs come
    # before "show the title" and the title's field. The step remover's
    # fields: the argument's column, the value's column and the tolerance;
    # the connection painter's: the colour, the parameter's name and its
    # value.
    round_trip.session(exe, path, folder,
                       [(LIGHT, [('ctrl+Tab', None), (5, 'Stop')]), (STEPS, [(5, '0.05')]),
                        (PAINT, [(4, 'lane')])],
                       lambda t: title(t) and tolerance('0.05')(t) and param_name(t), NAMES)
    text = round_trip.session(exe, path, folder,
                              [(LIGHT, []), (STEPS, [(5, '0.25')]), (PAINT, [])],
                              tolerance('0.25'), NAMES)
    for shown, what, name in ((title, 'traffic light\'s title', 'Light'),
                              (param_name, 'connection painter\'s parameter', 'Paint')):
        if not shown(text):
            fail('the %s was not shown again: %r' % (what, block_text(text, name)))


if __name__ == '__main__':
    round_trip.run(check, __doc__)
