#!/usr/bin/env python3
"""The page number on the print preview's sheet at the size its font gives,
with real key events under an X server (xvfb-run, xdotool).

  print_preview_texts_test.py EXE SCHEME

SCHEME (the counter feeding two gains) is started with a print layout of
its own: the page number at the top in the middle, in "Tahoma" of 72
points, one inch. "Файл" -> "Печать..." opens the preview at its 50 %; the
sheet's drawn width stands for the paper's 210 millimetres, so an inch of
the paper is known in the preview's pixels, and the number's digit must
take about three quarters of it (a digit's ink of its font's em).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialog_keys_test import is_menu, steady_picture  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases  # noqa: E402
import program_window_test as common  # noqa: E402

# "Файл" of the main window and "Печать..." in it.
LETTERS = ['Cyrillic_ef', 'Cyrillic_pe']
# The root subsystem's print layout, put in front of its content.
PRINT_SECTION = ('  print\n'
                 '   begin\n'
                 '    pgnum from 1 before "" after "" font "Tahoma" size 72 color 0 up center\n'
                 '   end\n')
PAPER_WIDTH_MM = 210.0
# The ink of a digit against its font's em.
DIGIT_INK = (0.55, 0.9)
WHITE = (255, 255, 255)


def widest_white_row(picture):
    """(y, left, right) of the longest run of white below the tool bar and
    the ruler: a row of the sheet."""
    best = (0, 0, 0)
    for y in range(90, picture.height - 20, 2):
        run = 0
        for x in range(45, picture.width - 20):
            run = run + 1 if picture.rgb(x, y) == WHITE else 0
            if run > best[2] - best[1]:
                best = (y, x - run + 1, x)
    return best


def sheet_top(picture, y, x):
    while y > 0 and picture.rgb(x, y - 1) == WHITE:
        y -= 1
    return y


def first_ink_rows(picture, top, left, right, reach):
    """The number of rows of the first dark band below `top` on the sheet
    (within `reach` rows), 0 when there is none."""
    rows = 0
    for y in range(top, min(top + reach, picture.height)):
        dark = any(picture.dark(x, y, 3 * 128) for x in range(left, right))
        if dark:
            rows += 1
        elif rows:
            break
    return rows


def check_page_number(s):
    s.focus(MAIN, 'the main window')
    s.keys('alt+Cyrillic_ef')
    s.window(is_menu, 'the menu "Файл"')
    s.keys('Cyrillic_pe')
    accept = lambda w: w[1].startswith('Печать') and w[2] > 400  # noqa: E731
    s.window(accept, 'the print preview')
    picture = steady_picture(s, accept, what='the print preview')
    y, left, right = widest_white_row(picture)
    width = right - left + 1
    if width < 100:
        case_fail('the print preview shows no sheet (white %d pixels wide)' % width)
    top = sheet_top(picture, y, left + 2)
    inch = width * 25.4 / PAPER_WIDTH_MM
    ink = first_ink_rows(picture, top, left + 1, right, int(1.5 * inch))
    low, high = DIGIT_INK[0] * inch, DIGIT_INK[1] * inch
    if not low <= ink <= high:
        case_fail('the page number of 72 points is drawn %d pixels high on a sheet %d pixels '
                  'wide: not the %.0f to %.0f of a digit an inch high' % (ink, width, low, high))
    print('page number: %d pixels of ink, an inch is %.1f pixels' % (ink, inch), flush=True)
    s.keys('Escape')
    s.gone(accept, 'the print preview after Escape')


CASES = [('page-number', check_page_number)]


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    if os.environ.get('DISPLAY') and not bind_letters(LETTERS):
        common.fail('the keyboard map of the X server could not take the menu letters')
    with open(sys.argv[2], encoding='utf-8-sig') as source:
        text = source.read()
    # The first content section is the root subsystem's.
    at = text.index('  content\n')
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'print_layout.txt')
        with open(scheme, 'w', encoding='utf-8-sig') as out:
            out.write(text[:at] + PRINT_SECTION + text[at:])
        sys.argv[2] = scheme
        run_cases(__doc__, CASES, 'print preview texts')


if __name__ == '__main__':
    main()
