#!/usr/bin/env python3
"""A scheme that uses every section (object classes, layers, languages,
pictures, a print zone, extended parameters of a connection, scheme-global
parameters, the models' global records, window places) is saved the same
way by a run without windows (ZPX_SAVE_AS) and by the windowed program
(its Ctrl+S under the X server of xvfb-run): the two files are equal but
for the time of the save on the version line and for the window places.
Those the windowed program writes as its windows are (open, moved onto
its screen, with their tool bars, listed in the workspace state), while a
run without windows opens none and writes them as it read them, which the
test checks against the scheme it read.

  two_way_save_test.py EXE SCHEME

The exit code 77 marks a check that cannot run (no X server or tool).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

VERSION_LINE = re.compile(r'^(version .*? )\d+(\.\d+)+$')
# The lines of window places: the scheme windows' "window" lines and those
# of the workspace state.
WINDOW_PLACE = re.compile(r'^ *window ')


def lines_of(text):
    return [VERSION_LINE.sub(r'\1<time>', line.rstrip('\r')) for line in text.split('\n')]


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, fixture = os.path.abspath(sys.argv[1]), sys.argv[2]
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    for tool in ('xwininfo', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    with tempfile.TemporaryDirectory() as top:
        saved = {}
        for mode in ('windowless', 'windowed'):
            folder = os.path.join(top, mode)
            os.makedirs(os.path.join(folder, 'settings'))
            shutil.copy(fixture, os.path.join(folder, 'scheme.txt'))
        folder = os.path.join(top, 'windowless')
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
            env.pop(name, None)
        env.update(ZPX_CYCLES='1', ZPX_SAVE_AS=os.path.join(folder, 'saved.txt'))
        done = subprocess.run([exe, '/ini', os.path.join(folder, 'settings'),
                               os.path.join(folder, 'scheme.txt')],
                              env=env, capture_output=True, text=True, timeout=300, cwd=folder)
        if done.returncode != 0:
            common.fail('the run without windows ended with %d: %s %s'
                        % (done.returncode, done.stdout, done.stderr[-3000:]))
        with open(os.path.join(folder, 'saved.txt'), encoding='utf-8-sig') as f:
            saved['windowless'] = f.read()
        folder = os.path.join(top, 'windowed')
        scheme = os.path.join(folder, 'scheme.txt')
        process = common.start_program(exe, scheme, os.path.join(folder, 'settings'))
        try:
            main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200
            if common.wait_for_window(process, main_window, common.WINDOW_WAIT) is None:
                common.fail('the main window did not appear')
            if common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT) is None:
                common.fail('no scheme window')
            text = common.save_with_keys(process, main_window, scheme,
                                         lambda t: 'version 1 rev 0 2024' not in t and t,
                                         set())
            if text is None:
                common.fail('the windowed program saved nothing')
            saved['windowed'] = text
        finally:
            common.stop_program(process)
        a, b = lines_of(saved['windowless']), lines_of(saved['windowed'])
        with open(fixture, encoding='utf-8-sig') as f:
            read = lines_of(f.read())
        places = lambda lines: [line for line in lines if WINDOW_PLACE.match(line)]
        if places(a) != places(read):
            common.fail('the run without windows changed the window places: %s, read %s'
                        % (places(a), places(read)))
        a = [line for line in a if not WINDOW_PLACE.match(line)]
        b = [line for line in b if not WINDOW_PLACE.match(line)]
        if a != b:
            import difflib
            common.fail('the saves differ:\n' + '\n'.join(
                difflib.unified_diff(a, b, 'without windows', 'with windows', lineterm='')))


if __name__ == '__main__':
    main()
