#!/usr/bin/env python3
"""Schemes saved by the program's window read back as the same scheme:
each scheme is opened in the program and saved with the main window's
Ctrl+S, and the saved file opened and saved once more; both saves must give
the same bytes (but for the time of the save on the version line). The
window's save, run for one cycle without windows and saved by that run,
keeps what only the windows apply: the line styles, the workspace state
(the "additional" section) and the windows' lines with their open marks
are those of the window's save (the run may change the rest: a model may
give its block new variables when the run starts). Runs under
an X server (xvfb-run) with xdotool.

  round_trip_test.py EXE SCHEME...

The exit code 77 marks a check that cannot run (a tool missing).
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

fail = common.fail
# "version 1 rev 0 2026.12.16.16.48.2": the program's version, then the
# time of the save.
VERSION_LINE = re.compile(rb'^(version .*? )\d+(\.\d+)+\r?$', re.MULTILINE)


def without_save_time(data):
    return VERSION_LINE.sub(rb'\1<time>', data)


def modified_time(path):
    """The file's modification time, None while it is missing: a save with
    backups moves the old file aside before the new one takes its place."""
    try:
        return os.stat(path).st_mtime_ns
    except FileNotFoundError:
        return None


def save_in_window(exe, path, settings):
    """Opens `path` in the program, saves it with Ctrl+S and gives the bytes
    written."""
    before = os.stat(path).st_mtime_ns
    process = common.start_program(exe, path, settings)
    try:
        main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200
        if common.wait_for_window(process, main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear for %s: %r' % (
                path, process.stderr.read1(4000) if process.poll() is not None else b''))
        # The scheme is open when its window is.
        if common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT) is None:
            fail('no scheme window for ' + path)
        time.sleep(0.5)
        common.type_keys(process, main_window, 'ctrl+s')
        end = time.monotonic() + 15
        while modified_time(path) in (before, None) and time.monotonic() < end:
            time.sleep(0.1)
        if modified_time(path) in (before, None):
            fail('Ctrl+S did not save ' + path)
        time.sleep(0.3)
    finally:
        common.stop_program(process)
    with open(path, 'rb') as f:
        return f.read()


def save_headless(exe, path, target, settings):
    """Runs `path` for one cycle without windows (no display), saving it as
    `target`, and gives the bytes written."""
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    env['ZPX_CYCLES'] = '1'
    env['ZPX_SAVE_AS'] = target
    done = subprocess.run([exe, '/ini', settings, path], env=env, capture_output=True,
                          timeout=120)
    if done.returncode != 0:
        fail('the run without windows of %s ended with %d: %r %r' % (
            path, done.returncode, done.stdout[-2000:], done.stderr[-2000:]))
    with open(target, 'rb') as f:
        return f.read()


def kept_by_windows(data):
    """The parts of a saved text that only the windows apply: the top-level
    "styles" and "additional" sections and every window line."""
    chunks, chunk = [], []
    for line in without_save_time(data).splitlines():
        if line[:1] not in (b' ', b'\t', b'') and chunk:
            chunks.append(chunk)
            chunk = []
        chunk.append(line)
    chunks.append(chunk)
    sections = [b'\n'.join(c) for c in chunks if c and c[0].split()[:1] in ([b'styles'], [b'additional'])]
    windows = [line.strip() for line in data.splitlines() if line.strip().startswith(b'window ')]
    return sections, windows


def first_difference(a, b):
    lines_a, lines_b = without_save_time(a).splitlines(), without_save_time(b).splitlines()
    for number, (x, y) in enumerate(zip(lines_a, lines_b), 1):
        if x != y:
            return 'line %d: %r, then %r; from there:\n%s\nthen\n%s' % (
                number, x, y, b'\n'.join(lines_a[number - 1:number + 5]).decode('utf-8', 'replace'),
                b'\n'.join(lines_b[number - 1:number + 5]).decode('utf-8', 'replace'))
    return 'the lengths: %d lines, then %d' % (len(lines_a), len(lines_b))


def check_round_trip(exe, scheme, settings):
    """Save, reopen, save again: the same bytes. Gives the first save."""
    work = os.path.join(settings, 'round_trip_' + os.path.basename(scheme))
    shutil.copyfile(scheme, work)
    first = save_in_window(exe, work, settings)
    headless = save_headless(exe, work, work + '.headless', settings)
    window_sections, window_lines = kept_by_windows(first)
    if not window_sections or not any(b' open' in line for line in window_lines):
        fail('%s saved by the window has no additional section or no open window' %
             os.path.basename(scheme))
    if kept_by_windows(headless) != (window_sections, window_lines):
        fail('%s saved again without windows lost what the window saved: %r, then %r' % (
            os.path.basename(scheme), (window_sections, window_lines), kept_by_windows(headless)))
    second = save_in_window(exe, work, settings)
    if without_save_time(first) != without_save_time(second):
        fail('%s saved again differs from its first save: %s' % (
            os.path.basename(scheme), first_difference(first, second)))
    for name in ('Start1', 'Ready1'):
        if ('name "%s"' % name).encode() in second:
            fail('%s gained a variable %s' % (os.path.basename(scheme), name))
    return first


def main():
    # The programs of this test meet no copy of the program started
    # elsewhere (running copies find each other in the run-time folder).
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    if len(sys.argv) < 3:
        fail(__doc__)
    exe, schemes = sys.argv[1], sys.argv[2:]
    for tool in ('xwininfo', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    for scheme in schemes:
        with tempfile.TemporaryDirectory() as settings:
            common.serve_loopback_only(settings)
            check_round_trip(exe, scheme, settings)
        print('round trip: ' + os.path.basename(scheme))
    print('passed: round trip of %d schemes' % len(schemes))


if __name__ == '__main__':
    main()
