#!/usr/bin/env python3
"""A Wv3 function whose check cannot be generated does not count as
compiled, and the user is told why: the real program, headless, on a scheme
whose function-input block holds a function of a variable named "a-b" (a
name a scheme may carry, which cannot stand in compiled code) and the mark
of a function that did not compile.

  wv3_refused_name_test.py EXE SCHEME

After the scheme loads the block checks its marked function again. The
model text of the check is refused for the name: no temporary file is
compiled (an empty one would compile and clear the mark), the syntax check's
box names the block, the kind of object and the name, and the run that
follows reports the function's compile error.
"""
import os
import shutil
import subprocess
import sys
import tempfile

REFUSED = ('Блок: :F1\n  Переменная: введенное имя не является допустимым в языке C: "a-b"')
NOT_COMPILED = 'Блок: :F1\n  Ошибка компиляции - проверьте текст функции'


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, source = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'scheme.txt')
        shutil.copyfile(source, scheme)
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
            env.pop(name, None)
        env['ZPX_CYCLES'] = '1'
        done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                              text=True, timeout=240)
    said = done.stderr
    if done.returncode != 0:
        fail('the run ended with %d: %s' % (done.returncode, said[-2000:]))
    messages = [part.rstrip('\n') for part in said.split('ZPX: message: ')[1:]]
    messages = [m[:m.find('\nZPX: ')] if '\nZPX: ' in m else m for m in messages]
    if REFUSED not in messages:
        fail('no syntax check told the refused name: %r' % messages)
    if any('Ошибки компиляции' in m for m in messages):
        fail('a model text was compiled: %r' % messages)
    if NOT_COMPILED not in messages:
        fail('the run did not report the function that does not compile: %r' % messages)
    print('passed: a function whose check cannot be generated does not compile, and says why')


if __name__ == '__main__':
    main()
