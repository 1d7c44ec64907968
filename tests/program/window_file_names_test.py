#!/usr/bin/env python3
"""Names the system takes that are out of the ordinary, in the program with
its windows:

  window_file_names_test.py CHECK EXE SCHEME [EFFECTS_LIBRARY]

  open     the program started on a scheme file of each name of a table
           (Latin-1 bytes, every byte from 0x80 to 0xFF, Cyrillic, a
           leading dash, 255 bytes) opens it: the main window and the
           scheme window name it, the bytes that are not UTF-8 shown
           escaped; Ctrl+S saves it under the very same bytes and makes no
           other file
  session  a session whose file lies in a folder whose name is not UTF-8
           takes its commands from its inbox there and loads a scheme
           there that a command names by bytes that are not UTF-8
  dialog   the open dialog of Ctrl+O picks a scheme file whose name is not
           UTF-8 (of the table), named as the dialog names it (U+FFFD for
           each such byte, typed into its name box): the scheme that opens
           is that file, named in the captions with the bytes escaped, and
           Ctrl+S saves it under the very same bytes; "Сохранить как..."
           then picks, by the same name, the file beside it that differs
           only in its last byte, asks before it replaces that file and,
           answered "Да", writes the scheme there and names it
  own-files a scheme of the model library EFFECTS_LIBRARY (WindowlessEffects,
           which registers files as the scheme's own) under a name of the
           table, run, then saved as, through the dialog, the file beside
           that differs only in its last byte: a save under a new name, so
           the file the model registered in the run goes at once

The exit code 77 marks a check that cannot run (no X server).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail
BOM = b'\xef\xbb\xbf'
BOUND = 90.0

NAME_TABLE = (
    ('Latin-1', b'caf\xe9'),
    ('bytes 0x80-0xFF', bytes(range(0x80, 0x100))),
    ('Cyrillic', '\u0441\u0445\u0435\u043c\u0430'.encode('utf-8')),
    ('a leading dash', b'-dash'),
    ('255 bytes', b'n' * 251),
)


def shown(name):
    """A name as the program shows it: each byte that is not UTF-8 as \\xNN."""
    out = []
    for c in name.decode('utf-8', 'surrogateescape'):
        out.append('\\x%02x' % (ord(c) - 0xdc00) if 0xdc80 <= ord(c) <= 0xdcff else c)
    return ''.join(out)


def program_env():
    env = {k.encode(): v.encode() for k, v in os.environ.items() if k != 'QT_QPA_PLATFORM'}
    if not env.get(b'DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    return env


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def check_open(exe, scheme, work):
    with open(scheme, 'rb') as f:
        original = f.read()
    # A save writes the program's own version line: an old one tells a
    # saved file from the file as it was given.
    old_version = re.sub(rb'(?m)^version .*$', b'version 1 rev 0 2001.1.1.0.0.0', original, count=1)
    if old_version == original:
        fail('the scheme has no version line')
    for number, (what, name) in enumerate(NAME_TABLE):
        folder = os.path.join(work, b'open-' + name[:240])
        os.mkdir(folder)
        settings = os.path.join(work, b'settings-%d' % number)
        os.mkdir(settings)
        path = os.path.join(folder, name + b'.txt')
        with open(path, 'wb') as f:
            f.write(old_version)
        process = subprocess.Popen([os.fsencode(exe), b'/ini', settings, path], env=program_env(),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            caption = 'ZPX - ' + shown(name)
            main_window = lambda w: w[1] == caption and w[2] >= 200
            if common.wait_for_window(process, main_window, common.WINDOW_WAIT) is None:
                fail('%s: no main window "%s"; windows: %r' % (what, caption, common.viewable_windows()))
            scheme_caption = ' - ' + shown(name + b'.txt')
            scheme_window = lambda w: w[1].endswith(scheme_caption) and common.scheme_window(w)
            if common.wait_for_window(process, scheme_window, common.WINDOW_WAIT) is None:
                fail('%s: no scheme window naming "%s"; windows: %r' %
                     (what, scheme_caption, common.viewable_windows()))
            known = {w[0] for w in common.viewable_windows() if main_window(w) or scheme_window(w)}
            saved = common.save_with_keys(process, main_window, path,
                                          lambda t: t.startswith('EXPSYS') and '2001.1.1' not in t,
                                          known)
            if saved is None:
                fail('%s: Ctrl+S did not save the scheme under its name' % what)
            # Besides the file, at most its backup, under the same bytes.
            files = set(os.listdir(folder)) - {name + b'.txt', name + b'.~zpx'}
            if files or name + b'.txt' not in os.listdir(folder):
                fail('%s: the folder holds %r after the save' % (what, sorted(os.listdir(folder))))
        finally:
            common.stop_program(process)
        print('passed: open %s' % what)


def check_dialog(exe, scheme, work):
    from keyboard_map import bind_letters
    # U+FFFD on a key of its own: xdotool would bind it for each press anew,
    # and a press read after the unbinding is lost.
    if not bind_letters(['UFFFD', 'Cyrillic_ef', 'Cyrillic_ka', 'Cyrillic_de']):
        fail('the keyboard map of the X server could not take U+FFFD and the letters ф, к, д')
    with open(scheme, 'rb') as f:
        original = f.read()
    old_version = re.sub(rb'(?m)^version .*$', b'version 1 rev 0 2001.1.1.0.0.0', original, count=1)
    for number, (what, name) in enumerate(NAME_TABLE):
        if name.decode('utf-8', 'replace').encode('utf-8') == name:
            continue  # Qt names it as the system does: nothing to pick apart
        folder = os.path.join(work, b'dialog-%d' % number)
        os.mkdir(folder)
        settings = os.path.join(work, b'settings-dialog-%d' % number)
        os.mkdir(settings)
        path = os.path.join(folder, name + b'.txt')
        with open(path, 'wb') as f:
            f.write(old_version)
        process = subprocess.Popen([os.fsencode(exe), b'/ini', settings], env=program_env(), cwd=folder,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            started = lambda w: w[1].startswith('ZPX') and w[2] >= 200  # noqa: E731
            if common.wait_for_window(process, started, common.WINDOW_WAIT) is None:
                fail('%s: no main window; windows: %r' % (what, common.viewable_windows()))
            known = {w[0] for w in common.viewable_windows()}
            dialog_window = lambda w: w[0] not in known and w[2] >= 300  # noqa: E731
            common.type_keys(process, started, 'ctrl+o')
            if common.wait_for_window(process, dialog_window, common.WINDOW_WAIT) is None:
                fail('%s: Ctrl+O showed no open dialog; windows: %r' % (what, common.viewable_windows()))
            common.type_keys(process, dialog_window, 'ctrl+a')
            common.type_file_name(os.fsdecode(folder) + '/' + name.decode('utf-8', 'replace') + '.txt')
            common.type_keys(process, dialog_window, 'Return')
            caption = 'ZPX - ' + shown(name)
            main_window = lambda w: w[1] == caption and w[2] >= 200  # noqa: E731
            scheme_caption = ' - ' + shown(name + b'.txt')
            scheme_window = lambda w: w[1].endswith(scheme_caption) and common.scheme_window(w)  # noqa: E731
            for accept, named in ((main_window, caption), (scheme_window, scheme_caption)):
                if common.wait_for_window(process, accept, common.WINDOW_WAIT) is None:
                    fail('%s: no window "%s" after the pick; windows: %r' %
                         (what, named, common.viewable_windows()))
            known = {w[0] for w in common.viewable_windows() if main_window(w) or scheme_window(w)}
            saved = common.save_with_keys(process, main_window, path,
                                          lambda t: t.startswith('EXPSYS') and '2001.1.1' not in t,
                                          known)
            if saved is None:
                fail('%s: Ctrl+S did not save the picked scheme under its name' % what)
            files = set(os.listdir(folder)) - {name + b'.txt', name + b'.~zpx'}
            if files or name + b'.txt' not in os.listdir(folder):
                fail('%s: the folder holds %r after the save' % (what, sorted(os.listdir(folder))))
            save_as_beside(process, main_window, what, folder, name)
        finally:
            common.stop_program(process)
        print('passed: dialog %s' % what)


def save_as_beside(process, main_window, what, folder, name, others=()):
    """"Сохранить как..." onto the file whose name differs only in its last
    byte (a smaller one: the dialog names both alike, and the first in byte
    order is the one taken). `others` are entries of the folder besides
    the scheme files."""
    beside = name[:-1] + bytes([name[-1] - 1])
    other = os.path.join(folder, beside + b'.txt')
    with open(other, 'wb') as f:
        f.write(b'another file\n')
    known = {w[0] for w in common.viewable_windows()}
    common.type_keys(process, main_window, 'alt+Cyrillic_ef')
    if common.wait_for_window(process, lambda w: w[0] not in known, common.WINDOW_WAIT) is None:
        fail('%s: Alt+Ф opened no menu' % what)
    subprocess.run(['xdotool', 'key', 'Cyrillic_ka'], check=True)
    dialog_window = lambda w: w[0] not in known and w[2] >= 300 and w[3] >= 200  # noqa: E731
    if common.wait_for_window(process, dialog_window, common.WINDOW_WAIT) is None:
        fail('%s: "Сохранить как..." showed no dialog; windows: %r' % (what, common.viewable_windows()))
    dialog = common.wait_for_window(process, dialog_window, common.WINDOW_WAIT)
    common.type_keys(process, dialog_window, 'ctrl+a')
    common.type_file_name(os.fsdecode(folder) + '/' + beside.decode('utf-8', 'replace') + '.txt')
    common.type_keys(process, dialog_window, 'Return')
    question = lambda w: w[0] not in known and w[0] != dialog[0] and w[3] < 300  # noqa: E731
    if common.wait_for_window(process, question, common.WINDOW_WAIT) is None:
        fail('%s: no question before the save replaced the file beside; windows: %r' %
             (what, common.viewable_windows()))
    common.type_keys(process, question, 'alt+Cyrillic_de')
    text = common.wait_for_file(other, lambda t: t.startswith('EXPSYS'), BOUND)
    if text is None:
        fail('%s: the scheme was not written over the file beside' % what)
    caption = 'ZPX - ' + shown(beside)
    if common.wait_for_window(process, lambda w: w[1] == caption, common.WINDOW_WAIT) is None:
        fail('%s: the main window does not name "%s"; windows: %r' % (what, caption, common.viewable_windows()))
    left = sorted(set(os.listdir(folder)) - {name + b'.~zpx', beside + b'.~zpx'} - set(others))
    if left != sorted([name + b'.txt', beside + b'.txt']):
        fail('%s: the folder holds %r after the save as' % (what, sorted(os.listdir(folder))))


def check_own_files(exe, scheme, work, library):
    from keyboard_map import bind_letters
    from windowless_effects_test import SCHEME
    if not bind_letters(['UFFFD', 'Cyrillic_ef', 'Cyrillic_ka', 'Cyrillic_de']):
        fail('the keyboard map of the X server could not take U+FFFD and the letters ф, к, д')
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    for number, (what, name) in enumerate(NAME_TABLE):
        if name.decode('utf-8', 'replace').encode('utf-8') == name:
            continue
        folder = os.path.join(work, b'own-%d' % number)
        files = os.path.join(folder, b'files')
        os.makedirs(files)
        for entry in (b'loaded.dat', b'run.dat', b'saved.dat'):
            with open(os.path.join(files, entry), 'wb') as f:
                f.write(b'x')
        path = os.path.join(folder, name + b'.txt')
        with open(path, 'wb') as f:
            f.write((SCHEME % stored).replace('\n', '\r\n').encode('utf-8'))
        report = os.path.join(folder, b'report.txt')
        settings = os.path.join(work, b'settings-own-%d' % number)
        os.mkdir(settings)
        env = program_env()
        env.update({b'ZPX_EFFECTS_REPORT': report, b'ZPX_EFFECTS_FILES': files})
        process = subprocess.Popen([os.fsencode(exe), b'/ini', settings, path], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            caption = 'ZPX - ' + shown(name)
            main_window = lambda w: w[1] == caption and w[2] >= 200  # noqa: E731
            scheme_caption = ' - ' + shown(name + b'.txt')
            scheme_window = lambda w: w[1].endswith(scheme_caption) and common.scheme_window(w)  # noqa: E731
            for accept, named in ((main_window, caption), (scheme_window, scheme_caption)):
                if common.wait_for_window(process, accept, common.WINDOW_WAIT) is None:
                    fail('%s: no window "%s"; windows: %r' % (what, named, common.viewable_windows()))
            common.type_keys(process, scheme_window, 'F9')
            deadline = time.monotonic() + BOUND
            while b'run file registered: 1' not in (read(report) if os.path.exists(report) else b''):
                if time.monotonic() > deadline:
                    fail('%s: F9 did not run the model' % what)
                time.sleep(0.05)
            common.type_keys(process, scheme_window, 'F7')
            save_as_beside(process, main_window, what, folder, name, others=(b'files', b'report.txt'))
            deadline = time.monotonic() + BOUND
            while os.path.exists(os.path.join(files, b'run.dat')):
                if time.monotonic() > deadline:
                    fail('%s: the file the model registered in the run stayed after the save as a new name'
                         % what)
                time.sleep(0.05)
            left = sorted(os.listdir(files))
            if left != [b'loaded.dat', b'saved.dat']:
                fail('%s: the files left are %r' % (what, left))
        finally:
            common.stop_program(process)
        print('passed: own files %s' % what)


def check_session(exe, scheme, work):
    folder = os.path.join(work, b'sess\x80')
    inbox, schemes = (os.path.join(folder, d) for d in (b'in', b'schemes'))
    # The answers go to a folder of an ASCII name: they are written whole,
    # which is another matter than the names here.
    results = os.path.join(work, b'out')
    for path in (folder, schemes):
        os.mkdir(path)
    with open(scheme, 'rb') as f:
        original = f.read()
    with open(os.path.join(schemes, b'caf\xe9.txt'), 'wb') as f:
        f.write(original)
    session_file = os.path.join(folder, b'Job_s.ini')
    with open(session_file, 'wb') as f:
        f.write(BOM + b'[Session]\r\nInboxDir=in\r\nResultsDir=' + results + b'\r\nSchemesDir=schemes\r\n')
    settings = os.path.join(work, b'settings')
    os.mkdir(settings)
    process = subprocess.Popen([os.fsencode(exe), b'/ini', settings, b'/session', session_file],
                               env=program_env(), cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)

    def wait_for(what, check):
        deadline = time.monotonic() + BOUND
        while time.monotonic() < deadline:
            if check():
                return
            if process.poll() is not None:
                fail('the session program ended (%d) waiting for %s\n%s' %
                     (process.returncode, what, process.stderr.read().decode('utf-8', 'replace')))
            time.sleep(0.05)
        fail('no %s within %d s' % (what, BOUND))

    def send(number, text):
        temporary = os.path.join(folder, b'Job_%03d.tmp' % number)
        with open(temporary, 'wb') as f:
            f.write(b'[Command]\r\nCmdNo=%d\r\n' % number + text)
        os.rename(temporary, os.path.join(inbox, b'Job_%03d.cmd' % number))

    def command(number, text):
        send(number, text)
        answer = os.path.join(results, b'Job_%03d.res' % number)
        wait_for('the answer to command %d' % number, lambda: os.path.exists(answer))
        return read(answer).decode('utf-8', 'replace').split('\r\n')

    try:
        wait_for('the inbox', lambda: os.path.isdir(inbox))
        lines = command(1, b'Cmd=load\r\nFile=caf%E9%2Etxt\r\n')
        if 'Ok=1' not in lines:
            fail('the scheme named caf\\xe9.txt was not loaded: %r' % lines)
        if os.path.exists(os.path.join(inbox, b'Job_001.cmd')):
            fail('the command file was left in the inbox')
        send(2, b'Cmd=quit\r\n')
        try:
            process.wait(BOUND)
        except subprocess.TimeoutExpired:
            fail('the session did not end on "quit"')
        if process.returncode != 0:
            fail('the session ended with exit code %d' % process.returncode)
    finally:
        common.stop_program(process)
    print('passed: session in sess\\x80')


def main():
    if len(sys.argv) not in (4, 5):
        fail(__doc__)
    check, exe, scheme = sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3])
    library = sys.argv[4] if len(sys.argv) == 5 else None
    checks = {'open': check_open, 'session': check_session, 'dialog': check_dialog,
              'own-files': lambda e, s, w: check_own_files(e, s, w, library)}
    if check not in checks or (check == 'own-files' and not library):
        fail('no check %s' % check)
    common.prepare_window_check([sys.argv[0], exe, scheme], __doc__)
    with tempfile.TemporaryDirectory() as work:
        checks[check](exe, scheme, os.fsencode(os.path.realpath(work)))


if __name__ == '__main__':
    main()
