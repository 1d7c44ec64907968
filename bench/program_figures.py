#!/usr/bin/env python3
"""Figures of the whole program with a large scheme, measured from outside.

  xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/program_figures.py [build] [blocks] [runs]

With a chain of `blocks` blocks (default 10,000; written by
examples/generate_examples.py into a temporary folder):
- start -> main window shown, without a scheme (the window titled "ZPX…"
  showing its menu bar);
- start -> the scheme's window shown and painted, with the chain on the
  command line: the window titled with the root subsystem's caption, the
  chain's first block's frame seen at its place in a grab of the window
  (the place of the scheme's field on the screen comes from the program's
  "paint:" lines, asked for with ZPX_PAINT_REPORT);
- resident memory (VmRSS) with the chain open;
- one edit: a block dragged 45 pixels to the right with the mouse (real
  X events through xdotool), from the release of the button until a grab
  shows its frame at the new place and no more at the old one.
The splash window is never measured: windows are told apart by title.
Each time is the median of `runs` runs (default 3).
"""
import os
import queue
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'program'))
sys.path.insert(0, os.path.join(ROOT, 'bench'))
from program_window_test import resident_kib  # noqa: E402
from program_windows import (Picture, find_window, frame_top_at, geometry, is_main_window,  # noqa: E402
                             is_scheme_window, shows_menu_bar, wait_until)

BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build')
BLOCKS = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 3
EXE = os.path.join(BUILD, 'shell', 'zpxdemo')
# The chain's first block (the counter): a 30 x 30 frame at (40, 40) of the
# scheme's field.
FIRST_BLOCK, BLOCK_SIZE = (40, 40), 30
MOVE = 45


class Program:
    """The program started, with the field origins of its "paint:" lines."""

    def __init__(self, settings, *arguments):
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env['ZPX_PAINT_REPORT'] = '1'
        self.process = subprocess.Popen([EXE, '/ini', settings, *arguments], env=env, text=True,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.origin = None
        self.paints = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if line.startswith('paint: '):
                x, y = line.split()[1:3]
                self.origin = (int(x), int(y))
                self.paints.put(self.origin)

    def stop(self):
        self.process.kill()
        self.process.wait()


def main_window_time(settings):
    began = time.perf_counter()
    program = Program(settings)
    try:
        window = find_window(program.process, is_main_window)
        shown = wait_until(lambda: shows_menu_bar(Picture(window)))
        if shown is None:
            raise SystemExit('the main window shows no menu bar')
        return shown - began
    finally:
        program.stop()


def block_at(window, origin, x, y):
    """Whether a grab of the scheme window shows a block's frame at (x, y) of
    the field whose origin on the screen is `origin`."""
    left, top = geometry(window)[:2]
    return frame_top_at(Picture(window), origin[0] + x - left, origin[1] + y - top)


def open_and_edit(settings, chain):
    began = time.perf_counter()
    program = Program(settings, chain)
    try:
        window = find_window(program.process, is_scheme_window)
        opened = wait_until(lambda: program.origin is not None
                            and block_at(window, program.origin, *FIRST_BLOCK), timeout=300)
        if opened is None:
            raise SystemExit('the scheme window does not show the first block at its place')
        opened -= began
        time.sleep(1)
        resident = resident_kib(program.process.pid)
        left, top = geometry(window)[:2]
        origin = program.origin
        centre = (origin[0] + FIRST_BLOCK[0] + BLOCK_SIZE // 2 - left,
                  origin[1] + FIRST_BLOCK[1] + BLOCK_SIZE // 2 - top)
        subprocess.run(['xdotool', 'mousemove', '--window', window, str(centre[0]), str(centre[1]),
                        'mousedown', '1'], check=True)
        for step in range(1, 4):
            subprocess.run(['xdotool', 'mousemove', '--sync', '--window', window,
                            str(centre[0] + MOVE * step // 3), str(centre[1])], check=True)
        time.sleep(0.5)
        released = time.perf_counter()
        subprocess.run(['xdotool', 'mouseup', '1'], check=True)
        # The grid may snap the block to a neighbouring place.
        def moved():
            at = program.origin
            if block_at(window, at, *FIRST_BLOCK):
                return False
            return any(block_at(window, at, FIRST_BLOCK[0] + dx, FIRST_BLOCK[1])
                       for dx in range(MOVE - 10, MOVE + 11))
        repainted = wait_until(moved)
        if repainted is None:
            raise SystemExit('the moved block was not painted at its new place in time')
        return opened, resident, repainted - released
    finally:
        program.stop()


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
    line('start -> main window shown', shown)
    line('start -> %d-block scheme painted' % BLOCKS, [r[0] for r in runs])
    line('resident memory, scheme open', [r[1] for r in runs], 'MiB', 1 / 1024)
    line('one block dragged -> repainted', [r[2] for r in runs])


if __name__ == '__main__':
    main()
