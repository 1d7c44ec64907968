#!/usr/bin/env python3
"""A fixed state number typed beyond its limit into a state-graph
position's window is held at the limit (the real program under an X
server, xvfb-run, keys and clicks by xdotool).

  stovik_fixed_number_limit_test.py EXE GRAPH_SCHEME

GRAPH_SCHEME gives the positions S0 and S1; S0 gets its setup window and
the fixed number 5. A double click on S0 opens "Состояние"; six Tabs from
the field that has the focus when it opens reach the number of
"Фиксированный номер состояния:", whose arrows stop at 1000. 1001 is typed
there and the window confirmed with Enter; the scheme saved with Ctrl+S
must hold the number 1000, still fixed. The number's edit took any typed
number, and 1001 was saved.
"""
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

fail = common.fail
CAPTION = 'Состояние'
# The position S0 in scheme coordinates: its picture's frame and middle.
S0_FRAME = (40, 40)
S0_MIDDLE = (70, 60)
TABS_TO_NUMBER = 6
OLD_S0 = '''func64 "GraphNode@12"
      dlldata text
        [Main]
        AutoNum=1
        PosNum=-1'''
NEW_S0 = '''func64 "GraphNode@12" cycle setup "" auto
      dlldata text
        [Main]
        AutoNum=0
        PosNum=5'''


def s0_state(text):
    block = text[text.find('dllblock name "S0"'):]
    return block[:block.find('enddlldata')]


def saved_number(text):
    found = re.search(r'^\s*PosNum=(-?\d+)\s*$', s0_state(text), re.MULTILINE)
    return int(found.group(1)) if found else None


def main():
    common.prepare_window_check(sys.argv, __doc__)
    exe, graph = sys.argv[1:3]
    with open(graph, encoding='utf-8-sig') as f:
        text = f.read()
    if OLD_S0 not in text:
        fail('the graph scheme has no automatic position S0')
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'graph.zpx')
        with open(path, 'w', encoding='utf-8-sig') as f:
            f.write(text.replace(OLD_S0, NEW_S0, 1))
        process = common.start_program(exe, path, folder)
        try:
            if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
                fail('the main window did not appear')
            origin = windows.scheme_origin(process, S0_FRAME)
            known = {w[0] for w in common.viewable_windows()}
            wanted = lambda w: w[1] == CAPTION
            windows.click(process, origin, S0_MIDDLE, 'double')
            if common.wait_for_window(process, wanted, common.WINDOW_WAIT) is None:
                fail('"%s" did not open; the windows shown: %r'
                     % (CAPTION, [w[1] for w in common.viewable_windows()]))
            windows.focus(process, wanted)
            windows.xdotool('key', '--delay', '100', *(['Tab'] * TABS_TO_NUMBER))
            windows.xdotool('key', 'ctrl+a')
            windows.xdotool('type', '--delay', '60', '1001')
            windows.xdotool('key', 'Return')
            end = time.monotonic() + common.WINDOW_WAIT
            while common.wait_for_window(process, wanted, 0.5) is not None:
                if time.monotonic() > end:
                    fail('"%s" did not close on OK' % CAPTION)
            saved = common.save_with_keys(process, windows.main_window, path,
                                          lambda t: saved_number(t) not in (None, 5), known)
            if saved is None:
                with open(path, encoding='utf-8-sig', errors='replace') as f:
                    fail('the number typed was not saved: %r' % s0_state(f.read()))
        finally:
            common.stop_program(process)
    state = s0_state(saved)
    if saved_number(saved) != 1000 or not re.search(r'^\s*AutoNum=0\s*$', state, re.MULTILINE):
        fail('1001 typed beyond the limit 1000 was saved as %r' % state)
    print('passed: a fixed number typed beyond its limit is held at the limit')


if __name__ == '__main__':
    main()
