#!/usr/bin/env python3
"""The button rows of the group edit dialog take their texts from the
dialog's translation group under the row's name, in the real program with
real keys and clicks under an X server (xvfb-run, xdotool).

  group_edit_translation_test.py EXE SCHEME

SCHEME is the counter feeding two gains. The program runs twice, each time
with the language English chosen and its translation file "zpx.bin" in the
settings folder. Its group "TGroupEditForm" gives the caption "W" to the
add button of the comment page's search row: once under the row's name,
"ButtonsHorz_AUDX_Frame1_Add", once under a row the dialog does not have.
Each run selects the gain Triple, opens "Редактирование" -> "Групповая
установка..." and walks with Ctrl+Tab to "Комментарий (блоки)". The two
pages differ, and only inside one button: a text under the row's name that
reaches no button leaves the pages alike.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from dialog_keys_test import GROUP_EDIT, TRIPLE, is_menu, steady_picture  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import (MAIN, CaseFailed, Session,  # noqa: E402
                                   find_scheme_origin, scheme_window)
from translation_file import write_translation_file  # noqa: E402

ROW_KEY = 'ButtonsHorz_AUDX_Frame1_Add'
OTHER_KEY = 'ButtonsHorz_AUDX_Frame9_Add'
# "Комментарий (блоки)" is the fifth of the six pages the dialog shows for
# one simple block; it opens on the first.
PAGES_TO_COMMENT = 4
# A frame button is 23 x 23.
BUTTON = 23


def settings_with(folder, key):
    with open(os.path.join(folder, 'Language.ini'), 'w', encoding='utf-8') as f:
        f.write('[Language]\r\nLanguage=English\r\nSelected=1\r\n')
    write_translation_file(
        os.path.join(folder, 'Interface', 'Language', 'English', 'zpx.bin'),
        {'TGroupEditForm': {key: [(1, 'W')]}})


def comment_page(exe, scheme, key):
    """The group edit dialog's comment page with the text under `key`."""
    with tempfile.TemporaryDirectory() as folder:
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        settings_with(settings, key)
        work = os.path.join(folder, 'work', 'work.txt')
        os.mkdir(os.path.dirname(work))
        shutil.copyfile(scheme, work)
        s = Session(exe, work, settings)
        try:
            s.window(MAIN, 'the main window')
            s.window(scheme_window(s.scheme_name), 'the scheme window')
            find_scheme_origin(s)
            s.click_scheme(*TRIPLE)
            s.focus(scheme_window(s.scheme_name), 'the scheme window')
            s.keys('alt+Cyrillic_er')
            s.window(is_menu, 'the menu "Редактирование"')
            s.keys('Up', 'Up', 'Up', 'Return')
            accept = lambda w: w[1] == GROUP_EDIT and w[2] > 200  # noqa: E731
            s.focus(accept, 'the group edit dialog')
            picture = steady_picture(s, accept, what='the group edit dialog')
            for _ in range(PAGES_TO_COMMENT):
                s.keys('ctrl+Tab')
                picture = steady_picture(s, accept, differs_from=picture,
                                         what='the group edit dialog')
            return picture
        finally:
            common.stop_program(s.process)


def differing_box(a, b):
    """(left, top, right, bottom) of the points where the pictures differ,
    or None where they are alike."""
    box = None
    for y in range(a.height):
        row_a = a.pixels[y * a.bytes_per_line:(y + 1) * a.bytes_per_line]
        row_b = b.pixels[y * b.bytes_per_line:(y + 1) * b.bytes_per_line]
        if row_a == row_b:
            continue
        xs = [x for x in range(a.width) if a.rgb(x, y) != b.rgb(x, y)]
        if not xs:
            continue
        left, right = min(xs), max(xs)
        box = (left, y, right, y) if box is None else (
            min(box[0], left), box[1], max(box[2], right), y)
    return box


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not bind_letters(['Cyrillic_er']):
        common.fail('the keyboard map of the X server could not take the letter "р"')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        try:
            translated = comment_page(exe, scheme, ROW_KEY)
            other = comment_page(exe, scheme, OTHER_KEY)
        except CaseFailed as e:
            common.fail(str(e))
        if (translated.width, translated.height) != (other.width, other.height):
            common.fail('the dialog opened %dx%d, then %dx%d' % (
                translated.width, translated.height, other.width, other.height))
        box = differing_box(translated, other)
        if box is None:
            common.fail('the caption under "%s" reached no button of the comment page' % ROW_KEY)
        width, height = box[2] - box[0] + 1, box[3] - box[1] + 1
        if width > BUTTON or height > BUTTON:
            common.fail('the pages differ over %dx%d at (%d, %d), more than one button'
                        % (width, height, box[0], box[1]))
        print('the pages differ over %dx%d at (%d, %d)' % (width, height, box[0], box[1]))
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: group edit translation')


if __name__ == '__main__':
    main()
