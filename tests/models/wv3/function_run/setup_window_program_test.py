#!/usr/bin/env python3
"""A function set in the setup window of an InputFunc block survives a save
and a reload of the scheme in the real program (under xvfb-run).

  setup_window_program_test.py EXE WV3_LIBRARY

The program opens a scheme of one InputFunc block holding the function
"Sum" (argument a, body "return a;"). A double click on the block opens its
setup window; real key presses (XTEST) give the function the title "Twice"
and the body "return 2*a;" and confirm it; the program's own save key
writes the scheme. A headless run of the program then loads the saved file,
runs a cycle and saves it again: the function the block read back is the
one set in the window.

Every step waits for its condition with a generous bound, never for a fixed
time.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..',
                                'program'))
from program_window_test import (Picture, WindowGone, fail, save_with_keys,  # noqa: E402
                                 scheme_window, skip, stop_program, viewable_windows,
                                 wait_for_window)

SETUP_CAPTION = 'Ввод функции и ее аргументов'

FIXED_VARS = '''\
        signal name "_Start" in run default 1
        signal name "_Ready" out default 0
        char name "Func_in" in menu default 0
        char name "Func_out" out menu default 0
        short name "Aux_in" in hide default 0
        short name "Aux_out" out hide default 0
        double name "a" in default "0"
'''


def quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n').replace(
        '\r', '\\r') + '"'


def scheme(library):
    function = 'V a V 0\nF\nTSum\nX\n|return a;\n}\n#ORDER#\na'
    state = []
    pieces = function.split('\n')
    for i, piece in enumerate(pieces):
        state.append('line ' + quoted(piece + ('\n' if i < len(pieces) - 1 else '')))
    state.append('version 1')
    lines = ['\ufeffEXPSYSUT8', 'version 1 rev 0 2026.12.15.12.0.0', '',
             'system name "root"', ' begin', '  layers', '   begin',
             '    layer id 1 name "Слой 1"',
             '    config name "Основная" current layers =1 end', '   end',
             '  editor', '   begin', '    window pos 40 120 size 700 500', '    field size 800 600',
             '   end', '  content', '   begin',
             '    dllblock name "Src" id 1', '     begin', '      pos 100 100',
             '      layer id 1', '      vars', '       begin', FIXED_VARS.rstrip('\n'),
             '       end',
             # The block opens its model's setup on a double click.
             '      dll file64 %s func64 "InputFunc" cycle setup "" auto' % quoted(library),
             '      dlldata text'] + ['        ' + line for line in state] + [
             '      enddlldata', '     end', '   end', ' end', '']
    return '\n'.join(lines)


def xdotool(*args):
    subprocess.run(['xdotool', *args], check=True, capture_output=True)


def focus(process, accept):
    """Gives the X focus to the window `accept` picks; its id."""
    for _ in range(20):
        window = wait_for_window(process, accept, 30)
        if window is None:
            fail('the window to work in is not on screen')
        done = subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                              capture_output=True)
        if done.returncode == 0:
            return window
        time.sleep(0.2)
    fail('the window never took the focus')


def block_centre(picture):
    """The centre of the block's frame: the leftmost dark rectangle side of
    20 to 200 pixels whose top starts a dark horizontal run as long (the
    frames of the window's own panes are longer)."""
    for x in range(picture.width):
        run = 0
        for y in range(picture.height + 1):
            if y < picture.height and picture.dark(x, y):
                run += 1
                continue
            if 20 <= run <= 200:
                top = y - run
                width = 0
                while x + width < picture.width and picture.dark(x + width, top):
                    width += 1
                if 20 <= width <= 200:
                    return x + width // 2, top + run // 2
            run = 0
    return None


def open_setup_window(process):
    setup_window = lambda w: w[1] == SETUP_CAPTION
    end = time.monotonic() + 60
    while time.monotonic() < end:
        # The block is found in, and the pointer put on, the very window that
        # took the focus; one replaced meanwhile is looked up again.
        window = focus(process, scheme_window)
        try:
            centre = block_centre(Picture(window[0]))
        except WindowGone:
            centre = None
        if centre is None:
            time.sleep(0.3)
            continue
        moved = subprocess.run(['xdotool', 'mousemove', '--window', str(int(window[0], 16)),
                                str(centre[0]), str(centre[1])], capture_output=True)
        if moved.returncode != 0:
            continue
        xdotool('click', '--repeat', '2', '--delay', '100', '1')
        if wait_for_window(process, setup_window, 10) is not None:
            return setup_window
    fail('the setup window of the block did not open')


def check(exe, wv3, folder):
    settings = os.path.join(folder, 'settings')
    os.mkdir(settings)
    os.mkdir(os.path.join(folder, 'runtime'), 0o700)
    path = os.path.join(folder, 'scheme.txt')
    with open(path, 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(scheme(wv3))
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime')
    errors = open(os.path.join(folder, 'program.err'), 'wb')
    process = subprocess.Popen([exe, '/ini', settings, path], env=env,
                               stdout=subprocess.DEVNULL, stderr=errors)
    saved_pattern = re.compile(r'Twice[\s\S]*return 2\*a;')
    try:
        main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200
        if wait_for_window(process, main_window, 60) is None:
            errors.flush()
            with open(os.path.join(folder, 'program.err'), 'rb') as f:
                fail('the main window did not appear (exit %r): %r' % (process.poll(), f.read()))
        known = {w[0] for w in viewable_windows()}
        setup_window = open_setup_window(process)
        # The window opens on its function page with the focus on the page
        # tabs: Tab reaches the title, two more the body; Ctrl+Tab leaves the
        # body and Enter presses the default button, OK.
        focus(process, setup_window)
        xdotool('key', '--delay', '100', 'Tab', 'ctrl+a')
        xdotool('type', '--delay', '60', 'Twice')
        xdotool('key', '--delay', '100', 'Tab', 'Tab', 'ctrl+a')
        xdotool('type', '--delay', '60', 'return 2*a;')
        xdotool('key', '--delay', '100', 'ctrl+Tab', 'Return')
        end = time.monotonic() + 60
        while wait_for_window(process, setup_window, 0.5) is not None:
            if time.monotonic() > end:
                fail('the setup window did not close on OK')
        # Ctrl+S in the main window saves; a box the setup left open first.
        saved = save_with_keys(process, main_window, path, saved_pattern.search, known)
        if saved is None:
            fail('the saved scheme does not hold the function set in the window')
    finally:
        stop_program(process)

    # The program started again on the saved file: the block reads its
    # state back and writes it out again.
    again = os.path.join(folder, 'again.txt')
    headless = dict(env)
    headless.pop('DISPLAY', None)
    headless['ZPX_CYCLES'] = '1'
    headless['ZPX_SAVE_AS'] = again
    done = subprocess.run([exe, '/ini', settings, path], env=headless, capture_output=True,
                          text=True, timeout=120)
    if done.returncode != 0 or not os.path.exists(again):
        fail('the headless run of the saved scheme ended with %d: %s %s'
             % (done.returncode, done.stdout, done.stderr[-2000:]))
    with open(again, encoding='utf-8-sig') as f:
        text = f.read()
    block = text[text.find('dllblock name "Src"'):]
    if not saved_pattern.search(block) or 'TSum' in block:
        fail('after reloading, the block holds %r' % block[:1500])
    print('ok: the function set in the window survived a save and a reload')


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    for tool in ('xdotool', 'xwd', 'xwininfo', 'xprop'):
        if not shutil.which(tool):
            skip(tool + ' is not installed (scripts/setup.sh installs it)')
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], os.path.abspath(sys.argv[2]), folder)
    return 0


if __name__ == '__main__':
    sys.exit(main())
