#!/usr/bin/env python3
"""Two sessions run side by side, each a program started with "/session FILE"
on a folder of its own and driven through command files alone: load an
example scheme (with a block that stops the run after K cycles), start the
run and wait for its end, read the blocks' values, draw a view port into an
image that a converting program copies, save the scheme through a block's
call, and quit. Each result file, the progress file, the recorded events
and the images are checked; the second session (another K) must not disturb
the first.

  session_run_test.py EXE EXAMPLE

The exit code 77 marks a check that cannot run (no X server).
"""
import os
import re
import stat
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail
BOM = b'\xef\xbb\xbf'
BOUND = 90.0
PNG = b'\x89PNG\r\n\x1a\n'

STOP_BLOCK = '''    dllblock name "Stop" id 9
     begin
      pos 60 220
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
        double name "n" in default "%d"
        double name "y" out default "0"
       end
      dll file64 "$DLL$\\\\ChainLink.dll" func64 "ChainStop" cycle
     end
'''

CONVERTER = '#!/bin/sh\n# Copies the drawn image: the "conversion" of the test.\ncp "$1" "$2"\n'


def encode(text):
    """The session files' percent coding."""
    keep = set('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!\'()*~')
    return ''.join(c if c in keep else ''.join('%%%02X' % b for b in c.encode('utf-8')) for c in text)


class Session:
    def __init__(self, work, name, cycles, exe, example):
        self.name, self.cycles, self.exe = name, cycles, exe
        self.dir = os.path.join(work, name)
        self.inbox, self.results, self.images, self.schemes = (
            os.path.join(self.dir, d) for d in ('in', 'out', 'img', 'schemes'))
        for folder in (self.dir, self.schemes):
            os.makedirs(folder, exist_ok=True)
        with open(example, 'r', encoding='utf-8-sig', newline='') as f:
            text = f.read()
        marker = re.search(r'  content\r?\n   begin\r?\n', text)
        if not marker:
            fail('no content section in %s' % example)
        nl = '\r\n' if '\r\n' in text else '\n'
        block = (STOP_BLOCK % cycles).replace('\n', nl)
        text = text[:marker.end()] + block + text[marker.end():]
        with open(os.path.join(self.schemes, 'stopper.txt'), 'w', encoding='utf-8-sig', newline='') as f:
            f.write(text)
        self.converter = os.path.join(self.dir, 'conv.sh')
        with open(self.converter, 'w') as f:
            f.write(CONVERTER)
        os.chmod(self.converter, stat.S_IRWXU)
        self.session_file = os.path.join(self.dir, 'Job_a.ini')
        flags = ''.join('1' if i in (10, 11, 13) else '0' for i in range(20))
        with open(self.session_file, 'wb') as f:
            f.write(BOM + ('[Session]\r\nInboxDir=in\r\nResultsDir=out\r\nImagesDir=img\r\nSchemesDir=schemes\r\n'
                           'MaxResults=100\r\nProgrDelay=1\r\n'
                           '[Events]\r\nMaxCount=50\r\nSave=-1\r\nFlags=%s\r\n'
                           '[DefPort]\r\nWidth=320\r\nHeight=200\r\nFile=view.png\r\n'
                           '[BmpPostProc]\r\nOn=1\r\nExe=%s\r\nCommand=$PROG$ $FULLNAME$ $PATH$$NAME$.copy.png\r\n'
                           'NewFileName=$PATH$$NAME$.copy.png\r\n'
                           % (flags, self.converter)).encode('utf-8'))
        self.number = 0
        self.events = []
        self.proc = None

    def start(self):
        settings = os.path.join(self.dir, 'settings')
        os.makedirs(settings, exist_ok=True)
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        self.proc = subprocess.Popen([self.exe, '/ini', settings, '/session', self.session_file], env=env,
                                     cwd=self.dir, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def wait_for(self, what, check):
        deadline = time.monotonic() + BOUND
        while time.monotonic() < deadline:
            if check():
                return
            if self.proc.poll() is not None:
                fail('%s: the program ended (%d) while waiting for %s\n%s' % (
                    self.name, self.proc.returncode, what, self.proc.stderr.read().decode('utf-8', 'replace')))
            time.sleep(0.05)
        self.proc.kill()
        fail('%s: no %s within %d s\n%s' % (self.name, what, BOUND,
                                            self.proc.stderr.read().decode('utf-8', 'replace')))

    def send(self, text):
        """Drops a command file (written whole, then moved in); its number."""
        self.number += 1
        name = 'Job_%03d' % self.number
        temporary = os.path.join(self.dir, name + '.tmp')
        with open(temporary, 'wb') as f:
            f.write(('[Command]\r\nCmdNo=%d\r\n' % self.number + text).encode('utf-8'))
        os.rename(temporary, os.path.join(self.inbox, name + '.cmd'))
        return name

    def answer(self, name):
        path = os.path.join(self.results, name + '.res')
        self.wait_for('answer to ' + name, lambda: os.path.exists(path))
        with open(path, 'rb') as f:
            data = f.read()
        if not data.startswith(BOM + b'[Result]\r\n') or not data.endswith(b'\r\n'):
            fail('%s: %s is not a whole result file: %r' % (self.name, path, data[:80]))
        lines = data[len(BOM):].decode('utf-8').split('\r\n')[:-1]
        if 'CmdNo=%d' % int(name[4:]) not in lines:
            fail('%s: %s answers another command: %s' % (self.name, name, lines))
        self.events += [int(line[5:]) for line in lines if line.startswith('Type=')]
        return lines

    def command(self, text, *wanted):
        lines = self.answer(self.send(text))
        for want in wanted:
            if want not in lines:
                fail('%s: the answer to %r lacks %s: %s' % (self.name, text, want, lines))
        return lines


def value_of(lines, variable):
    for line in lines:
        m = re.match(r'Var\d+=(.*)', line)
        if m:
            parts = m.group(1).split(',')
            if parts[0] == variable:
                return float(parts[2].replace('%2E', '.').replace('%2D', '-'))
    fail('no variable %s in %s' % (variable, lines))


def load_and_start(s):
    s.wait_for('inbox', lambda: os.path.isdir(s.inbox))
    s.command('Cmd=load\r\nFile=stopper%2Etxt\r\n', 'Ok=1', 'Mode=1')
    progress = os.path.join(s.results, 'Job.prg')
    s.wait_for('progress file', lambda: os.path.exists(progress))
    with open(progress, 'rb') as f:
        data = f.read()
    if not re.match(rb'^\xef\xbb\xbf\[Main\]\r\nMax=[1-9][0-9]*\r\nCur=[0-9]+\r\n', data):
        fail('%s: the progress file is not what a load writes: %r' % (s.name, data[:80]))
    s.command('Cmd=setmode\r\nMode=2\r\n', 'Ok=1')


def finish(s):
    # The run stops itself after K cycles.
    deadline = time.monotonic() + BOUND
    while True:
        lines = s.command('Cmd=getmode\r\n', 'Ok=1')
        if 'Mode=1' in lines:
            break
        if time.monotonic() > deadline:
            fail('%s: the run did not stop: %s' % (s.name, lines))
        time.sleep(0.1)
    stop = s.command('Cmd=blkinfo\r\nBlockName=Stop\r\n', 'Ok=1', 'FullName=%3AStop', '[Vars]')
    counter = s.command('Cmd=blkinfo\r\nBlockName=Counter\r\n', 'Ok=1')
    triple = s.command('Cmd=blkinfo\r\nBlockName=Triple\r\n', 'Ok=1')
    k = s.cycles
    if value_of(stop, 'y') != k or value_of(counter, 'y') != k:
        fail('%s: not %d cycles: Stop.y %s, Counter.y %s' % (s.name, k, value_of(stop, 'y'),
                                                              value_of(counter, 'y')))
    if value_of(triple, 'y') != 6 * (k - 2):
        fail('%s: Triple.y %s after %d cycles' % (s.name, value_of(triple, 'y'), k))
    # The recorded events: the load's new file, the run's start and stop.
    for event in (13, 10, 11):
        if event not in s.events:
            fail('%s: event %d was not reported: %s' % (s.name, event, s.events))

    lines = s.command('Cmd=draw\r\n[Port]\r\nPortId=1\r\nBlockRects=1\r\n', 'Ok=1', '[Port]', 'ErrCode=0',
                      'File=view%2Ecopy%2Epng', 'Width=320', 'Height=200')
    if not [line for line in lines if line.startswith('Z')]:
        fail('%s: no block rectangles: %s' % (s.name, lines))
    for image in ('view.png', 'view.copy.png'):
        path = os.path.join(s.images, image)
        if not os.path.exists(path):
            fail('%s: no image %s' % (s.name, path))
        with open(path, 'rb') as f:
            if f.read(8) != PNG:
                fail('%s: %s is no PNG' % (s.name, path))

    saved = os.path.join(s.dir, 'saved.txt')
    call = s.command('Cmd=call\r\nBlockName=Stop\r\nText=%s\r\n' % encode(saved), 'Ok=1')
    if not os.path.exists(saved):
        s.proc.kill()
        fail('%s: the scheme was not saved: %s\n%s' % (s.name, call, s.proc.stderr.read().decode('utf-8', 'replace')))
    with open(saved, 'rb') as f:
        text = f.read()
    if b'"ChainStop"' not in text or b'"Triple"' not in text:
        fail('%s: the saved scheme lacks its blocks' % s.name)

    s.send('Cmd=quit\r\n')
    try:
        s.proc.wait(timeout=BOUND)
    except subprocess.TimeoutExpired:
        fail('%s: the program did not end after quit' % s.name)
    if s.proc.returncode != 0:
        fail('%s: exit code %d\n%s' % (s.name, s.proc.returncode, s.proc.stderr.read().decode('utf-8', 'replace')))
    if os.path.exists(s.session_file):
        fail('%s: quit left the session file' % s.name)
    left = [n for n in os.listdir(s.results) if n.endswith('.res') or n.endswith('.prg')]
    if left:
        fail('%s: the session left its files: %s' % (s.name, left))


def main():
    if len(sys.argv) < 3:
        fail('usage: session_run_test.py EXE EXAMPLE')
    exe, example = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as work:
        first = Session(work, 'first', 7, exe, example)
        second = Session(work, 'second', 12, exe, example)
        try:
            first.start()
            second.start()
            load_and_start(first)
            load_and_start(second)
            finish(first)
            finish(second)
        finally:
            for s in (first, second):
                if s.proc and s.proc.poll() is None:
                    s.proc.kill()
                    s.proc.wait()
    print('session run: ok')


if __name__ == '__main__':
    main()
