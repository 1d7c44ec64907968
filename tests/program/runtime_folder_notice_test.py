#!/usr/bin/env python3
"""A start whose run-time folder cannot be used says so: no other program
(a controlling one, a running copy, a close request) can reach it then.
The program runs on, writes the reason to standard error and shows it in
a message box.

- $XDG_RUNTIME_DIR open to others' writes (mode 0777);
- with root also: $XDG_RUNTIME_DIR another user's (uid 12345), and a "zpx"
  in it that another user made first.

  runtime_folder_notice_test.py EXE

The exit code 77 marks a check that cannot run (no X server).
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail
BOUND = 60.0
OTHER_USER = 12345


def check(exe, work, name, spoil, reason):
    runtime = os.path.join(work, name, 'run')
    settings = os.path.join(work, name, 'ini')
    os.makedirs(runtime, mode=0o700)
    os.makedirs(settings)
    spoil(runtime)
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    env['XDG_RUNTIME_DIR'] = runtime
    errors = os.path.join(work, name, 'stderr.txt')
    before = {w[0] for w in common.viewable_windows()}
    with open(errors, 'wb') as err:
        proc = subprocess.Popen([exe, '/ini', settings], env=env, stdout=subprocess.DEVNULL, stderr=err)
    try:
        want = 'ZPX: remote control cannot be taken up: ' + reason
        deadline = time.monotonic() + BOUND
        box = None
        while time.monotonic() < deadline:
            if proc.poll() is not None:
                fail('%s: the program ended (%d)' % (name, proc.returncode))
            with open(errors, encoding='utf-8', errors='replace') as f:
                said = want in f.read()
            boxes = [w for w in common.viewable_windows()
                     if w[0] not in before and w[1] == 'ZPX' and w[2] <= 600 and w[3] <= 300]
            if said and boxes:
                box = boxes[0]
                break
            time.sleep(0.1)
        if box is None:
            with open(errors, encoding='utf-8', errors='replace') as f:
                fail('%s: no %r on standard error and in a box:\n%s' % (name, want, f.read()))
    finally:
        common.stop_program(proc)


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    exe = sys.argv[1]
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as work:
        check(exe, work, 'open', lambda r: os.chmod(r, 0o777),
              'other users may write into the run-time folder %s/open/run (mode 0777)' % work)
        if os.geteuid() == 0:
            check(exe, work, 'theirs', lambda r: os.chown(r, OTHER_USER, OTHER_USER),
                  'the run-time folder %s/theirs/run belongs to another user (uid %d)' % (work, OTHER_USER))

            def made_first(r):
                os.mkdir(os.path.join(r, 'zpx'), 0o700)
                os.chown(os.path.join(r, 'zpx'), OTHER_USER, OTHER_USER)
            check(exe, work, 'first', made_first,
                  '%s/first/run/zpx belongs to another user (uid %d)' % (work, OTHER_USER))
        else:
            print('runtime_folder_notice: not root, another user\'s folders are left out')
    print('runtime_folder_notice: ok')


if __name__ == '__main__':
    main()
