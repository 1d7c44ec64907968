#!/usr/bin/env python3
"""Every deliverable besides the main window starts as a user starts it
(under xvfb-run).

  deliverables_test.py NAME=PATH...

The names: zpxdemo, Lexigrid, ZpxCpyNE, ZpxCopy, ZpxDelete, zpxremote, the
copier protocol's test writer (writer), a scheme of Stovik and Wv3 blocks
(scheme), examples/counter_gains.txt (counter), the source folder (source)
and the build folder (build). Each row of CHECKS names a deliverable and
what a user meets when it starts: a main window found on screen by its title
(then closed), a copier answering a command over its shared block, a copier
started by hand showing its information box (then answered), a copier
given a block nobody made ending with 1, the uninstaller answering the
version query, the table editor's version report, the model libraries
loaded and run by the program without a display, a controlled session of
zpxremote without a display, the programs with windows started without a
display saying why and ending with 10, and the main program given a
mistyped switch with a display ending with 9. No program warns that
XDG_RUNTIME_DIR is not set. Before them, the build of scripts/run.sh is
checked to make every program docs/other_programs.md and
docs/remote_control.md name. The exit code 77 marks a check that cannot run
(CTest shows it as skipped).
"""
import re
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
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'XDG_RUNTIME_DIR'):
        env.pop(name, None)
    return env


def runtime_folder_warning(err):
    """Qt's warning that XDG_RUNTIME_DIR is not set, if `err` holds it."""
    text = err.decode(errors='replace') if isinstance(err, bytes) else err
    return next((line for line in text.splitlines() if 'XDG_RUNTIME_DIR' in line), None)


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


def main_window_shown(title, place=('Bin', 'Linux64'), arguments=(), written=None):
    """The program, installed in the folder `place` of an installation and
    started with `arguments` (in which WORK stands for the check's folder),
    without XDG_RUNTIME_DIR, shows its main window with this title, having
    written the file `written` (name in WORK, bytes) when one is given; it
    is closed as its close box would, and said nothing about the run-time
    folder."""
    def check(exe, paths, work):
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env.pop('XDG_RUNTIME_DIR', None)
        given = [a.replace('WORK', work) for a in arguments]
        process = subprocess.Popen([installed(exe, work, place)] + given, cwd=work, env=env,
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
            if written:
                name, expected = written
                path = os.path.join(work, name)
                text = open(path, 'rb').read() if os.path.exists(path) else None
                if text != expected:
                    return 'its window is shown, but %s holds %r, not %r' % (name, text, expected)
            # A termination signal closes the main window as its close box does.
            process.send_signal(signal.SIGTERM)
            try:
                _, err = process.communicate(timeout=60)
            except subprocess.TimeoutExpired:
                return 'still running 60 s after its window was closed'
            warning = runtime_folder_warning(err)
            if warning:
                return 'warned about the run-time folder: %s' % warning
            code = process.returncode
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


def copier_without_block(exe, paths, work):
    """A copier given a block nobody made says so and ends with 1, so that
    whoever started it sees the failure."""
    run = subprocess.run([exe, 'mem', 'zpx_deliverables_no_block_%d' % os.getpid(), 'size', '4096'],
                         env=without_display(), capture_output=True, timeout=60, cwd=work)
    err = run.stderr.decode(errors='replace')
    if 'Error opening shared memory' not in err:
        return 'did not tell the block it could not open (exit %d): %s' % (run.returncode, err)
    return None if run.returncode == 1 else 'ended with %d, not 1' % run.returncode


def no_display_told(name):
    """Started without a display (and without XDG_RUNTIME_DIR), the program
    says that it has no display to show its window on and ends with 10,
    without warning about the run-time folder."""
    def check(exe, paths, work):
        try:
            run = subprocess.run([exe], env=without_display(), capture_output=True, timeout=60,
                                 cwd=work)
        except subprocess.TimeoutExpired:
            return 'still running 60 s after a start without a display'
        err = run.stderr.decode(errors='replace')
        if run.returncode != 10 or not err.startswith('%s: no display to show its window on' % name):
            return 'ended with %d and said %r' % (run.returncode, err)
        warning = runtime_folder_warning(err)
        return 'warned about the run-time folder: %s' % warning if warning else None
    return check


LEXIGRID_VERSION = b'"2.0.1",0\n'


def version_written_without_display(exe, paths, work):
    """"reportversion FILE" alone, without a display: the version is written
    and the program ends with 0 (with one, its window then opens)."""
    answer = os.path.join(work, 'version answer')
    try:
        run = subprocess.run([exe, 'reportversion', answer], env=without_display(),
                             capture_output=True, timeout=60, cwd=work)
    except subprocess.TimeoutExpired:
        return 'still running 60 s after its version report'
    if run.returncode != 0:
        return 'ended with %d: %s' % (run.returncode, run.stderr.decode(errors='replace'))
    text = open(answer, 'rb').read() if os.path.exists(answer) else None
    return None if text == LEXIGRID_VERSION else 'wrote %r' % text


def remote_session(display):
    """docs/remote_control.md's session, with the display or without one
    (the program is then driven off screen): the value printed is where it
    stopped (at least the limit) and the scheme is saved."""
    def check(exe, paths, work):
        env = dict(os.environ) if display else without_display()
        env.pop('QT_QPA_PLATFORM', None)
        return remote_session_in(exe, paths, work, env)
    return check


def remote_session_in(exe, paths, work, env):
    saved = os.path.join(work, 'saved.txt')
    settings = os.path.join(work, 'settings')
    os.makedirs(settings)
    try:
        run = subprocess.run([exe, 'run', paths['zpxdemo'], paths['counter'], 'Counter', 'y', '100',
                              saved, '--', '/ini', settings], env=env,
                             capture_output=True, timeout=180, cwd=work)
    except subprocess.TimeoutExpired:
        return 'no end within 180 s'
    out = run.stdout.decode(errors='replace')
    err = run.stderr.decode(errors='replace')
    if run.returncode != 0:
        return 'ended with %d:\n%s\n%s' % (run.returncode, out, err)
    value = re.search(r'^value: (\d+)$', out, re.MULTILINE)
    if not value or int(value.group(1)) < 100:
        return 'printed no value of at least 100:\n%s' % out
    return None if os.path.isfile(saved) else 'saved nothing:\n%s' % out


def unknown_switch_with_display(exe, paths, work):
    """With a display too, a mistyped switch is told on standard error with
    the usage text and the program ends with 9 before any window opens."""
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    settings = os.path.join(work, 'settings')
    os.makedirs(settings)
    try:
        run = subprocess.run([exe, '/ini', settings, paths['counter'], '/selct', 'Triple.y'],
                             env=env, capture_output=True, timeout=60, cwd=work)
    except subprocess.TimeoutExpired:
        return 'still running 60 s after a start with a mistyped switch'
    err = run.stderr.decode(errors='replace')
    if run.returncode != 9 or not err.startswith('ZPX: unknown switch /selct') or 'Usage:' not in err:
        return 'ended with %d and said %r' % (run.returncode, err)
    return None


def ninja_parts(build, target, seen):
    """What the target `target` of the build folder makes, through the
    targets it names (phony edges), into `seen`."""
    query = subprocess.run(['ninja', '-C', build, '-t', 'query', target], capture_output=True,
                           text=True).stdout.splitlines()
    inputs, phony, reading = [], False, False
    for line in query:
        if line.startswith('  input: '):
            phony, reading = line.strip() == 'input: phony', True
        elif line.startswith('  outputs:'):
            reading = False
        elif reading and line.startswith('    '):
            inputs.append(line.strip().lstrip('|').strip())
    for part in inputs:
        if part not in seen:
            seen.add(part)
            if phony:
                ninja_parts(build, part, seen)


def run_sh_problems(source, build):
    """Each program file the pages name (the table of other_programs.md,
    a folder there with the names of its row, and every build/ path of
    either page) is made by the targets scripts/run.sh builds."""
    script = open(os.path.join(source, 'scripts', 'run.sh'), encoding='utf-8').read()
    listed = re.search(r'^targets=\(([^)]*)\)', script, re.MULTILINE)
    if not listed:
        return ['scripts/run.sh lists no targets']
    made = set()
    for target in listed.group(1).split():
        ninja_parts(build, target, made)
    named = set()
    for page in ('other_programs.md', 'remote_control.md'):
        text = open(os.path.join(source, 'docs', page), encoding='utf-8').read()
        named |= {p for p in re.findall(r'\bbuild/([\w./-]+)', text) if not p.endswith('/')}
        for row in re.findall(r'^\|([^|\n]*)\|([^|\n]*)\|', text, re.MULTILINE):
            names = re.findall(r'`([\w]+)`', row[0])
            for where in re.findall(r'`([\w./-]+)`', row[1]):
                named |= {where + n for n in names} if where.endswith('/') else {where}
    named = {p.rstrip('.') for p in named}
    if len(named) < 8:
        return ['the pages name only %s' % sorted(named)]
    return ['%s (named in the docs) is not built by scripts/run.sh' % p
            for p in sorted(named - made)]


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
    ('Lexigrid', 'version report, then the window',
     main_window_shown('Таблица интерполяции', arguments=('reportversion', 'WORK/v.txt'),
                       written=('v.txt', LEXIGRID_VERSION))),
    ('Lexigrid', 'version report without a display', version_written_without_display),
    ('Lexigrid', 'without a display: told', no_display_told('Lexigrid')),
    ('ZpxCpyNE', 'a block nobody made: told, exit 1', copier_without_block),
    ('ZpxCopy', 'a block nobody made: told, exit 1', copier_without_block),
    ('ZpxDelete', 'without a display: told', no_display_told('ZpxDelete')),
    ('zpxremote', 'a controlled session without a display', remote_session(False)),
    ('zpxremote', 'a controlled session on the display', remote_session(True)),
    ('ZpxCpyNE', 'command protocol answered', copier_answers),
    ('ZpxCopy', 'command protocol answered', copier_answers),
    ('ZpxCpyNE', 'started by hand: information box shown', information_box_answered('ZpxCpyNE')),
    ('ZpxCopy', 'started by hand: information box shown', information_box_answered('ZpxCopy')),
    ('ZpxDelete', 'version query answered', version_answered),
    ('ZpxDelete', 'main window shown', main_window_shown('Полное удаление ZPX', place=())),
    ('zpxdemo', 'Stovik and Wv3 models loaded and run headless', models_loaded),
    ('zpxdemo', 'a mistyped switch with a display: told', unknown_switch_with_display),
]


def main():
    paths = dict(arg.split('=', 1) for arg in sys.argv[1:] if '=' in arg)
    needed = {name for name, _, _ in CHECKS} | {'writer', 'scheme', 'counter', 'source', 'build'}
    if not needed <= set(paths):
        fail('missing: %s\n%s' % (', '.join(sorted(needed - set(paths))), __doc__))
    built = run_sh_problems(paths['source'], paths['build'])
    print('scripts/run.sh: builds the programs the docs name: %s' % ('; '.join(built) or 'passed'))
    if not shutil.which('xdotool'):
        skip('xdotool is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    failed = ['scripts/run.sh: %s' % p for p in built]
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
