#!/usr/bin/env python3
"""Pages of dialogs walked with Ctrl+Tab, and zoom values typed into the
zoom boxes, with real key and mouse events under an X server (xvfb-run,
xdotool), on one program start.

  dialog_keys_test.py EXE SCHEME

SCHEME is the counter feeding two gains (no subsystem block in it).
  group-edit-pages  the gain Triple selected, "Редактирование" ->
                    "Групповая установка...": Ctrl+Tab and Ctrl+Shift+Tab
                    walk the dialog's shown pages only (the subsystem window
                    page, the DLL page and the others the selection does not
                    concern stay out of the walk);
  criteria-help     nothing selected, "Редактирование" -> "Выделить...":
                    without the program's help the selection criteria
                    dialog has no "Справка" beside its other five buttons;
  settings-pages    "Сервис" -> "Настройки ZPX...": Ctrl+Tab and
                    Ctrl+Shift+Tab walk the ten shown pages, never the
                    debug page the default settings hide;
  scheme-zoom       typed into the scheme window's zoom box and Enter: the
                    saved scheme holds the zoom typed ("50" is 50 %, not the
                    "500%" of the list that begins with it);
  preview-zoom      "Файл" -> "Печать...": a zoom typed into the preview's
                    zoom box and Enter draws the sheet at that zoom (its
                    width against the width at the 50 % it opens with).
A page walk counts the key presses that bring the first page back: a page
the dialog hides but the keys still reach makes the walk longer (and is
drawn with no tab chosen above it).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases, scheme_window  # noqa: E402

# The menu letters pressed with Alt: "Редактирование" of the scheme window,
# "Сервис" and "Файл" of the main window, "Печать..." in "Файл".
LETTERS = ['Cyrillic_er', 'Cyrillic_ie', 'Cyrillic_ef', 'Cyrillic_pe']
GROUP_EDIT = 'Параметры выделенных объектов'
CRITERIA = 'Выделить в главной системе'
# "Загрузить...", "Сохранить...", "Сброс", "OK" and "Отмена".
CRITERIA_BUTTONS = 5
# A point of the scheme with nothing on it.
EMPTY = (700, 400)
SETTINGS = 'Настройки ZPX'
# The pages the group edit dialog shows for one simple block whose library
# parameters are locked: "Предупреждение", "Разное", "Внешний вид (блоки)",
# "Переменные (блоки)", "Комментарий (блоки)", "Автокомпиляция".
GROUP_EDIT_PAGES = 6
# The settings dialog's pages less the debug page ("Отладка").
SETTINGS_PAGES = 10
# The title of the block Triple (its picture at 460, 100) in the scheme
# window at 100 %, from the scheme's origin.
TRIPLE = (505, 115)
# The text parts of the zoom boxes, from their window's corner: the scheme
# window's and the print preview's.
SCHEME_ZOOM_BOX = (540, 36)
PREVIEW_ZOOM_BOX = (180, 21)
WALK_LIMIT = 16


def is_menu(w):
    return w[1] == 'ZPX' and w[2] < 400 and w[3] < 600


def steady_picture(s, accept, differs_from=None, what='the dialog'):
    """The window's picture once two grabs a moment apart agree (and, when
    given, once it is no longer `differs_from`): a key's repaint is over."""
    end = time.monotonic() + common.WINDOW_WAIT
    last = None
    while time.monotonic() < end:
        window = s.window(accept, what)
        try:
            picture = common.Picture(window[0])
        except common.WindowGone:
            time.sleep(0.2)
            continue
        if last is not None and picture.pixels == last.pixels and (
                differs_from is None or picture.pixels != differs_from.pixels):
            return picture
        last = picture
        time.sleep(0.3)
    case_fail('%s did not settle after the key' % what)


def page_walk(s, accept, key, what):
    """Presses `key` in the dialog until the page it started on shows
    again; how many presses that took. The start is taken after one press
    and one back, so that the focus stands where the walk leaves it."""
    back = 'ctrl+shift+Tab' if key == 'ctrl+Tab' else 'ctrl+Tab'
    s.focus(accept, what)
    s.keys(key)
    moved = steady_picture(s, accept, what=what)
    s.keys(back)
    start = steady_picture(s, accept, differs_from=moved, what=what)
    previous = start
    for presses in range(1, WALK_LIMIT + 1):
        s.keys(key)
        previous = steady_picture(s, accept, differs_from=previous, what=what)
        if previous.pixels == start.pixels:
            return presses
    case_fail('%s never came back to its first page after %d presses of %s'
              % (what, WALK_LIMIT, key))


def check_walks(s, accept, pages, what):
    for key in ('ctrl+Tab', 'ctrl+shift+Tab'):
        presses = page_walk(s, accept, key, what)
        if presses != pages:
            case_fail('%s of %s walks %d pages, not the %d it shows: a hidden page is '
                      'reached' % (key, what, presses, pages))
    s.keys('Escape')
    s.gone(accept, what + ' after Escape')


def check_group_edit_pages(s):
    s.click_scheme(*TRIPLE)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('alt+Cyrillic_er')
    s.window(is_menu, 'the menu "Редактирование"')
    # From its first item up past "Параметры подсистемы..." and
    # "Параметры..." to "Групповая установка...".
    s.keys('Up', 'Up', 'Up', 'Return')
    accept = lambda w: w[1] == GROUP_EDIT and w[2] > 200  # noqa: E731
    s.window(accept, 'the group edit dialog')
    check_walks(s, accept, GROUP_EDIT_PAGES, 'the group edit dialog')


def buttons_in_bottom_row(picture):
    """The most buttons any row of the window's lowest 45 pixels crosses:
    runs, 40 pixels or wider, of a face lighter than the window's own
    colour (taken at its lower left corner)."""
    ground = sum(picture.rgb(2, picture.height - 2))
    best = 0
    for y in range(picture.height - 45, picture.height - 2):
        count, run = 0, 0
        for x in range(picture.width):
            run = run + 1 if sum(picture.rgb(x, y)) > ground + 15 else 0
            count += 1 if run == 40 else 0
        best = max(best, count)
    return best


def check_criteria_help(s):
    s.click_scheme(*EMPTY)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('alt+Cyrillic_er')
    s.window(is_menu, 'the menu "Редактирование"')
    # Nothing selected and nothing copied: the menu starts on "Выделить
    # все"; "Выделить..." follows it.
    s.keys('Down', 'Return')
    accept = lambda w: w[1] == CRITERIA and w[2] > 200  # noqa: E731
    s.window(accept, 'the selection criteria dialog')
    buttons = buttons_in_bottom_row(steady_picture(s, accept, what='the selection criteria dialog'))
    if buttons != CRITERIA_BUTTONS:
        case_fail('the selection criteria dialog shows %d buttons under its pages, not the %d '
                  'it has without help' % (buttons, CRITERIA_BUTTONS))
    s.focus(accept, 'the selection criteria dialog')
    s.keys('Escape')
    s.gone(accept, 'the selection criteria dialog after Escape')


def check_settings_pages(s):
    s.focus(MAIN, 'the main window')
    s.keys('alt+Cyrillic_ie')
    s.window(is_menu, 'the menu "Сервис"')
    s.keys('Return')
    accept = lambda w: w[1] == SETTINGS and w[2] > 200  # noqa: E731
    s.window(accept, 'the settings dialog')
    check_walks(s, accept, SETTINGS_PAGES, 'the settings dialog')


def saved_zoom(text):
    """The root subsystem's zoom line of a saved scheme ("zoom 50"), or None."""
    found = re.search(r'^\s*zoom (\S+)\s*$', text, re.M)
    return found.group(1) if found else None


def type_into_box(window, box, typed):
    """A click into the zoom box at `box` of the window, its text selected
    and `typed` typed over it, then Enter."""
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + box[0], top + box[1])
    xdo('click', 1)
    time.sleep(0.3)
    xdo('key', 'ctrl+a')
    xdo('type', typed)
    xdo('key', 'Return')


def check_scheme_zoom(s):
    saved = None
    for typed in ('50', '10'):
        window = s.focus(scheme_window(s.scheme_name), 'the scheme window')
        type_into_box(window, SCHEME_ZOOM_BOX, typed)
        text = common.save_with_keys(
            s.process, MAIN, s.work, lambda t: saved_zoom(t) not in (None, saved),
            {w[0] for w in common.viewable_windows()})
        if text is None:
            case_fail('"%s" and Enter in the zoom box: the saved scheme keeps no new zoom' % typed)
        saved = saved_zoom(text)
        if saved != typed:
            case_fail('"%s" and Enter in the zoom box: the saved zoom is %s %%' % (typed, saved))


def sheet_width(picture):
    """The widest run of white in the preview's page area (below the tool
    bar and the ruler, right of the other ruler): the sheet's width."""
    best = 0
    for y in range(90, picture.height - 20, 3):
        run = 0
        for x in range(45, picture.width - 20):
            run = run + 1 if picture.rgb(x, y) == (255, 255, 255) else 0
            best = max(best, run)
    return best


def check_preview_zoom(s):
    s.focus(MAIN, 'the main window')
    s.keys('alt+Cyrillic_ef')
    s.window(is_menu, 'the menu "Файл"')
    s.keys('Cyrillic_pe')
    accept = lambda w: w[1].startswith('Печать') and w[2] > 400  # noqa: E731
    s.window(accept, 'the print preview')
    start = steady_picture(s, accept, what='the print preview')
    at_50 = sheet_width(start)
    if at_50 < 100:
        case_fail('the print preview shows no sheet at its 50 %% (white %d pixels wide)' % at_50)
    previous = start
    for typed in (7, 2):
        type_into_box(s.focus(accept, 'the print preview'), PREVIEW_ZOOM_BOX, str(typed))
        previous = steady_picture(s, accept, differs_from=previous, what='the print preview')
        width = sheet_width(previous)
        wanted = at_50 * typed / 50
        if abs(width - wanted) > 3:
            case_fail('"%d" and Enter in the preview\'s zoom box: the sheet is %d pixels wide, '
                      'not the %d of %d %% (%d at 50 %%)' % (typed, width, wanted, typed, at_50))
    s.keys('Escape')
    s.gone(accept, 'the print preview after Escape')


CASES = [
    ('group-edit-pages', check_group_edit_pages),
    ('criteria-help', check_criteria_help),
    ('settings-pages', check_settings_pages),
    ('scheme-zoom', check_scheme_zoom),
    ('preview-zoom', check_preview_zoom),
]


def main():
    if os.environ.get('DISPLAY') and not bind_letters(LETTERS):
        common.fail('the keyboard map of the X server could not take the menu letters')
    run_cases(__doc__, CASES, 'dialog keys')


if __name__ == '__main__':
    main()
