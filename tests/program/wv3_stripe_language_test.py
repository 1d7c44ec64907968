#!/usr/bin/env python3
"""The stripe of a template (HorzStripe) shows the item lists of its window
in the installed interface language, read from the library's translation
file, in the real program (under an X server, xvfb-run).

  wv3_stripe_language_test.py EXE WV3_MAXIMUM

The settings folder holds the language English, chosen, with the library's
translation file giving the stripe's window numbered items for its lists
"Тип:", "По горизонтали:" and "По вертикали:", each item beginning with a
Latin letter of its own that no built-in (Russian) item begins with. In
the stripe's window the letters typed into a list pick the item they
begin: the type list's "R" the right vertical (type 4), the horizontal
list's "E" the right edge, the vertical list's "S" the bottom. The saved
scheme holds the stripe so made; had the lists kept their built-in items,
the letters would pick nothing and the stripe would stay a band with its
text centred.
Every step waits for its condition with a generous bound.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402
import wv3_setup_round_trip_test as round_trip  # noqa: E402
import wv3_small_block_setup_round_trip_test as small  # noqa: E402
from translation_file import write_translation_file  # noqa: E402

fail = common.fail

TRANSLATION = {'THorzStripe': {
    'Type': [(1, 'Kind:'), (7, '0=Heading\n1=Left margin\n2=Band\n3=Right margin')],
    'HorzAlign': [(1, 'Across:'), (7, '0=West\n1=Middle\n2=East')],
    'VertAlign': [(1, 'Down:'), (7, '0=North\n1=Centre\n2=South')],
}}


def english_settings(folder):
    with open(os.path.join(folder, 'Language.ini'), 'w', encoding='utf-8') as f:
        f.write('[Language]\r\nLanguage=English\r\nSelected=1\r\n')
    write_translation_file(
        os.path.join(folder, 'Interface', 'Language', 'English', 'Dll', 'Wv3.bin'), TRANSLATION)


def check(exe, example, folder):
    english_settings(folder)
    path = small.stripe_scheme(example, folder)
    names = ['Top', 'Band', 'InTop', 'InBand']
    band = lambda t: small.block_text(t, 'Band')
    right_vertical = lambda t: 'Type=4\n' in band(t)
    aligned = lambda t: ' right' in band(t) and ' down' in band(t)
    window = ('Полоса шаблона', 'Band',
              lambda process, origin: windows.click(process, origin, (150, 160), 'double'))
    # The window opens with no field focused: the first Tab takes OK, the
    # next Cancel, then the type list; the horizontal alignment list lies
    # seven fields on (past the number, the frame, its width, the fill and
    # the text), the vertical one next to it.
    round_trip.session(exe, path, folder,
                       [(window, [(3, None), ('R', None), (7, None), ('E', None),
                                  (1, None), ('S', None)])],
                       lambda t: right_vertical(t) and aligned(t), names, first=(300, 20))

if __name__ == '__main__':
    round_trip.run(check, __doc__)
