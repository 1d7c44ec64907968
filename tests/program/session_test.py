#!/usr/bin/env python3
"""A session driven through files alone: the program is started with
"/session FILE"; the session file names the scheme and a default view port.
A command file written slowly (opened, half written, then finished) is
answered only once it is whole; a command with a view port draws the scheme
into an image in the session's images folder and answers with the port's
lines; a result file is never seen half written; "quit" ends the program,
deletes the session file and leaves no result for itself; the kept result
files go with the session. A scheme whose file name is not UTF-8, loaded by
a command, is kept in the session file under its own bytes (escaped, as
"%E9") and is loaded again by a session started on that entry; a name
that differs from it only in such a byte is loaded as another file.

  session_test.py EXE SCHEME

The exit code 77 marks a check that cannot run (no X server).
"""
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail
BOM = b'\xef\xbb\xbf'
BOUND = 60.0


def wait_for(what, check, proc):
    deadline = time.monotonic() + BOUND
    while time.monotonic() < deadline:
        if check():
            return
        if proc.poll() is not None:
            fail('the program ended (%d) while waiting for %s' % (proc.returncode, what))
        time.sleep(0.05)
    proc.kill()
    out, err = proc.communicate()
    fail('no %s within %d s\n%s\n%s' % (what, BOUND, out.decode('utf-8', 'replace'),
                                        err.decode('utf-8', 'replace')))


def result_lines(path):
    with open(path, 'rb') as f:
        data = f.read()
    if not data.startswith(BOM + b'[Result]\r\n') or not data.endswith(b'\r\n'):
        fail('%s is not a whole result file: %r' % (path, data[:80]))
    return data[len(BOM):].decode('utf-8').split('\r\n')[:-1]


def start_session(exe, folder, settings, scheme_entry=b''):
    """A program on the session file Job_a.ini in `folder`; its process."""
    with open(os.path.join(folder, 'Job_a.ini'), 'wb') as f:
        f.write(BOM + b'[Session]\r\nInboxDir=in\r\nResultsDir=out\r\n' + scheme_entry)
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    return subprocess.Popen([exe, '/ini', settings, '/session', os.path.join(folder, 'Job_a.ini')],
                            env=env, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def answer(proc, folder, name, text):
    """Drops the command file `name`.cmd (moved in whole); its answer's lines."""
    inbox = os.path.join(folder, 'in')
    wait_for('inbox', lambda: os.path.isdir(inbox), proc)
    temporary = os.path.join(folder, name + '.tmp')
    with open(temporary, 'wb') as f:
        f.write(b'[Command]\r\n' + text)
    os.rename(temporary, os.path.join(inbox, name + '.cmd'))
    result = os.path.join(folder, 'out', name + '.res')
    wait_for('answer to ' + name, lambda: os.path.exists(result), proc)
    return result_lines(result)


def quit_session(proc, folder):
    with open(os.path.join(folder, 'in', 'Job_9.cmd'), 'wb') as f:
        f.write(b'[Command]\r\nCmd=quit\r\n')
    try:
        proc.wait(timeout=BOUND)
    except subprocess.TimeoutExpired:
        fail('the program did not end after quit')
    proc.communicate()


def check_scheme_name_kept(exe, scheme, work):
    with open(scheme, 'rb') as f:
        text = f.read()
    first, second = (os.path.join(work, name) for name in ('first', 'second'))
    settings = os.path.join(work, 'names-settings')
    for folder in (first, second, settings):
        os.mkdir(folder)
    named = os.path.join(os.fsencode(first), b'sch\xe9me.txt')
    with open(named, 'wb') as f:
        f.write(text)
    proc = start_session(exe, first, settings)
    try:
        lines = answer(proc, first, 'Job_1', b'Cmd=load\r\nFile=sch%E9me%2Etxt\r\n')
        if 'Ok=1' not in lines:
            fail('the scheme sch\\xe9me.txt was not loaded: %s' % lines)
        session_file = os.path.join(first, 'Job_a.ini')

        def entry():
            with open(session_file, 'rb') as f:
                data = f.read()
            if b'[Scheme]\r\n' not in data:
                return None
            for line in data.split(b'[Scheme]\r\n', 1)[1].split(b'\r\n'):
                if line.startswith(b'File='):
                    return line
            return None
        wait_for('the scheme in the session file', lambda: entry() is not None, proc)
        kept = entry()
        want = b'File=' + os.fsencode(first).replace(b'%', b'%25') + b'/sch%E9me.txt'
        if kept != want:
            fail('the session file keeps %r, not %r' % (kept, want))
        quit_session(proc, first)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    # A session started on that entry loads the very file.
    proc = start_session(exe, second, settings, b'[Scheme]\r\n' + kept + b'\r\n')
    try:
        lines = answer(proc, second, 'Job_1', b'Cmd=blkinfo\r\nBlockName=Counter\r\n')
        if 'Ok=1' not in lines:
            fail('a session on %r has no scheme loaded: %s' % (kept, lines))
        # A name that differs from the open one only in a byte that is not
        # UTF-8 is another file, and is loaded.
        other = os.path.join(os.fsencode(first), b'sch\xe8me.txt')
        with open(other, 'wb') as f:
            f.write(text.replace(b'name "Counter"', b'name "Kounter"', 1))
        lines = answer(proc, second, 'Job_2', b'Cmd=load\r\nFile=' +
                       urllib.parse.quote_from_bytes(other).encode() + b'\r\n')
        if 'Ok=1' not in lines:
            fail('the scheme sch\\xe8me.txt was not loaded: %s' % lines)
        lines = answer(proc, second, 'Job_3', b'Cmd=blkinfo\r\nBlockName=Kounter\r\n')
        if 'Ok=1' not in lines:
            fail('sch\\xe8me.txt was taken for the open sch\\xe9me.txt: %s' % lines)
        quit_session(proc, second)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


def main():
    if len(sys.argv) < 3:
        fail('usage: session_test.py EXE SCHEME')
    exe, scheme = sys.argv[1], os.path.abspath(sys.argv[2])
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as work:
        settings = os.path.join(work, 'settings')
        os.mkdir(settings)
        session_file = os.path.join(work, 'Job_a.ini')
        with open(session_file, 'wb') as f:
            f.write(BOM + ('[Session]\r\nInboxDir=in\r\nResultsDir=out\r\nImagesDir=img\r\nMaxResults=5\r\n'
                           '[Scheme]\r\nFile=%s\r\n[DefPort]\r\nWidth=320\r\nHeight=200\r\n'
                           'File=view.png\r\n' % scheme).encode('utf-8'))
        inbox, results, images = (os.path.join(work, name) for name in ('in', 'out', 'img'))
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        proc = subprocess.Popen([exe, '/ini', settings, '/session', session_file], env=env, cwd=work,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            wait_for('inbox', lambda: os.path.isdir(inbox), proc)
            # Written in two steps: nothing is answered before the close.
            slow = open(os.path.join(inbox, 'Job_1.cmd'), 'wb')
            slow.write(b'[Command]\r\nCmd=draw\r\nCmdNo=1\r\n')
            slow.flush()
            with open(os.path.join(inbox, 'Job_0.tmp'), 'wb') as f:
                f.write(b'[Command]\r\nCmd=getmode\r\nCmdTag=first\r\n')
            os.rename(os.path.join(inbox, 'Job_0.tmp'), os.path.join(inbox, 'Job_0.cmd'))
            wait_for('answer to Job_0', lambda: os.path.exists(os.path.join(results, 'Job_0.res')), proc)
            lines = result_lines(os.path.join(results, 'Job_0.res'))
            for want in ('Cmd=18', 'CmdTag=first', 'Mode=1', 'Ok=1'):
                if want not in lines:
                    fail('Job_0.res lacks %s: %s' % (want, lines))
            if os.path.exists(os.path.join(results, 'Job_1.res')):
                fail('a command file still being written was answered')
            slow.write(b'CmdTag=whole\r\n[Port]\r\nPortId=3\r\nBlockRects=1\r\n')
            slow.close()
            res1 = os.path.join(results, 'Job_1.res')
            wait_for('answer to Job_1', lambda: os.path.exists(res1), proc)
            lines = result_lines(res1)
            for want in ('CmdTag=whole', '[Port]', 'Ok=1', 'ErrCode=0', 'File=view%2Epng', 'Width=320',
                         'Height=200', 'Root=1', '[BlockRects]'):
                if want not in lines:
                    fail('Job_1.res lacks %s: %s' % (want, lines))
            rects = [line for line in lines if line.startswith('Z')]
            if not rects:
                fail('no block rectangles in %s' % lines)
            image = os.path.join(images, 'view.png')
            if not os.path.exists(image):
                fail('no image %s' % image)
            with open(image, 'rb') as f:
                if f.read(8) != b'\x89PNG\r\n\x1a\n':
                    fail('the image is no PNG')
            with open(session_file, 'rb') as f:
                if b'[Port3]' not in f.read():
                    fail('the session file does not remember port 3')

            with open(os.path.join(inbox, 'Job_2.cmd'), 'wb') as f:
                f.write(b'[Command]\r\nCmd=quit\r\n')
            try:
                proc.wait(timeout=BOUND)
            except subprocess.TimeoutExpired:
                fail('the program did not end after quit')
            out, err = proc.communicate()
            if proc.returncode != 0:
                fail('exit code %d\n%s' % (proc.returncode, err.decode('utf-8', 'replace')))
            if os.path.exists(session_file):
                fail('quit left the session file')
            if os.path.exists(os.path.join(results, 'Job_2.res')):
                fail('quit was answered')
            left = [name for name in os.listdir(results) if name.endswith('.res')]
            if left:
                fail('the session left its result files: %s' % left)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        check_scheme_name_kept(exe, scheme, os.path.realpath(work))
    print('session: ok')


if __name__ == '__main__':
    main()
