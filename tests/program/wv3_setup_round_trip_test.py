#!/usr/bin/env python3
"""Values set in the setup windows of the Wv3 blocks survive a save and a
reopening of the scheme in the real program, and the windows show them
again (under an X server, xvfb-run).

  wv3_setup_round_trip_test.py EXE WV3_MAXIMUM

A copy of the maximiser example, with a maximum block, a variable indexer
and a block combining two functions added to it, opens in the program. Real
key presses set, in the windows the blocks open (by a double click, the
maximiser's from its context menu):
- the derivative: the output title "Slope" and the argument step 0.002;
- the maximiser: the start step 0.125 of its parameter;
- the maximum: the output title "Top" and the range start -1;
- the indexer: the action "add the index to every variable", index 3;
- the combining block: the operation F1 - F2;
and confirm them. The program's save key writes the scheme, which must then
hold them all. A second program opens the saved file; in the derivative's,
the maximum's and the indexer's windows only the step, the range start and
the index are set again (0.003, -0.5, 5), the other windows are only
confirmed, and the scheme is saved: every value that the windows showed and
wrote back unchanged is still there (had a window not shown its value, its
OK would have written what it showed instead).

The function source's window has its own test (a function set there).
Every step waits for its condition with a generous bound, never for a fixed
time.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

fail = common.fail
xdotool = windows.xdotool


# The windows: caption, how it opens, and the block whose saved state holds
# its values.
DERIVATIVE = (windows.DERIVATIVE_SETUP, 'Deriv',
              lambda process, origin: windows.click(process, origin, windows.DERIVATIVE, 'double'))
MAXIMISER = (windows.MAXIMISER_SETUP, 'Dov',
             lambda process, origin: windows.context_menu_setup(process, origin, windows.MAXIMISER, True))


# The variables an operation block on one function comes with.
OPERATION_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
                  ('char', 'Func_in', 'in menu', '0'), ('char', 'Func_out', 'out menu', '0'),
                  ('short', 'Aux_in', 'in hide', '0'), ('short', 'Aux_out', 'out hide', '0'),
                  ('int', 'Index_in', 'in', '0'), ('signal', '_Index_chg', '', '0'))


def added_block(name, block_id, pos, model, variables, state, fed_input=None):
    """A Wv3 block for the scheme, its picture a frame of 130 x 80 at
    `pos`, and, with `fed_input`, the example's function source linked to
    that input (connection id block_id + 1)."""
    lines = ['    dllblock name "%s" id %d' % (name, block_id), '     begin',
             '      pos %d %d' % pos, '      layer id 1', '      vars', '       begin']
    lines += ['        %s name "%s" %sdefault %s' % (kind, var, (how + ' ') if how else '', value)
              for kind, var, how, value in variables]
    lines += ['       end', '      picture', '       begin',
              '        rect from 0 0 size 130 80 solid color 0 fill 15794175', '       end',
              '      dll file64 "$DLL$\\\\Wv3.dll" func64 "%s" cycle setup "" auto' % model,
              '      dlldata text', '        ' + state, '      enddlldata', '     end']
    if fed_input:
        lines += ['    conn id %d' % (block_id + 1), '     begin', '      layer id 1', '      points',
                  '       begin',
                  '        id 0 block "Src" var "Func_out" out pos 130 27 cname right down hidden',
                  '        id 1 block "%s" var "%s" in pos 0 27 cname right down hidden'
                  % (name, fed_input),
                  '       end', '      lines', '       begin', '        line 0 1', '       end',
                  '     end']
    return '\n'.join(lines) + '\n'


# Blocks added where the example leaves room, and their middles in scheme
# coordinates: a maximum block and a variable indexer fed by the example's
# function source, and a block combining two functions.
PEAK_SPOT = (607, 230)
PEAK_BLOCK = added_block('Peak', 90, (542, 190), 'FuncOpArgMax', OPERATION_VARS,
                         'version 1 op 0 var "p" min "-2" max "2" step "0.25" title "Peak of f"',
                         'Func_in')
INDEXER_SPOT = (427, 230)
INDEXER_BLOCK = added_block('Idx', 92, (362, 190), 'FuncVarIndexer', OPERATION_VARS,
                            'version 1 index 0 op 0', 'Func_in')
INDEXER = ('Добавление индекса к переменным', 'Idx',
           lambda process, origin: windows.click(process, origin, INDEXER_SPOT, 'double'))
COMPOSITION_SPOT = (787, 230)
COMPOSITION_BLOCK = added_block('Comp', 94, (722, 190), 'TwoFuncOp',
                                (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
                                 ('char', 'F1', 'in menu', '0'), ('char', 'F2', 'in menu', '0'),
                                 ('char', 'Func_out', 'out menu', '0')),
                                'op 0 join 0 subst "" version 1')
COMPOSITION = ('Композиция двух функций', 'Comp',
               lambda process, origin: windows.click(process, origin, COMPOSITION_SPOT, 'double'))
PEAK = ('Преобразование Max/Arg Max',
        'Peak', lambda process, origin: windows.click(process, origin, PEAK_SPOT, 'double'))


def block_state(text, name):
    """The saved state of the block `name`."""
    block = text[text.find('dllblock name "%s"' % name):]
    return block[:block.find('enddlldata')]


def set_in_window(process, origin, window, keys_and_texts):
    """Opens the window, types into it (each text, if any, after its number
    of Tab presses; a key's name instead of the number is pressed, a
    function instead is called with the program and the window's test),
    leaves the last field and confirms with Enter (OK is the default
    button)."""
    caption, _, open_window = window
    open_window(process, origin)
    wanted = lambda w: w[1] == caption
    if common.wait_for_window(process, wanted, common.WINDOW_WAIT) is None:
        fail('"%s" did not open; the windows shown: %r'
             % (caption, [w[1] for w in common.viewable_windows()]))
    windows.focus(process, wanted)
    for tabs, text in keys_and_texts:
        if isinstance(tabs, str):
            xdotool('key', tabs)
            continue
        if callable(tabs):
            tabs(process, wanted)
            continue
        if tabs:
            xdotool('key', '--delay', '100', *(['Tab'] * tabs))
        if text:
            xdotool('key', 'ctrl+a')
            xdotool('type', '--delay', '60', '--', text)
    # Tab leaves the last field typed into (a table cell takes Enter for
    # itself).
    typed = keys_and_texts and isinstance(keys_and_texts[-1][0], int)
    xdotool('key', '--delay', '100', *(['Tab'] if typed else []), 'Return')
    end = time.monotonic() + common.WINDOW_WAIT
    while common.wait_for_window(process, wanted, 0.5) is not None:
        if time.monotonic() > end:
            fail('"%s" did not close on OK' % caption)


def session(exe, path, folder, steps, accept, names=('Deriv', 'Dov', 'Peak', 'Idx', 'Comp'),
            first=windows.FIRST):
    """A program on the scheme: each window of `steps` set, then the scheme
    saved until `accept` takes the file's text (else the saved states of the
    blocks `names` are reported). `first` is where the block picture drawn
    highest and then leftmost lies in the scheme."""
    process = common.start_program(exe, path, folder)
    try:
        if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear: %r' % (process.stderr.read1(4000)
                                                         if process.poll() is not None else b''))
        origin = windows.scheme_origin(process, first)
        known = {w[0] for w in common.viewable_windows()}
        for window, keys_and_texts in steps:
            set_in_window(process, origin, window, keys_and_texts)
        text = common.save_with_keys(process, windows.main_window, path, accept, known)
        if text is None:
            with open(path, encoding='utf-8-sig', errors='replace') as f:
                text = f.read()
            fail('the saved blocks hold %r' % [block_state(text, name)
                                               for name in names])
        return text
    finally:
        common.stop_program(process)


def scheme_with(example, folder, added):
    """A copy of the example in `folder` with the blocks' text `added` at
    the end of its system; the copy's path."""
    path = os.path.join(folder, 'wv3_maximum.txt')
    with open(example, encoding='utf-8-sig') as f:
        scheme = f.read()
    end = scheme.rindex('   end\n end')
    with open(path, 'w', encoding='utf-8-sig') as f:
        f.write(scheme[:end] + added + scheme[end:])
    return path


def check(exe, example, folder):
    path = scheme_with(example, folder, PEAK_BLOCK + INDEXER_BLOCK + COMPOSITION_BLOCK)
    title = lambda t: 'title "Slope"' in block_state(t, 'Deriv')
    step = lambda value: lambda t: 'step "%s"' % value in block_state(t, 'Deriv')
    start_step = lambda t: 'startstep=0.125\n' in block_state(t, 'Dov')
    # The derivative's fields in their Tab order, from the page that has
    # the focus when the window opens: the argument, "add the index", the
    # output title, the step. The maximiser's: the page, its buttons that
    # can act, then the first parameter's cells: its name, beginning, end
    # and start step; four steps on, the table is left (its cells take
    # Enter for themselves). The maximum's: the operation's choice, the
    # argument, "add the index", the output title, the range start. The
    # indexer opens on its actions (Down takes the next one), then its
    # index; the combining block on its OK button, then Cancel and the
    # operation.
    peak_title = lambda t: 'title "Top"' in block_state(t, 'Peak')
    peak_start = lambda value: lambda t: 'min "%s"' % value in block_state(t, 'Peak')
    difference = lambda t: 'op 1 ' in block_state(t, 'Comp')
    indexer_op = lambda t: 'op 1' in block_state(t, 'Idx')
    indexer_index = lambda value: lambda t: 'index %s' % value in block_state(t, 'Idx')
    session(exe, path, folder, [(DERIVATIVE, [(3, 'Slope'), (1, '0.002')]),
                                (MAXIMISER, [(5, '0.125'), (3, '')]),
                                (PEAK, [(4, 'Top'), (1, '-1')]),
                                (INDEXER, [('Down', None), (1, '3')]),
                                (COMPOSITION, [(2, None), ('Down', None)])],
            lambda t: title(t) and step('0.002')(t) and start_step(t) and peak_title(t)
            and peak_start('-1')(t) and indexer_op(t) and indexer_index('3')(t) and difference(t))
    # Only the derivative's step changes; the maximiser's window is only
    # confirmed.
    text = session(exe, path, folder, [(DERIVATIVE, [(4, '0.003')]), (MAXIMISER, []),
                                       (PEAK, [(5, '-0.5')]), (INDEXER, [(1, '5')]),
                                       (COMPOSITION, [])],
                   lambda t: step('0.003')(t) and peak_start('-0.5')(t) and indexer_index('5')(t))
    if not title(text):
        fail('the derivative\'s window did not show the saved title again: %r'
             % block_state(text, 'Deriv'))
    if not peak_title(text):
        fail('the maximum\'s window did not show the saved title again: %r'
             % block_state(text, 'Peak'))
    if not indexer_op(text):
        fail('the indexer\'s window did not show the saved action again: %r'
             % block_state(text, 'Idx'))
    if not difference(text):
        fail('the combining block\'s window did not show the saved operation again: %r'
             % block_state(text, 'Comp'))
    if not start_step(text):
        fail('the maximiser\'s window did not show the saved start step again: %r'
             % block_state(text, 'Dov'))


def run(check_round_trip, usage):
    """The round trip `check_round_trip` (EXE, scheme, folder) on the
    command line's program and scheme, in a folder of its own."""
    common.prepare_window_check(sys.argv, usage)
    with tempfile.TemporaryDirectory() as folder:
        check_round_trip(sys.argv[1], sys.argv[2], folder)
    print('passed: the values set in the windows survive a save and show again')


if __name__ == '__main__':
    run(check, __doc__)
