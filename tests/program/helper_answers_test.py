#!/usr/bin/env python3
"""What a model's helper objects answer, through the real program (a run
without windows), with the model library HelperAnswers:
  - a command's out value given as the address of a 32-bit integer in the
    model's memory is written there (the program neither cuts the address
    nor ends the model call with a fault);
  - a block point set with a null variable name is stored, with an empty
    name;
  - a structure description whose first word is not "struct" passes that
    word over and takes the "type" value after it as the structure's name;
  - a saved ini holder ends its text with one more CR LF.

  helper_answers_test.py EXE MODEL_LIBRARY
"""
import os
import subprocess
import sys
import tempfile

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  content
   begin
    dllblock name "Asker" id 3
     begin
      pos 10 20
      dll file64 "%(library)s" func64 "HelperAnswers" cycle
     end
   end
 end
'''

PREFIX = 'helper answers: '


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    with tempfile.TemporaryDirectory() as top:
        scheme = os.path.join(top, 'scheme.txt')
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % {'library': stored})
        settings = os.path.join(top, 'settings')
        os.makedirs(settings)
        ini = os.path.join(top, 'saved.ini')
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
            env.pop(name, None)
        env.update(ZPX_CYCLES='2', HELPER_ANSWERS_INI=ini)
        done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                              text=True, timeout=120)
        saved = open(ini, 'rb').read() if os.path.exists(ini) else None
    if done.returncode != 0:
        print('FAIL: the run ended with %d: %s' % (done.returncode, done.stderr[-2000:]),
              file=sys.stderr)
        return 1
    answers = {}
    for line in done.stderr.splitlines():
        if line.startswith(PREFIX):
            key, _, value = line[len(PREFIX):].partition(': ')
            answers.setdefault(key, value)
    expected = [
        ('command out', '1 2', 'the command did not write the point count to the out value'),
        ('null name point', '2 type 2 name ""', 'the block point with a null name was refused'),
        ('description', '1 type "Probe" fields 1',
         'the description did not pass its first word over and take the type name'),
        ('ini saved', '0', 'the ini holder was not saved'),
    ]
    failures = ['%s: %r, not %r' % (problem, answers.get(key), want)
                for key, want, problem in expected if answers.get(key) != want]
    want_file = b'\xef\xbb\xbf[Main]\r\nA=2\r\n\r\n'
    if saved != want_file:
        failures.append('the saved ini file is %r, not %r' % (saved, want_file))
    for message in failures:
        print('FAIL: ' + message, file=sys.stderr)
    if failures:
        print('standard error:\n' + done.stderr[-3000:], file=sys.stderr)
        return 1
    print('PASS')
    return 0


if __name__ == '__main__':
    sys.exit(main())
