#!/usr/bin/env python3
"""A DovIra setting written "nan" keeps its default, as a setting left out
does, instead of failing the maximiser's calls: the real program, headless,
runs the maximum example with one setting of its DovIra block changed,
once written "nan" and once left out.

  wv3_dovira_nan_settings_test.py EXE SCHEME

For each setting of the table both runs go through all their cycles and
print the same values of the block (but for the time the search took). The program calls models with the
invalid-operation exception raised as a signal, so a NaN setting compared
by the search made the block's call a fatal error.
"""
import os
import re
import subprocess
import sys
import tempfile

CYCLES = 3000
# (section, key): the settings with a number of their own.
SETTINGS = (('Main', 'ChunkMb'), ('Main', 'Df'), ('Main', 'EqualMaxDelta'),
            ('Main', 'SurfaceSendTime'), ('Param0', 'min'), ('Param0', 'max'),
            ('Param0', 'startstep'), ('Param0', 'endtstep'))


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def changed_text(text, section, key, value):
    """The scheme with the key of the block's section written as value, or
    left out when value is None."""
    head = text.index('        [%s]\n' % section) + len('        [%s]\n' % section)
    end = text.find('        [', head)
    if end < 0 or end > text.index('      enddlldata', head):
        end = text.index('      enddlldata', head)
    body = re.sub(r'(?m)^        %s=.*\n' % key, '', text[head:end])
    if value is not None:
        body = '        %s=%s\n' % (key, value) + body
    return text[:head] + body + text[end:]


def run(exe, text, folder, name):
    case = os.path.join(folder, name)
    os.makedirs(os.path.join(case, 'settings'))
    scheme = os.path.join(case, 'scheme.txt')
    with open(scheme, 'w', encoding='utf-8', newline='') as f:
        f.write(text)
    env = dict(os.environ)
    for variable in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(variable, None)
    env['ZPX_CYCLES'] = str(CYCLES)
    done = subprocess.run([exe, '/ini', os.path.join(case, 'settings'), scheme, '/select', 'Dov'],
                          env=env, capture_output=True, text=True, timeout=240)
    said = '%s: ended with %d: %s' % (name, done.returncode, done.stderr[-1500:])
    if done.returncode != 0 or 'неустранимую' in done.stderr:
        fail(said)
    if '%d cycles' % CYCLES not in done.stderr:
        fail('not all cycles ran; ' + said)
    # Dov.Time is the time the search took.
    return ''.join(line + '\n' for line in done.stdout.splitlines()
                   if not line.startswith('Dov.Time = '))


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, source = sys.argv[1:]
    with open(source, encoding='utf-8', newline='') as f:
        text = f.read()
    with tempfile.TemporaryDirectory() as folder:
        for section, key in SETTINGS:
            nan = run(exe, changed_text(text, section, key, 'nan'), folder, key + '_nan')
            left_out = run(exe, changed_text(text, section, key, None), folder, key + '_out')
            if 'Dov.Max = ' not in nan or nan != left_out:
                fail('%s "nan" printed\n%s\nand left out\n%s' % (key, nan, left_out))
    print('passed: each DovIra setting "nan" runs as left out')


if __name__ == '__main__':
    main()
