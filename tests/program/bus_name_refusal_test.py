#!/usr/bin/env python3
"""The bus dialog refuses a blank name with a message box that carries the
dialog's caption, with real mouse and key events under an X server
(xvfb-run, xdotool).

  bus_name_refusal_test.py EXE SCHEME

SCHEME (bus_channel_choice.txt) holds the bus B. A double click on it opens
its dialog ('Шина "B"'); Ctrl+Tab shows "Имя и каналы", Tab enters the
name, which is cleared; leaving it with Tab shows "Необходимо указать имя
шины" in a box of its own, whose caption is the dialog's. Return closes the
box, Escape the dialog, and the bus keeps its name.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from newcomer_editing_test import case_fail, run_cases  # noqa: E402

WAIT = 120


def bus_dialog(w):
    return w[1].startswith('Шина')


def check_blank_name(s):
    s.click_scheme(250, 300, double=True)
    dialog = s.focus(bus_dialog, 'the bus dialog')
    s.keys('ctrl+Tab', 'Tab', 'ctrl+a', 'BackSpace', 'Tab')
    end = time.monotonic() + WAIT
    boxes = []
    while time.monotonic() < end and not boxes:
        boxes = [w for w in common.viewable_windows()
                 if w[0] != dialog[0] and (bus_dialog(w) or w[1] == 'ZPX') and w[2] < 600]
        time.sleep(0.1)
    if not boxes:
        case_fail('no message box came on leaving a blank name; the windows shown: %r'
                  % [w[1:] for w in common.viewable_windows()])
    if not bus_dialog(boxes[0]):
        case_fail('the refusal has the caption %r, not the dialog\'s' % boxes[0][1])
    s.keys('Return')
    s.gone(lambda w: w[0] == boxes[0][0], 'the refusal')
    s.focus(bus_dialog, 'the bus dialog after the refusal')
    s.keys('Escape')
    s.gone(bus_dialog, 'the bus dialog')
    if not re.search(r'^\s*bus name "B"', s.save(), re.M):
        case_fail('the bus lost its name')


CASES = [('blank-name', check_blank_name)]


def main():
    run_cases(__doc__, CASES, "the bus name's refusal carries the dialog's caption")


if __name__ == '__main__':
    main()
