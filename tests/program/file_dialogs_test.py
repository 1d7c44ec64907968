#!/usr/bin/env python3
"""Where a new user's file dialogs start and what they propose, with real
mouse and key events under an X server (xvfb-run, xdotool).

  file_dialogs_test.py EXE

The program runs in a home of its own (with a documents folder), on fresh
settings, started from another working folder; every name is typed
without a folder, so the folder a dialog starts in is the one written to:
  untitled       a new scheme with a block, its window asked to close: the
                 question names the scheme "Untitled" (the program reports
                 its message boxes on standard output), "Да" (Alt and its
                 Cyrillic letter) opens the save dialog, and Enter there
                 writes "Untitled.zpx" into the documents folder;
  picture        "Сохранить картинку" of a new scheme: into the documents
                 folder first, then into the folder last chosen in it;
  last-folder    a scheme saved into another folder: the next new scheme's
                 save dialog starts there;
  restart        the program ended and started again: the scheme save
                 dialog still starts in the folder last used.
No file is written into the working folder, and no file named "Untitled"
anywhere but the documents folder's "Untitled.zpx" of the untitled case.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import WAIT, CaseFailed, Session, case_fail  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

MAIN = lambda w: w[1].startswith('ZPX') and w[2] >= 600  # noqa: E731
SCHEME = lambda w: w[1] == 'Система' and w[2] > 200  # noqa: E731
# The save question on leaving carries the exit caption.
QUESTION = lambda w: w[1] == 'Выход из ZPX' and 150 < w[2] < 600 and 60 < w[3] < 300  # noqa: E731


class Program(Session):
    """The program in the user's home, started without a scheme from the
    working folder; what it reports on standard output is kept."""

    def __init__(self, exe, user):
        self.work = None
        self.folder = user.cwd
        self.settings = user.settings
        self.scheme_name = 'Система'
        self.origin = None
        env = dict(os.environ, HOME=user.home, XDG_CONFIG_HOME=os.path.join(user.home, '.config'),
                   XDG_DATA_HOME=os.path.join(user.home, '.local', 'share'), ZPX_MESSAGE_REPORT='1')
        env.pop('QT_QPA_PLATFORM', None)
        self.process = subprocess.Popen([exe, '/ini', user.settings], env=env, cwd=user.cwd,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.output = []
        self.reader = threading.Thread(target=self.read_output, daemon=True)
        self.reader.start()
        self.window(MAIN, 'the main window')

    def read_output(self):
        for line in self.process.stdout:
            self.output.append(line.decode('utf-8', errors='replace').rstrip('\n'))

    def new_scheme_with_block(self):
        """"Новая схема" (the first tool button) and a block from the panel
        clicked into its window."""
        left, top, _, _ = geometry(self.window(MAIN, 'the main window')[0])
        xdo('mousemove', left + 31, top + 87)
        xdo('click', 1)
        scheme = self.window(SCHEME, 'the window of a new scheme')
        # The empty window once two looks agree (its first paint is done).
        looks = []

        def settled(picture):
            looks.append(picture.pixels)
            return None if len(looks) > 1 and looks[-1] == looks[-2] else 'still being painted'
        empty = self.picture_until(SCHEME, settled, 'the window of a new scheme').pixels
        # The panel's first block, right of the general tool bar (whose New
        # and Load buttons carry drop-down arrows).
        xdo('mousemove', left + 298, top + 115)
        xdo('click', 1)
        sx, sy, _, _ = geometry(scheme[0])
        xdo('mousemove', sx + 200, sy + 200)
        xdo('click', 1)
        self.picture_until(SCHEME, lambda p: 'the block from the panel is not shown'
                           if p.pixels == empty else None, 'the window of a new scheme')
        return scheme

    def dialog(self, title_test, what):
        return self.focus(lambda w: title_test(w) and w[2] >= 300, what)

    def type_name(self, dialog, name):
        """The name box of the save dialog `dialog` has the focus: the
        proposed name replaced by `name` (None keeps it) and Enter."""
        if name is not None:
            self.keys('ctrl+a')
            common.type_file_name(name)
        self.keys('Return')
        self.gone(lambda w: w[0] == dialog[0], 'the save dialog after Enter')

    def close_main_window(self):
        """The main window asked to close as its close box asks: the program
        ends as a user ends it, writing its settings."""
        main = self.window(MAIN, 'the main window')
        if not ask_window_to_close(main[0]):
            case_fail('the X library could not be reached to ask the window to close')
        self.wait_end('the main window asked to close')

    def wait_end(self, what):
        """The program ends after `what`, with exit code 0."""
        try:
            code = self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            case_fail('the program did not end after ' + what)
        if code != 0:
            case_fail('the program ended with %d after %s%s' % (code, what, self.ended()))

    def stop(self):
        common.stop_program(self.process)
        self.reader.join(10)


class User:
    def __init__(self, root):
        self.root = root
        self.home = os.path.join(root, 'home')
        self.documents = os.path.join(self.home, 'Documents')
        self.cwd = os.path.join(root, 'started-here')
        self.settings = os.path.join(root, 'settings')
        for folder in (self.documents, self.cwd, self.settings):
            os.makedirs(folder)


def wait_file(user, path, what):
    """Waits for `path`; the failure names where a file of its name went."""
    end = time.monotonic() + WAIT
    while not os.path.isfile(path) and time.monotonic() < end:
        time.sleep(0.1)
    if not os.path.isfile(path):
        name = os.path.basename(path)
        found = [os.path.join(folder, name) for folder, _, names in os.walk(user.root)
                 if name in names]
        case_fail('%s wrote no %s; a file of that name is at %r' % (what, path, found))


def save_dialog_of_ctrl_s(p):
    """Ctrl+S in the main window on an unnamed scheme: its save dialog."""
    p.focus(MAIN, 'the main window')
    p.keys('ctrl+s')
    return p.dialog(lambda w: not w[1].startswith('ZPX') and w[1] != 'Система',
                    'the save dialog of Ctrl+S')


# ---------------------------------------------------------------- the cases

def check_untitled(run):
    p, user = run.p, run.user
    scheme = p.new_scheme_with_block()
    if not ask_window_to_close(scheme[0]):
        case_fail('the X library could not be reached to ask the window to close')
    p.focus(QUESTION, 'the question whether to save the new scheme')
    end = time.monotonic() + WAIT
    asked = []
    while not asked and time.monotonic() < end:
        asked = [line for line in p.output if line.startswith('message: ')]
        time.sleep(0.1)
    if asked != ['message: 35: Сохранить систему | Untitled ?']:
        case_fail('the question about the new scheme is reported as %r' % asked)
    # "Да" by its letter: a box with Qt's English "&Yes" would not take it.
    p.keys('alt+Cyrillic_de')
    dialog = p.dialog(lambda w: w[1] not in ('ZPX', 'Выход из ZPX', 'Система')
                      and not w[1].startswith('ZPX - '),
                      'the save dialog after "Да"')
    p.type_name(dialog, None)
    wait_file(user, os.path.join(user.documents, 'Untitled.zpx'), 'Enter in the proposed name')
    # The program ends with its last window.
    p.wait_end('the window of its only scheme closed')
    run.restart()


def check_picture(run):
    p, user = run.p, run.user
    pictures = os.path.join(user.home, 'Pictures')
    cases = [
        # (typed, written)
        ('first', os.path.join(user.documents, 'first.bmp')),
        (os.path.join(pictures, 'second'), os.path.join(pictures, 'second.bmp')),
        ('third', os.path.join(pictures, 'third.bmp')),
    ]
    os.makedirs(pictures)
    p.new_scheme_with_block()
    for typed, written in cases:
        p.focus(SCHEME, 'the scheme window')
        p.keys('ctrl+shift+p')
        dialog = p.dialog(lambda w: w[1] == 'Сохранить картинку',
                          '"Сохранить картинку" (Ctrl+Shift+P)')
        p.type_name(dialog, typed)
        wait_file(user, written, '"Сохранить картинку" with "%s"' % typed)


def check_last_folder(run):
    p, user = run.p, run.user
    schemes = os.path.join(user.home, 'Schemes')
    os.makedirs(schemes)
    # The scheme of the picture case, saved into another folder.
    p.type_name(save_dialog_of_ctrl_s(p), os.path.join(schemes, 'second'))
    wait_file(user, os.path.join(schemes, 'second.zpx'), 'Ctrl+S with a name in another folder')
    p.new_scheme_with_block()
    p.type_name(save_dialog_of_ctrl_s(p), 'third')
    wait_file(user, os.path.join(schemes, 'third.zpx'), 'Ctrl+S of the next new scheme')


def check_restart(run):
    run.restart()
    run.p.new_scheme_with_block()
    run.p.type_name(save_dialog_of_ctrl_s(run.p), 'fourth')
    wait_file(run.user, os.path.join(run.user.home, 'Schemes', 'fourth.zpx'),
              'Ctrl+S of a new scheme after a restart')


CASES = [
    ('untitled', check_untitled),
    ('picture', check_picture),
    ('last-folder', check_last_folder),
    ('restart', check_restart),
]


class Run:
    """The user and the program started for them (again by restart)."""

    def __init__(self, exe, user):
        self.exe = exe
        self.user = user
        self.p = Program(exe, user)

    def restart(self):
        if self.p.process.poll() is None:
            self.p.close_main_window()
        self.p.stop()
        self.p = Program(self.exe, self.user)


def untitled_files(root, user):
    """Files named "Untitled" other than the one the untitled case saves."""
    saved = os.path.join(user.documents, 'Untitled.zpx')
    return [path for path in (os.path.join(folder, name) for folder, _, names in os.walk(root)
                              for name in names if name.lower().startswith('untitled'))
            if path != saved]


def main():
    if len(sys.argv) != 2:
        common.fail(__doc__)
    exe = sys.argv[1]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    if not bind_letters(['Cyrillic_de']):
        common.fail('the keyboard map of the X server could not take the letter "д"')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        with tempfile.TemporaryDirectory() as root:
            user = User(root)
            run = None
            try:
                run = Run(exe, user)
                for name, check in CASES:
                    started = time.monotonic()
                    try:
                        check(run)
                        if os.listdir(user.cwd):
                            case_fail('files were written into the working folder: %r'
                                      % os.listdir(user.cwd))
                        if untitled_files(root, user):
                            case_fail('files named "Untitled" were written: %r'
                                      % untitled_files(root, user))
                    except CaseFailed as e:
                        common.fail('%s: %s%s' % (name, e, run.p.ended()))
                    print('%s: passed in %.1f s' % (name, time.monotonic() - started), flush=True)
            except CaseFailed as e:
                common.fail('start: %s' % e)
            finally:
                if run is not None:
                    run.p.stop()
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: file dialogs')


if __name__ == '__main__':
    main()
