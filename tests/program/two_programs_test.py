#!/usr/bin/env python3
"""Two real programs on one scheme file under an X server (xvfb-run).

  two_programs_test.py EXE SCHEME plain|reuse|runtime-not-utf8

Program A opens a copy of SCHEME and changes it (a block dragged with the
mouse); program B opens the same file and is told that A holds unsaved
changes of it; B saves (Ctrl+S); then A's save (Ctrl+S) asks before it
overwrites B's save, and answered with Escape writes nothing, so B's save
stays. "reuse" runs both with the setting that hands a scheme to a running
copy: a copy with unsaved changes is busy, so B opens the file itself.
"runtime-not-utf8" runs "plain" with a run-time folder (XDG_RUNTIME_DIR)
whose name is not UTF-8, where the programs keep their marks.

The programs report every message box they show on standard output
(ZPX_MESSAGE_REPORT) and their scheme windows' paints (ZPX_PAINT_REPORT);
that A holds unsaved changes is read from the mark it holds for other
programs. Every step waits for its condition, never for a fixed time.
"""
import fcntl
import hashlib
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window_test import fail, skip, stop_program, viewable_windows  # noqa: E402

NOTICE = 'открыта в другой программе и изменена там'
QUESTION = 'изменён другой программой'


class Program:
    """One program on the scheme, with its output lines collected."""

    def __init__(self, exe, scheme, settings, runtime):
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        # The two programs share a run-time folder of their own: no other
        # program of this user sees their marks or their running copies.
        env['XDG_RUNTIME_DIR'] = runtime
        env['ZPX_MESSAGE_REPORT'] = '1'
        env['ZPX_PAINT_REPORT'] = '1'
        self.process = subprocess.Popen([exe, '/ini', settings, scheme], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        self.messages = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in iter(self.process.stdout.readline, b''):
            self.lines.put(raw.decode('utf-8', 'replace').rstrip('\n'))

    def next_line(self, prefix, timeout, what):
        end = time.monotonic() + timeout
        while True:
            left = end - time.monotonic()
            if left <= 0 or self.process.poll() is not None and self.lines.empty():
                fail('%s (pid %d): %s' % (what, self.process.pid,
                                          'it ended' if self.process.poll() is not None else 'timed out'))
            try:
                line = self.lines.get(timeout=min(left, 0.5))
            except queue.Empty:
                continue
            if line.startswith('message: '):
                self.messages.append(line)
            if line.startswith(prefix):
                return line

    def last_paint(self, timeout=60):
        """The origin of the scheme window's last paint, once no other came for a while."""
        line = self.next_line('paint: ', timeout, 'the scheme window did not paint')
        while True:
            try:
                newer = self.lines.get(timeout=1.0)
            except queue.Empty:
                break
            if newer.startswith('paint: '):
                line = newer
            elif newer.startswith('message: '):
                self.messages.append(newer)
        x, y = line.split()[1:3]
        return int(x), int(y)

    def windows(self):
        """Viewable top-level windows of this program."""
        own = []
        for window in viewable_windows():
            pid = subprocess.run(['xprop', '-id', window[0], '_NET_WM_PID'],
                                 capture_output=True, text=True).stdout
            if pid.strip().endswith('= %d' % self.process.pid):
                own.append(window)
        return own

    def wait_for_window(self, accept, timeout, what):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.process.poll() is not None:
                fail('%s: the program ended' % what)
            for window in self.windows():
                if accept(window):
                    return window
            time.sleep(0.05)
        fail(what)

    def type_into(self, accept, what, *keys):
        window = self.wait_for_window(accept, 30, what)
        for _ in range(20):
            if subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                              capture_output=True).returncode == 0:
                break
            window = self.wait_for_window(accept, 30, what)
        else:
            fail('%s: the window never took the focus' % what)
        for key in keys:
            subprocess.run(['xdotool', 'key', key], check=True)

    def main_window(self):
        return lambda w: w[1].startswith('ZPX - ') and w[2] >= 200

    def answer_box(self, key):
        """Answers the message box this program shows with `key`, then waits
        until the box is gone. A box's caption is the program's base caption
        ("ZPX"); the main window's goes on with the scheme's name."""
        box = lambda w: w[1].startswith('ZPX') and not w[1].startswith('ZPX - ')
        window = self.wait_for_window(box, 30, 'the message box is not on screen')
        self.type_into(lambda w: w[0] == window[0], 'the message box', key)
        end = time.monotonic() + 30
        while any(w[0] == window[0] for w in self.windows()):
            if time.monotonic() > end:
                fail('the message box did not close on %s' % key)
            time.sleep(0.05)

    def end(self):
        stop_program(self.process)


def mark_path(scheme, runtime):
    """The file of the mark a program holds while it has unsaved changes of `scheme`."""
    folder = os.path.join(runtime, 'zpx')
    name = 'ZpxUnsavedScheme$' + os.path.realpath(scheme)
    return os.path.join(folder, hashlib.sha256(name.encode('utf-8')).hexdigest()[:24] + '.blk')


def mark_held(scheme, runtime):
    blk = mark_path(scheme, runtime)
    # The programs decide about a mark under the lock of its .lck file.
    guard = os.open(blk[:-4] + '.lck', os.O_RDWR | os.O_CREAT, 0o600)
    try:
        fcntl.flock(guard, fcntl.LOCK_EX)
        try:
            fd = os.open(blk, os.O_RDWR)
        except FileNotFoundError:
            return False
        try:
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return False
        except BlockingIOError:
            return True
        finally:
            os.close(fd)
    finally:
        os.close(guard)


def inode(path):
    """The file's inode; None while there is none (a save with backups moves
    the old file aside before the new one takes its name)."""
    try:
        return os.stat(path).st_ino
    except FileNotFoundError:
        return None


def wait_until(condition, timeout, what):
    end = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > end:
            fail(what)
        time.sleep(0.05)


def drag_first_block(program):
    """Drags the scheme's first block (30 x 30 at 60, 100) down by six grid steps."""
    x, y = program.last_paint()
    grab_x, grab_y = x + 75, y + 115
    xdotool = lambda *words: subprocess.run(['xdotool'] + [str(w) for w in words], check=True)
    xdotool('mousemove', '--sync', grab_x, grab_y)
    xdotool('mousedown', 1)
    for step in range(1, 7):
        xdotool('mousemove', '--sync', grab_x, grab_y + 10 * step)
    xdotool('mouseup', 1)


def check(exe, scheme, reuse, folder, runtime_name='runtime'):
    work = os.path.join(folder, 'shared.txt')
    shutil.copyfile(scheme, work)
    settings = []
    for name in ('a', 'b'):
        path = os.path.join(folder, 'settings-' + name)
        os.mkdir(path)
        if reuse:
            with open(os.path.join(path, 'Zpx.ini'), 'w') as ini:
                ini.write('[MainWindow]\nReuseApp=1\n')
        settings.append(path)
    runtime = os.path.join(folder, runtime_name)
    os.mkdir(runtime, 0o700)
    a = Program(exe, work, settings[0], runtime)
    b = None
    try:
        drag_first_block(a)
        wait_until(lambda: mark_held(work, runtime), 30, 'A did not mark the scheme as changed after the drag')

        b = Program(exe, work, settings[1], runtime)
        b.wait_for_window(b.main_window(), 30, 'the main window of B did not appear')
        line = b.next_line('message: ', 60, 'B was not told that A holds unsaved changes')
        if NOTICE not in line:
            fail('B showed another message first: %s' % line)
        b.answer_box('Return')

        before = os.stat(work)
        b.type_into(b.main_window(), 'the main window of B', 'ctrl+s')
        wait_until(lambda: inode(work) not in (None, before.st_ino), 30, 'B did not save the scheme')
        saved_by_b = os.stat(work)
        with open(work, 'rb') as f:
            text_of_b = f.read()

        for attempt in (1, 2):
            a.type_into(a.main_window(), 'the main window of A', 'ctrl+s')
            line = a.next_line('message: ', 60, 'A saved over B\'s save without asking (attempt %d)' % attempt)
            if QUESTION not in line:
                fail('A asked something else: %s' % line)
            a.answer_box('Escape')
            # Refused: B's save is still there (the second question shows
            # that A kept its changes and wrote nothing the first time).
            now = os.stat(work)
            if (now.st_ino, now.st_mtime_ns) != (saved_by_b.st_ino, saved_by_b.st_mtime_ns):
                fail('A overwrote B\'s save after the question was refused')
        with open(work, 'rb') as f:
            if f.read() != text_of_b:
                fail('the file is not B\'s save any more')
        other = [m for m in a.messages + b.messages if NOTICE not in m and QUESTION not in m]
        if other:
            fail('unexpected message boxes: %r' % other)
    finally:
        if b:
            b.end()
        a.end()


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ('plain', 'reuse', 'runtime-not-utf8'):
        fail(__doc__)
    exe, scheme, mode = sys.argv[1:]
    for tool in ('xwininfo', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as folder:
        check(exe, scheme, mode == 'reuse', folder,
              os.fsdecode(b'run\xff') if mode == 'runtime-not-utf8' else 'runtime')
    print('passed: two programs, ' + mode)


if __name__ == '__main__':
    main()
