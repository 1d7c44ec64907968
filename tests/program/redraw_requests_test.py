#!/usr/bin/env python3
"""A block that changes its look outside a run and asks for its redraw is
drawn anew in the real program's scheme window (under an X server,
xvfb-run), in the calculation mode and in the editing mode, with nothing
else repainting the window.

  redraw_requests_test.py EXE REDRAW_PROBE_LIBRARY

A scheme of one RedrawProbe block (the test model library given) opens in
the program; the block draws a blue strip over its picture. The switch to
calculation mode (F3 in the main window, no run) arms a timer of the
block's own: 300 ms later, on the main thread, the block turns red and asks
for its redraw; the window must show red. The switch back to editing mode
(F2) draws the windows before the models hear of the mode; on hearing of
it the block turns green and asks for its redraw; the window must show
green.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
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
    dllblock name "Probe" id 1
     begin
      pos 40 60
      layer id 1
      vars
       begin
       end
      picture
       begin
        rect from 0 0 size 120 60 solid color 0 fill 15794175
       end
      dll file64 "%s" func64 "RedrawProbe"
     end
   end
 end
'''
COLOURS = {'blue': (0, 0, 255), 'red': (255, 0, 0), 'green': (0, 255, 0)}


def strip_colour(picture):
    """The name of the colour the block's strip shows, or None."""
    counts = dict.fromkeys(COLOURS, 0)
    for y in range(0, picture.height, 2):
        for x in range(0, picture.width, 2):
            rgb = picture.rgb(x, y)
            for name, colour in COLOURS.items():
                if rgb == colour:
                    counts[name] += 1
    shown = [name for name, count in counts.items() if count >= 100]
    return shown[0] if len(shown) == 1 else None


def showing(name, when):
    def problem(picture):
        seen = strip_colour(picture)
        if seen == name:
            return None
        return 'the block shows %s, not %s, %s' % (seen or 'no strip', name, when)
    return problem


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, library = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xprop', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'probe.txt')
        with open(scheme, 'w', encoding='utf-8') as f:
            f.write(SCHEME % library)
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        process = common.start_program(exe, scheme, settings)
        try:
            main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200
            if common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT) is None:
                common.fail('no scheme window appeared: ' + common.ended(process))
            window = common.wait_for_window(process, main_window, common.WINDOW_WAIT)
            if window is None:
                common.fail('the main window did not appear: ' + common.ended(process))
            subprocess.run(['xdotool', 'mousemove', '0', '0'], capture_output=True)
            common.wait_for_picture(process, common.scheme_window,
                                    showing('blue', 'after the load'), timeout=common.WINDOW_WAIT)
            common.press_in_window(window[0], 'F3')
            common.wait_for_picture(process, common.scheme_window,
                                    showing('red', 'after its timer in the calculation mode'),
                                    timeout=30)
            common.press_in_window(window[0], 'F2')
            common.wait_for_picture(process, common.scheme_window,
                                    showing('green', 'after the switch to the editing mode'),
                                    timeout=30)
        finally:
            common.stop_program(process)
    print('passed: the block that asked for its redraw is drawn outside a run in both modes')


if __name__ == '__main__':
    main()
