#!/usr/bin/env python3
"""Every deliverable besides the main window starts as a user starts it
(under xvfb-run).

  deliverables_test.py NAME=PATH...

The names: zpxdemo, Lexigrid, ZpxCpyNE, ZpxCopy, ZpxDelete, the copier
protocol's test writer (writer) and a scheme of Stovik and Wv3 blocks
(scheme). Each row of CHECKS names a deliverable and what a user meets when
it starts: a main window found on screen by its title (then closed), a copier
answering a command over its shared block, a copier started by hand showing
its information box (then answered), the uninstaller answering the
version query, the model libraries loaded and run by the program without a
display. The exit code 77 marks a check that cannot run (CTest shows it as
skipped).
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window_test import fail, skip  # noqa: E402


def without_display():
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    return env


def installed(exe, work, place):
    """A copy of the program in an installation of its own (in the folder
    `place` of its root), so that what it writes beside it stays there."""
    folder = os.path.join(work, 'root', *place)
    os.makedirs(folder, exist_ok=True)
    copy = os.path.join(folder, os.path.basename(exe))
    shutil.copy(exe, copy)
    return copy


def visible_windows_titled(pid, title):
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(pid), '--name',
                            '^%s$' % title], capture_output=True, text=True).stdout.split()
    return found


def main_window_shown(title, place=('Bin', 'Linux64')):
    """The program, installed in the folder `place` of an installation and
    started without arguments, shows its main window with this title; it is
    closed as its close box would."""
    def check(exe, paths, work):
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        process = subprocess.Popen([installed(exe, work, place)], cwd=work, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            end = time.monotonic() + 60
            while not visible_windows_titled(process.pid, title):
                if process.poll() is not None:
                    return 'ended (%d) before its window "%s" was shown: %s' % (
                        process.returncode, title, process.stderr.read().decode(errors='replace'))
                if time.monotonic() > end:
                    return 'no window "%s" within 60 s' % title
                time.sleep(0.1)
            # A termination signal closes the main window as its close box does.
            process.send_signal(signal.SIGTERM)
            try:
                code = process.wait(60)
            except subprocess.TimeoutExpired:
                return 'still running 60 s after its window was closed'
            return None if code == 0 else 'ended with %d after its window was closed' % code
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    return check


def information_box_answered(caption):
    """The program started by hand, without options, shows its information
    box with this caption; Enter answers it and the program ends with 0."""
    def check(exe, paths, work):
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        process = subprocess.Popen([exe], cwd=work, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            end = time.monotonic() + 60
            while True:
                found = visible_windows_titled(process.pid, caption)
                if found:
                    break
                if process.poll() is not None:
                    return 'ended (%d) without its box "%s": %s' % (
                        process.returncode, caption, process.stderr.read().decode(errors='replace'))
                if time.monotonic() > end:
                    return 'no box "%s" within 60 s' % caption
                time.sleep(0.1)
            subprocess.run(['xdotool', 'windowfocus', '--sync', found[0]], capture_output=True)
            subprocess.run(['xdotool', 'key', 'Return'], capture_output=True)
            try:
                code = process.wait(60)
            except subprocess.TimeoutExpired:
                return 'still running 60 s after Enter on its box'
            return None if code == 0 else 'ended with %d after its box was answered' % code
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    return check


def copier_answers(exe, paths, work):
    """The writer makes a shared block, starts the copier on it and asks it
    to make a folder: the copier answers success and the folder is there."""
    target = os.path.join(work, 'made by the copier')
    script = os.path.join(work, 'copier script')
    with open(script, 'w', encoding='utf-8') as f:
        f.write('cmd\t3\t0\t%s\n' % target)  # MD
    try:
        run = subprocess.run([paths['writer'], exe, '4096', script], input=b'',
                             capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        return 'no answer within 120 s'
    lines = run.stdout.decode(errors='replace').split('\n')
    if run.returncode != 0 or lines[1:3] != ['cmd 3 0 0 4294967295', 'done']:
        return 'answered %r (exit %d): %s' % (lines, run.returncode,
                                              run.stderr.decode(errors='replace'))
    return None if os.path.isdir(target) else 'answered success but made no folder'


def version_answered(exe, paths, work):
    """The outside updater's query: "reportversion FILE" writes the version
    line into FILE and ends without a window."""
    answer = os.path.join(work, 'version answer')
    run = subprocess.run([exe, 'reportversion', answer], env=without_display(),
                         capture_output=True, timeout=60)
    if run.returncode != 0:
        return 'ended with %d: %s' % (run.returncode, run.stderr.decode(errors='replace'))
    with open(answer, 'rb') as f:
        text = f.read()
    return None if text == b'"2.0.4",0\n' else 'answered %r' % text


# The scheme's blocks, its values after CYCLES cycles as computed here: the
# Stovik clock counts time by its step dt = 0.05; the Wv3 traffic light
# shows "high" for a value of 150 above its high level 100.
CYCLES = 20
EXPECTED_VALUES = {
    'Clock.t': CYCLES * 0.05,
    'Light.high': 1,
    'Light.medium': 0,
    'Light.low': 0,
}


def models_loaded(exe, paths, work):
    """The program without a display runs the scheme: every block gets its
    model from the libraries beside the program and computes."""
    copy = os.path.join(work, os.path.basename(paths['scheme']))
    shutil.copy(paths['scheme'], copy)
    settings = os.path.join(work, 'settings')
    os.makedirs(settings, exist_ok=True)
    env = without_display()
    env['ZPX_CYCLES'] = str(CYCLES)
    run = subprocess.run([exe, '/ini', settings, copy], cwd=work, env=env, capture_output=True,
                         timeout=120)
    out = run.stdout.decode(errors='replace')
    err = run.stderr.decode(errors='replace')
    if run.returncode != 0:
        return 'ended with %d:\n%s\n%s' % (run.returncode, out, err)
    if '6 blocks, 6 with models' not in out + err:
        return 'not every block got its model:\n%s\n%s' % (out, err)
    values = {}
    for line in out.splitlines():
        name, sep, value = line.partition(' = ')
        if sep:
            values[name] = value
    for name, expected in EXPECTED_VALUES.items():
        try:
            if abs(float(values.get(name, 'nan')) - expected) > 1e-9:
                return '%s = %s, expected %s' % (name, values.get(name), expected)
        except ValueError:
            return '%s = %r, expected %s' % (name, values.get(name), expected)
    return None


# (the deliverable started, what a user sees of it, the check)
CHECKS = [
    ('Lexigrid', 'main window shown', main_window_shown('Таблица интерполяции')),
    ('ZpxCpyNE', 'command protocol answered', copier_answers),
    ('ZpxCopy', 'command protocol answered', copier_answers),
    ('ZpxCpyNE', 'started by hand: information box shown', information_box_answered('ZpxCpyNE')),
    ('ZpxCopy', 'started by hand: information box shown', information_box_answered('ZpxCopy')),
    ('ZpxDelete', 'version query answered', version_answered),
    ('ZpxDelete', 'main window shown', main_window_shown('Полное удаление ZPX', place=())),
    ('zpxdemo', 'Stovik and Wv3 models loaded and run headless', models_loaded),
]


def main():
    paths = dict(arg.split('=', 1) for arg in sys.argv[1:] if '=' in arg)
    needed = {name for name, _, _ in CHECKS} | {'writer', 'scheme'}
    if not needed <= set(paths):
        fail('missing: %s\n%s' % (', '.join(sorted(needed - set(paths))), __doc__))
    if not shutil.which('xdotool'):
        skip('xdotool is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    failed = []
    for name, what, check in CHECKS:
        with tempfile.TemporaryDirectory() as work:
            problem = check(paths[name], paths, work)
        print('%s: %s: %s' % (name, what, problem or 'passed'))
        if problem:
            failed.append('%s (%s): %s' % (name, what, problem))
    if failed:
        fail('\n'.join(failed))
    print('passed: every deliverable starts')


if __name__ == '__main__':
    main()
