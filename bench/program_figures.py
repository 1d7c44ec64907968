#!/usr/bin/env python3
"""Figures of the whole program with a large scheme, measured from outside.

  xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/program_figures.py [build] [blocks] [runs]

With a chain of `blocks` blocks (default 10,000; written by
examples/generate_examples.py into a temporary folder):
- start -> main window shown, without a scheme (the normal window titled
  "ZPX…" showing its menu bar, found by looking at the screen: next to it
  the time of one look, the resolution of that figure);
- start -> the scheme's window painted, with the chain on the command line:
  the time of the program's first "paint:" line (ZPX_PAINT_REPORT) after
  which a grab of the window titled with the root subsystem's caption shows
  the chain's first block's frame at its place (the line gives the place of
  the scheme's field on the screen); next to it one look at that window;
- resident memory (VmRSS) with the chain open;
- one edit: a block dragged 45 pixels to the right with the mouse (real
  X events through xdotool), from the release of the button until the first
  paint after which a grab shows its frame at the new place and no more at
  the old one.
The baseline is the start of the executable alone (/getversion, headless).
The splash window is never measured: only normal windows with these titles
count (bench/program_windows.py).
Each time is the median of `runs` runs (default 3).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'program'))
sys.path.insert(0, os.path.join(ROOT, 'bench'))
from program_windows import (PaintedProgram, Picture, find_window, geometry,  # noqa: E402
                             is_main_window, is_scheme_window, look_time, shows_block,
                             shows_menu_bar, wait_until)

BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build')
BLOCKS = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 3
EXE = os.path.join(BUILD, 'shell', 'zpxdemo')
# The chain's first block (the counter): a 30 x 30 frame at (40, 40) of the
# scheme's field.
FIRST_BLOCK, BLOCK_SIZE = (40, 40), 30
MOVE = 45


def main_window_time(settings):
    """(start -> main window showing its menu bar, one look at it)."""
    began = time.perf_counter()
    process = subprocess.Popen([EXE, '/ini', settings], env=x_env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = find_window(process, is_main_window)
        shown = wait_until(lambda: shows_menu_bar(Picture(window)))
        if shown is None:
            raise SystemExit('the main window shows no menu bar')
        look = time.perf_counter()
        shows_menu_bar(Picture(window))
        return shown - began, time.perf_counter() - look
    finally:
        process.kill()
        process.wait()


def x_env():
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    return env


def open_and_edit(settings, chain):
    """(open until painted, one look at the scheme window, resident KiB,
    drag until repainted) of one run."""
    program = PaintedProgram(EXE, '/ini', settings, chain)
    try:
        window = find_window(program.process, is_scheme_window)
        painted, origin = program.first_paint_showing(window, *FIRST_BLOCK)
        opened = painted - program.started
        last = program.quiet()
        if last:
            origin = last[1:]
        look = look_time(window, origin, *FIRST_BLOCK)
        resident = program.resident_kib()
        left, top = geometry(window)[:2]
        centre = (origin[0] + FIRST_BLOCK[0] + BLOCK_SIZE // 2 - left,
                  origin[1] + FIRST_BLOCK[1] + BLOCK_SIZE // 2 - top)
        subprocess.run(['xdotool', 'mousemove', '--window', window, str(centre[0]), str(centre[1]),
                        'mousedown', '1'], check=True)
        for step in range(1, 4):
            subprocess.run(['xdotool', 'mousemove', '--sync', '--window', window,
                            str(centre[0] + MOVE * step // 3), str(centre[1])], check=True)
        program.quiet(0.5)
        released = time.perf_counter()
        subprocess.run(['xdotool', 'mouseup', '1'], check=True)
        # The first paint after the release that shows the block at its new
        # place (the grid may snap it to a neighbouring one) and no more at
        # the old one.
        while True:
            painted, x, y = program.next_paint(30)
            if painted < released or not program.lines.empty():
                continue
            if shows_block(window, (x, y), *FIRST_BLOCK):
                continue
            if any(shows_block(window, (x, y), FIRST_BLOCK[0] + dx, FIRST_BLOCK[1])
                   for dx in range(MOVE - 10, MOVE + 11)):
                break
        return opened, look, resident, painted - released
    finally:
        program.end()


def bare_start(settings):
    """The baseline: start -> end of "/getversion", headless."""
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    began = time.perf_counter()
    subprocess.run([EXE, '/ini', settings, '/getversion', os.path.join(settings, 'version.txt')],
                   env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - began


def line(label, figures, unit='ms', scale=1000):
    figures = [f * scale for f in figures]
    print('%-44s median %8.1f %s  (min %.1f, max %.1f)'
          % (label, statistics.median(figures), unit, min(figures), max(figures)))


def main():
    with tempfile.TemporaryDirectory() as folder:
        chain = os.path.join(folder, 'chain.txt')
        subprocess.run([sys.executable, os.path.join(ROOT, 'examples', 'generate_examples.py'),
                        '--chain', str(BLOCKS), chain], check=True)
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        bare_start(settings)  # the first start writes the settings folder
        bare = [bare_start(settings) for _ in range(RUNS)]
        shown = [main_window_time(settings) for _ in range(RUNS)]
        runs = [open_and_edit(settings, chain) for _ in range(RUNS)]
    print('blocks: %d, runs: %d' % (BLOCKS, RUNS))
    line('start -> end of /getversion (baseline)', bare)
    line('start -> main window shown', [r[0] for r in shown])
    line('  one look at the main window (resolution)', [r[1] for r in shown])
    line('start -> %d-block scheme painted' % BLOCKS, [r[0] for r in runs])
    line('  one look at the scheme window (checks)', [r[1] for r in runs])
    line('resident memory, scheme open', [r[2] for r in runs], 'MiB', 1 / 1024)
    line('one block dragged -> repainted', [r[3] for r in runs])


if __name__ == '__main__':
    main()
