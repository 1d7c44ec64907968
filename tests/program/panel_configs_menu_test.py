#!/usr/bin/env python3
"""The block panel configurations' submenu of the bars' pop-up, with real
mouse events and keys under an X server (xvfb-run, xdotool).

  panel_configs_menu_test.py EXE SCHEME

A right click on an empty spot of the main window's bars opens their
pop-up; Up twice goes to "Конфигурации библиотек блоков" (the item before
"Открыть окно библиотеки", the last) and Right opens it: "Редактировать..."
and "Все блоки" stand apart, a separator line between them.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from main_window_popups_test import override_windows, wait_new_popup  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases  # noqa: E402

# Right of the block panel's buttons, in the main window's bars.
BAR_SPOT = (700, 118)


def separator_rows(picture):
    """Separator lines: runs of one or two rows inside the frame drawn across
    most of the menu's width in one grey other than the menu's own colour
    (the current item's highlight is a taller band, and coloured)."""
    background = picture.rgb(picture.width // 2, picture.height - 3)
    lines = []
    for y in range(1, picture.height - 1):
        row = [picture.rgb(x, y) for x in range(8, picture.width - 8)]
        colour = max(set(row), key=row.count)
        grey = max(colour) - min(colour) < 10
        if colour != background and grey and row.count(colour) > 0.8 * len(row):
            if lines and lines[-1][-1] == (y - 1, colour):
                lines[-1].append((y, colour))
            else:
                lines.append([(y, colour)])
    return [run[0][0] for run in lines if len(run) <= 2]


def check(s):
    main = s.window(MAIN, 'the main window')
    common.show_painted(main[0])
    left, top, _, _ = geometry(main[0])
    before = override_windows()
    xdo('mousemove', left + BAR_SPOT[0], top + BAR_SPOT[1])
    xdo('click', 3)
    popup = sorted(wait_new_popup(before, 'a right click on the bars'))[0]
    common.show_painted(popup)
    shown = override_windows()
    for key in ('Up', 'Up', 'Right'):
        xdo('key', '--window', str(int(popup, 16)), key)
    submenu = sorted(wait_new_popup(shown, 'Right on "Конфигурации библиотек блоков"'))[0]
    picture = common.show_painted(submenu)
    if not separator_rows(picture):
        case_fail('the configurations\' submenu (%d x %d) has no separator between '
                  '"Редактировать..." and "Все блоки"' % (picture.width, picture.height))


def main():
    run_cases(__doc__, [('panel configurations menu', check)], 'panel configurations menu', scheme_start=False)


if __name__ == '__main__':
    main()
