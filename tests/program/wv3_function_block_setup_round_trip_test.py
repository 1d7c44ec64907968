#!/usr/bin/env python3
"""Values set in the setup windows of more Wv3 function blocks survive a
save and a reopening of the scheme in the real program, and the windows
show them again (under an X server, xvfb-run).

  wv3_function_block_setup_round_trip_test.py EXE WV3_MAXIMUM

A copy of the maximiser example, with two several-function operation blocks
(the plain and the logical one), an integral, a parameters output that no
function reaches and a network function source added to it, opens in the
program. Real key presses set, in the windows the blocks open by a double
click:
- the operation blocks: the operation's title, on the window's second page,
  and, for the plain one, on the next page (Ctrl+Tab) the index added to
  every variable;
- the integral: the output title "Area" and the range start -1;
- the parameters output: a rectangle with text as its appearance (its only
  page while no function arrives);
- the network source: the channel name "chan7";
and confirm them. The program's save key writes the scheme, which must then
hold them all. A second program opens the saved file; in the integral's
window only the range start is set again (-0.5), the other windows are only
confirmed, and the scheme is saved: every value that the windows showed and
wrote back unchanged is still there.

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
block_state = round_trip.block_state

MULTI_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
              ('char', 'Func_out', 'out menu', '0'), ('int', 'Index_in', 'in run', '-1'),
              ('signal', '_Index_chg', '', '0'))
SOURCE_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
               ('char', 'Func_in', 'in menu', '0'), ('char', 'Func_out', 'out menu', '0'),
               ('short', 'Aux_in', 'in hide', '0'), ('short', 'Aux_out', 'out hide', '0'))
PARAMS_OUT_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
                   ('char', 'Func_in', 'in menu', '0'), ('short', 'Aux_in', 'in hide', '0'),
                   ('short', 'Aux_out', 'out hide', '0'))


def opened_by_double_click(spot):
    return lambda process, origin: windows.click(process, origin, spot, 'double')


# Blocks added where the example leaves room (each a frame of 130 x 80 at
# its position), and the windows they open.
BLOCKS = [
    ('Ops', 90, (362, 190), 'MultiFuncOp', MULTI_VARS, 'version 1', None),
    ('LogOps', 92, (542, 190), 'MultiFuncOpLog', MULTI_VARS, 'version 1', None),
    ('Integ', 94, (722, 190), 'FuncOpIntegral', round_trip.OPERATION_VARS,
     'version 1 var "p" min "0" max "1" step "0.1" title "Area of f"', 'Func_in'),
    ('Params', 96, (30, 430), 'FuncParamsOut', PARAMS_OUT_VARS, 'version 1', None),
    ('Net', 98, (200, 430), 'NetworkFunc', SOURCE_VARS, 'version 1', None),
]
NAMES = [b[0] for b in BLOCKS]


def window_of(caption, name):
    """The window, opened near the block's corner: a block shown as a
    rectangle with text is only 20 x 20."""
    pos = next(b[2] for b in BLOCKS if b[0] == name)
    return (caption, name, opened_by_double_click((pos[0] + 10, pos[1] + 10)))


OPERATIONS = window_of('Преобразование функций', 'Ops')
LOGICAL_OPERATIONS = window_of('Преобразование функций', 'LogOps')
INTEGRAL = window_of('Интеграл функции', 'Integ')
PARAMS_OUT = window_of('Функция и ее аргументы (поступает по связи)', 'Params')
# The network window is one of the program's own forms, under its name.
NETWORK = window_of('ZPX', 'Net')


def check(exe, example, folder):
    path = round_trip.scheme_with(example, folder, ''.join(added_block(*b) for b in BLOCKS))
    has = lambda name, needle: lambda t: needle in block_state(t, name)
    # A title is kept as the function's "T" line.
    ops_title = has('Ops', 'TRatio')
    ops_indexing = has('Ops', 'indexop 1 ')
    log_title = has('LogOps', 'TEither')
    integral_title = has('Integ', 'title "Area"')
    integral_start = lambda value: has('Integ', 'min "%s"' % value)
    # 3: the rectangle with its fixed text alone.
    rectangle = has('Params', 'tr_mode 3')
    channel = has('Net', 'chan7')
    # The operation blocks open on their operation page, its title first
    # (End leaves the title's field for OK; the page Ctrl+Tab shows next
    # opens on its choice of indexing, which Down moves). The integral's
    # fields: the argument, the output title, "add the index", the fixed
    # start's choice and its value. The parameters output opens on its
    # appearance, whose first choice Down moves from. In the network
    # window the channel is six Tab presses from where the window puts the
    # focus (the address and the port stay closed while their "default"
    # boxes are ticked).
    round_trip.session(exe, path, folder,
                       [(OPERATIONS, [(1, 'Ratio'), ('ctrl+Tab', None), ('Down', None)]),
                        (LOGICAL_OPERATIONS, [(1, 'Either'), ('End', None)]),
                        (INTEGRAL, [(2, 'Area'), (3, '-1')]), (PARAMS_OUT, [(1, None), ('Down', None)]),
                        (NETWORK, [(6, 'chan7')])],
                       lambda t: ops_title(t) and ops_indexing(t) and log_title(t) and integral_title(t)
                       and integral_start('-1')(t) and rectangle(t) and channel(t), NAMES)
    text = round_trip.session(exe, path, folder,
                              [(OPERATIONS, []), (LOGICAL_OPERATIONS, []),
                               (INTEGRAL, [(5, '-0.5')]), (PARAMS_OUT, []), (NETWORK, [])],
                              integral_start('-0.5'), NAMES)
    for shown, what, name in ((ops_title, 'operation block\'s title', 'Ops'),
                              (ops_indexing, 'operation block\'s indexing', 'Ops'),
                              (log_title, 'logical operation block\'s title', 'LogOps'),
                              (integral_title, 'integral\'s title', 'Integ'),
                              (rectangle, 'parameters output\'s appearance', 'Params'),
                              (channel, 'network source\'s channel', 'Net')):
        if not shown(text):
            fail('the %s was not shown again: %r' % (what, block_state(text, name)))


if __name__ == '__main__':
    round_trip.run(check, __doc__)
