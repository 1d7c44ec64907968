#!/usr/bin/env python3
"""What the group edit dialog saves and shows, in the real program with real
keys under an X server (xvfb-run, xdotool).

  group_edit_options_save_test.py EXE SCHEME

SCHEME is the counter feeding two gains; its root subsystem uses the system
window colour. Everything is selected (Ctrl+Shift+A) and "Редактирование" ->
"Групповая установка..." opens the dialog.
  - "Сохранить..." (reached with Shift+Tab from the opening focus) saves
    "opts" into the scheme's folder: the file keeps the background swatch
    as the system window colour's tag, not as white, and it holds the
    text-rectangle frame as a block of its own;
  - the last page, "Классы" (Ctrl+Shift+Tab), shows the scheme's classes
    without the button that edits them: the right part of the row under
    the list stays empty;
  - with the library blocks' parameters unlocked ("Разрешить изменение
    параметров" on the warning page), the page "DLL (блоки)": "Библиотека
    (32 бита)" ticked and its browse button pressed opens "Выбор
    библиотеки" in the model-library folder (the program runs from another
    folder): the bare name of a model library there, typed with Return,
    is taken.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from dialog_keys_test import GROUP_EDIT, is_menu, steady_picture  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import case_fail, ink, run_cases, scheme_window  # noqa: E402

DIALOG = lambda w: w[1] == GROUP_EDIT and w[2] > 200  # noqa: E731
SAVE_DIALOG = lambda w: w[1] == 'Сохранение установок'  # noqa: E731
# From the dialog's opening focus: "Отмена", "OK", "...", "Сохранить...".
BACK_TO_SAVE = 4
# "Разрешить изменение параметров" on the warning page the dialog opens on.
UNLOCK = (190, 120)
LIBRARY_DIALOG = lambda w: w[1] == 'Выбор библиотеки'  # noqa: E731
# A model library of the program's model-library folder.
LIBRARY = 'ChainLink.so'
WINDOW_TAG = b'\r\nctrl BackgroundColorBitBtn id -16777211\r\n'  # 0xFF000005
FRAME = b'\r\ncontent Fr_BlockSimpleDisp1\r\nbegin\r\nctrl Memo1 text ""\r\nctrl Edit1 text "30"\r\n'


def open_group_edit(s):
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+shift+a')
    s.keys('alt+Cyrillic_er')
    s.window(is_menu, 'the menu "Редактирование"')
    # With several objects selected the command stands second from the end.
    s.keys('Up', 'Up', 'Return')
    return s.focus(DIALOG, 'the group edit dialog')


def check_saved_file(s):
    open_group_edit(s)
    time.sleep(0.5)
    s.keys(*['shift+Tab'] * BACK_TO_SAVE, 'space')
    s.focus(SAVE_DIALOG, 'the dialog "Сохранение установок"')
    xdo('type', '--delay', 60, 'opts')
    s.keys('Return')
    s.gone(SAVE_DIALOG, 'the dialog "Сохранение установок"')
    path = os.path.join(s.folder, 'opts.egs')
    end = time.monotonic() + common.WINDOW_WAIT
    data = b''
    while time.monotonic() < end:
        if os.path.exists(path):
            with open(path, 'rb') as f:
                data = f.read()
            if data.endswith(b'\r\n') and data.count(b'\r\nend\r\n') >= 2:
                break
        time.sleep(0.2)
    s.focus(DIALOG, 'the group edit dialog')
    s.keys('Escape')
    s.gone(DIALOG, 'the group edit dialog')
    if not data:
        case_fail('no option file was written to ' + path)
    problems = []
    if WINDOW_TAG not in data:
        problems.append('the background swatch is not the window colour\'s tag: %r'
                        % [line for line in data.split(b'\r\n') if b'BackgroundColorBitBtn' in line])
    if FRAME not in data:
        problems.append('the text-rectangle frame is not kept')
    if problems:
        case_fail('; '.join(problems) + '\n' + data.decode('utf-8', 'replace'))


def check_classes_page(s):
    first = open_group_edit(s)
    picture = steady_picture(s, DIALOG, what='the group edit dialog')
    s.keys('ctrl+shift+Tab')
    picture = steady_picture(s, DIALOG, differs_from=picture, what='the "Классы" page')
    s.keys('Escape')
    s.gone(DIALOG, 'the group edit dialog')
    # Between the class list and the dialog's own buttons, the right half.
    left, top = picture.width // 2, picture.height * 65 // 100
    width, height = picture.width * 47 // 100, picture.height * 23 // 100
    dark = ink(picture, left, top, width, height)
    if dark:
        case_fail('%d dark points right of the class buttons (%d, %d, %dx%d) of the %dx%d '
                  'dialog %s: the edit button is shown' % (dark, left, top, width, height,
                                                          picture.width, picture.height, first[0]))


def check_library_folder(s):
    if os.path.exists(LIBRARY):
        case_fail('the working folder %s holds a %s itself' % (os.getcwd(), LIBRARY))
    dialog = open_group_edit(s)
    common.show_painted(dialog[0])
    left, top, _, _ = geometry(dialog[0])
    xdo('mousemove', left + UNLOCK[0], top + UNLOCK[1])
    xdo('click', 1)
    time.sleep(0.5)
    # Unlocked, the dialog shows "Разное"; "DLL (блоки)" is the fourth page,
    # its first row the 32-bit library: its box, its name, its browse button.
    s.focus(DIALOG, 'the group edit dialog')
    s.keys('ctrl+Tab', 'ctrl+Tab', 'ctrl+Tab')
    time.sleep(0.5)
    s.keys('space', 'Tab', 'Tab', 'space')
    s.focus(LIBRARY_DIALOG, 'the dialog "Выбор библиотеки"')
    xdo('type', '--delay', 60, LIBRARY)
    s.keys('Return')
    s.gone(LIBRARY_DIALOG, 'the dialog "Выбор библиотеки" after "%s" and Return (the library is '
           'in the model-library folder only)' % LIBRARY)
    s.focus(DIALOG, 'the group edit dialog')
    s.keys('Escape')
    s.gone(DIALOG, 'the group edit dialog')


def main():
    if not bind_letters(['Cyrillic_er']):
        common.fail('the keyboard map of the X server could not take the letter "р"')
    run_cases(__doc__, [('the saved option file', check_saved_file),
                        ('the classes page', check_classes_page),
                        ('the library folder', check_library_folder)],
              'group edit options saved')


if __name__ == '__main__':
    main()
