#!/usr/bin/env python3
"""Where the windows a new user opens first come, with real mouse and key
events under an X server (xvfb-run, xdotool) and a window manager
(openbox), on one program start.

  newcomer_window_places_test.py EXE SCHEME

SCHEME is the example of a counter through a subsystem (Amplifier) to a
gain (Half); the cases:
  library     "Окна" -> "Окно библиотеки": the library window comes beside
              the scheme's blocks, covering none of them, on the screen;
  subsystem   a double click on the subsystem block opens its window at the
              place the scheme keeps for it, down and right of the scheme's
              window as a cascade, so that neither window hides the other's
              title bar and left edge; both on the screen;
  dialogs     the dialogs open over the window they come from, each wholly
              on the screen and centred on that window as far as the screen
              lets it, so its middle inside that window: Ctrl+Shift+P
              ("Сохранить картинку") and, in the print preview ("Файл" ->
              "Печать..."), its "Параметры" over the scheme's window and the
              preview; "Загрузить..." ("Файл") over the main window, moved to
              the screen's middle;
  centred     the dialogs that stand in the screen's middle open centred on
              the screen (the work area), whatever window they come from:
              a double click on Half ("Параметры блока: Half") with the
              scheme window moved to the screen's corner, "Настройки
              ZPX..." ("Сервис") with the main window there;
  new-scheme  "Файл" -> "Новый", then "Окно библиотеки": the library window
              leaves the new scheme's work area free where the user then
              makes a subsystem block (the context menu's "Создать" ->
              "Новая подсистема"); a double click on the block opens its
              window, which does not lie over the new scheme's window corner
              on corner.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import window_close  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import MAIN, case_fail, run_cases, scheme_window  # noqa: E402
from window_placement_test import (menu_command, open_menu, program_windows, rectangles,  # noqa: E402
                                   window_manager)

# The subsystem block's place in the scheme; its plain frame is at least
# this far right and down of it.
AMPLIFIER = (220, 112)
INSIDE = (12, 10)
# The blocks' rectangle in the scheme: from the counter's corner to past
# the gain Half (at 320, 100, 90 x 78).
BLOCKS = (60, 100, 410, 180)
# How far apart two window corners must be for both title bars and left
# edges to show.
APART = 30


def screen_size():
    info = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    width = int(info.split('Width:')[1].split()[0])
    height = int(info.split('Height:')[1].split()[0])
    return width, height


def beyond_screen(what, rect):
    """What is wrong when the rectangle is not wholly on the screen, else
    None."""
    width, height = screen_size()
    x, y, w, h = rect
    if x < 0 or y < 0 or x + w > width or y + h > height:
        return ('the %s (%d, %d, %d x %d) is beyond the screen of %d x %d'
                % (what, x, y, w, h, width, height))
    return None


def on_screen(what, rect):
    problem = beyond_screen(what, rect)
    if problem:
        case_fail(problem)


def check_library(s):
    main = s.window(MAIN, 'the main window')
    left, top = s.scheme_point(BLOCKS[0], BLOCKS[1])
    right, bottom = s.scheme_point(BLOCKS[2], BLOCKS[3])
    menu_command(s.process, str(int(main[0], 16)), ('Right',) * 4 + ('Up',) * 3 + ('Return',))
    library = s.window(lambda w: w[1] == 'Библиотеки', 'the library window')

    def problem():
        x, y, w, h = geometry(library[0])
        if x < right and left < x + w and y < bottom and top < y + h:
            return ('the library window (%d, %d, %d x %d) covers the scheme\'s blocks '
                    '(%d, %d to %d, %d)' % (x, y, w, h, left, top, right, bottom))
        return beyond_screen('library window', (x, y, w, h))
    eventually(problem)
    # Closed again, as the window manager's close box closes it: the next
    # "Окно библиотеки" makes a new one.
    if not window_close.ask_window_manager_to_close(library[0]):
        case_fail('the X display cannot be reached through libX11')
    s.gone(lambda w: w[1] == 'Библиотеки', 'the library window after its close box')


def check_cascade(s):
    root = s.window(scheme_window(s.scheme_name), 'the scheme window')
    s.click_scheme(AMPLIFIER[0] + INSIDE[0], AMPLIFIER[1] + INSIDE[1], double=True)
    sub = s.window(lambda w: 'Amplifier' in w[1] and w[2] > 200,
                   'the window of the subsystem after a double click on its block')
    # Placed once it is shown, a little later.

    def problem():
        rx, ry, rw, rh = geometry(root[0])
        sx, sy, sw, sh = geometry(sub[0])
        if sx - rx < APART or sy - ry < APART:
            return ('the subsystem\'s window (%d, %d, %d x %d) covers the corner of the '
                    'scheme\'s window (%d, %d, %d x %d)' % (sx, sy, sw, sh, rx, ry, rw, rh))
        return (beyond_screen('scheme window', (rx, ry, rw, rh))
                or beyond_screen('subsystem\'s window', (sx, sy, sw, sh)))
    eventually(problem)
    # Closed again: the scheme's window is seen whole for the next cases.
    if not window_close.ask_window_manager_to_close(sub[0]):
        case_fail('the X display cannot be reached through libX11')
    s.gone(lambda w: 'Amplifier' in w[1] and w[2] > 200, 'the subsystem\'s window after its '
           'close box')


def viewable_windows():
    """(id, title, width, height) of every window of a title shown on the
    screen, at any depth: under a window manager the program's windows are
    children of its frames, not of the root."""
    tree = subprocess.run(['xwininfo', '-root', '-tree'], capture_output=True, text=True).stdout
    found = []
    for line in tree.splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) "([^"]+)".*?(\d+)x(\d+)\+', line)
        if not m:
            continue
        info = subprocess.run(['xwininfo', '-id', m.group(1)], capture_output=True, text=True).stdout
        if 'IsViewable' in info:
            found.append((m.group(1), m.group(2), int(m.group(3)), int(m.group(4))))
    return found


def outer(window, what):
    """The window's rectangle with its frame (left, top, right, bottom)."""
    place = rectangles(window)
    if place is None:
        case_fail('the %s went away' % what)
    return place[1]


# How far a dialog may stand from its place over its parent (the window
# manager's frame is known to the program only once the dialog is shown).
SLACK = 4
# How long a window may take to take its place once it is shown.
PLACE_WAIT = 30


def eventually(check):
    """Calls check() until it answers None (all is well) or PLACE_WAIT has
    passed; then fails the case with its last answer. A window is shown
    first and framed and placed a little later."""
    end = time.monotonic() + PLACE_WAIT
    while True:
        problem = check()
        if problem is None:
            return
        if time.monotonic() > end:
            case_fail(problem)
        time.sleep(0.1)


def over_problem(dialog, parent, what, parent_what):
    d, p = outer(dialog, what), outer(parent, parent_what)
    width, height = screen_size()
    x, y, w, h = d[0], d[1], d[2] - d[0], d[3] - d[1]
    if x < 0 or y < 0 or x + w > width or y + h > height:
        return ('the %s (%d, %d, %d x %d) is beyond the screen of %d x %d'
                % (what, x, y, w, h, width, height))
    mx, my = (d[0] + d[2]) // 2, (d[1] + d[3]) // 2
    if not (p[0] <= mx < p[2] and p[1] <= my < p[3]):
        return ('%s %r does not stand over %s %r (its middle %d, %d lies outside)'
                % (what, d, parent_what, p, mx, my))
    left = max(0, min((p[0] + p[2]) // 2 - w // 2, width - w))
    top = max(0, min((p[1] + p[3]) // 2 - h // 2, height - h))
    if abs(d[0] - left) > SLACK or abs(d[1] - top) > SLACK:
        return ('%s %r is not centred on %s %r: its corner belongs at %d, %d'
                % (what, d, parent_what, p, left, top))
    return None


def check_over(dialog, parent, what, parent_what):
    """The dialog wholly on the screen, centred on its parent as far as the
    screen lets it, so its middle inside its parent."""
    eventually(lambda: over_problem(dialog, parent, what, parent_what))


def work_area():
    """The screen's work area (left, top, right, bottom) as the window
    manager gives it."""
    out = subprocess.run(['xprop', '-root', '_NET_WORKAREA'], capture_output=True,
                         text=True).stdout
    m = re.search(r'=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)', out)
    if not m:
        width, height = screen_size()
        return 0, 0, width, height
    x, y, w, h = map(int, m.groups())
    return x, y, x + w, y + h


# How far a centred dialog may stand from the work area's middle, and its
# client from its own size.
CENTRED_SLACK = 2
SIZE_SLACK = 3


def centred_problem(dialog, what, size):
    place = rectangles(dialog)
    if place is None:
        return 'the %s went away' % what
    inner, d = place
    a = work_area()
    w, h = d[2] - d[0], d[3] - d[1]
    left = a[0] + (a[2] - a[0] - w) // 2
    top = a[1] + (a[3] - a[1] - h) // 2
    if abs(d[0] - left) > CENTRED_SLACK or abs(d[1] - top) > CENTRED_SLACK:
        return ('%s %r is not centred on the screen %r: its corner belongs at %d, %d'
                % (what, d, a, left, top))
    cw, ch = inner[2] - inner[0], inner[3] - inner[1]
    if size and (abs(cw - size[0]) > SIZE_SLACK or abs(ch - size[1]) > SIZE_SLACK):
        return '%s has a client area of %d x %d, not %d x %d' % (what, cw, ch, size[0], size[1])
    return None


def check_centred(dialog, what, size=None):
    """The dialog centred on the screen's work area (frame included), its
    client area `size` (width, height) when given."""
    eventually(lambda: centred_problem(dialog, what, size))


def move_window(window, x, y):
    """Moves the window's frame corner to x, y and waits until it stands
    there."""
    xdo('windowmove', '--sync', window, x, y)
    eventually(lambda: None if geometry(window)[:2] == (x, y) else
               'the window %s did not move to %d, %d' % (window, x, y))


def active_problem(window, what):
    out = subprocess.run(['xdotool', 'getactivewindow'], capture_output=True, text=True).stdout
    if out.strip() and int(out.strip()) == int(window, 16):
        return None
    return 'the %s did not become the active window' % what


def dismiss(s, window, accept, what):
    """Escape typed into the window; it goes."""
    subprocess.run(['xdotool', 'windowactivate', '--sync', str(int(window, 16))],
                   capture_output=True, timeout=30)
    eventually(lambda: active_problem(window, what))
    xdo('key', 'Escape')
    s.gone(accept, what + ' after Escape')


def titled(title):
    return lambda w: w[1] == title  # noqa: E731


def check_dialogs(s):
    scheme = s.window(scheme_window(s.scheme_name), 'the scheme window')[0]
    main = s.window(MAIN, 'the main window')[0]
    # "Сохранить картинку", a file dialog of the scheme window.
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+shift+p')
    accept = titled('Сохранить картинку')
    dialog = s.window(accept, '"Сохранить картинку" (Ctrl+Shift+P)')[0]
    check_over(dialog, scheme, '"Сохранить картинку"', 'the scheme window')
    dismiss(s, dialog, accept, '"Сохранить картинку"')
    # The print preview of the scheme ("Файл", above "Выход" and the one
    # history entry), and its
    # "Параметры" (the tool bar's second button, after the window list and
    # the zoom box).
    menu_command(s.process, str(int(main, 16)), ('Up',) * 3 + ('Return',))
    preview_accept = lambda w: w[1].startswith('Печать - ')  # noqa: E731
    preview = s.window(preview_accept, 'the print preview')[0]
    eventually(lambda: active_problem(preview, 'print preview'))
    left, top, _, _ = geometry(preview)
    xdo('mousemove', left + 212, top + 22)
    xdo('click', 1)
    accept = titled('Параметры печати')
    dialog = s.window(accept, '"Параметры печати" (the preview\'s "Параметры")')[0]
    check_over(dialog, preview, '"Параметры печати"', 'the print preview')
    dismiss(s, dialog, accept, '"Параметры печати"')
    dismiss(s, preview, preview_accept, 'the print preview')
    # The main window's dialogs, with the main window in the screen's
    # middle, where a dialog over it has room on the screen.
    width, height = screen_size()
    x, y, w, h = geometry(main)
    move_window(main, (width - w) // 2, (height - h) // 2)
    try:
        menu_command(s.process, str(int(main, 16)), ('Down',) * 3 + ('Return',))
        accept = titled('Открыть')
        what = 'the file dialog of "Загрузить..."'
        dialog = s.window(accept, what)[0]
        check_over(dialog, main, what, 'the main window')
        dismiss(s, dialog, accept, what)
    finally:
        move_window(main, x, y)


def check_centred_dialogs(s):
    scheme = s.window(scheme_window(s.scheme_name), 'the scheme window')[0]
    main = s.window(MAIN, 'the main window')[0]
    # The scheme window in the screen's top left corner: a dialog centred
    # over it would stand left of and above the screen's middle.
    x, y, _, _ = geometry(scheme)
    move_window(scheme, 0, 0)
    try:
        # The block's dialog, by a double click on Half (its frame at 320,
        # 100, 90 x 78).
        s.click_scheme(365, 139, double=True)
        accept = titled('Параметры блока: Half')
        dialog = s.window(accept, 'the dialog of Half after a double click')[0]
        check_centred(dialog, 'the dialog of Half')
        dismiss(s, dialog, accept, 'the dialog of Half')
    finally:
        move_window(scheme, x, y)
    mx, my, _, _ = geometry(main)
    move_window(main, 0, 0)
    try:
        menu_command(s.process, str(int(main, 16)), ('Right',) * 3 + ('Return',))
        accept = titled('Настройки ZPX')
        dialog = s.window(accept, '"Настройки ZPX"')[0]
        check_centred(dialog, '"Настройки ZPX"')
        dismiss(s, dialog, accept, '"Настройки ZPX"')
    finally:
        move_window(main, mx, my)


def context_menu_item(s, main, row, sub_row):
    """In the context menu just opened, the item `row` rows up from its
    bottom opens its submenu under the pointer; the submenu's item
    `sub_row` (from its top, 0 the first) is clicked."""
    menu = open_menu(s.process, main)
    inner = rectangles(menu)[0]
    # Items are one text line with a margin: about 22 pixels.
    xdo('mousemove', inner[0] + 40, inner[3] - 11 - 22 * row)
    end = time.monotonic() + common.WINDOW_WAIT
    while time.monotonic() < end:
        subs = [w for w, t in program_windows(s.process.pid).items()
                if t == 'ZPX' and w not in (main, menu) and rectangles(w)
                and rectangles(w)[0][0] >= inner[2] - 10]
        if subs:
            sub = rectangles(subs[0])[0]
            xdo('mousemove', sub[0] + 40, inner[3] - 11 - 22 * row)
            time.sleep(0.3)
            xdo('mousemove', sub[0] + 40, sub[1] + 11 + 22 * sub_row)
            time.sleep(0.3)
            xdo('click', 1)
            return
        time.sleep(0.1)
    case_fail('the context menu\'s submenu did not open')


def check_new_scheme(s):
    main = s.window(MAIN, 'the main window')[0]
    # "Файл" -> "Новый", the first item.
    menu_command(s.process, str(int(main, 16)), ('Down', 'Return'))
    root = s.window(lambda w: w[1] == 'Система' and w[2] > 200, 'the new scheme\'s window')[0]
    eventually(lambda: active_problem(root, 'new scheme\'s window'))
    menu_command(s.process, str(int(main, 16)), ('Right',) * 4 + ('Up',) * 3 + ('Return',))
    library = s.window(lambda w: w[1] == 'Библиотеки', 'the library window')[0]
    # Where the user makes the first block: in the work area's left part,
    # half down the window.
    rx, ry, rw, rh = geometry(root)
    at = (rx + 60, ry + rh // 2)
    block = (at[0] - 5, at[1] - 8, at[0] + 45, at[1] + 45)

    def library_problem():
        lib = outer(library, 'library window')
        if lib[0] < block[2] and block[0] < lib[2] and lib[1] < block[3] and block[1] < lib[3]:
            return ('the library window %r covers the new scheme\'s work area where its '
                    'first block goes %r' % (lib, block))
        return beyond_screen('library window', (lib[0], lib[1], lib[2] - lib[0], lib[3] - lib[1]))
    eventually(library_problem)
    # The context menu there: "Создать" (its last item) -> "Новая
    # подсистема" (the second).
    xdo('mousemove', *at)
    xdo('click', 3)
    context_menu_item(s, str(int(main, 16)), 0, 1)
    # The block is made at the click; the menus are gone then.
    eventually(lambda: None if not [w for w, t in program_windows(s.process.pid).items()
                                    if t == 'ZPX' and rectangles(w)]
               else 'the context menu did not close after "Новая подсистема"')
    xdo('mousemove', at[0] + 17, at[1] + 14)
    xdo('click', '--repeat', 2, '--delay', 80, 1)
    sub = s.window(lambda w: w[1] == 'Sys1' and w[2] > 200,
                   'the window of the new subsystem after a double click on its block')[0]

    def sub_problem():
        r, n = outer(root, 'new scheme\'s window'), outer(sub, 'new subsystem\'s window')
        apart = r[2] <= n[0] or n[2] <= r[0] or r[3] <= n[1] or n[3] <= r[1]
        if not apart and (abs(n[0] - r[0]) < APART or abs(n[1] - r[1]) < APART):
            return ('the new subsystem\'s window %r lies over the new scheme\'s window %r'
                    % (n, r))
        return beyond_screen('new subsystem\'s window', (n[0], n[1], n[2] - n[0], n[3] - n[1]))
    eventually(sub_problem)
    lib = outer(library, 'library window')
    if lib[0] < block[2] and block[0] < lib[2] and lib[1] < block[3] and block[1] < lib[3]:
        case_fail('the library window %r covers the new block %r' % (lib, block))


CASES = [
    ('library', check_library),
    ('subsystem', check_cascade),
    ('dialogs', check_dialogs),
    ('centred', check_centred_dialogs),
    ('new-scheme', check_new_scheme),
]


def main():
    for tool in ('xwininfo', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not shutil.which('openbox'):
        common.skip('openbox is not installed (scripts/setup.sh installs it)')
    # The program's windows are looked for at any depth: the window
    # manager frames them.
    common.viewable_windows = viewable_windows
    manager = window_manager()
    try:
        run_cases(__doc__, CASES, 'newcomer window places with a window manager')
    finally:
        manager.terminate()
        manager.wait()


if __name__ == '__main__':
    main()
