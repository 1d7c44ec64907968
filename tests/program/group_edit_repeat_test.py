#!/usr/bin/env python3
""""Групповая установка..." of the scheme window's "Редактирование" menu
opens the group edit dialog every time it is chosen, in the real program
with real keys under an X server (xvfb-run, xdotool).

  group_edit_repeat_test.py EXE SCHEME

SCHEME is the counter feeding two gains. Everything is selected
(Ctrl+Shift+A), the menu is opened by its key and the command chosen three
times; each time the dialog must open, and it is closed, once with OK and
once with Esc. The mouse stays off the scheme meanwhile: a dialog closed
leaves the scheme waiting for a mouse event over it, and a menu command is
past that wait.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import xdo  # noqa: E402
from dialog_keys_test import GROUP_EDIT, is_menu  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import scheme_window, run_cases  # noqa: E402

DIALOG = lambda w: w[1] == GROUP_EDIT and w[2] > 200  # noqa: E731


def choose_group_edit(s, turn):
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('alt+Cyrillic_er')
    s.window(is_menu, 'the menu "Редактирование"')
    # With several objects selected the command stands second from the end:
    # "Групповая установка...", then "Параметры подсистемы...".
    s.keys('Up', 'Up', 'Return')
    return s.focus(DIALOG, 'the group edit dialog chosen the %s time' % turn)


def check_repeated_command(s):
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+shift+a')
    # The mouse rests in the screen's corner, away from the scheme.
    xdo('mousemove', 0, 0)
    for close, turn in (('Return', 'first'), ('Escape', 'second'), ('Escape', 'third')):
        choose_group_edit(s, turn)
        s.keys(close)
        s.gone(DIALOG, 'the group edit dialog chosen the %s time' % turn)


def main():
    if not bind_letters(['Cyrillic_er']):
        common.fail('the keyboard map of the X server could not take the letter "р"')
    run_cases(__doc__, [('the command chosen three times', check_repeated_command)],
              'group edit command repeated')


if __name__ == '__main__':
    main()
