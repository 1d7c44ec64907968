#!/usr/bin/env python3
"""A connection written before the bus it ends on keeps that end through a
load and a save, at the top level and inside a subsystem (the program
itself writes a connection first after "На передний план" on the bus),
checked through the real program without windows: the saved connection
still names the bus channel, and the load tells no error.

  bus_read_after_end_test.py EXE
"""
import os
import subprocess
import sys
import tempfile

HEAD = '\ufeffEXPSYSUT8\nversion 1 rev 0 2026.12.15.12.0.0\n\nsystem name "root"\n begin\n  content\n   begin\n'
TAIL = '   end\n end\n'

CONN = '''conn id 5
 begin
  points
   begin
    id 0 bus "Inner" var "a" out pos 200 150
    id 1 pos 300 150
   end
  lines
   begin
    line 0 1
   end
 end
'''

BUS = '''bus name "Inner" id 4
 begin
  vars
   begin
    double name "a"
   end
  points
   begin
    id 0 pos 100 150
    id 1 pos 200 150
   end
  lines
   begin
    line 0 1
   end
 end
'''


def indent(text, spaces):
    return ''.join(' ' * spaces + line + '\n' for line in text.splitlines())


def scheme(inside, conn_first):
    body = CONN + BUS if conn_first else BUS + CONN
    if not inside:
        return HEAD + indent(body, 4) + TAIL
    sub = ('system name "Sub" id 7\n begin\n  pos 500 230\n  content\n   begin\n'
           + indent(body, 4) + '   end\n end\n')
    return HEAD + indent(sub, 4) + TAIL


CASES = [(inside, first) for inside in (False, True) for first in (True, False)]


def main():
    exe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as top:
        for number, (inside, first) in enumerate(CASES):
            what = '%s, %s first' % ('in a subsystem' if inside else 'at the top',
                                     'the connection' if first else 'the bus')
            folder = os.path.join(top, str(number))
            settings = os.path.join(folder, 'settings')
            os.makedirs(settings)
            source = os.path.join(folder, 'scheme.txt')
            with open(source, 'w', encoding='utf-8', newline='\r\n') as f:
                f.write(scheme(inside, first))
            saved = os.path.join(folder, 'saved.txt')
            env = dict(os.environ)
            for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
                env.pop(name, None)
            env['ZPX_CYCLES'] = '1'
            env['ZPX_SAVE_AS'] = saved
            done = subprocess.run([exe, '/ini', settings, source], env=env, capture_output=True,
                                  text=True, timeout=120)
            if done.returncode != 0 or not os.path.exists(saved):
                failures.append('%s: the run ended with %d: %s'
                                % (what, done.returncode, done.stderr[-2000:]))
                continue
            errors = [line for line in done.stderr.splitlines() if line.startswith('ZPX: error')]
            if errors:
                failures.append('%s: the load told %r' % (what, errors))
            with open(saved, encoding='utf-8-sig') as f:
                text = f.read()
            ends = [line.strip() for line in text.splitlines()
                    if 'pos 200 150' in line and 'id 0' in line and 'bus "Inner"' in line]
            if not any(line.startswith('id 0 bus "Inner" var "a" out') for line in ends):
                failures.append('%s: the connection lost its bus end:\n%s' % (what, text))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
