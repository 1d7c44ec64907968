#!/usr/bin/env python3
"""The arrow size fields of the line styles dialog, with real keys under an
X server (xvfb-run, xdotool).

  line_styles_fields_test.py EXE SCHEME

SCHEME has one line style, "Стандартная связь", with an arrow 10 long and
2 wide. Each case opens "Система" -> "Стили связей и шин..." (Alt+С, и),
which shows that style with the list in the focus; Tab reaches "Длина
стрелки" past the three enabled list buttons, the line type, the width, the
colour and the dot size, and Tab once more "Выступ стрелки". Keys go into
the two fields, Enter presses OK, and Ctrl+S in the main window saves the
scheme, whose style line gives the arrow ("arrow" with both sizes, no such
word when one of them is 0):
  typed    9 and 4 typed over the sizes: "arrow 9 4";
  length   the length emptied (Ctrl+A, BackSpace), the focus taken to the
           width by Tab: the length is 0, so no arrow is written;
  width    9 typed as the length, the width emptied and Enter pressed in
           it: no arrow.
An emptied field once kept its old size, put back into it when the focus
left it and taken by OK.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import xdo  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases, scheme_window  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
import program_window_test as common  # noqa: E402

STYLES = lambda w: w[1] == 'Стили связей и шин'  # noqa: E731
MENU = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] < 400  # noqa: E731
STYLE = 'Стандартная связь'
TABS_TO_ARROW_LENGTH = 8
EMPTY = ('ctrl+a', 'BackSpace')

# (name, keys into the length, keys into the width, the arrow saved or None)
CASES = [
    ('typed', ('ctrl+a', '9'), ('ctrl+a', '4'), ('9', '4')),
    ('length', EMPTY, (), None),
    ('width', ('ctrl+a', '9'), EMPTY, None),
]


def style_line(text):
    for line in text.splitlines():
        if line.strip().startswith('style name "%s"' % STYLE):
            return line.strip()
    return None


def arrow_case(length_keys, width_keys, expected):
    def check(s):
        s.window(scheme_window(s.scheme_name), 'the scheme window')
        s.focus(MAIN, 'the main window')
        xdo('key', 'alt+Cyrillic_es')
        s.window(MENU, 'the menu "Система"')
        xdo('key', 'Cyrillic_i')
        s.focus(STYLES, 'the line styles dialog')
        s.keys(*(['Tab'] * TABS_TO_ARROW_LENGTH), *length_keys, 'Tab', *width_keys, 'Return')
        s.gone(STYLES, 'the line styles dialog after Enter')
        line = style_line(s.save())
        if line is None:
            case_fail('the saved scheme has no style "%s"' % STYLE)
        print('saved: ' + line)
        arrow = re.search(r'\barrow (\d+) (\d+)', line)
        if (arrow.groups() if arrow else None) != expected:
            case_fail('the style was saved as %r, expected %s' % (
                line, 'no arrow' if expected is None else '"arrow %s %s"' % expected))
    return check


def main():
    # The menu's letters on keys of their own before the program starts.
    if not bind_letters(['Cyrillic_es', 'Cyrillic_i']):
        common.fail('the keyboard map of the X server could not take the letters "с" and "и"')
    run_cases(__doc__, [(name, arrow_case(*rest)) for name, *rest in CASES],
              'the line styles arrow fields', scheme_start=False)


if __name__ == '__main__':
    main()
