#!/usr/bin/env python3
"""The maximiser's first search after loading waits its automatic start
delay of 10 + 5 cycles: the real program, headless, runs the maximum example
(its DovIra block leaves the criterion wait to itself, CritReadyAuto=1)
for a few cycles at a time.

  wv3_maximum_start_delay_test.py EXE WV3_MAXIMUM

The block starts in the first cycle. Its delay takes the scheme's block
count of the previous start, 10 before the first one, plus 5; the example
has 7 blocks, so a delay counted from the scheme would send the first point
three cycles sooner. After 15 cycles no point has gone out (`Go` 0, `P`
empty); after 16 the first has (`Go` 1, one value in `P`).
"""
import os
import re
import subprocess
import sys
import tempfile

FIRST_POINT_CYCLE = 1 + 10 + 5


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def value(output, name):
    match = re.search('^' + re.escape(name) + r' = (.*)$', output, re.MULTILINE)
    if not match:
        fail('%s not printed in\n%s' % (name, output))
    return match.group(1)


def numbers(text):
    return re.findall(r'[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?', text)


def run(exe, example, folder, cycles):
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime%d' % cycles)
    os.mkdir(env['XDG_RUNTIME_DIR'], 0o700)
    env['ZPX_CYCLES'] = str(cycles)
    command = [exe, '/ini', os.path.join(folder, 'settings%d' % cycles), example]
    for name in ('Dov.Started', 'Dov.Go', 'Dov.P'):
        command += ['/select', name]
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=240)
    if done.returncode != 0:
        fail('exit code %d: %s' % (done.returncode, done.stderr[-2000:]))
    if 'ZPX: %d cycles in' % cycles not in done.stderr:
        fail('the run did not calculate %d cycles: %s' % (cycles, done.stderr[-2000:]))
    return done.stdout


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, example = sys.argv[1], os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        before = run(exe, example, folder, FIRST_POINT_CYCLE - 1)
        if value(before, 'Dov.Started') != '1':
            fail('the search did not start:\n%s' % before)
        if value(before, 'Dov.Go') != '0' or numbers(value(before, 'Dov.P')):
            fail('a point went out before cycle %d:\n%s' % (FIRST_POINT_CYCLE, before))
        after = run(exe, example, folder, FIRST_POINT_CYCLE)
        if value(after, 'Dov.Go') != '1' or len(numbers(value(after, 'Dov.P'))) != 1:
            fail('no point went out in cycle %d:\n%s' % (FIRST_POINT_CYCLE, after))
    print('passed: the first search waits 10 + 5 cycles')
    return 0


if __name__ == '__main__':
    sys.exit(main())
