#!/usr/bin/env python3
"""Start-up figures of the program, measured from outside the process.

  python3 bench/startup_figures.py [build folder] [runs]

- start -> first calculated cycle of examples/chain_1000.txt (headless:
  the moment the program's "first cycle calculated" line arrives);
- start -> main window shown (a viewable top-level window "ZPX" seen by
  xwininfo; needs an X server: run under xvfb-run or in a desktop session);
- as the baseline in the same run: start -> end of "/getversion", the
  bare cost of starting the executable and its libraries.
Each figure is the median of the runs (default 7).
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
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
        while process.poll() is None and time.perf_counter() - started < 30:
            tree = subprocess.run(['xwininfo', '-root', '-children'], capture_output=True, text=True).stdout
            for m in re.finditer(r'(0x[0-9a-f]+) "ZPX', tree):
                info = subprocess.run(['xwininfo', '-id', m.group(1)], capture_output=True, text=True).stdout
                if 'IsViewable' in info:
                    return time.perf_counter() - started
        raise SystemExit('the main window did not appear')
    finally:
        process.terminate()
        process.wait()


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
        else:
            print('start -> main window shown: not measured (no X server; run under xvfb-run -a)')


if __name__ == '__main__':
    main()
