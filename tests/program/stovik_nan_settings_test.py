#!/usr/bin/env python3
"""An integration setting of Stovik written "nan" counts as 0, as any text
that is no number does, instead of failing the model's calls: the real
program, headless, runs the queue example with one setting of its setup
block changed, once to "nan" and once to "0".

  stovik_nan_settings_test.py EXE SCHEME

For each setting of the table both runs end alike: with the same code,
the same values printed and the same messages (a step of 0 stops the run
with the integrator's own message). The program calls models with the invalid-operation
exception raised as a signal, so a NaN step or threshold compared in the
integrator made the queue's call a fatal error after the first cycle.
"""
import os
import re
import subprocess
import sys
import tempfile

CYCLES = 400
# Settings of the setup block; a NaN step or threshold met a comparison.
SETTINGS = ('MaxTimeStepValueS', 'MinTimeStepValueS', 'StableSpeedThreshS', 'StableAccelThreshS',
            'MaxAbsEpsilonS', 'NormalSumS')


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def run(exe, text, folder, key, value):
    # The first block that holds the setting is the setup block.
    changed, count = re.subn(r'(?m)^(\s*%s=).*$' % key, lambda m: m.group(1) + value, text,
                             count=1)
    if count == 0:
        fail('the scheme holds no setting %s' % key)
    case = os.path.join(folder, '%s_%s' % (key, value))
    os.makedirs(os.path.join(case, 'settings'))
    scheme = os.path.join(case, 'scheme.zpx')
    with open(scheme, 'w', encoding='utf-8', newline='') as f:
        f.write(changed)
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    env['ZPX_CYCLES'] = str(CYCLES)
    done = subprocess.run([exe, '/ini', os.path.join(case, 'settings'), scheme], env=env,
                          capture_output=True, text=True, timeout=240)
    if 'SIGFPE' in done.stderr or 'неустранимую' in done.stderr:
        fail('%s=%s: a model call failed: %s' % (key, value, done.stderr[-1500:]))
    messages = [line for line in done.stderr.splitlines()
                if not line.startswith('ZPX: ') or line.startswith('ZPX: message: ')
                or 'stopped after' in line]
    return done.returncode, done.stdout, messages


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, source = sys.argv[1:]
    with open(source, encoding='utf-8', newline='') as f:
        text = f.read()
    with tempfile.TemporaryDirectory() as folder:
        for key in SETTINGS:
            nan = run(exe, text, folder, key, 'nan')
            zero = run(exe, text, folder, key, '0')
            if not nan[1].strip() or nan != zero:
                fail('%s "nan" gave\n%r\nand "0"\n%r' % (key, nan, zero))
    print('passed: each setting "nan" runs as "0": %s' % ', '.join(SETTINGS))


if __name__ == '__main__':
    main()
