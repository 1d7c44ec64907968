#!/usr/bin/env python3
"""A NaN given to a block as a value or as a parameter compares false and
stops nothing: the real program, headless, runs a scheme for 40 cycles and
prints the values named.

  nan_inputs_test.py EXE SCHEME NAME=VALUE...

The run must go through all its cycles and print each NAME as VALUE (a NaN
written "nan"). The program calls models with the invalid-operation
exception raised as a signal, so an ordered comparison with a NaN in a
model made its call a fatal error and ended the run after its first cycles.

wv3_de_stair_nan.txt holds three DeStair blocks: Steps (four equal rows,
tolerance 0.5) keeps row 0 alone; NanTolerance (the same rows, tolerance
NaN) removes nothing; NanTable (every element NaN, tolerance 0.5) is no
decreasing argument and has no step to remove. stovik_clock_nan.txt holds
two ModelTimeClock blocks: Clock (step 0.25) goes on, NanClock (step NaN)
stays at its start.
"""
import os
import shutil
import subprocess
import sys
import tempfile

CYCLES = 40


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def normalised(value):
    """The printed matrix with its NaNs as "nan" (printed "+NAN")."""
    return value.replace('+NAN', 'nan').replace('-NAN', 'nan')


def main():
    if len(sys.argv) < 4:
        fail(__doc__)
    exe, source = sys.argv[1:3]
    expected = dict(pair.split('=', 1) for pair in sys.argv[3:])
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'scheme.txt')
        shutil.copyfile(source, scheme)
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
            env.pop(name, None)
        env['ZPX_CYCLES'] = str(CYCLES)
        command = [exe, '/ini', settings, scheme]
        for name in expected:
            command += ['/select', name]
        done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=240)
    if done.returncode != 0:
        fail('the run ended with %d: %s' % (done.returncode, done.stderr[-2000:]))
    if 'SIGFPE' in done.stderr or 'неустранимую' in done.stderr:
        fail('a model call failed: %s' % done.stderr[-2000:])
    if '%d cycles' % CYCLES not in done.stderr:
        fail('the run did not go through its %d cycles: %s' % (CYCLES, done.stderr[-2000:]))
    printed = {}
    for line in done.stdout.splitlines():
        name, sep, value = line.partition(' = ')
        if sep:
            printed[name] = normalised(value)
    for name, table in expected.items():
        if printed.get(name) != table:
            fail('%s is %r, not %r; printed: %r' % (name, printed.get(name), table, done.stdout))
    print('passed: the NaNs compared quietly: %s' % ', '.join(sorted(expected)))


if __name__ == '__main__':
    main()
