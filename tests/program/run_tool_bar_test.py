#!/usr/bin/env python3
"""The main window's run tool bar, with real mouse events and keys under an
X server (xvfb-run, xdotool).

  run_tool_bar_test.py EXE SCHEME

SCHEME is a counter that shows its count in a value box.
- buttons: the bar shows the mode buttons, then Start and Step, Stop and
  Reset, left to right in one row, each button 23 points high and 23 wide,
  the row no wider than the bar's 185 points (nothing in the general bar
  asks for more); a click on Start runs the scheme (the value box changes)
  and a click on Stop ends the run (Start coloured again).
- menu-toggle: "Окна" -> "Панели" -> "Расчет" hides the bar (its Start
  button no longer drawn), the same item shows it again.
- floating: started again with the bar left floating in the settings, the
  bar's own window "Расчет" is 27 points high, its button row's buttons
  with 2 points above and below them, and keeps the row's width (at least
  the bar's 185 points), where the docked bar's row height stayed with it.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import xdo  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from newcomer_run_test import (BUTTON_REPORT, grab_value_box, main_picture_until,  # noqa: E402
                               saturated)
from window_placement_test import menu_command  # noqa: E402

BUTTONS = ['EditModeButton', 'CalcModeButton', 'RunButton', 'StepButton', 'StopButton',
           'ResetButton']
BUTTON_SIZE = 23
BAR_WIDTH = 185
# "Окна" is the fifth title of the menu bar, "Панели" its first item, and
# "Расчет" the second item of "Панели".
RUN_BAR_ITEM = ('Right', 'Right', 'Right', 'Right', 'Right', 'Down', 'Return')


def reported_buttons():
    """The run bar's buttons as the program reports them: name -> (x, y,
    width, height) in the main window, once all of them are reported."""
    line = re.compile(r'^button: (\w+) (-?\d+) (-?\d+) (\d+) (\d+)$', re.MULTILINE)
    end = time.monotonic() + WAIT
    while True:
        try:
            with open(os.environ[BUTTON_REPORT], encoding='utf-8') as f:
                found = {m.group(1): tuple(int(v) for v in m.groups()[1:])
                         for m in line.finditer(f.read())}
        except FileNotFoundError:
            found = {}
        if all(name in found for name in BUTTONS):
            return {name: found[name] for name in BUTTONS}
        if time.monotonic() > end:
            case_fail('the program reports no run bar buttons %s'
                      % [n for n in BUTTONS if n not in found])
        time.sleep(0.1)


def inner(rect):
    x, y, width, height = rect
    return (x + 2, y + 2, width - 4, height - 4)


def click(s, rect):
    main = s.window(MAIN, 'the main window')
    s.focus(MAIN, 'the main window')
    xdo('mousemove', '--window', main[0], rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
    xdo('click', 1)


def check_buttons(s):
    buttons = reported_buttons()
    sizes = {name: (r[2], r[3]) for name, r in buttons.items()}
    if any(size != (BUTTON_SIZE, BUTTON_SIZE) for size in sizes.values()):
        case_fail('the run bar buttons are not %d by %d points: %s'
                  % (BUTTON_SIZE, BUTTON_SIZE, sizes))
    rows = {r[1] for r in buttons.values()}
    lefts = [buttons[name][0] for name in BUTTONS]
    if len(rows) != 1 or lefts != sorted(lefts):
        case_fail('the run bar buttons are not in one row in their order: %s' % buttons)
    first, last = buttons[BUTTONS[0]], buttons[BUTTONS[-1]]
    if last[0] + last[2] - first[0] > BAR_WIDTH:
        case_fail('the run bar buttons take %d points, more than the bar\'s %d'
                  % (last[0] + last[2] - first[0], BAR_WIDTH))
    before = grab_value_box(s)
    click(s, buttons['RunButton'])
    grab_value_box(s, differs_from=before, what='the value box after a click on Start')
    click(s, buttons['StopButton'])
    start = inner(buttons['RunButton'])
    main_picture_until(s, lambda p: None if saturated(p, *start) >= 20
                       else 'the run goes on after a click on Stop')


def check_menu_toggle(s):
    start = inner(reported_buttons()['RunButton'])
    main = s.window(MAIN, 'the main window')
    main_picture_until(s, lambda p: None if saturated(p, *start) >= 20
                       else 'the Start button is not drawn')
    menu_command(s.process, main[0], RUN_BAR_ITEM)
    main_picture_until(s, lambda p: None if saturated(p, *start) < 20
                       else 'the run bar stays after "Окна" -> "Панели" -> "Расчет"')
    menu_command(s.process, main[0], RUN_BAR_ITEM)
    main_picture_until(s, lambda p: None if saturated(p, *start) >= 20
                       else 'the run bar does not come back from "Окна" -> "Панели" -> "Расчет"')


BAR_HEIGHT = 27
FLOATING_SETTINGS = '[RunToolBar]\nDocked=0\nLeft=300\nTop=400\nVisible=1\n'


def check_floating(s):
    bar = s.window(lambda w: w[1] == 'Расчет', 'the floating run bar "Расчет"')
    end = time.monotonic() + WAIT
    # The window may take its size after it was first listed.
    while (bar[3] != BAR_HEIGHT or bar[2] < BAR_WIDTH) and time.monotonic() < end:
        time.sleep(0.1)
        bar = s.window(lambda w: w[1] == 'Расчет', 'the floating run bar "Расчет"')
    if bar[3] != BAR_HEIGHT or bar[2] < BAR_WIDTH:
        case_fail('the floating run bar is %dx%d, not at least %d wide and %d high'
                  % (bar[2], bar[3], BAR_WIDTH, BAR_HEIGHT))


CASES = [
    ('buttons', check_buttons),
    ('menu-toggle', check_menu_toggle),
]
FLOATING_CASES = [('floating', check_floating)]


def main():
    with tempfile.TemporaryDirectory() as folder:
        os.environ[BUTTON_REPORT] = os.path.join(folder, 'buttons.txt')
        run_cases(__doc__, CASES, 'run tool bar')
    run_cases(__doc__, FLOATING_CASES, 'floating run tool bar', settings_text=FLOATING_SETTINGS)


if __name__ == '__main__':
    main()
