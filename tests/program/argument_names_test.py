#!/usr/bin/env python3
"""Scheme names on the command line are taken as they stand: a scheme whose
file name begins with U+FEFF (or holds other characters beyond ASCII) is
found and run by a start without windows, and a name without the U+FEFF
is another file that does not exist.

  argument_names_test.py EXE SCHEME
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail


def run(exe, settings, work, name):
    env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY')}
    env['ZPX_CYCLES'] = '3'
    env.pop('QT_QPA_PLATFORM', None)
    return subprocess.run([exe.encode(), b'/ini', settings.encode(), name],
                          env=env, capture_output=True, timeout=60, cwd=work)


def main():
    if len(sys.argv) != 3:
        fail('usage: argument_names_test.py EXE SCHEME')
    exe, scheme = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        settings = os.path.join(work, 'settings')
        os.mkdir(settings)
        for name in (b'\xef\xbb\xbfmarked.txt', '\u0441\u0445\u0435\u043c\u0430.txt'.encode()):
            shutil.copy(scheme, os.path.join(work.encode(), name))
            done = run(exe, settings, work, name)
            if done.returncode != 0:
                fail('%r did not run: exit %d\n%s' % (name, done.returncode,
                                                       done.stderr.decode('utf-8', 'replace')))
        # The same name without its first character is no file: the start
        # must not have found the marked one under it.
        done = run(exe, settings, work, b'marked.txt')
        if done.returncode == 0:
            fail('a scheme that does not exist ran')
    print('passed: scheme names on the command line')


if __name__ == '__main__':
    main()
