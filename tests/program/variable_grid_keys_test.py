#!/usr/bin/env python3
"""The grid of a block's variables ("Переменные блока Triple", opened from
the block's dialog with "Изменить") as it first shows and under Tab and
Shift+Tab, with real mouse and key events under an X server (xvfb-run,
xdotool).

  variable_grid_keys_test.py EXE SCHEME

SCHEME is the counter feeding two gains; the variables of Triple are, row
by row, Start, Ready, u, k, y.
  first-show       as the dialog first shows, the column "По умолчанию" ends
                   at the grid's right edge (its heading's grey reaches the
                   edge), and no row is selected (the first row shows no
                   editors, no "?" beside its name);
  tab-commits      "uu" typed over the name of u and Tab: the name is taken
                   and the typing place moves on (a z typed next is not part
                   of the name); OK saves the variable uu, still a double;
  shift-tab-back   Shift+Tab in the name of k enters the row above at its
                   last editor, the default of u: 9 typed there is u's
                   saved default, and k keeps its name.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import xdo  # noqa: E402
from newcomer_editing_test import block_section, case_fail, default_of, ink, run_cases  # noqa: E402
from variable_edit_dialog_test import (CANCEL_FROM_RIGHT, DIALOG, OK_FROM_RIGHT,  # noqa: E402
                                       VARIABLES, click_in, close_with, open_variables)

# In the variable dialog: the names of u and k (rows 3 and 4), the right
# edge of the grid's frame and the line just inside the heading row's top.
U_NAME = (150, 153)
K_NAME = (150, 177)
GRID_RIGHT, HEADING_Y = 727, 74
WHITE = (255, 255, 255)
# Where the "?" button stands beside the name edit of a selected first row.
START_HELP = (188, 97, 18, 17)


def finish(s, dialog, variables):
    close_with(s, variables, OK_FROM_RIGHT, 'the variable dialog after OK')
    s.focus(lambda w: w[1] == DIALOG, 'the dialog of Triple after the variable dialog')
    close_with(s, dialog, OK_FROM_RIGHT, 'the dialog of Triple after OK')
    return s.save()


def variable_lines(section):
    return [line.strip() for line in section.splitlines() if re.search(r'\bname "', line)]


def check_first_show(s):
    dialog, variables = open_variables(s)

    def short_or_selected(picture):
        # The heading row is grey; what lies beyond the last column is the
        # cells' white.
        gaps = [x for x in range(GRID_RIGHT - 40, GRID_RIGHT - 2)
                if picture.rgb(x, HEADING_Y)[:3] == WHITE]
        if gaps:
            return ('the heading row of the grid turns white at x=%d..%d, short of the '
                    'grid\'s right edge (%d)' % (gaps[0], gaps[-1], GRID_RIGHT))
        if ink(picture, *START_HELP):
            return 'the first row shows its editors (the "?" beside its name) as the dialog opens'
        return None
    s.picture_until(lambda w: w[0] == variables[0], short_or_selected, VARIABLES)
    close_with(s, variables, CANCEL_FROM_RIGHT, 'the variable dialog after "Отмена"')
    s.focus(lambda w: w[1] == DIALOG, 'the dialog of Triple after the variable dialog')
    close_with(s, dialog, CANCEL_FROM_RIGHT, 'the dialog of Triple after "Отмена"')


def check_tab_commits(s):
    dialog, variables = open_variables(s)
    click_in(variables, *U_NAME)
    time.sleep(0.3)
    s.keys('ctrl+a')
    xdo('type', '--delay', 60, 'uu')
    s.keys('Tab')
    time.sleep(0.3)
    xdo('type', '--delay', 60, 'z')
    section = block_section(finish(s, dialog, variables), 'Triple') or ''
    names = re.findall(r'name "([^"]*)"', section)
    if names != ['Start', 'Ready', 'uu', 'k', 'y']:
        case_fail('"uu", Tab and z in the name of u left the variables %r' % names)
    line = next(l for l in variable_lines(section) if 'name "uu"' in l)
    if not line.startswith('double '):
        case_fail('the z typed after Tab changed the type of uu: %r' % line)


def check_shift_tab_back(s):
    dialog, variables = open_variables(s)
    click_in(variables, *K_NAME)
    time.sleep(0.3)
    s.keys('shift+Tab')
    time.sleep(0.3)
    s.keys('ctrl+a')
    xdo('type', '--delay', 60, '9')
    text = finish(s, dialog, variables)
    names = re.findall(r'name "([^"]*)"', block_section(text, 'Triple') or '')
    if len(names) != 5 or names[3] != 'k':
        case_fail('Shift+Tab and 9 typed in the name of k left the variables %r' % names)
    if default_of(text, 'Triple', names[2]) != '9':
        case_fail('9 typed after Shift+Tab from the name of k left the default of the row '
                  'above %r' % default_of(text, 'Triple', names[2]))


CASES = [
    ('first-show', check_first_show),
    ('tab-commits', check_tab_commits),
    ('shift-tab-back', check_shift_tab_back),
]


def main():
    run_cases(__doc__, CASES, 'the variable grid of a block')


if __name__ == '__main__':
    main()
