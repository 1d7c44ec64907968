#!/usr/bin/env python3
"""Figures of the whole program with a large scheme, measured from outside.

  xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/program_figures.py [build] [blocks] [runs]

With a chain of `blocks` blocks (default 10,000; written by
examples/generate_examples.py into a temporary folder):
- start -> main window shown, without a scheme;
- start -> the scheme's window shown and painted, with the chain on the
  command line (its first block's frame seen in a grab of the window);
- resident memory (VmRSS) with the chain open;
- one edit: a block dragged 45 pixels to the right with the mouse (real
  X events through xdotool) -> its frame seen at the new place.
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
from program_window_test import Picture, resident_kib, viewable_windows  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build')
BLOCKS = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
RUNS = int(sys.argv[3]) if len(sys.argv) > 3 else 3
EXE = os.path.join(BUILD, 'shell', 'zpxdemo')
# The chain's first block: a 30 x 30 frame at (40, 40) of the scheme.
FIRST_BLOCK, BLOCK_SIZE = (40, 40), 30
MOVE = 45


def start(settings, *arguments):
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    return subprocess.Popen([EXE, '/ini', settings, *arguments], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    process.kill()
    process.wait()


def wait_window(process, accept, timeout=120):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if process.poll() is not None:
            raise SystemExit('the program ended early')
        for window in viewable_windows():
            if accept(window):
                return window
        time.sleep(0.02)
    raise SystemExit('no window in time')


def frame_top_at(picture, x, y):
    """A block's top edge: a dark run of the block's width from (x, y)."""
    if y >= picture.height or x + BLOCK_SIZE >= picture.width:
        return False
    return all(picture.dark(x + i, y) for i in range(0, BLOCK_SIZE, 3))


def find_first_block(window_id, timeout=300):
    """The window's point of the first block's top-left corner, once drawn."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        picture = Picture(window_id)
        # The scheme's field starts below the window's bars: look for the
        # frame along the column of the block's left edge.
        for y in range(picture.height // 2):
            if frame_top_at(picture, FIRST_BLOCK[0], y) and picture.dark(FIRST_BLOCK[0], y + 10):
                return FIRST_BLOCK[0], y
        time.sleep(0.02)
    raise SystemExit('the first block was not painted in time')


def main_window_time(settings):
    began = time.perf_counter()
    process = start(settings)
    try:
        wait_window(process, lambda w: w[1].startswith('ZPX') and w[2] >= 200)
        return time.perf_counter() - began
    finally:
        stop(process)


def open_and_edit(settings, chain):
    began = time.perf_counter()
    process = start(settings, chain)
    try:
        window = wait_window(process, lambda w: not w[1].startswith('ZPX') and w[2] >= 200)
        x, y = find_first_block(window[0])
        opened = time.perf_counter() - began
        time.sleep(1)
        resident = resident_kib(process.pid)
        centre = (x + BLOCK_SIZE // 2, y + BLOCK_SIZE // 2)
        subprocess.run(['xdotool', 'mousemove', '--window', window[0], str(centre[0]), str(centre[1]),
                        'mousedown', '1'], check=True)
        for step in range(1, 4):
            subprocess.run(['xdotool', 'mousemove', '--window', window[0],
                            str(centre[0] + MOVE * step // 3), str(centre[1])], check=True)
        moved = time.perf_counter()
        subprocess.run(['xdotool', 'mouseup', '1'], check=True)
        end = time.monotonic() + 60
        while not frame_top_at(Picture(window[0]), x + MOVE, y):
            if time.monotonic() > end:
                raise SystemExit('the moved block was not painted in time')
            time.sleep(0.01)
        return opened, resident, time.perf_counter() - moved
    finally:
        stop(process)


def main():
    with tempfile.TemporaryDirectory() as folder:
        chain = os.path.join(folder, 'chain.txt')
        subprocess.run([sys.executable, os.path.join(ROOT, 'examples', 'generate_examples.py'),
                        '--chain', str(BLOCKS), chain], check=True)
        settings = os.path.join(folder, 'settings')
        shown = [main_window_time(settings) for _ in range(RUNS)]
        runs = [open_and_edit(settings, chain) for _ in range(RUNS)]
    print('blocks: %d, runs: %d (medians)' % (BLOCKS, RUNS))
    print('start -> main window:                 %7.0f ms' % (1000 * statistics.median(shown)))
    print('start -> %d-block scheme painted:  %7.0f ms'
          % (BLOCKS, 1000 * statistics.median(r[0] for r in runs)))
    print('resident memory, scheme open:        %7.1f MiB'
          % (statistics.median(r[1] for r in runs) / 1024))
    print('move one block -> repainted:          %7.0f ms' % (1000 * statistics.median(r[2] for r in runs)))


if __name__ == '__main__':
    main()
