#!/usr/bin/env python3
"""Inner functions compile under the call names the inner functions window
gives and accepts: the real program, headless, on a scheme whose
function-input block holds a function that calls two inner functions, one
named "0" (the first name the window gives a new inner function) and one
named "int" (a C keyword as a call name), with the mark of a function that
did not compile.

  wv3_inner_call_names_test.py EXE SCHEME

In code the inner functions stand as "_f_0" and "_f_int". After the scheme
loads the block checks its marked function again: the check compiles it,
no box refuses a name, the run reports no compile error, and the scheme
saved after the run keeps no error mark.
"""
import os
import shutil
import subprocess
import sys
import tempfile

REFUSED = 'введенное имя не является допустимым в языке C'
NOT_COMPILED = 'Ошибка компиляции'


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
        saved = os.path.join(folder, 'saved.txt')
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
            env.pop(name, None)
        env['ZPX_CYCLES'] = '1'
        env['ZPX_SAVE_AS'] = saved
        done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                              text=True, timeout=240)
        said = done.stderr
        if done.returncode != 0:
            fail('the run ended with %d: %s' % (done.returncode, said[-2000:]))
        messages = [part.rstrip('\n') for part in said.split('ZPX: message: ')[1:]]
        messages = [m[:m.find('\nZPX: ')] if '\nZPX: ' in m else m for m in messages]
        for m in messages:
            if REFUSED in m or NOT_COMPILED in m:
                fail('the function did not compile: %r' % messages)
        if not os.path.exists(saved):
            fail('the scheme was not saved after the run: %s' % said[-2000:])
        with open(saved, encoding='utf-8-sig') as f:
            text = f.read()
        block = text[text.index('dllblock name "F1"'):]
        block = block[:block.index('enddlldata')]
        if 'error 1' in block:
            fail('the block keeps its compile-error mark:\n%s' % block)
        if '{0' not in block or '{int' not in block:
            fail('the inner functions were not saved with their call names:\n%s' % block)
    print('passed: inner functions called "0" and "int" compile')


if __name__ == '__main__':
    main()
