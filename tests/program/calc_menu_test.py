#!/usr/bin/env python3
"""A right click in the calculation mode, in the running program under an X
server (xvfb-run, xdotool), with the test model library ContextItems: the
block "Owner" has a context-menu item of its own ("Пункт блока", which
writes "menu 7" into ZPX_MENU_REPORT when chosen); "Cover", without items,
lies over part of it. The program starts in the calculation mode
(/calcmode); the model's item is the last entry of the pop-up menu (Up,
Enter choose it):
  owner-alone   a right click where only "Owner" lies: its item runs;
  under-cover   a right click where "Cover" lies over "Owner": the menu is
                "Owner"'s still, and its item runs.

  calc_menu_test.py EXE MODEL_LIBRARY
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from menus_test import all_windows  # noqa: E402
from newcomer_editing_test import BLOCK_FILL, find_colour  # noqa: E402

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2026.12.15.12.0.0

system name "root"
 begin
  layers
   begin
    layer id 1 name "Слой 1"
    config name "Основная" current layers =1 end
   end
  editor
   begin
    window pos 40 120 size 900 640 buttons status
    field size 1000 700
    grid size 10 10 show color 8421504
   end
  content
   begin
%s   end
 end
'''

BLOCK = '''    dllblock name "%s" id %d
     begin
      pos %d %d
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
       end
      picture
       begin
        rect from 0 0 size 90 64 solid color 0 fill %d
       end
      dll file64 "%s" func64 "%s" cycle
     end
'''
# "Owner" framed and filled as the scheme pictures are (its first fill
# pixel at 61, 101 tells where the scheme lies); "Cover" filled white over
# its lower right part.
OWNER_POS, COVER_POS = (60, 100), (100, 120)
CASES = [('owner-alone', (70, 108)), ('under-cover', (130, 150))]


def main():
    common.prepare_window_check(sys.argv, __doc__)
    exe, library = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'covered.txt')
        report = os.path.join(folder, 'menu.txt')
        blocks = (BLOCK % ('Owner', 1, OWNER_POS[0], OWNER_POS[1], 15794175, library,
                           'ContextItemsOwner') +
                  BLOCK % ('Cover', 2, COVER_POS[0], COVER_POS[1], 16777215, library,
                           'ContextItemsNone'))
        with open(scheme, 'w', encoding='utf-8') as f:
            f.write(SCHEME % blocks)
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        os.environ['ZPX_MENU_REPORT'] = report
        process = common.start_program(exe, scheme, settings, ['/calcmode'])
        try:
            window = lambda w: w[1] == 'Система - covered.txt' and w[2] > 200  # noqa: E731
            origin = []

            def owner_shown(picture):
                at = find_colour(picture, BLOCK_FILL)
                if at is None:
                    return 'the scheme window shows no block'
                origin[:] = [at[0] - OWNER_POS[0] - 1, at[1] - OWNER_POS[1] - 1]
                return None
            common.wait_for_picture(process, window, owner_shown, common.WINDOW_WAIT)
            for count, (name, (x, y)) in enumerate(CASES, 1):
                scheme_window = common.wait_for_window(process, window, common.WINDOW_WAIT)
                left, top, _, _ = geometry(scheme_window[0])
                before = {w[0] for w in all_windows()}
                xdo('mousemove', left + origin[0] + x, top + origin[1] + y)
                xdo('click', 3)
                menu = None
                end = time.monotonic() + common.WINDOW_WAIT
                while menu is None and time.monotonic() < end:
                    menu = next((w for w in all_windows() if w[0] not in before and w[2] > 50),
                                None)
                    time.sleep(0.1)
                if menu is None:
                    common.fail('%s: no pop-up menu after the right click' % name)
                xdo('key', 'Up')
                xdo('key', 'Return')
                want = 'menu 7\n' * count
                if common.wait_for_file(report, lambda text: text == want, 30) is None:
                    text = open(report).read() if os.path.exists(report) else ''
                    common.fail('%s: the last entry of the pop-up menu is not the item of '
                                '"Owner": the model wrote %r' % (name, text))
                # Whatever else the entry opened is closed.
                common.dismiss_boxes({scheme_window[0]})
                print('%s: passed' % name, flush=True)
        finally:
            common.stop_program(process)
    print('passed: calculation-mode menu')


if __name__ == '__main__':
    main()
