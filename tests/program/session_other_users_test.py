#!/usr/bin/env python3
"""A session obeys its own user only.

- A session file kept in a shared folder with the sticky bit (as the
  system's temporary folder is): by default its inbox and results are that
  folder, where anybody may put a command file or plant a link at a result's
  name. The session does not start: exit code 1 and the reason on standard
  error; the command another user put there is not carried out and a file
  of this user's that a planted result link leads to stays as it was.
- In a private inbox, a command file that another user owns or that others
  may write is not carried out: it is told on standard error and removed,
  and the session goes on with the next command.

  session_other_users_test.py EXE SCHEME

The parts with another user's files (uid 12345) need root; without it the
files are this user's and only what needs no other user is checked. The
exit code 77 marks a check that cannot run (no X server).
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
SECRET = b'the user\'s own 0600 file\n'


def as_root():
    return os.geteuid() == 0


def give_away(path):
    """Hands a file (a link as a link) to the other user when the test may."""
    if as_root():
        os.lchown(path, OTHER_USER, OTHER_USER)


def write(path, data, mode=None):
    with open(path, 'wb') as f:
        f.write(data)
    if mode is not None:
        os.chmod(path, mode)


def start(exe, work, session_file):
    settings = os.path.join(work, 'settings')
    os.makedirs(settings, exist_ok=True)
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    return subprocess.Popen([exe, '/ini', settings, '/session', session_file], env=env, cwd=work,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def output(proc):
    if proc.poll() is None:
        proc.kill()
    out, err = proc.communicate()
    return out.decode('utf-8', 'replace') + err.decode('utf-8', 'replace')


def wait_for(what, check, proc):
    deadline = time.monotonic() + BOUND
    while time.monotonic() < deadline:
        if check():
            return
        if proc.poll() is not None:
            fail('the program ended (%d) while waiting for %s\n%s' % (proc.returncode, what, output(proc)))
        time.sleep(0.05)
    fail('no %s within %d s\n%s' % (what, BOUND, output(proc)))


def check_shared_folder(exe, scheme, work):
    shared = os.path.join(work, 'shared')
    os.mkdir(shared)
    os.chmod(shared, 0o1777)
    secret = os.path.join(work, 'secret.txt')
    write(secret, SECRET, 0o600)
    session_file = os.path.join(shared, 'Job_a.ini')
    write(session_file, ('[Scheme]\r\nFile=%s\r\n' % scheme).encode('utf-8'))
    # What another user left there before the session started.
    command = os.path.join(shared, 'Job_77.cmd')
    write(command, b'[Command]\r\nCmd=getmode\r\n')
    give_away(command)
    for name in ('Job_77.res', 'Job_02.res'):
        os.symlink(secret, os.path.join(shared, name))
        give_away(os.path.join(shared, name))
    proc = start(exe, work, session_file)
    try:
        deadline = time.monotonic() + BOUND
        while proc.poll() is None and os.path.exists(command) and time.monotonic() < deadline:
            time.sleep(0.05)
        if not os.path.exists(command):
            fail('the command file in the shared folder was carried out\n%s' % output(proc))
        try:
            proc.wait(timeout=BOUND)
        except subprocess.TimeoutExpired:
            fail('the session in a shared folder kept running\n%s' % output(proc))
        text = output(proc)
        if proc.returncode != 1:
            fail('exit code %d, not 1\n%s' % (proc.returncode, text))
        want = 'ZPX: the session cannot start: the inbox %s is refused: other users may write into it ' \
               '(mode 1777)' % shared
        if want not in text:
            fail('standard error does not say %r:\n%s' % (want, text))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    with open(secret, 'rb') as f:
        if f.read() != SECRET:
            fail('a result was written through a planted link')
    for name in ('Job_77.res', 'Job_02.res'):
        if not os.path.islink(os.path.join(shared, name)):
            fail('%s was touched' % name)


def check_private_inbox(exe, scheme, work):
    folder = os.path.join(work, 'private')
    os.mkdir(folder, 0o700)
    session_file = os.path.join(folder, 'Job_b.ini')
    write(session_file, ('[Session]\r\nInboxDir=in\r\nResultsDir=out\r\n[Scheme]\r\nFile=%s\r\n'
                         % scheme).encode('utf-8'))
    inbox, results = os.path.join(folder, 'in'), os.path.join(folder, 'out')
    proc = start(exe, work, session_file)
    try:
        wait_for('inbox', lambda: os.path.isdir(inbox), proc)
        refused = []
        # Written under another name and moved in whole, each with its mode.
        cases = [('Job_1.cmd', 0o664, False, 'other users may write it (mode 0664)'),
                 ('Job_2.cmd', 0o646, False, 'other users may write it (mode 0646)')]
        if as_root():
            cases.append(('Job_3.cmd', 0o644, True, 'it belongs to another user (%d)' % OTHER_USER))
        for name, mode, other, reason in cases:
            temp = os.path.join(folder, name + '.tmp')
            write(temp, b'[Command]\r\nCmd=getmode\r\n', mode)
            if other:
                give_away(temp)
            os.rename(temp, os.path.join(inbox, name))
            refused.append((name, reason))
        write(os.path.join(folder, 'ok.tmp'), b'[Command]\r\nCmd=getmode\r\nCmdTag=own\r\n', 0o600)
        os.rename(os.path.join(folder, 'ok.tmp'), os.path.join(inbox, 'Job_9.cmd'))
        wait_for('answer to Job_9', lambda: os.path.exists(os.path.join(results, 'Job_9.res')), proc)
        for name, _ in refused:
            if os.path.exists(os.path.join(results, name[:-4] + '.res')):
                fail('%s was answered\n%s' % (name, output(proc)))
            if os.path.exists(os.path.join(inbox, name)):
                fail('the refused %s stayed in the inbox' % name)
        write(os.path.join(folder, 'q.tmp'), b'[Command]\r\nCmd=quit\r\n', 0o600)
        os.rename(os.path.join(folder, 'q.tmp'), os.path.join(inbox, 'Job_99.cmd'))
        try:
            proc.wait(timeout=BOUND)
        except subprocess.TimeoutExpired:
            fail('the program did not end after quit\n%s' % output(proc))
        text = output(proc)
        if proc.returncode != 0:
            fail('exit code %d\n%s' % (proc.returncode, text))
        for name, reason in refused:
            want = 'ZPX: session: the command file %s is refused: %s' % (os.path.join(inbox, name), reason)
            if want not in text:
                fail('standard error does not say %r:\n%s' % (want, text))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def main():
    if len(sys.argv) < 3:
        fail('usage: session_other_users_test.py EXE SCHEME')
    exe, scheme = sys.argv[1], os.path.abspath(sys.argv[2])
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    if not as_root():
        print('session_other_users: not root, the files of another user are left out')
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)  # the other user may enter the shared folder
        check_shared_folder(exe, scheme, work)
        check_private_inbox(exe, scheme, work)
    print('session_other_users: ok')


if __name__ == '__main__':
    main()
