#!/usr/bin/env python3
"""What the blocks of a scheme are told of dynamic variables and scheme
global parameters, through the real program (a run without windows), with
the model library MendProbe:
  - a dynamic variable made by one block calls its waiting subscriber (the
    other block) once, whose link then shows the value;
  - deleting it calls no subscriber, and the subscriber's link shows Data
    null again;
  - an empty text stored twice in a scheme global parameter tells the
    blocks both times (the second store is a change too).

  model_notices_test.py EXE MODEL_LIBRARY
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
    dllblock name "Owner" id 3
     begin
      pos 10 20
      dll file64 "%(library)s" func64 "MendDynOwner" cycle
     end
    dllblock name "Subscriber" id 4
     begin
      pos 110 20
      dll file64 "%(library)s" func64 "MendDynSubscriber" cycle
     end
    dllblock name "Parameter" id 5
     begin
      pos 210 20
      dll file64 "%(library)s" func64 "MendSgp" cycle
     end
   end
 end
'''

PREFIX = 'mend probe: '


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
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
            env.pop(name, None)
        env.update(ZPX_CYCLES='4')
        done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                              text=True, timeout=120)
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
        ('subscribed', 'null', 'the subscription did not wait for the variable'),
        # made, one call of the subscriber, its link with the value
        ('created', '1 calls 1 data set', 'the made variable did not reach its subscriber once'),
        # deleted, no call of the subscriber, its link without a value
        ('deleted', '1 calls 0 data null', 'the deletion of the variable was heard or left '
         'the link\'s value'),
        ('sgp first', '1 calls 3', 'the first empty text did not tell the three blocks'),
        ('sgp second', '1 calls 3', 'the second empty text did not tell the three blocks'),
    ]
    failures = ['%s: %r, not %r' % (problem, answers.get(key), want)
                for key, want, problem in expected if answers.get(key) != want]
    for message in failures:
        print('FAIL: ' + message, file=sys.stderr)
    if failures:
        print('standard error:\n' + done.stderr[-3000:], file=sys.stderr)
        return 1
    print('PASS')
    return 0


if __name__ == '__main__':
    sys.exit(main())
