#!/usr/bin/env python3
"""With the main window hidden, the scheme window's copy of the main menu
offers the main menu's items, with real mouse events under an X server
(xvfb-run, xdotool).

  hidden_main_menu_copy_test.py EXE SCHEME

The program starts with /hide: only the scheme window is shown. A double
click on an empty spot of its tool bars pops the copy of the main menu up;
its first item "Файл" is drawn in the ink of an enabled item (dark), not
greyed as the hidden, disabled main window's own menu is. The scheme
window's "Подсистема" is merged in beside the main menu's items: its letter
opens it, and the last item is still the main menu's "?", whose submenu
Right opens (a merged item once took the place of the one before it).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from main_window_popups_test import override_windows, wait_new_popup, wait_popups_gone  # noqa: E402,E501
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import WAIT, CaseFailed, case_fail  # noqa: E402

# An empty spot of the scheme window's tool bars: right of the second row's
# buttons, below the first row's boxes.
BAR_SPOT = (600, 66)


def first_item_ink(picture):
    """Dark pixels in the first item's row of the pop-up (its text)."""
    return sum(1 for y in range(3, 20) for x in range(20, min(picture.width - 20, 120))
               if picture.dark(x, y))


def check(process):
    scheme = common.wait_for_window(process, common.scheme_window, WAIT)
    if scheme is None:
        case_fail('no scheme window appeared; windows: %r' % common.viewable_windows())
    if any(w[1].startswith('ZPX - ') for w in common.viewable_windows()):
        case_fail('the main window is shown though the program started with /hide')
    common.show_painted(scheme[0])
    left, top, _, _ = geometry(scheme[0])
    before = override_windows() | {w[0] for w in common.viewable_windows()}
    xdo('mousemove', str(left + BAR_SPOT[0]), str(top + BAR_SPOT[1]))
    xdo('click', '--repeat', '2', '--delay', '80', '1')
    popup = sorted(wait_new_popup(before, 'a double click on the tool bars'))[0]
    picture = common.show_painted(popup)
    ink = first_item_ink(picture)
    if ink < 8:
        case_fail('the first item of the main menu\'s copy is greyed (%d dark pixels)' % ink)
    opened = before | {popup}
    xdo('key', 'Cyrillic_pe')
    wait_new_popup(opened, 'the letter of the scheme window\'s "&Подсистема" in the copy')
    xdo('key', 'Escape')
    wait_popups_gone(opened)
    xdo('key', 'Up')
    xdo('key', 'Right')
    wait_new_popup(opened, 'Right on the last item of the copy (the main menu\'s "?")')


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    if os.environ.get('DISPLAY') and not bind_letters(['Cyrillic_pe']):
        common.fail('the keyboard map of the X server could not take the menu letter')
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        with tempfile.TemporaryDirectory() as folder:
            settings = os.path.join(folder, 'settings')
            os.mkdir(settings)
            work = os.path.join(folder, 'work', 'work.txt')
            os.makedirs(os.path.dirname(work))
            shutil.copyfile(scheme, work)
            process = common.start_program(exe, work, settings, ('/noreuse', '/hide'))
            try:
                check(process)
            except CaseFailed as e:
                common.fail(str(e))
            finally:
                common.stop_program(process)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: hidden main menu copy')


if __name__ == '__main__':
    main()
