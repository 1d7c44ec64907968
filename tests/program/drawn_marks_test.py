#!/usr/bin/env python3
"""Pictures and marks the program draws beside its lines, in its trees and
in its check lists, seen in the real program under an X server (xvfb-run).

  drawn_marks_test.py EXE COUNTER_GAINS

The cases, each on a program of its own:
  arrow       COUNTER_GAINS (a copy): the connection into Triple's input
              ends in a filled arrow head: beside the input the line is
              wider than along its run;
  statistics  missing_library.txt (beside this test): "Система" ->
              "Информация..." opened with the keys (after the load's
              error window is closed), its page "Библиотеки"
              chosen with Ctrl+Tab: each library row shows its picture in
              the icon cell at its left, the loaded library's blue book and,
              below it, the red book of the library whose file is missing;
              that row clicked and opened with Right, its function (a block
              model whose use was not found) shows the model function's
              picture with a red cross at its left;
  filter      class_filter_marks.txt (beside this test), whose scheme
              window shows its class-filter panel: the chosen option of the
              "or" filter shows that filter's own mark (a green square in
              its box), the chosen option of the "and" filter does not; the
              filters and the options of "or" and "and" stand in the
              program's square boxes (framed in grey 90, 90, 90), marked
              where chosen, and the options of the "single" filter in round
              boxes, a dark dot in the chosen one's;
  categories  COUNTER_GAINS, with an examples folder in the settings
              whose two examples name the category groups "Физика" and
              "Химия": "?" -> "Загрузить пример..." opens the chooser,
              whose category list shows each group's mark as the
              program's own box (a square of 12 points framed in grey
              90, 90, 90, white inside), not the style's check box; a
              click on the first box checks that group, and its box then
              holds a dark tick.
Every spot is found from the picture itself; no picture is compared whole.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from menus_test import menu_captions  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WAIT = common.WINDOW_WAIT

# The block pictures' fill: its first pixel places the scheme's origin.
PICTURE_FILL = (255, 255, 240)
# The faces of the pictures the program draws for library rows and the
# mark of an "or" filter's chosen option.
LIBRARY_LOADED = (40, 110, 200)
LIBRARY_FAULTY = (210, 40, 40)
ANY_OPTION_MARK = (0, 140, 60)
BLOCK_MODEL_FUNCTION = (0, 150, 150)


def near(rgb, want, slack=6):
    return all(abs(a - b) <= slack for a, b in zip(rgb, want))


def xdo(*args):
    subprocess.run(['xdotool', *[str(a) for a in args]], check=True, capture_output=True)


def focus(window):
    for _ in range(40):
        if subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                          capture_output=True).returncode == 0:
            return
        time.sleep(0.1)
    common.fail('the window %s never took the focus' % window[1])


def wait_window(process, accept, what):
    window = common.wait_for_window(process, accept, WAIT)
    if window is None:
        common.fail('%s did not appear; shown: %r%s' % (
            what, [w[1:] for w in common.viewable_windows()],
            '' if process.poll() is None else '; ' + common.ended(process)))
    return window


def start(exe, scheme, settings):
    work = os.path.join(settings, os.path.basename(scheme))
    shutil.copyfile(scheme, work)
    return common.start_program(exe, work, settings)


def scheme_of(name):
    return lambda w: common.scheme_window(w) and w[1].endswith(name)


def first_fill(picture):
    for y in range(picture.height):
        for x in range(picture.width):
            if picture.rgb(x, y) == PICTURE_FILL:
                return x, y
    return None


def check_arrow(exe, counter_gains, settings):
    """Triple (its picture's corner at 460, 100) takes the line from
    Double's output at its input 0, 27: the head (length 10, half-width 2)
    spans x 450 to 460 around y 127. Its columns near the base are at
    least two points darker than the line's own width at x 400."""
    process = start(exe, counter_gains, settings)
    try:
        def problem(picture):
            found = first_fill(picture)
            if found is None:
                return 'no block picture is drawn'
            dx, dy = found[0] - 61, found[1] - 101

            def thickness(x):
                return sum(1 for y in range(118, 137) if picture.dark(x + dx, y + dy))
            line = thickness(400)
            if line == 0:
                return 'no line at x 400 from Double to Triple'
            head = [thickness(x) for x in (451, 452, 453)]
            if min(head) < line + 2:
                return ('no arrow head at Triple\'s input: the line is %d points wide at x 400 '
                        'and %r at x 451 to 453' % (line, head))
            return None
        wait_window(process, scheme_of('counter_gains.txt'), 'the scheme window')
        common.wait_for_picture(process, scheme_of('counter_gains.txt'), problem, timeout=WAIT)
    finally:
        common.stop_program(process)


def is_menu(w):
    return w[1] == 'ZPX' and w[2] < 400 and w[3] < 400


def colour_rows(picture, colour, left, right):
    """The rows of the picture (within the columns [left, right)) where at
    least four points have the colour."""
    return [y for y in range(picture.height)
            if sum(1 for x in range(left, min(right, picture.width))
                   if near(picture.rgb(x, y), colour)) >= 4]


def runs(rows):
    """Runs of consecutive rows as (first, last)."""
    out = []
    for y in rows:
        if out and y == out[-1][1] + 1:
            out[-1] = (out[-1][0], y)
        else:
            out.append((y, y))
    return out


def check_statistics(exe, _counter_gains, settings):
    process = start(exe, os.path.join(HERE, 'missing_library.txt'), settings)
    try:
        # The load lists the missing library in its error window first.
        errors = wait_window(process, lambda w: w[1] == 'Ошибки', 'the load\'s error window')
        focus(errors)
        xdo('key', 'Escape')
        wait_window(process, scheme_of('missing_library.txt'), 'the scheme window')
        main = wait_window(process, lambda w: w[1].startswith('ZPX - ') and w[2] >= 200,
                           'the main window')
        focus(main)
        xdo('key', 'F2')
        time.sleep(0.3)
        # "Информация..." stands below "Глобальные параметры...", the fourth
        # item from the end.
        xdo('key', 'alt+Cyrillic_es')
        wait_window(process, is_menu, 'the menu "Система"')
        for key in ('Up', 'Up', 'Up', 'Return'):
            xdo('key', key)
            time.sleep(0.2)
        info = wait_window(process, lambda w: w[1] == 'Информация', 'the window "Информация"')
        focus(info)
        xdo('key', 'ctrl+Tab')

        rows = {}

        def libraries(picture):
            # The icons stand within the tree's first 90 points.
            loaded = runs(colour_rows(picture, LIBRARY_LOADED, 0, 90))
            faulty = runs(colour_rows(picture, LIBRARY_FAULTY, 0, 90))
            if len(loaded) != 1:
                return 'the loaded library\'s picture is at rows %r, not once' % loaded
            if len(faulty) != 1:
                return 'the missing library\'s picture is at rows %r, not once' % faulty
            if faulty[0][0] <= loaded[0][1]:
                return ('the missing library\'s picture (rows %r) is not below the loaded one\'s '
                        '(%r)' % (faulty[0], loaded[0]))
            rows['faulty'] = faulty[0]
            rows['right'] = max(x for x in range(90) if near(picture.rgb(x, faulty[0][0] + 2),
                                                             LIBRARY_FAULTY))
            return None
        common.wait_for_picture(process, lambda w: w[1] == 'Информация', libraries, timeout=WAIT)
        # The missing library's row chosen by a click on its text and opened
        # with Right: its function, a block model not found, shows the model
        # function's picture with the red cross of a use not found at its left.
        info = wait_window(process, lambda w: w[1] == 'Информация', 'the window "Информация"')
        top, bottom = rows['faulty']
        xdo('mousemove', '--window', int(info[0], 16), rows['right'] + 60, (top + bottom) // 2)
        xdo('click', '1')
        time.sleep(0.3)
        xdo('key', 'Right')

        def function(picture):
            model = [(a, b) for a, b in runs(colour_rows(picture, BLOCK_MODEL_FUNCTION, 0, 110))
                     if a > bottom]
            if len(model) != 1:
                return ('the function of the missing library shows no block model\'s picture '
                        'below its row (rows %r)' % model)
            a, b = model[0]
            first = min(x for y in range(a, b + 1) for x in range(110)
                        if near(picture.rgb(x, y), BLOCK_MODEL_FUNCTION))
            cross = sum(1 for y in range(a - 2, b + 3) for x in range(max(first - 18, 0), first)
                        if picture.rgb(x, y)[0] >= 170 and max(picture.rgb(x, y)[1:]) <= 80)
            if cross < 8:
                return ('the function not found shows no red cross left of its picture '
                        '(%d red points)' % cross)
            return None
        common.wait_for_picture(process, lambda w: w[1] == 'Информация', function, timeout=WAIT)
    finally:
        common.stop_program(process)


def check_filter(exe, _counter_gains, settings):
    process = start(exe, os.path.join(HERE, 'class_filter_marks.txt'), settings)
    try:
        def problem(picture):
            # The panel stands at the window's right; its rows: "Any", its
            # options "Pumps" (chosen) and "Valves", "All" and its chosen
            # option "Pumps too".
            left = picture.width - 260
            marks = runs(colour_rows(picture, ANY_OPTION_MARK, left, picture.width))
            if len(marks) != 1:
                return 'the "or" filter\'s mark is at rows %r, not at its one chosen option' % marks
            boxes = sorted((b for b in framed_boxes(picture) if b[0] >= left),
                           key=lambda b: b[1])
            ticked = [b[2] for b in boxes]
            if ticked != [True, True, False, True, True, True]:
                return ('the panel\'s square boxes, from the top, are %r: not the program\'s '
                        'boxes of Any, Pumps, Valves, All, Pumps too and One, all but Valves '
                        'marked' % boxes)
            # The options of "One" follow in round boxes: the chosen one with
            # a dark dot in its middle, the other empty there.
            x, y = boxes[-1][0], boxes[-1][1]
            step = boxes[1][1] - boxes[0][1]

            def middle(row):
                return [sum(picture.rgb(x + 5 + i, y + row * step + 5 + j))
                        for i in range(3) for j in range(3)]
            if min(middle(1)) >= 3 * 100 or min(middle(2)) < 3 * 200:
                return ('the round boxes of "One" do not show its first option chosen: the '
                        'middles of its options\' marks are %r and %r' % (middle(1), middle(2)))
            return None
        wait_window(process, scheme_of('class_filter_marks.txt'), 'the scheme window')
        common.wait_for_picture(process, scheme_of('class_filter_marks.txt'), problem,
                                timeout=WAIT)
    finally:
        common.stop_program(process)


EXAMPLES = ('[Topics]\r\n'
            'Falling=falling.txt\r\nFalling.Title=Падение\r\n'
            'Falling.Categories=[Физика],Механика\r\n'
            'Burning=burning.txt\r\nBurning.Title=Горение\r\n'
            'Burning.Categories=[Химия],Реакции\r\n')
BOX_FRAME = (90, 90, 90)


def framed_boxes(picture):
    """(left, top, ticked) of each square of 12 points framed in BOX_FRAME
    with white inside its corner: ticked when dark points stand inside."""
    found = []
    for y in range(picture.height - 12):
        for x in range(picture.width - 12):
            if picture.rgb(x, y) != BOX_FRAME or picture.rgb(x + 1, y + 1) != (255, 255, 255):
                continue
            if all(picture.rgb(x + i, y) == BOX_FRAME and picture.rgb(x, y + i) == BOX_FRAME
                   and picture.rgb(x + 11, y + i) == BOX_FRAME
                   and picture.rgb(x + i, y + 11) == BOX_FRAME for i in range(12)):
                found.append((x, y, any(picture.dark(x + i, y + j, 3 * 100)
                                        for i in range(1, 11) for j in range(1, 11))))
    return found


def check_categories(exe, counter_gains, settings):
    samples = os.path.join(settings, 'Samples', 'Default')
    os.makedirs(samples)
    # Under the name of the shipped description, which the settings folder
    # then keeps instead of taking the shipped one.
    with open(os.path.join(samples, 'examples.ui'), 'w', encoding='utf-8') as f:
        f.write(EXAMPLES)
    for name in ('falling.txt', 'burning.txt'):
        shutil.copyfile(counter_gains, os.path.join(samples, name))
    process = start(exe, counter_gains, settings)
    try:
        main = wait_window(process, lambda w: w[1].startswith('ZPX - ') and w[2] >= 200,
                           'the main window')
        captions = []

        def menu_bar(picture):
            spans = menu_captions(picture)
            if len(spans) < 5:
                return 'the main window shows no menu bar: %r' % spans
            captions[:] = spans
            return None
        common.wait_for_picture(process, lambda w: w[0] == main[0], menu_bar, timeout=WAIT)
        focus(main)
        # "?" is the menu bar's last caption; its first item loads an example.
        help_x = (captions[-1][0] + captions[-1][1]) // 2
        xdo('mousemove', '--window', int(main[0], 16), help_x, 10)
        xdo('click', '1')
        wait_window(process, is_menu, 'the menu "?"')
        for key in ('Down', 'Return'):
            xdo('key', key)
            time.sleep(0.2)
        chooser = lambda w: w[1] == 'Загрузка примера схемы'  # noqa: E731
        wait_window(process, chooser, 'the example chooser')
        boxes = []

        def two_empty_boxes(picture):
            found = framed_boxes(picture)
            if len(found) != 2 or any(ticked for _, _, ticked in found):
                return ('the category list does not show the two groups in empty boxes of the '
                        'program: %r' % found)
            boxes[:] = found
            return None
        common.wait_for_picture(process, chooser, two_empty_boxes, timeout=WAIT)
        window = wait_window(process, chooser, 'the example chooser')
        first = min(boxes, key=lambda b: b[1])
        xdo('mousemove', '--window', int(window[0], 16), first[0] + 6, first[1] + 6)
        xdo('click', '1')

        def first_ticked(picture):
            found = framed_boxes(picture)
            ticked = [b for b in found if b[2]]
            if [(x, y) for x, y, _ in ticked] != [first[:2]]:
                return ('after the click on the group\'s box the ticked boxes are %r, not the '
                        'one at %r' % (ticked, first[:2]))
            return None
        common.wait_for_picture(process, chooser, first_ticked, timeout=WAIT)
        xdo('key', 'Escape')
    finally:
        common.stop_program(process)


CASES = [('arrow', check_arrow), ('statistics', check_statistics), ('filter', check_filter),
         ('categories', check_categories)]


def main():
    common.prepare_window_check(sys.argv, __doc__)
    exe, counter_gains = sys.argv[1:]
    if not bind_letters(['Cyrillic_es']):
        common.fail('the keyboard map of the X server could not take the letter "с"')
    only = os.environ.get('ZPX_DRAWN_MARKS_CASE')
    for name, check in CASES:
        if only and name != only:
            continue
        with tempfile.TemporaryDirectory() as settings:
            check(exe, counter_gains, settings)
        print('passed: ' + name)
    print('passed: the drawn marks')


if __name__ == '__main__':
    main()
