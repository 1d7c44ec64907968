#!/usr/bin/env python3
"""Start-up figures of the program, measured from outside the process.

  python3 bench/startup_figures.py [build folder] [runs]

- start -> first calculated cycle of examples/chain_1000.txt (headless:
  the moment the program's "first cycle calculated" line arrives);
- start -> main window shown (a viewable top-level window titled "ZPX…"
  that shows its menu bar; needs an X server: run under xvfb-run or in a
  desktop session);
- as the baseline in the same run: start -> end of "/getversion", the
  bare cost of starting the executable and its libraries.
With an X server also, on a chain of 10,000 blocks
(examples/generate_examples.py --chain 10000):
- start -> the scheme window's first paint that shows the scheme (the
  program started on the file; its "paint:" lines, asked for with
  ZPX_PAINT_REPORT, tell when a paint is done and where the workspace is on
  the screen; a grab of the window titled with the root subsystem's
  caption must show the counter's frame at its place);
- one edit: one block dragged with the mouse (xdotool), from the release
  of the button to the first finished paint after which a grab shows the
  block at its new place and no more at the old one;
- the resident size with that scheme open, after the edit (/proc).
Each figure is the median of the runs (default 7).
"""
import os
import queue
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'bench'))
from program_windows import (Picture, find_window, frame_top_at, geometry, is_main_window,  # noqa: E402
                             is_scheme_window, shows_menu_bar)

BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build')
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
EXE = os.path.join(BUILD, 'shell', 'zpxdemo')
CHAIN = os.path.join(ROOT, 'examples', 'chain_1000.txt')


def headless_env():
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(name, None)
    env['ZPX_CYCLES'] = '1'
    return env


def bare_start(settings):
    path = os.path.join(settings, 'version.txt')
    started = time.perf_counter()
    subprocess.run([EXE, '/getversion', path], env=headless_env(), check=True)
    return time.perf_counter() - started


def first_cycle(settings):
    started = time.perf_counter()
    process = subprocess.Popen([EXE, '/ini', settings, CHAIN], env=headless_env(),
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    for line in process.stdout:
        if 'first cycle calculated' in line:
            elapsed = time.perf_counter() - started
            process.wait()
            return elapsed
    process.wait()
    raise SystemExit('no first cycle: ' + process.stderr.read())


def main_window_shown(settings):
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    started = time.perf_counter()
    process = subprocess.Popen([EXE, '/ini', settings], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = find_window(process, is_main_window, 30)
        while time.perf_counter() - started < 30:
            if shows_menu_bar(Picture(window)):
                return time.perf_counter() - started
            time.sleep(0.01)
        raise SystemExit('the main window shows no menu bar')
    finally:
        process.terminate()
        process.wait()


class PaintedProgram:
    """The program on a scheme, with the times of its "paint:" lines."""

    def __init__(self, settings, scheme):
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env['ZPX_PAINT_REPORT'] = '1'
        self.started = time.perf_counter()
        self.process = subprocess.Popen([EXE, '/ini', settings, scheme], env=env, text=True,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if line.startswith('paint: '):
                x, y = line.split()[1:3]
                self.lines.put((time.perf_counter(), int(x), int(y)))

    def next_paint(self, timeout=120):
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            raise SystemExit('the scheme window did not paint')

    def quiet(self, seconds=1.0):
        """Waits until no paint came for the given time; the last paint."""
        last = None
        while True:
            try:
                last = self.lines.get(timeout=seconds)
            except queue.Empty:
                return last

    def resident_kb(self):
        with open('/proc/%d/status' % self.process.pid) as status:
            return int(re.search(r'VmRSS:\s+(\d+)', status.read()).group(1))

    def end(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def xdotool(*words):
    subprocess.run(['xdotool'] + [str(w) for w in words], check=True)


# The chain's counter at (40, 40) and block G1 at (130, 40) of the field.
COUNTER, G1 = (40, 40), (130, 40)


def shows_block(window, origin, x, y):
    """Whether a grab of the scheme window shows a block's frame at (x, y)
    of the field whose origin on the screen is `origin`."""
    left, top = geometry(window)[:2]
    return frame_top_at(Picture(window), origin[0] + x - left, origin[1] + y - top)


def big_scheme_figures(settings, scheme):
    """(open until painted, edit until repainted, resident KB) of one run."""
    program = PaintedProgram(settings, scheme)
    try:
        window = find_window(program.process, is_scheme_window)
        while True:
            painted, x, y = program.next_paint()
            if shows_block(window, (x, y), *COUNTER):
                break
        opened = painted - program.started
        last = program.quiet() or (painted, x, y)
        _, x, y = last
        # Grab G1 inside and drag it down by one grid step and a half.
        grab_x, grab_y = x + G1[0] + 10, y + G1[1] + 10
        xdotool('mousemove', '--sync', grab_x, grab_y)
        xdotool('mousedown', 1)
        for step in range(1, 6):
            xdotool('mousemove', '--sync', grab_x, grab_y + 3 * step)
        program.quiet(0.5)
        released = time.perf_counter()
        xdotool('mouseup', 1)
        while True:
            painted, x, y = program.next_paint(30)
            if painted < released or shows_block(window, (x, y), *G1):
                continue
            if any(shows_block(window, (x, y), G1[0], G1[1] + dy) for dy in range(5, 26)):
                break
        edit = painted - released
        program.quiet()
        return opened, edit, program.resident_kb()
    finally:
        program.end()


def report(label, measure, settings):
    figures = [measure(settings) for _ in range(RUNS)]
    print('%-48s median %7.1f ms  (min %.1f, max %.1f, %d runs)'
          % (label, 1000 * statistics.median(figures), 1000 * min(figures), 1000 * max(figures), RUNS))


def main():
    with tempfile.TemporaryDirectory() as settings:
        first_cycle(settings)  # the first start writes the settings folder
        report('start -> end of /getversion (baseline)', bare_start, settings)
        report('start -> first cycle of the 1,000-block chain', first_cycle, settings)
        if os.environ.get('DISPLAY'):
            report('start -> main window shown', main_window_shown, settings)
            scheme = os.path.join(settings, 'chain_10000.txt')
            subprocess.run([sys.executable, os.path.join(ROOT, 'examples', 'generate_examples.py'),
                            '--chain', '10000', scheme], check=True)
            runs = [big_scheme_figures(settings, scheme) for _ in range(RUNS)]
            for label, index, unit, scale in (
                    ('start -> 10,000-block chain open and painted', 0, 'ms', 1000),
                    ('one block moved -> repainted (10,000 blocks)', 1, 'ms', 1000),
                    ('resident size, 10,000 blocks open', 2, 'MB', 1 / 1024)):
                figures = [run[index] * scale for run in runs]
                print('%-48s median %7.1f %s  (min %.1f, max %.1f, %d runs)'
                      % (label, statistics.median(figures), unit, min(figures), max(figures), RUNS))
        else:
            print('start -> main window shown: not measured (no X server; run under xvfb-run -a)')


if __name__ == '__main__':
    main()
