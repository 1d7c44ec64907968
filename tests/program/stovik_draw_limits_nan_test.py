#!/usr/bin/env python3
"""A Stovik state graph whose drawing limits the scheme file writes "nan"
colours its positions by the default limits (the real program under an X
server, xvfb-run, keys by xdotool).

  stovik_draw_limits_nan_test.py EXE GRAPH_SCHEME QUEUE_EXAMPLE

GRAPH_SCHEME gives two positions S0 and S1 joined by an arc, QUEUE_EXAMPLE
a model clock. The positions draw themselves; their common drawing settings
colour a position whose value is below the low limit green, and give both
limits as "nan". F9 runs the graph: S0's probability, 1 at the start,
flows to S1 through the arc of intensity 1 and falls below the default low
limit 0.1, so S0 must turn green with no error window shown. The program
calls models with the invalid-operation exception raised as a signal, so a
NaN limit compared with a value made the drawing call a fatal error (the
window "Ошибка").
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402
from stovik_arc_intensity_nan_test import scheme_text  # noqa: E402

fail = common.fail
GREEN = (0, 255, 0)
DRAWING = '''        [Global_Draw]
        ColorBelowLimit=1
        LowPLimitS=nan
        HighPLimitS=nan
'''
error_window = lambda w: w[1] == 'Ошибка'


def graph_scheme(graph, example, folder):
    text = scheme_text(graph, example, '1')
    text = text.replace('func64 "GraphNode@12"', 'func64 "GraphNode@12" draw')
    text = text.replace('''        PosNum=-1
      enddlldata''', '''        PosNum=-1
''' + DRAWING + '''      enddlldata''', 1)
    path = os.path.join(folder, 'graph.zpx')
    with open(path, 'w', encoding='utf-8-sig') as f:
        f.write(text)
    return path


def green_points(picture):
    return sum(1 for y in range(0, picture.height, 2) for x in range(0, picture.width, 2)
               if picture.rgb(x, y) == GREEN)


def main():
    common.prepare_window_check(sys.argv[:2] + sys.argv[3:], __doc__)
    exe, graph, example = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        path = graph_scheme(graph, example, folder)
        process = common.start_program(exe, path, folder)
        try:
            if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
                fail('the main window did not appear')
            if common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT) is None:
                fail('the scheme window did not appear')
            common.type_keys(process, windows.main_window, 'F9')
            end = time.monotonic() + common.WINDOW_WAIT
            while True:
                if common.wait_for_window(process, error_window, 0.2) is not None:
                    fail('a model call failed: the window "Ошибка" opened during the run')
                window = common.wait_for_window(process, common.scheme_window, 10)
                if window is None:
                    fail('the scheme window is gone (program code %r)' % process.poll())
                try:
                    if green_points(common.Picture(window[0])) > 20:
                        break
                except common.WindowGone:
                    pass
                if time.monotonic() > end:
                    fail('no position turned green below the default low limit')
        finally:
            common.stop_program(process)
    print('passed: the limits "nan" colour the positions by the default limits')


if __name__ == '__main__':
    main()
