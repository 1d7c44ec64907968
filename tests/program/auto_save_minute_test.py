#!/usr/bin/env python3
"""The automatic save comes at the timer's tick about a minute after the
first change, not one period later, with real key events under an X server
(xvfb-run, xdotool).

  auto_save_minute_test.py EXE SCHEME

SCHEME is examples/nested_subsystem.txt. The program starts on a copy of it
with AutoSave on and AutoSaveMin 1, and with the gain "Half" selected
(/select). Delete is pressed in the scheme window early in a second of the
system's steady clock: a timer that keeps whole seconds then comes back a
little before the minute is whole. The file must be saved without "Half"
between 59 and 75 seconds after the key (the tick at about +60 s, the
timer's period being 30 s), not at about +90 s.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

WAIT = 120
LATEST = 75.0
EARLIEST = 59.0


def saved_without_half(path):
    try:
        with open(path, encoding='utf-8-sig', errors='replace') as f:
            text = f.read()
    except FileNotFoundError:
        return False  # being replaced by the save
    return bool(re.search(r'name "Counter"', text)) and not re.search(r'name "Half"', text)


def check(process, work):
    window = common.wait_for_window(process, common.scheme_window, WAIT)
    if window is None:
        common.fail('no scheme window appeared; windows: %r' % common.viewable_windows())
    common.show_painted(window[0])
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                   capture_output=True)
    # Early in a second of the steady clock (the one the program's timers
    # keep), so that a timer rounding to whole seconds would fire early.
    while not 0.05 <= time.monotonic() % 1.0 <= 0.25:
        time.sleep(0.01)
    pressed = time.monotonic()
    subprocess.run(['xdotool', 'key', 'Delete'], capture_output=True)
    while time.monotonic() < pressed + LATEST:
        if process.poll() is not None:
            common.fail('the program ended (code %d)' % process.returncode)
        if saved_without_half(work):
            after = time.monotonic() - pressed
            if after < EARLIEST:
                common.fail('saved %.1f s after the change, before the minute was over' % after)
            return after
        time.sleep(0.1)
    common.fail('no automatic save within %.0f s of the change (AutoSaveMin=1)' % LATEST)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        with tempfile.TemporaryDirectory() as folder:
            settings = os.path.join(folder, 'settings')
            os.mkdir(settings)
            with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as f:
                f.write('[MainWindow]\nAutoSave=1\nAutoSaveMin=1\n')
            work = os.path.join(folder, 'work', 'work.txt')
            os.makedirs(os.path.dirname(work))
            shutil.copyfile(scheme, work)
            process = common.start_program(exe, work, settings,
                                           ('/noreuse', '/select', 'name=:Half'))
            try:
                after = check(process, work)
            finally:
                common.stop_program(process)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: automatic save %.1f s after the change' % after)


if __name__ == '__main__':
    main()
