#!/usr/bin/env python3
"""The standard icons of the program's first image list that a model may
draw show in the real program's scheme window (under an X server,
xvfb-run).

  std_icons_test.py EXE STD_ICONS_LIBRARY

A scheme of one StdIcons block (the test model library given) opens in the
program. The block fills a magenta strip over its picture and draws icons
27 to 36 and 61 to 63 in it, 18 points apart: 27 the error mark a model draws over a
block, 28 to 36 the nine text-alignment pictures, 61 the mark of a hidden
library object, 62 and 63 the mark of a standard panel configuration on a
row and on a selected row. Each icon's cell must
show something other than the magenta behind it; an icon the program's
list leaves empty draws nothing there.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2026.12.31.20.0.0

system name "root"
 begin
  layers
   begin
    layer id 1 name "Слой 1"
    config name "Основная" current layers =1 end
   end
  editor
   begin
    window pos 40 120 size 500 300 buttons status
    field size 1000 700
    grid size 10 10 show color 8421504
    crosscolor 255
   end
  content
   begin
    dllblock name "Icons" id 1
     begin
      pos 40 60
      layer id 1
      vars
       begin
       end
      picture
       begin
        rect from 0 0 size 260 40 solid color 0 fill 15794175
       end
      dll file64 "%s" func64 "StdIcons" cycle
     end
   end
 end
'''
MAGENTA = (255, 0, 255)
ICONS = list(range(27, 37)) + [61, 62, 63]


def empty_icons(picture):
    """The icons whose cells show only magenta, or a fault of the picture."""
    strip = [(x, y) for y in range(picture.height) for x in range(picture.width)
             if picture.rgb(x, y) == MAGENTA]
    if len(strip) < 200:
        return 'the block draws no strip in the scheme window'
    left = min(x for x, _ in strip)
    top = min(y for _, y in strip)
    empty = []
    for i, icon in enumerate(ICONS):
        x0, y0 = left + 2 + 18 * i, top + 1
        drawn = sum(1 for y in range(y0, y0 + 16) for x in range(x0, x0 + 16)
                    if picture.rgb(x, y) != MAGENTA)
        if drawn < 10:
            empty.append(icon)
    return 'icons drawn empty: %r' % empty if empty else None


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, library = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'icons.txt')
        with open(scheme, 'w', encoding='utf-8') as f:
            f.write(SCHEME % library)
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        process = common.start_program(exe, scheme, settings)
        try:
            if common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT) is None:
                common.fail('no scheme window appeared: ' + common.ended(process))
            common.wait_for_picture(process, common.scheme_window, empty_icons, timeout=60)
        finally:
            common.stop_program(process)
    print('passed: the standard icons 27 to 36 and 61 to 63 show')


if __name__ == '__main__':
    main()
