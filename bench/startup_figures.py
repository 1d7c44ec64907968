#!/usr/bin/env python3
"""Start-up figures of the program, measured from outside the process.

  python3 bench/startup_figures.py [build folder] [runs] [--rounds=N]

Every time counts from the moment just before the script starts the
process (the system's monotonic clock, CLOCK_MONOTONIC, which the program
reads too), so it holds the exec, the loading of the libraries and the
program's own start, and never the time the script takes to look.
- start -> end of "/getversion" (the baseline): the bare cost of starting
  the executable and its libraries, until the process ended; its processor
  time (user and system) from the process's accounting;
- start -> first calculated cycle of examples/chain_1000.txt (headless:
  the moment the program's "first cycle calculated" line arrives);
- start -> main window painted (needs an X server: run under xvfb-run or
  in a desktop session; the script holds a connection to it all along, as
  a desktop session's own programs do, so that the server never resets
  between two starts), in a settings folder that a session ended by the
  main window's close box left behind, as a user's usual start finds it
  (a first start fills the folder from the defaults): the program, with
  ZPX_START_TIMES set, writes "start: <phase> <ms> cpu <ms> clock <ms>"
  lines on standard error (ms from its entry, its processor time so far,
  the monotonic clock); the figure is the clock of its "main window
  painted" line, the processor time beside it is the process's own up to
  that paint. After the figure (not timed) the main window must be on the
  screen showing its menu bar; its runs take turns with the baseline's,
  and the ratio to the baseline is printed for both;
- start -> the bare Qt start's main window painted (bench/bare_start/, when
  built): a plain Qt program of the program's shape, a splash window with
  the same picture and a main window with as many menu commands, tool
  bars of theme icons and a tab bar, made on the main thread; its runs
  take turns with the other two, and both ratios are printed, as is the
  program's time over it; and the same program's "/window" start (only
  the main window with its menu bar's captions: any Qt program's first
  window);
- the start's phases as the program times them itself: the settings, the
  splash, the main window's parts, the main window's first paint and the
  post-start actions, each the median of the runs in wall and processor
  time.
With an X server also, on a chain of 10,000 blocks
(examples/generate_examples.py --chain 10000):
- start -> the scheme window's first paint that shows the scheme (the
  program started on the file; its "paint:" lines, asked for with
  ZPX_PAINT_REPORT, tell when a paint is on the screen and where the
  workspace is; a grab of the window titled with the root subsystem's
  caption after the line must show the counter's frame at its place);
- one edit: one block dragged with the mouse (xdotool), from the release
  of the button to the first finished paint after which a grab shows the
  block at its new place and no more at the old one;
- the resident size with that scheme open, after the edit (/proc).
Each figure is the median of the runs (default 7); the machine's load
average is printed before and after them. No step waits without a
deadline: a program that does not answer or paint in time is ended and the
script stops with a message saying what did not come.
"""
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'bench'))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'program'))
from window_close import ask_window_to_close  # noqa: E402
from program_windows import (PaintedProgram, Picture, find_window, is_main_window,  # noqa: E402
                             is_scheme_window, look_time, shows_block, shows_menu_bar)

# "--rounds N": the start figures (the baseline and the main window, in
# turns) are taken N times over, each round with its own ratio, and the
# spread of the ratios is printed; the other figures are left out.
ARGS = [a for a in sys.argv[1:] if not a.startswith('--')]
ROUNDS = next((int(a.split('=', 1)[1]) for a in sys.argv[1:] if a.startswith('--rounds=')), 0)
BUILD = ARGS[0] if len(ARGS) > 0 else os.path.join(ROOT, 'build')
RUNS = int(ARGS[1]) if len(ARGS) > 1 else 7
EXE = os.path.join(BUILD, 'shell', 'zpxdemo')
# A bare Qt program of the program's shape (bench/bare_start/): what any Qt
# program showing such a splash and such a main window costs on this machine.
BARE_QT = os.path.join(BUILD, 'bench', 'bare_start', 'zpx_bare_qt_start')
CHAIN = os.path.join(ROOT, 'examples', 'chain_1000.txt')


# No step waits longer than this (seconds): a process that neither answers
# nor ends is ended, and the figure fails saying so.
STEP_LIMIT = 60


class Watchdog:
    """Ends `process` when the block it guards takes longer than
    STEP_LIMIT seconds, so that no read from the process and no wait for it
    lasts for ever."""

    def __init__(self, process):
        def expire():
            print('%s took over %d s and was ended' % (' '.join(process.args), STEP_LIMIT),
                  file=sys.stderr, flush=True)
            process.kill()
        self.timer = threading.Timer(STEP_LIMIT, expire)

    def __enter__(self):
        self.timer.start()
        return self

    def __exit__(self, *_):
        self.timer.cancel()
        return False


def headless_env():
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(name, None)
    env['ZPX_CYCLES'] = '1'
    return env


def clock():
    """The system's monotonic clock in seconds, as the program reads it."""
    return time.clock_gettime(time.CLOCK_MONOTONIC)


def hold_display():
    """An X connection held for the whole measurement, as a desktop
    session's window manager and panel hold theirs, or None without a
    display. An X server whose last client leaves resets itself (Xvfb takes
    some 15 ms, more on a loaded machine) and the next client to connect
    waits for it; a desktop's server never does. Without the held
    connection every windowed start would wait for the reset that the end
    of the start before it began."""
    if not os.environ.get('DISPLAY'):
        return None
    try:
        x11 = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
    except OSError:
        return None
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    connection = x11.XOpenDisplay(None)
    return (x11, connection) if connection else None


def bare_start(settings):
    """(wall, processor time) in seconds of one "/getversion" run, from
    just before the start to the end of the process."""
    path = os.path.join(settings, 'version.txt')
    started = clock()
    process = subprocess.Popen([EXE, '/getversion', path], env=headless_env())
    with Watchdog(process):
        _, status, usage = os.wait4(process.pid, 0)
    ended = clock()
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        raise SystemExit('/getversion failed: %d' % process.returncode)
    return ended - started, usage.ru_utime + usage.ru_stime


def first_cycle(settings):
    started = clock()
    process = subprocess.Popen([EXE, '/ini', settings, CHAIN], env=headless_env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    # The program tells how its run goes on standard error.
    told = []
    with Watchdog(process):
        for line in process.stderr:
            if 'first cycle calculated' in line:
                elapsed = clock() - started
                process.wait()
                return elapsed
            told.append(line)
        process.wait()
    raise SystemExit('no first cycle: ' + ''.join(told))


def parse_phase(line):
    """(phase, ms from the entry, processor ms, monotonic clock in seconds)
    of one "start: " line, None for another line."""
    if not line.startswith('start: '):
        return None
    words = line[len('start: '):].split()
    # "<phase words> <ms> cpu <ms> clock <ms>"
    return ' '.join(words[:-5]), float(words[-5]), float(words[-3]), float(words[-1]) / 1000


def timed_start(settings, until, command=None):
    """The program (or `command`) started under X with ZPX_START_TIMES: (the
    clock just before the start, [phase lines so far], the process) once the
    phases in `until` have all come. A start that never gets there is ended,
    not waited for."""
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    env['ZPX_START_TIMES'] = '1'
    started = clock()
    process = subprocess.Popen(command or [EXE, '/ini', settings], env=env, text=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    phases = []
    # The lines are gathered every few milliseconds, not as each one comes:
    # their times are in them, and a script woken by every line would take
    # the processor from the start it measures (on one core, at each of the
    # program's timing points).
    source = process.stderr.fileno()
    os.set_blocking(source, False)
    pending = b''
    try:
        with Watchdog(process):
            while True:
                time.sleep(0.02)
                try:
                    chunk = os.read(source, 1 << 16)
                except BlockingIOError:
                    continue
                if not chunk:
                    break
                pending += chunk
                *lines, pending = pending.split(b'\n')
                for line in lines:
                    phase = parse_phase(line.decode('utf-8', 'replace'))
                    if phase:
                        phases.append(phase)
                # The paint and the post-start actions may end in either order.
                if set(until) <= {p[0] for p in phases}:
                    return started, phases, process
        raise SystemExit('the start ended early: ' + repr(phases))
    except BaseException:
        end(process)
        raise


def end(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main_window_shown(settings, command=None):
    """(wall, processor time) in seconds from just before the start to the
    main window's first paint, of the program or of `command`."""
    started, phases, process = timed_start(settings, ['main window painted'], command)
    try:
        _, _, cpu, painted = next(p for p in phases if p[0] == 'main window painted')
        # Not timed: the paint that was counted left the main window on the
        # screen, showing its menu bar.
        if not shows_menu_bar(Picture(find_window(process, is_main_window, 30))):
            raise SystemExit('the main window shows no menu bar after its first paint')
        return painted - started, cpu / 1000
    finally:
        end(process)


def start_phases(settings):
    """[(phase, ms from the start, processor ms)] of one start, up to the
    end of the post-start actions and the main window's paint."""
    started, phases, process = timed_start(settings, ['post-start actions done', 'main window painted'])
    end(process)
    return [(phase, 1000 * (at - started), cpu) for phase, _, cpu, at in phases]


def closed_session(settings):
    """One windowed start ended by the main window's close box, as a user
    ends a session: the settings folder then holds the program's own
    "Zpx.ini", and the starts that follow read it instead of filling the
    folder from the defaults as a first start does."""
    _, _, process = timed_start(settings, ['post-start actions done', 'main window painted'])
    try:
        ask_window_to_close(find_window(process, is_main_window, 30))
        process.wait(30)
    finally:
        if process.poll() is None:
            end(process)
    if not os.path.isfile(os.path.join(settings, 'Zpx.ini')):
        raise SystemExit('the closed session left no Zpx.ini')


def report_phases(settings):
    runs = [start_phases(settings) for _ in range(RUNS)]
    order = [phase for phase, _, _ in runs[0]]
    print('the start\'s phases (ms from the start, median of %d runs):' % RUNS)
    for phase in order:
        walls = [w for run in runs for p, w, _ in run if p == phase]
        cpus = [c for run in runs for p, _, c in run if p == phase]
        print('  %-40s %7.1f ms  (min %.1f, max %.1f)  processor %6.1f ms'
              % (phase, statistics.median(walls), min(walls), max(walls), statistics.median(cpus)))


def xdotool(*words):
    subprocess.run(['xdotool'] + [str(w) for w in words], check=True, timeout=STEP_LIMIT)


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
        def moved(origin):
            return (not shows_block(window, origin, *G1) and
                    any(shows_block(window, origin, G1[0], G1[1] + dy) for dy in range(5, 26)))

        painted, _ = program.first_paint_where(moved, 'block G1 at its new place', since=released)
        edit = painted - released
        program.quiet()
        return opened, look, edit, program.resident_kib()
    finally:
        program.end()


def report(label, measure, settings):
    figures = [measure(settings) for _ in range(RUNS)]
    print('%-48s median %7.1f ms  (min %.1f, max %.1f, %d runs)'
          % (label, 1000 * statistics.median(figures), 1000 * min(figures), 1000 * max(figures), RUNS))


def report_with_processor(label, runs):
    """Prints the median wall and processor time of the runs [(wall,
    processor)]; gives both."""
    walls, cpus = [w for w, _ in runs], [c for _, c in runs]
    print('%-48s median %7.1f ms  (min %.1f, max %.1f, %d runs)  processor %.1f ms'
          % (label, 1000 * statistics.median(walls), 1000 * min(walls), 1000 * max(walls), len(runs),
             1000 * statistics.median(cpus)))
    return statistics.median(walls), statistics.median(cpus)


def load():
    return 'load average %.2f %.2f %.2f' % os.getloadavg()


def spread(label, ratios):
    print('%s over %d rounds of %d runs: median %.2f, min %.2f, max %.2f'
          % (label, len(ratios), RUNS, statistics.median(ratios), min(ratios), max(ratios)))


def start_rounds():
    """ROUNDS rounds of RUNS starts each, the baseline, the main window and
    (when built) the bare Qt start in turns: each round's medians and
    ratios, then the spread of the ratios."""
    print(load())
    ratios, bare_qt_ratios, to_bare_qt, window_ratios = [], [], [], []
    with_bare_qt = os.path.isfile(BARE_QT)
    with tempfile.TemporaryDirectory() as settings:
        first_cycle(settings)
        closed_session(settings)
        for round_ in range(ROUNDS):
            bare_runs, shown_runs, bare_qt_runs, window_runs = [], [], [], []
            for _ in range(RUNS):
                bare_runs.append(bare_start(settings))
                shown_runs.append(main_window_shown(settings))
                if with_bare_qt:
                    bare_qt_runs.append(main_window_shown(settings, [BARE_QT]))
                    window_runs.append(main_window_shown(settings, [BARE_QT, '/window']))
            bare = statistics.median(w for w, _ in bare_runs)
            shown = statistics.median(w for w, _ in shown_runs)
            ratios.append(shown / bare)
            line = ('round %d: /getversion %.1f ms, main window painted %.1f ms, ratio %.2f'
                    % (round_ + 1, 1000 * bare, 1000 * shown, shown / bare))
            if with_bare_qt:
                bare_qt = statistics.median(w for w, _ in bare_qt_runs)
                bare_qt_ratios.append(bare_qt / bare)
                to_bare_qt.append(shown / bare_qt)
                window = statistics.median(w for w, _ in window_runs)
                window_ratios.append(window / bare)
                line += ('; bare Qt start %.1f ms, ratio %.2f; program / bare Qt %.2f;'
                         ' one bare Qt window %.1f ms, ratio %.2f'
                         % (1000 * bare_qt, bare_qt / bare, shown / bare_qt, 1000 * window, window / bare))
            print('%s  (%s)' % (line, load()))
    spread('ratio', ratios)
    if with_bare_qt:
        spread('bare Qt start / baseline', bare_qt_ratios)
        spread('program / bare Qt start', to_bare_qt)
        spread('one bare Qt window / baseline', window_ratios)


def main():
    held = hold_display()  # noqa: F841 (held until the end)
    if ROUNDS:
        start_rounds()
        return
    print(load())
    with tempfile.TemporaryDirectory() as settings:
        first_cycle(settings)  # the first start writes the settings folder
        display = bool(os.environ.get('DISPLAY'))
        if display:
            closed_session(settings)
        # The baseline and the main window in turns, so that a change of the
        # machine's load meets both alike.
        bare_runs, shown_runs, bare_qt_runs = [], [], []
        with_bare_qt = display and os.path.isfile(BARE_QT)
        for _ in range(RUNS):
            bare_runs.append(bare_start(settings))
            if display:
                shown_runs.append(main_window_shown(settings))
            if with_bare_qt:
                bare_qt_runs.append(main_window_shown(settings, [BARE_QT]))
        bare = report_with_processor('start -> end of /getversion (baseline)', bare_runs)
        report('start -> first cycle of the 1,000-block chain', first_cycle, settings)
        if display:
            shown = report_with_processor('start -> main window painted', shown_runs)
            print('%-48s wall %.2f x, processor %.2f x'
                  % ('  main window / baseline', shown[0] / bare[0], shown[1] / bare[1]))
            if with_bare_qt:
                bare_qt = report_with_processor('start -> bare Qt start\'s main window painted', bare_qt_runs)
                print('%-48s wall %.2f x, processor %.2f x'
                      % ('  bare Qt start / baseline', bare_qt[0] / bare[0], bare_qt[1] / bare[1]))
                print('%-48s wall %.2f x, processor %.2f x'
                      % ('  program / bare Qt start', shown[0] / bare_qt[0], shown[1] / bare_qt[1]))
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
        if not display:
            print('start -> main window painted: not measured (no X server; run under xvfb-run -a)')
    print(load())


if __name__ == '__main__':
    main()
