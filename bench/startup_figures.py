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
With an X server also the start's phases as the program times them
itself (ZPX_START_TIMES: "start: <phase> <ms>" lines on standard error,
counted from the program's entry): the settings, the splash, the main
window's parts, the main window's first paint and the post-start actions,
each the median of the runs, and the time one look for the main window
takes (the resolution of the figure that waits by looking).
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
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'bench'))
from program_windows import (PaintedProgram, Picture, find_window, is_main_window,  # noqa: E402
                             is_scheme_window, look_time, shows_block, shows_menu_bar)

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
                shown = time.perf_counter() - started
                MAIN_WINDOW_LOOKS.append(main_window_look(process))
                return shown
            time.sleep(0.01)
        raise SystemExit('the main window shows no menu bar')
    finally:
        process.terminate()
        process.wait()


# The time of one look for the main window (finding it among the screen's
# windows and checking its menu bar), one a run: the resolution of the
# figure above, which waits by looking.
MAIN_WINDOW_LOOKS = []


def main_window_look(process):
    began = time.perf_counter()
    shows_menu_bar(Picture(find_window(process, is_main_window, 30)))
    return time.perf_counter() - began


def start_phases(settings):
    """[(phase, ms from the program's entry)] of one start, up to the end of
    the post-start actions."""
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    env['ZPX_START_TIMES'] = '1'
    process = subprocess.Popen([EXE, '/ini', settings], env=env, text=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    # A start that never gets there is ended, not waited for.
    watchdog = threading.Timer(60, process.kill)
    watchdog.start()
    phases = []
    try:
        for line in process.stderr:
            if not line.startswith('start: '):
                continue
            phase, ms = line[len('start: '):].rstrip('\n').rsplit(' ', 1)
            phases.append((phase, float(ms)))
            seen = {p for p, _ in phases}
            # The paint and the post-start actions may end in either order.
            if {'post-start actions done', 'main window painted'} <= seen:
                return phases
        raise SystemExit('the start ended early: ' + repr(phases))
    finally:
        watchdog.cancel()
        process.terminate()
        process.wait()


def report_phases(settings):
    runs = [dict(start_phases(settings)) for _ in range(RUNS)]
    order = [phase for phase, _ in start_phases(settings)]
    print('the start\'s phases (ms from the entry, median of %d runs):' % RUNS)
    for phase in order:
        figures = [run[phase] for run in runs if phase in run]
        print('  %-44s %7.1f ms  (min %.1f, max %.1f)'
              % (phase, statistics.median(figures), min(figures), max(figures)))


def xdotool(*words):
    subprocess.run(['xdotool'] + [str(w) for w in words], check=True)


# The chain's counter at (40, 40) and block G1 at (130, 40) of the field.
COUNTER, G1 = (40, 40), (130, 40)


def big_scheme_figures(settings, scheme):
    """(open until painted, one look at the window, edit until repainted,
    resident KB) of one run."""
    program = PaintedProgram(EXE, '/ini', settings, scheme)
    try:
        window = find_window(program.process, is_scheme_window)
        painted, (x, y) = program.first_paint_showing(window, *COUNTER)
        opened = painted - program.started
        last = program.quiet()
        if last:
            _, x, y = last
        look = look_time(window, (x, y), *COUNTER)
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
            # A later paint waiting already: the grab would show that one.
            if painted < released or not program.lines.empty():
                continue
            if shows_block(window, (x, y), *G1):
                continue
            if any(shows_block(window, (x, y), G1[0], G1[1] + dy) for dy in range(5, 26)):
                break
        edit = painted - released
        program.quiet()
        return opened, look, edit, program.resident_kib()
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
            print('%-48s median %7.1f ms  (min %.1f, max %.1f, %d runs)'
                  % ('  one look for the main window (checks)', 1000 * statistics.median(MAIN_WINDOW_LOOKS),
                     1000 * min(MAIN_WINDOW_LOOKS), 1000 * max(MAIN_WINDOW_LOOKS), RUNS))
            report_phases(settings)
            scheme = os.path.join(settings, 'chain_10000.txt')
            subprocess.run([sys.executable, os.path.join(ROOT, 'examples', 'generate_examples.py'),
                            '--chain', '10000', scheme], check=True)
            runs = [big_scheme_figures(settings, scheme) for _ in range(RUNS)]
            for label, index, unit, scale in (
                    ('start -> 10,000-block chain open and painted', 0, 'ms', 1000),
                    ('  one look at the scheme window (checks)', 1, 'ms', 1000),
                    ('one block moved -> repainted (10,000 blocks)', 2, 'ms', 1000),
                    ('resident size, 10,000 blocks open', 3, 'MB', 1 / 1024)):
                figures = [run[index] * scale for run in runs]
                print('%-48s median %7.1f %s  (min %.1f, max %.1f, %d runs)'
                      % (label, statistics.median(figures), unit, min(figures), max(figures), RUNS))
        else:
            print('start -> main window shown: not measured (no X server; run under xvfb-run -a)')


if __name__ == '__main__':
    main()
