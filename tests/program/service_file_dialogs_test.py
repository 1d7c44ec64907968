#!/usr/bin/env python3
"""Where the criteria and batch dialogs look for their files, and the
translation save dialog's refusal, with real mouse and key events under an
X server (xvfb-run, xdotool).

  service_file_dialogs_test.py EXE SCHEME

SCHEME (service_dialogs.txt) has the languages "Русский" (current) and
"English". The program is started from another working folder, and every
file name is typed without a folder, so the folder a dialog starts in is
the one the file is written to or read from:
  translation  "Перевод" -> "Сохранить файл перевода...", the service file
               ticked and "c*v" typed as its extension: "Сохранить" is
               refused, and under the refusal the dialog is as it was, with
               no progress bar shown between its groups and its buttons.
  criteria     "Редактирование" -> "Выделить...", "Сохранить...": the name
               "picked" is written as "picked.sel" beside the scheme.
  batch        "Пакетная обработка...": a "Стереть" action saved into
               another folder; a new action "Выделить по критерию",
               "Обзор..." with no file yet: the bare name "pick.sel", a file
               only the scheme's folder holds, is taken.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import WAIT, MAIN, case_fail, run_cases, scheme_window  # noqa: E402

SYSTEM_MENU = lambda w: w[1] == 'ZPX' and w[2] > 100 and w[3] > 200  # noqa: E731
EDIT_MENU = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] < 600  # noqa: E731
TRANSLATION_SAVE = lambda w: w[1] == 'Сохранение файла перевода' and w[2] > 300  # noqa: E731
CRITERIA = lambda w: w[1] == 'Выделить в главной системе' and w[2] > 200  # noqa: E731
BATCH = lambda w: w[1] == 'Пакетная обработка' and w[3] > 300  # noqa: E731
ACTION = lambda w: w[1] == 'Действие'  # noqa: E731

# The translation save dialog: the service file box, its extension, the
# "Сохранить" button, and the band between the format group and the
# buttons where nothing may appear under a refusal.
SERVICE_BOX, SERVICE_EXTENSION, SAVE_BUTTON = (30, 218), (430, 246), (438, 285)
BAND = (260, 273)
# The criteria dialog's "Сохранить..."; the batch dialog's "Добавить
# действие" (with no action yet, and above the action list) and
# "Сохранить..." (from its bottom left); the action dialog's "Удалить
# выделенные блоки" and "Обзор...".
CRITERIA_SAVE = (143, 664)
BATCH_ADD, BATCH_ADD_OVER_LIST, BATCH_SAVE = (89, -83), (89, -139), (144, -23)
ACTION_DELETE, ACTION_BROWSE = (30, 101), (190, 169)


def click_at(window, point):
    left, top, _, height = geometry(window[0])
    x, y = point
    xdo('mousemove', left + x, top + (y if y >= 0 else height + y))
    xdo('click', 1)


def open_system_menu(s, *keys):
    s.focus(MAIN, 'the main window')
    left, top, _, _ = geometry(s.window(MAIN, 'the main window')[0])
    xdo('mousemove', left + 80, top + 9)
    xdo('click', 1)
    s.window(SYSTEM_MENU, 'the "Система" menu')
    s.keys(*keys)


def new_window(s, accept, before, what):
    """The window `accept` picks that is not one of `before`, focused."""
    return s.focus(lambda w: accept(w) and w[0] not in before, what)


def wait_file(path, what):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        if os.path.exists(path):
            # Read once it stays the same between two looks.
            time.sleep(0.3)
            with open(path, 'rb') as f:
                return f.read()
        time.sleep(0.1)
    case_fail('%s: %s was not written; the folder holds %r' % (
        what, path, sorted(os.listdir(os.path.dirname(path)))))


def file_dialog(s, title, what):
    return s.focus(lambda w: w[1] == title and w[2] >= 300, what)


def type_name(s, dialog, path):
    s.keys('ctrl+a')
    common.type_file_name(path)
    s.keys('Return')
    s.gone(lambda w: w[0] == dialog[0], 'the file dialog after Enter')


def check_translation(s):
    # "Перевод", the second item from the end, and its second item.
    open_system_menu(s, 'Up', 'Up', 'Right', 'Down', 'Return')
    dialog = s.focus(TRANSLATION_SAVE, 'the translation save dialog')
    click_at(dialog, SERVICE_BOX)
    click_at(dialog, SERVICE_EXTENSION)
    s.keys('ctrl+a')
    xdo('type', '--', 'c*v')
    # The focus on the button, so that no text cursor blinks in the picture.
    xdo('mousemove', 0, 0)
    s.keys('Tab')
    before = None
    end = time.monotonic() + WAIT
    while before is None and time.monotonic() < end:
        try:
            before = common.Picture(dialog[0])
        except common.WindowGone:
            time.sleep(0.2)
    windows = {w[0] for w in common.viewable_windows()}
    click_at(dialog, SAVE_BUTTON)
    xdo('mousemove', 0, 0)
    refusal = new_window(s, lambda w: w[1] != 'ZPX' or w[2] < 600, windows | {dialog[0]},
                         'the refusal of the extension')

    def unchanged(picture):
        if (picture.width, picture.height) != (before.width, before.height):
            return 'under the refusal the dialog is %d x %d, not %d x %d as before' % (
                picture.width, picture.height, before.width, before.height)
        for y in range(*BAND):
            for x in range(picture.width):
                if picture.rgb(x, y) != before.rgb(x, y):
                    return 'under the refusal the dialog shows something new at %d, %d ' \
                        '(a progress bar above its buttons)' % (x, y)
        return None
    s.picture_until(lambda w: w[0] == dialog[0], unchanged, 'the translation save dialog')
    s.focus(lambda w: w[0] == refusal[0], 'the refusal')
    s.keys('Return')
    s.gone(lambda w: w[0] == refusal[0], 'the refusal after Return')
    s.focus(lambda w: w[0] == dialog[0], 'the translation save dialog')
    s.keys('Escape')
    s.gone(lambda w: w[0] == dialog[0], 'the translation save dialog after Escape')
    if os.path.exists(os.path.join(s.folder, 'work.csv')):
        case_fail('the refused save wrote work.csv')


def check_criteria(s):
    s.click_scheme(700, 400)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('alt+Cyrillic_er')
    s.window(EDIT_MENU, 'the menu "Редактирование"')
    # Nothing selected and nothing copied: "Выделить..." follows "Выделить все".
    s.keys('Down', 'Return')
    criteria = s.focus(CRITERIA, 'the selection criteria dialog')
    click_at(criteria, CRITERIA_SAVE)
    dialog = file_dialog(s, 'Сохранение установок', 'the criteria save dialog')
    type_name(s, dialog, 'picked')
    text = wait_file(os.path.join(s.folder, 'picked.sel'), 'the criteria saved as "picked"')
    if b'SelectForm' not in text:
        case_fail('picked.sel holds no criteria: %r' % text[:200])
    s.focus(CRITERIA, 'the selection criteria dialog')
    s.keys('Escape')
    s.gone(CRITERIA, 'the selection criteria dialog after Escape')


def check_batch(s):
    other = os.path.join(os.path.dirname(s.folder), 'other')
    os.makedirs(other, exist_ok=True)
    with open(os.path.join(s.folder, 'picked.sel'), 'rb') as f:
        criteria = f.read()
    with open(os.path.join(s.folder, 'pick.sel'), 'wb') as f:
        f.write(criteria)
    # "Пакетная обработка...", the last item.
    open_system_menu(s, 'Up', 'Return')
    batch = s.focus(BATCH, 'the batch dialog')
    click_at(batch, BATCH_ADD)
    action = s.focus(ACTION, 'the action dialog')
    click_at(action, ACTION_DELETE)
    s.keys('Return')
    s.gone(ACTION, 'the action dialog after Return')
    s.focus(BATCH, 'the batch dialog')
    click_at(batch, BATCH_SAVE)
    dialog = file_dialog(s, 'Сохранение установок', 'the batch option save dialog')
    type_name(s, dialog, os.path.join(other, 'first.set'))
    wait_file(os.path.join(other, 'first.set'), 'the options saved into the other folder')
    s.focus(BATCH, 'the batch dialog')
    click_at(batch, BATCH_ADD_OVER_LIST)
    action = s.focus(ACTION, 'the action dialog')
    click_at(action, ACTION_BROWSE)
    dialog = s.focus(lambda w: w[1] != 'Действие' and w[2] >= 300 and w[0] != batch[0],
                     'the criteria file dialog of "Обзор..."')
    # Only the scheme's folder holds "pick.sel": the open dialog takes the
    # bare name only when it started there.
    s.keys('ctrl+a')
    common.type_file_name('pick.sel')
    s.keys('Return')
    end = time.monotonic() + WAIT
    while time.monotonic() < end and any(w[0] == dialog[0] for w in common.viewable_windows()):
        time.sleep(0.1)
    if any(w[0] == dialog[0] for w in common.viewable_windows()):
        case_fail('the criteria file dialog did not take "pick.sel" of the scheme\'s folder: it '
                  'started elsewhere (the windows shown: %r)' % [w[1:] for w in common.viewable_windows()])


CASES = [
    ('translation', check_translation),
    ('criteria', check_criteria),
    ('batch', check_batch),
]


def main():
    if os.environ.get('DISPLAY') and not bind_letters(['Cyrillic_er']):
        common.fail('the keyboard map of the X server could not take the menu letter')
    run_cases(__doc__, CASES, 'the folders of the criteria and batch file dialogs and the '
              'translation save refusal')


if __name__ == '__main__':
    main()
