#!/usr/bin/env python3
"""End-to-end check of the uninstaller ZpxDelete under an X server.

  uninstaller_test.py CHECK ZPXDELETE COPIER ELEVATED_COPIER RECORDS_WRITER MAIN_PROGRAM

CHECK is one of:
  full      the question answered "Нет", then "Да", by their letters (Alt+Н,
            Alt+Д): nothing happens at "Нет"; after "Да" a full uninstall of
            an installation with user data, its menu shortcut in the user's
            own menu (no administrator rights asked): exactly the installation's own
            files (the running uninstaller and the copier programs too, once
            it has ended), its shortcut and the emptied folders go; user
            data, a user's SETTINGS.BAK and unrelated files stay; the notice
            names the folder with files left; the log says what was done.
  not-utf8  the same full uninstall of an installation whose folder's name
            is not UTF-8 ("inst\xe9"): its records are found and its files
            go, an empty folder whose name is not UTF-8 too ("Models/old\xe9"),
            every file outside stays.
  failed    a file the records cannot tell apart from another one is not
            deleted: the log reports it and ends with the error result, the
            window stays open with the log, and the records keep the file;
            the notice stands centred on the screen although the main
            window was moved away from the middle.
  cancel    the copier never answers: the user cancels from the window,
            the operation ends, and the window then closes at once.
  hostile   a folder of the installation is a link to files outside it and
            the shortcut record names a file outside: both stay byte for
            byte, the log names them as kept and ends with the error
            result, and the window stays open.
  settings  the window only opened and closed: a Language.ini (and a
            ZpxGet.ini) that is a link to a file outside is never written
            through, and a data folder record naming the home writes no
            settings there.
  records   the parameters name a folder of the user's below the home as the
            data folder, and the record of created folders names empty
            trees outside: nothing there goes, the log names them as kept
            and ends with the error result, and the window stays open.
  tmpdir    the temporary folder is a sticky folder of another user: no
            copier starts from it, the log says so and ends with the error
            result (needs the administrator, for the other user).
  language-place  the first start with language folders to choose from,
            under a window manager: the choice stands centred on the
            screen, frame included; Return takes the built-in language.
  tmpdir-not-utf8  the temporary folder's name is not UTF-8 ("tmp\xff") and
            the folder of the user's name there is one others may write: the
            full uninstall runs its copier from a new private folder (0700)
            made there, and leaves the user's folder as it was.
  main-place  the main window opens centred on the screen: without a
            window manager, and under one beside another window in the
            middle, frame included.
  focus-back  a main program of the installation runs and closes when asked:
            after the wait and "Нет" to the question, Button1 has the focus
            again, so Space asks the question once more.
  merge     update records unpacked by hand: a readable patch file is
            merged into the record of installed files and deleted, an
            unreadable one is reported in a box and kept.
  unread    the shortcut record cannot be read: the log says so, nothing is
            deleted, no completion message or notice comes, and the window
            stays on the log.
  window-font  a window font replacement in Zpx.ini changes the face of the
            explanation, both buttons and the folder box of the main window.
  incomplete  runs that cannot do their job: the record of installed files
            missing, the records' folder a link, the data folder's temporary
            folder a link. Each says why in the log, ends with the error
            result and never "завершено", shows the notice, keeps the
            window open, and deletes nothing it must not.
  no-rights  an installation made with administrator rights, the rights
            refused in the warning (its text shown whole, clear of the line
            below it), not granted (a pkexec that ends at once, as when its
            question is dismissed: the warning comes once) or not to be had
            (no pkexec): the files
            the user may delete go, the uninstaller, the copiers and the
            folders left to a copier stay, the log names them and why, ends
            with the error result, and the window stays open.

  dead-copier  the copier ends as soon as it starts: the shortcut only it
            deletes stays, the log names it, ends with the error result, and
            the window stays open.
  running-notice  a main program of the installation still runs (MAIN_PROGRAM,
            a main program's running flag and service socket) and the
            notice's text is translated into more lines than its design's
            box holds: the notice shows every line, the button below them.

MAIN_PROGRAM stands in for a main program of the installation: it holds the
running flag and answers on the service socket with the main program's code.

The installation is laid out in a temporary folder: the real ZpxDelete and
copiers copied to their places, the records written by RECORDS_WRITER. The
window is driven with keys typed through the X server; the program writes
its log to the file named by ZPX_DELETE_LOG.
The exit code 77 marks a check that cannot run (CTest shows it as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyboard_map import bind_letters  # noqa: E402
from program_window_test import fail, skip, viewable_windows  # noqa: E402

MAIN_TITLE = 'Полное удаление ZPX'
NOTICE_TITLE = 'Не все файлы удалены'
ELEVATION_TITLE = 'Операция от имени администратора'
MODULE = 'ZPX.all'


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', errors='surrogateescape') as f:
        f.write(text)


def executable(path, text):
    write(path, text)
    os.chmod(path, 0o755)


class Installation:
    """A test installation: root/zpx (the installation), root/share (the
    user's XDG data folder: a menu folder with the shortcut in its
    applications folder), root/other (unrelated files)."""

    def __init__(self, root, args, copier_script=None, extra_installed=(), link=None,
                 install_record='[Install]\nPortable=1\n', created=(), name='zpx', package=False):
        self.root = root
        self.install = os.path.join(root, name)
        self.share = os.path.join(root, 'share')
        self.link = os.path.join(self.share, 'applications', 'ZPX', 'zpx.desktop')
        zpxdelete, copier, elevated, records = args
        bin_dir = os.path.join(self.install, 'Bin', 'Linux64')
        os.makedirs(bin_dir)
        shutil.copy2(zpxdelete, os.path.join(self.install, 'ZpxDelete'))
        if copier_script is None:
            shutil.copy2(copier, os.path.join(bin_dir, 'ZpxCpyNE'))
            shutil.copy2(elevated, os.path.join(bin_dir, 'ZpxCopy'))
        else:
            executable(os.path.join(bin_dir, 'ZpxCpyNE'), copier_script)
            executable(os.path.join(bin_dir, 'ZpxCopy'), copier_script)
        self.installed = [
            'zpxdemo', 'Models/stovik.so', 'Models/Wv3/wv3.so', 'Help/index.html',
            'Install/ZpxInst.dat', 'Install/files.dat', 'Install/shortcuts.dat',
        ] + list(extra_installed) + (['Install/Installed/zpx.pkg'] if package else [])
        for name in self.installed:
            if not name.startswith('Install/'):
                write(os.path.join(self.install, name), 'installed ' + name)
        write(os.path.join(self.install, 'Install', 'ZpxInst.dat'), install_record)
        # Installed into the data folder, and the user's own files there.
        self.installed_data = ['Zpx.ini', 'SETTINGS.INI']
        for name in self.installed_data:
            write(os.path.join(self.install, 'UserData', name), 'installed ' + name)
        self.user_files = ['UserData/SETTINGS.BAK', 'UserData/Schemes/mine.zpx', 'UserData/Language.ini']
        write(os.path.join(self.install, 'UserData', 'SETTINGS.BAK'), 'the user\'s own backup')
        write(os.path.join(self.install, 'UserData', 'Schemes', 'mine.zpx'), 'a scheme')
        write(os.path.join(self.install, 'UserData', 'Language.ini'), '[Language]\nSelected=1\n')
        write(self.link, '[Desktop Entry]\nName=ZPX\nExec=%s\n' % os.path.join(self.install, 'zpxdemo'))
        self.unrelated = [os.path.join(root, 'other', 'keep.txt'),
                          os.path.join(self.share, 'applications', 'other.desktop')]
        for path in self.unrelated:
            write(path, 'not ZPX')
        entries = ['0:' + n for n in self.installed + ['ZpxDelete', 'Bin/Linux64/ZpxCpyNE', 'Bin/Linux64/ZpxCopy']]
        entries += ['1:' + n for n in self.installed_data]
        entries += ['created:' + folder for folder in created]
        # The installed package record: its module owns the menu shortcut.
        entries += ['package'] if package else []
        subprocess.run([records, self.install, MODULE, link or self.link] + entries, check=True)
        self.log = os.path.join(root, 'log.txt')

    def path(self, name):
        return os.path.join(self.install, name)

    def log_lines(self):
        try:
            with open(self.log, encoding='utf-8', errors='replace') as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []


class Program:
    def __init__(self, installation, **extra_env):
        env = dict(os.environ)
        env.update(extra_env)
        env.pop('QT_QPA_PLATFORM', None)
        env['ZPX_DELETE_LOG'] = installation.log
        env['XDG_DATA_HOME'] = installation.share
        env['XDG_RUNTIME_DIR'] = os.path.join(installation.root, 'run')
        os.makedirs(env['XDG_RUNTIME_DIR'], mode=0o700, exist_ok=True)
        self.process = subprocess.Popen([installation.path('ZpxDelete')], env=env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def wait_for(self, accept, what, timeout=60):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.process.poll() is not None:
                fail('%s: the program ended (%s)' % (what, self.process.stderr.read().decode(errors='replace')))
            for window in viewable_windows():
                if accept(window):
                    return window
            time.sleep(0.05)
        fail(what)

    def window(self, title, what):
        return self.wait_for(lambda w: w[1] == title, what)

    def dialog(self, main, what):
        return self.wait_for(lambda w: w[0] != main[0] and w[2] >= 100, what)

    def keys(self, window, *keys):
        for _ in range(40):
            if subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                              capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        for key in keys:
            subprocess.run(['xdotool', 'key', '--clearmodifiers', key], check=True)

    def wait_end(self, what, timeout=60):
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail(what)

    def confirm_full_uninstall(self, answer='Return'):
        """Button1 (it has the focus: Space presses it), and `answer` typed
        into the question (Return: its default button, Yes)."""
        main = self.window(MAIN_TITLE, 'no main window')
        self.keys(main, 'space')
        question = self.dialog(main, 'no confirmation question')
        self.keys(question, answer)
        return main, question


def wait_until(condition, what, timeout=60):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return
        time.sleep(0.1)
    fail(what)


def check_full(args, root, name='zpx', env=None, empty_folders=()):
    # The menu shortcut of the installed package lies in the user's own
    # menu: deleting it needs no administrator rights, and none are asked.
    inst = Installation(root, args, name=name, package=True)
    # Folders left empty within the installation go with it.
    for folder in empty_folders:
        os.makedirs(inst.path(folder))
    program = Program(inst, **(env or {}))
    # The question's buttons answer by the letters of "Да" and "Нет" (the
    # interface language's words): "Нет" first, which deletes nothing.
    main, question = program.confirm_full_uninstall('alt+Cyrillic_en')
    wait_until(lambda: all(w[0] != question[0] for w in viewable_windows()),
               'Alt+Н did not answer the question "Нет"')
    if program.process.poll() is not None or any(inst.log_lines()):
        fail('"Нет" to the question began the uninstall')
    if not os.path.exists(inst.path('zpxdemo')):
        fail('"Нет" to the question deleted files')
    main, _ = program.confirm_full_uninstall('alt+Cyrillic_de')
    notice = program.wait_for(lambda w: w[1] in (NOTICE_TITLE, ELEVATION_TITLE), 'no notice of files left')
    if notice[1] == ELEVATION_TITLE:
        fail('administrator rights were asked for a shortcut in the user\'s own menu')
    program.keys(notice, 'Return')
    try:
        program.process.wait(60)
    except subprocess.TimeoutExpired:
        program.process.kill()
        fail('the window did not close itself after a clean uninstall:\n' + '\n'.join(inst.log_lines()))
    # The copier deletes the uninstaller and itself once the uninstaller has
    # ended.
    wait_until(lambda: not os.path.exists(inst.path('ZpxDelete')), 'the uninstaller was not deleted')
    wait_until(lambda: not os.path.exists(inst.path('Bin')), 'the copier folder was not removed')
    for name in inst.installed:
        if os.path.exists(inst.path(name)):
            fail('installed file kept: ' + name)
    for name in inst.installed_data:
        if os.path.exists(inst.path('UserData/' + name)):
            fail('installed data file kept: ' + name)
    for name in inst.user_files:
        if not os.path.exists(inst.path(name)):
            fail('user file deleted: ' + name)
    for path in inst.unrelated:
        if not os.path.exists(path):
            fail('unrelated file deleted: ' + path)
    if os.path.exists(inst.link) or os.path.exists(os.path.dirname(inst.link)):
        fail('the shortcut or its menu folder is left')
    for folder in ('Models', 'Help', 'Install'):
        if os.path.exists(inst.path(folder)):
            fail('emptied folder left: ' + folder)
    log = inst.log_lines()
    text = '\n'.join(log)
    for expected in ('@Полное удаление ZPX', 'Будет удалено файлов:', 'stovik.so', '_Полное удаление ZPX завершено'):
        if expected not in text:
            fail('the log lacks %r:\n%s' % (expected, text))
    if any(line.startswith(('#', '!')) for line in log):
        fail('a clean uninstall logged an error:\n' + text)


def client_centre_offset(window_id):
    """How far the centre of a window without a frame is from the screen's."""
    info = subprocess.run(['xwininfo', '-id', window_id], capture_output=True, text=True).stdout
    number = lambda key: int(info.split(key)[1].split()[0])
    root = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    screen_w = int(root.split('Width:')[1].split()[0])
    screen_h = int(root.split('Height:')[1].split()[0])
    return (number('Absolute upper-left X:') + number('Width:') / 2 - screen_w / 2,
            number('Absolute upper-left Y:') + number('Height:') / 2 - screen_h / 2)


def check_failed(args, root):
    # Two files that differ only in letter case: the records name one of
    # them and cannot tell which; neither is deleted.
    inst = Installation(root, args, extra_installed=['Bin/DUP.SO'])
    write(inst.path('Bin/Dup.so'), 'one')
    program = Program(inst)
    # The main window away from the middle: the notice still stands centred
    # on the screen, not over it.
    main = program.window(MAIN_TITLE, 'no main window')
    subprocess.run(['xdotool', 'windowmove', '--sync', str(int(main[0], 16)), '31', '50'], check=True)
    main, _ = program.confirm_full_uninstall()
    notice = program.window(NOTICE_TITLE, 'no notice of files left')
    offset = client_centre_offset(notice[0])
    if max(abs(offset[0]), abs(offset[1])) > 1:
        fail('the notice of files left is not centred on the screen: its centre is %r off' % (offset,))
    program.keys(notice, 'Return')
    wait_until(lambda: any(l.startswith('!') for l in inst.log_lines()), 'no warning in the log')
    time.sleep(1)
    if program.process.poll() is not None:
        fail('the window closed although the log reports a failure')
    text = '\n'.join(inst.log_lines())
    if 'DUP.SO' not in text.upper() or '!При удалении модулей обнаружены ошибки' not in text:
        fail('the log does not record the failed deletion:\n' + text)
    for name in ('Bin/DUP.SO', 'Bin/Dup.so'):
        if not os.path.exists(inst.path(name)):
            fail('a file the records cannot tell apart was deleted: ' + name)
    if os.path.exists(inst.path('zpxdemo')):
        fail('the other installed files were not deleted')
    # The user closes the window; the copier then finishes the deferred work.
    program.keys(main, 'Escape')
    program.wait_end('the window did not close on request')
    wait_until(lambda: not os.path.exists(inst.path('ZpxDelete')), 'the uninstaller was not deleted')
    # The records keep the file that could not be deleted, for a later run.
    try:
        with open(inst.path('Install/files.dat'), 'rb') as f:
            records = f.read()
    except FileNotFoundError:
        fail('the record of the failed deletion is gone')
    if b'DUP.SO' not in records or b'ZPXDEMO' in records:
        fail('the records do not hold exactly the file that stayed')


def check_hostile(args, root):
    outside = os.path.join(root, 'outside')
    important = os.path.join(outside, 'important.txt')
    write(important, 'the user\'s own')
    write(os.path.join(root, 'behind', 'wv3.so'), 'not the installation\'s')
    inst = Installation(root, args, link=important)
    # The installed folder Models/Wv3 replaced by a link to the outside.
    shutil.rmtree(inst.path('Models/Wv3'))
    os.symlink(os.path.join(root, 'behind'), inst.path('Models/Wv3'))
    program = Program(inst)
    main, _ = program.confirm_full_uninstall()
    notice = program.window(NOTICE_TITLE, 'no notice of files left')
    program.keys(notice, 'Return')
    wait_until(lambda: any(l.startswith('!При удалении') for l in inst.log_lines()), 'no error result in the log')
    with open(important, encoding='utf-8') as f:
        if f.read() != 'the user\'s own':
            fail('the file the shortcut record names was changed')
    with open(os.path.join(root, 'behind', 'wv3.so'), encoding='utf-8') as f:
        if f.read() != 'not the installation\'s':
            fail('a file behind the folder link was changed')
    text = '\n'.join(inst.log_lines())
    for expected in ('!Оставлено (путь проходит через символическую ссылку):', inst.path('Models/Wv3/wv3.so'),
                     '!Оставлено (не ярлык этой установки):', important):
        if expected not in text:
            fail('the log lacks %r:\n%s' % (expected, text))
    if 'завершено' in text:
        fail('the uninstall said it completed:\n' + text)
    if os.path.exists(inst.path('zpxdemo')):
        fail('the installation\'s own files were not deleted')
    time.sleep(1)
    if program.process.poll() is not None:
        fail('the window closed although the log reports kept files')
    program.keys(main, 'Escape')
    program.wait_end('the window did not close on request')


def other_user():
    """The uid and gid of a user that is not this one (the administrator
    hands files over to it)."""
    return 65534, 65534


def check_settings(args, root):
    secret = os.path.join(root, 'outside', 'secret.conf')
    write(secret, 'secret=1\n')
    # Language.ini and ZpxGet.ini of the data folder are links planted by
    # someone who may write there; Language.ini has no "Selected", so the
    # start records the language.
    inst = Installation(os.path.join(root, 'linked'), args)
    for name in ('Language.ini', 'ZpxGet.ini'):
        path = inst.path('UserData/' + name)
        if os.path.lexists(path):
            os.remove(path)
        os.symlink(secret, path)
        if os.geteuid() == 0:
            os.lchown(path, *other_user())
    # A data folder record that names the home.
    home = os.path.join(root, 'home')
    os.makedirs(home)
    at_home = Installation(os.path.join(root, 'home-record'), args,
                           install_record='[Install]\nPortable=0\nUserDir=%s/\n' % home)
    for installation in (inst, at_home):
        program = Program(installation, HOME=home)
        main = program.window(MAIN_TITLE, 'no main window')
        program.keys(main, 'Escape')
        program.wait_end('the window did not close on request')
    with open(secret, encoding='utf-8') as f:
        if f.read() != 'secret=1\n':
            fail('the start wrote through a settings link')
    for name in ('Language.ini', 'ZpxGet.ini'):
        if not os.path.islink(inst.path('UserData/' + name)):
            fail('the settings link was replaced: ' + name)
        if os.path.lexists(os.path.join(home, name)):
            fail('the start wrote settings into the home: ' + name)


def frame_centre_offset(window_id):
    """How far the centre of the window's frame is from the screen's."""
    info = subprocess.run(['xwininfo', '-id', window_id], capture_output=True, text=True).stdout
    number = lambda key: int(info.split(key)[1].split()[0])
    x, y = number('Absolute upper-left X:'), number('Absolute upper-left Y:')
    width, height = number('Width:'), number('Height:')
    extents = subprocess.run(['xprop', '-id', window_id, '_NET_FRAME_EXTENTS'], capture_output=True,
                             text=True).stdout
    left, right, top, bottom = (int(v) for v in extents.split('=')[1].split(','))
    root = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    screen_w = int(root.split('Width:')[1].split()[0])
    screen_h = int(root.split('Height:')[1].split()[0])
    centre_x = x - left + (left + width + right) / 2
    centre_y = y - top + (top + height + bottom) / 2
    return centre_x - screen_w / 2, centre_y - screen_h / 2


def check_language_place(args, root):
    from window_placement_test import window_manager
    if not shutil.which('openbox') or not shutil.which('xprop'):
        skip('openbox or xprop is not installed')
    inst = Installation(root, args)
    # Language folders to choose from, and no choice recorded yet.
    for language in ('English', 'Deutsch'):
        os.makedirs(inst.path('Interface/Language/' + language))
    os.remove(inst.path('UserData/Language.ini'))
    manager = window_manager()
    try:
        program = Program(inst)
        end = time.monotonic() + 60
        choice = None
        while choice is None:
            if time.monotonic() > end:
                fail('no language choice framed by the window manager')
            if program.process.poll() is not None:
                fail('the program ended before the language choice')
            # Under the window manager the client windows are below its frames.
            found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^ZPX$'],
                                   capture_output=True, text=True).stdout.split()
            for window in found:
                extents = subprocess.run(['xprop', '-id', window, '_NET_FRAME_EXTENTS'],
                                         capture_output=True, text=True).stdout
                if '=' in extents:
                    choice = (hex(int(window)),)
            time.sleep(0.05)
        # The window manager's last move of the frame, then the place.
        offset = frame_centre_offset(choice[0])
        deadline = time.monotonic() + 5
        while max(abs(offset[0]), abs(offset[1])) > 1 and time.monotonic() < deadline:
            time.sleep(0.1)
            offset = frame_centre_offset(choice[0])
        if max(abs(offset[0]), abs(offset[1])) > 1:
            info = subprocess.run(['xwininfo', '-id', choice[0]], capture_output=True, text=True).stdout
            extents = subprocess.run(['xprop', '-id', choice[0], '_NET_FRAME_EXTENTS'], capture_output=True,
                                     text=True).stdout
            fail('the language choice is not centred on the screen: its frame centre is %r off\n%s%s'
                 % (offset, info, extents))
        program.keys(choice, 'Return')
        end = time.monotonic() + 60
        while not subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % MAIN_TITLE],
                                 capture_output=True, text=True).stdout.split():
            if time.monotonic() > end or program.process.poll() is not None:
                fail('no main window after the choice')
            time.sleep(0.05)
        with open(inst.path('UserData/Language.ini'), encoding='utf-8', errors='replace') as f:
            if 'Selected=1' not in f.read():
                fail('the choice was not recorded')
        program.process.terminate()
        program.wait_end('the program did not end on SIGTERM')
    finally:
        manager.terminate()
        manager.wait()


def check_main_place(args, root):
    inst = Installation(os.path.join(root, 'bare'), args)
    program = Program(inst)
    main = program.window(MAIN_TITLE, 'no main window')
    root_info = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    screen_w = int(root_info.split('Width:')[1].split()[0])
    screen_h = int(root_info.split('Height:')[1].split()[0])
    info = subprocess.run(['xwininfo', '-id', main[0]], capture_output=True, text=True).stdout
    number = lambda key: int(info.split(key)[1].split()[0])
    x, y = number('Absolute upper-left X:'), number('Absolute upper-left Y:')
    width, height = number('Width:'), number('Height:')
    if abs(x + width / 2 - screen_w / 2) > 1 or abs(y + height / 2 - screen_h / 2) > 1:
        fail('without a window manager the main window is not centred on the %dx%d screen: %dx%d at %d,%d'
             % (screen_w, screen_h, width, height, x, y))
    program.keys(main, 'Escape')
    program.wait_end('the window did not close on request')

    # Under a window manager, with another window in the middle of the
    # screen (where the manager would not put a new one): the frame too.
    from window_placement_test import window_manager
    if not all(shutil.which(tool) for tool in ('openbox', 'xprop', 'xmessage')):
        skip('openbox, xprop or xmessage is not installed')
    manager = window_manager()
    blocker = None
    program = None
    try:
        # A window of many lines in the middle: the manager puts a new
        # window above it.
        blocker = subprocess.Popen(['xmessage', '-center', 'x' * 60 + '\n' * 12])
        end = time.monotonic() + 60
        while not subprocess.run(['xdotool', 'search', '--onlyvisible', '--class', 'Xmessage'],
                                 capture_output=True, text=True).stdout.split():
            if time.monotonic() > end or blocker.poll() is not None:
                fail('the window in the middle did not come up')
            time.sleep(0.05)
        program = Program(Installation(os.path.join(root, 'managed'), args))
        window = framed_window(program, 'the main window is not framed by the window manager')
        offset = frame_centre_offset(window)
        deadline = time.monotonic() + 10
        while max(abs(offset[0]), abs(offset[1])) > 1 and time.monotonic() < deadline:
            time.sleep(0.1)
            offset = frame_centre_offset(window)
        if max(abs(offset[0]), abs(offset[1])) > 1:
            fail('beside another window the main window is not centred on the screen: its frame centre is %r off'
                 % (offset,))
    finally:
        if program:
            program.process.terminate()
            program.wait_end('the program did not end on SIGTERM')
        if blocker:
            blocker.kill()
            blocker.wait()
        manager.terminate()
        manager.wait()


def framed_window(program, what):
    """The client window of `program` that the window manager has framed."""
    end = time.monotonic() + 60
    while time.monotonic() < end:
        if program.process.poll() is not None:
            fail('%s: the program ended' % what)
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(program.process.pid),
                                '--name', '^%s$' % MAIN_TITLE], capture_output=True, text=True).stdout.split()
        for window in found:
            extents = subprocess.run(['xprop', '-id', window, '_NET_FRAME_EXTENTS'], capture_output=True,
                                     text=True).stdout
            if '=' in extents:
                return hex(int(window))
        time.sleep(0.05)
    fail(what)


def check_focus_back(args, root, stand_in):
    inst = Installation(root, args)
    program = Program(inst)
    main = program.window(MAIN_TITLE, 'no main window')
    env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(inst.root, 'run'))
    running = subprocess.Popen([stand_in, inst.path('zpxdemo'), 'close'], env=env, stdout=subprocess.PIPE)
    try:
        if running.stdout.readline().strip() != b'ready':
            fail('the main program stand-in did not come up')
        # Space presses Button1: the running program is asked to close and
        # waited for (both buttons disabled meanwhile), then the question.
        _, question = program.confirm_full_uninstall('alt+Cyrillic_en')
        running.wait(60)
        wait_until(lambda: all(w[0] != question[0] for w in viewable_windows()),
                   'Alt+Н did not answer the question "Нет"')
        # Space again, to the window: the focus is back on Button1.
        program.keys(main, 'space')
        again = program.wait_for(lambda w: w[0] != main[0] and w[2] >= 100,
                                 'Space after the wait for the running program did not press Button1', timeout=30)
        program.keys(again, 'alt+Cyrillic_en')
        wait_until(lambda: all(w[0] != again[0] for w in viewable_windows()),
                   'Alt+Н did not answer the second question "Нет"')
        if any(inst.log_lines()) or not os.path.exists(inst.path('zpxdemo')):
            fail('"Нет" to the question began the uninstall')
        program.keys(main, 'Escape')
        program.wait_end('the window did not close on request')
    finally:
        if running.poll() is None:
            running.kill()
            running.wait()


def check_merge(args, root):
    # A record of installed files that names one more file: the update.
    update = Installation(os.path.join(root, 'update'), args, extra_installed=['Models/update.so'])
    inst = Installation(os.path.join(root, 'inst'), args)
    merged, damaged = inst.path('Install/u1.patchfiles'), inst.path('Install/u2.patchfiles')
    shutil.copy(update.path('Install/files.dat'), merged)
    write(damaged, 'not a record of installed files')
    program = Program(inst)
    box = program.window('Удаление ZPX', 'no box for the patch file that cannot be read')
    program.keys(box, 'Return')
    main = program.window(MAIN_TITLE, 'no main window after the box')
    with open(inst.path('Install/files.dat'), 'rb') as f:
        if b'UPDATE.SO' not in f.read():
            fail('the readable patch file was not merged into the record of installed files')
    if os.path.exists(merged):
        fail('the merged patch file was kept')
    if not os.path.exists(damaged):
        fail('the patch file that could not be read was deleted: its records would be lost')
    program.keys(main, 'Escape')
    program.wait_end('the window did not close on request')


def check_unread(args, root):
    inst = Installation(root, args)
    write(inst.path('Install/shortcuts.dat'), 'not a shortcut record')
    program = Program(inst)
    main, _ = program.confirm_full_uninstall()
    # The log is written once the operation has ended, after any completion
    # message or notice was answered: none may be open then.
    wait_until(lambda: any(inst.log_lines()), 'the operation did not end')
    text = '\n'.join(inst.log_lines())
    if '#Ошибка чтения файла:' not in text or inst.path('Install/shortcuts.dat') not in text:
        fail('the log does not name the record that cannot be read:\n' + text)
    if any(line.startswith(('_', '!')) for line in inst.log_lines()):
        fail('a run that read nothing has a result line:\n' + text)
    others = [w for w in viewable_windows() if w[0] != main[0] and w[2] >= 100]
    if others:
        fail('a run that read nothing showed %r' % (others,))
    for name in inst.installed:
        if not os.path.exists(inst.path(name)):
            fail('a run that read nothing deleted ' + name)
    if program.process.poll() is not None:
        fail('the window closed although the log reports the error')
    program.keys(main, 'Escape')
    program.wait_end('the window did not close on request')


def check_window_font(args, root):
    from program_window_test import Picture
    # The same folder for both starts, so that the folder box shows the same
    # path.
    folder = os.path.join(root, 'inst')
    pictures = []
    for replacement in ('', '[UIWindowFontReplacement]\r\nAllow=1\r\nFontName=DejaVu Serif\r\n'):
        shutil.rmtree(folder, ignore_errors=True)
        inst = Installation(folder, args)
        write(inst.path('UserData/Zpx.ini'), replacement)
        program = Program(inst)
        main = program.window(MAIN_TITLE, 'no main window')
        program.keys(main)
        # Drawn: the explanation's first line has dark pixels.
        end = time.monotonic() + 60
        while True:
            picture = Picture(main[0])
            if any(picture.dark(x, y) for y in range(8, 24) for x in range(46, 300)):
                break
            if time.monotonic() > end:
                fail('the main window was not drawn')
            time.sleep(0.1)
        pictures.append(picture)
        program.keys(main, 'Escape')
        program.wait_end('the window did not close on request')
    plain, replaced = pictures
    button_top = plain.height - 25 - 4
    regions = {'the explanation': (46, 8, 589, 65), 'the folder box': (46, 82, 500, 108),
               '"Удалить ZPX полностью"': (8, button_top, 281, button_top + 25),
               '"Выход"': (plain.width - 83, button_top, plain.width - 8, button_top + 25)}
    for name, (x0, y0, x1, y1) in regions.items():
        if all(plain.rgb(x, y) == replaced.rgb(x, y) for y in range(y0, y1) for x in range(x0, x1)):
            fail('the window font replacement left the face of %s as it was' % name)


def check_records(args, root):
    home = os.path.join(root, 'home')
    documents = os.path.join(home, 'Documents')
    mine = {'Zpx.ini': 'the user\'s', 'SETTINGS.INI': 'the user\'s too', 'Temp/draft.txt': 'a draft',
            'letter.odt': 'a letter'}
    for name, text in mine.items():
        write(os.path.join(documents, name), text)
    decoy = os.path.join(root, 'decoy', 'emptytree')
    climbing = os.path.join(root, 'decoy2')
    for tree in (decoy, climbing):
        os.makedirs(os.path.join(tree, 'a', 'b'))
    inst = Installation(root, args, install_record='[Install]\nPortable=0\nUserDir=%s/\n' % documents,
                        created=(decoy, '$ZPX$/../decoy2'))
    program = Program(inst, HOME=home)
    main, _ = program.confirm_full_uninstall()
    notice = program.window(NOTICE_TITLE, 'no notice of files left')
    program.keys(notice, 'Return')
    wait_until(lambda: any(l.startswith('!При удалении') for l in inst.log_lines()), 'no error result in the log')
    for name, text in mine.items():
        with open(os.path.join(documents, name), encoding='utf-8') as f:
            if f.read() != text:
                fail('a file of the user\'s folder was changed: ' + name)
    for tree in (decoy, climbing):
        if not os.path.isdir(os.path.join(tree, 'a', 'b')):
            fail('an empty tree outside the installation was removed: ' + tree)
    text = '\n'.join(inst.log_lines())
    for expected in ('!Папка данных без настроек ZPX оставлена:', documents, '!Оставлена папка вне установки:',
                     decoy, climbing):
        if expected not in text:
            fail('the log lacks %r:\n%s' % (expected, text))
    if 'завершено' in text or '(данные)' in text:
        fail('the uninstall worked in the user\'s folder or said it completed:\n' + text)
    if os.path.exists(inst.path('zpxdemo')):
        fail('the installation\'s own files were not deleted')
    time.sleep(1)
    if program.process.poll() is not None:
        fail('the window closed although the log reports kept files')
    program.keys(main, 'Escape')
    program.wait_end('the window did not close on request')


def check_tmpdir(args, root):
    if os.geteuid() != 0:
        skip('another user\'s folder needs the administrator')
    os.chmod(root, 0o755)
    tmp = os.path.join(root, 'tmp-other')
    os.makedirs(tmp)
    os.chmod(tmp, 0o1777)
    os.chown(tmp, *other_user())
    inst = Installation(os.path.join(root, 'inst'), args)
    program = Program(inst, TMPDIR=tmp)
    main, _ = program.confirm_full_uninstall()
    # The programs that only a copier deletes are left, and the notice says so.
    notice = program.window(NOTICE_TITLE, 'no notice of files left')
    program.keys(notice, 'Return')
    wait_until(lambda: any(l.startswith('!При удалении') for l in inst.log_lines()), 'no error result in the log')
    text = '\n'.join(inst.log_lines())
    if '#Программа копирования не запущена: нет защищённой папки для её временной копии' not in text:
        fail('the log does not say why no copier started:\n' + text)
    if os.listdir(tmp):
        fail('the uninstaller made something in another user\'s folder: %s' % os.listdir(tmp))
    time.sleep(1)
    if program.process.poll() is not None:
        fail('the window closed although the log reports the failure')
    program.keys(main, 'Escape')
    program.wait_end('the window did not close on request')


def check_tmpdir_not_utf8(args, root):
    import pwd
    tmp = os.path.join(root, os.fsdecode(b'tmp\xff'))
    os.makedirs(tmp)
    os.chmod(tmp, 0o700)
    others = 'ZPX-' + pwd.getpwuid(os.getuid()).pw_name
    os.makedirs(os.path.join(tmp, others))
    os.chmod(os.path.join(tmp, others), 0o777)
    check_full(args, root, env={'TMPDIR': tmp})
    for entry in os.listdir(tmp):
        st = os.lstat(os.path.join(tmp, entry))
        if entry == others:
            if (st.st_mode & 0o7777) != 0o777 or os.listdir(os.path.join(tmp, entry)):
                fail('the folder others may write was changed or used')
        elif not entry.startswith('ZPX-copier-') or (st.st_mode & 0o7777) != 0o700:
            fail('the temporary folder holds %r (mode %o)' % (entry, st.st_mode & 0o7777))


def check_incomplete(args, root):
    def no_record(inst):
        os.remove(inst.path('Install/files.dat'))
        return ['!Нет записи об установленных файлах, файлы установки не удалены:',
                inst.path('Install/files.dat')]

    def records_link(inst):
        moved = os.path.join(inst.root, 'elsewhere', 'Install')
        os.makedirs(os.path.dirname(moved))
        os.rename(inst.path('Install'), moved)
        os.symlink(moved, inst.path('Install'))
        return []

    def temp_link(inst):
        draft = os.path.join(inst.root, 'elsewhere-temp', 'draft.txt')
        write(draft, 'the user\'s draft')
        os.symlink(os.path.dirname(draft), inst.path('UserData/Temp'))
        return ['#Оставлено (путь проходит через символическую ссылку):',
                os.path.join(inst.path('UserData/Temp'), 'draft.txt')]

    for name, plant, installation_stays in (('no-record', no_record, True), ('records-link', records_link, None),
                                            ('temp-link', temp_link, False)):
        inst = Installation(os.path.join(root, name), args)
        expected = plant(inst)
        program = Program(inst)
        program.confirm_full_uninstall()
        notice = program.window(NOTICE_TITLE, '%s: no notice' % name)
        program.keys(notice, 'Return')
        wait_until(lambda: any(l.startswith('!При удалении') for l in inst.log_lines()),
                   '%s: no error result in the log' % name)
        text = '\n'.join(inst.log_lines())
        print('%s:\n%s' % (name, text))
        if 'завершено' in text:
            fail('%s: the uninstall said it completed:\n%s' % (name, text))
        for line in expected:
            if line not in text:
                fail('%s: the log lacks %r:\n%s' % (name, line, text))
        if installation_stays is not None and os.path.exists(inst.path('zpxdemo')) != installation_stays:
            fail('%s: the installation\'s files %s' % (name, 'went' if installation_stays else 'stayed'))
        if name == 'temp-link':
            with open(os.path.join(inst.root, 'elsewhere-temp', 'draft.txt'), encoding='utf-8') as f:
                if f.read() != 'the user\'s draft':
                    fail('temp-link: a file behind the link was changed')
        time.sleep(1)
        if program.process.poll() is not None:
            fail('%s: the window closed although the run is not complete' % name)
        main = program.window(MAIN_TITLE, '%s: no main window' % name)
        program.keys(main, 'Escape')
        program.wait_end('%s: the window did not close on request' % name)


def check_no_rights(args, root):
    # An installation made with administrator rights: the copier that does
    # the work after the uninstaller's end needs them too. Refused in the
    # warning, not granted by pkexec, or not to be had without it, the
    # uninstaller, the copiers and the emptied folders stay: the log says so
    # and why, the result is the error one, and the window stays open. The
    # warning is shown once.
    no_helper = os.path.join(root, 'no-pkexec')
    os.makedirs(no_helper)
    dismissed = os.path.join(root, 'pkexec-dismissed')
    executable(os.path.join(dismissed, 'pkexec'), '#!/bin/sh\nexit 126\n')
    cases = (('dismissed', 'Return', {'PATH': dismissed},
              'Программа копирования не запущена от имени администратора: права не предоставлены'),
             ('refused', 'Escape', {}, 'Запуск от имени администратора отменен пользователем'),
             ('no-pkexec', 'Return', {'PATH': no_helper},
              'Administrator rights cannot be asked for: pkexec (polkit) is not installed'))
    for name, answer, env, reason in cases:
        inst = Installation(os.path.join(root, name), args, package=True,
                            install_record='[Install]\nPortable=1\nElevatedInstall=1\n')
        program = Program(inst, **env)
        main, _ = program.confirm_full_uninstall()
        warning = program.window(ELEVATION_TITLE, '%s: no elevation warning' % name)
        # Its text is whole: its last line clear of the line below it.
        rows = screenshot_rows(warning[0])
        dark = [[v < 160 for v in row[60:560]] for row in rows]
        line_row = next((y for y, row in enumerate(dark) if y > 64 and sum(row) > 400), None)
        if line_row is None:
            fail('%s: no line below the warning\'s text' % name)
        text_end = max(y for y, row in enumerate(dark[:line_row]) if any(row))
        if line_row - text_end < 3:
            fail('%s: the warning\'s text runs into the line below it (row %d, the line at %d)'
                 % (name, text_end, line_row))
        program.keys(warning, answer)
        notice = program.wait_for(lambda w: w[1] == NOTICE_TITLE or (w[1] == ELEVATION_TITLE and w[0] != warning[0]),
                                  '%s: no notice' % name)
        if notice[1] != NOTICE_TITLE:
            fail('%s: the elevation warning was shown again' % name)
        program.keys(notice, 'Return')
        wait_until(lambda: any(l.startswith('!При удалении') or 'завершено' in l for l in inst.log_lines()),
                   '%s: no result in the log' % name)
        log = inst.log_lines()
        text = '\n'.join(log)
        print('%s:\n%s' % (name, text))
        if 'завершено' in text or log[-1] != '!При удалении модулей обнаружены ошибки':
            fail('%s: the uninstall did not end with the error result:\n%s' % (name, text))
        for expected in ('#' + reason, '#Оставлено (программа копирования недоступна):',
                         inst.path('ZpxDelete'), inst.path('Bin/Linux64/ZpxCopy')):
            if expected not in text:
                fail('%s: the log lacks %r:\n%s' % (name, expected, text))
        if os.path.exists(inst.path('zpxdemo')) or os.path.exists(inst.link):
            fail('%s: what the user may delete was not deleted' % name)
        time.sleep(1)
        if program.process.poll() is not None:
            fail('%s: the window closed although the uninstall is not complete' % name)
        program.keys(main, 'Escape')
        program.wait_end('%s: the window did not close on request' % name)


def check_dead_copier(args, root):
    # A copier that ends at once: the shortcut, which only a copier
    # deletes, stays, and the log names it; the installed files go directly.
    inst = Installation(root, args, copier_script='#!/bin/sh\nexit 0\n', package=True)
    program = Program(inst)
    main, _ = program.confirm_full_uninstall()
    notice = program.window(NOTICE_TITLE, 'no notice of files left')
    program.keys(notice, 'Return')
    wait_until(lambda: any(l.startswith('!При удалении') or 'завершено' in l for l in inst.log_lines()),
               'no result in the log')
    log = inst.log_lines()
    text = '\n'.join(log)
    print(text)
    if 'завершено' in text or log[-1] != '!При удалении модулей обнаружены ошибки':
        fail('the uninstall did not end with the error result:\n' + text)
    at = log.index('#Ошибка удаления файла:') if '#Ошибка удаления файла:' in log else -1
    if at < 0 or log[at + 1] != '.  ' + inst.link:
        fail('the log does not name the shortcut that stayed:\n' + text)
    if not os.path.exists(inst.link) or os.path.exists(inst.path('zpxdemo')):
        fail('the shortcut went or the installed files stayed')
    time.sleep(1)
    if program.process.poll() is not None:
        fail('the window closed although the shortcut stayed')
    program.keys(main, 'Escape')
    program.wait_end('the window did not close on request')


def translation_file(groups):
    """An interface translation file: {group: {object: caption}}, captions
    of kind 1."""
    def word(value):
        return value.to_bytes(4, 'little', signed=True)

    def string(text):
        data = text.encode('utf-8')
        return word(len(data)) + data

    names = list(groups)
    head = b'ZPXINTERFACEBINARY' + word(0) + word(len(names))
    directory = sum(len(string(n)) + 4 for n in names)
    offset = len(head) + 4 + directory
    bodies = []
    for name in names:
        body = string(name) + word(len(groups[name]))
        for obj, caption in groups[name].items():
            body += string(obj) + word(1) + word(1) + b'S' + string(caption)
        bodies.append((offset, body))
        offset += len(body)
    out = head + word(len(head) + 4 + directory)
    for name, (at, _) in zip(names, bodies):
        out += string(name) + word(at)
    return out + b''.join(body for _, body in bodies)


def screenshot_rows(window_id):
    """The window's pixels as rows of grey levels."""
    ppm = subprocess.run(['import', '-window', window_id, '-depth', '8', 'ppm:-'], capture_output=True,
                         check=True).stdout
    fields = ppm.split(maxsplit=4)
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    return [[sum(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) // 3 for x in range(width)]
            for y in range(height)]


def check_running_notice(args, root):
    # The notice of a main program that still runs, its text translated into
    # more lines than the design's box holds: every line is shown.
    stand_in = args[4]
    lines = ['ZPX %d' % n for n in range(1, 10)]
    inst = Installation(root, args[:4])
    write(inst.path('UserData/Language.ini'), '[Language]\nSelected=1\nLanguage=Test\n')
    translation = inst.path('Interface/Language/Test/ZpxGet.bin')
    os.makedirs(os.path.dirname(translation))
    with open(translation, 'wb') as f:
        f.write(translation_file({'TZpxRunningMsgForm': {'L_Warning': '\n'.join(lines)}}))
    env = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(root, 'run'))
    os.makedirs(env['XDG_RUNTIME_DIR'], mode=0o700)
    running = subprocess.Popen([stand_in, inst.path('zpxdemo'), 'ignore'], env=env, stdout=subprocess.PIPE)
    try:
        if running.stdout.readline().strip() != b'ready':
            fail('the main program stand-in did not start')
        program = Program(inst)
        main = program.window(MAIN_TITLE, 'no main window')
        program.keys(main, 'space')
        notice = program.wait_for(lambda w: w[0] != main[0] and w[1] == 'ZPX сейчас работает',
                                  'no notice of a running main program')
        rows = screenshot_rows(notice[0])
        # The text's column (right of the icon) down to the line below it:
        # the first row dark across most of the column.
        dark = [[v < 160 for v in row[60:436]] for row in rows]
        line_row = next((y for y, row in enumerate(dark) if y > 8 and sum(row) > 300), None)
        if line_row is None:
            fail('no line below the text in the notice')
        bands, inside = 0, False
        for row in dark[:line_row]:
            if any(row) and not inside:
                bands += 1
            inside = any(row)
        if bands != len(lines):
            fail('the notice shows %d of its %d lines of text' % (bands, len(lines)))
        print('the notice %dx%d shows all %d lines above its line at row %d'
              % (len(rows[0]), len(rows), bands, line_row))
        if not any(v < 160 for row in rows[line_row + 2:] for v in row[360:440]):
            fail('the button is not below the text')
        program.process.terminate()
        program.wait_end('the program did not end on SIGTERM')
    finally:
        running.kill()
        running.wait()


def check_cancel(args, root):
    pid_file = os.path.join(root, 'copier.pid')
    # A copier that starts but never answers.
    script = '#!/bin/sh\necho $$ >> %s\nexec sleep 600\n' % pid_file
    inst = Installation(root, args, copier_script=script)
    program = Program(inst)
    try:
        main, _ = program.confirm_full_uninstall()
        wait_until(lambda: os.path.exists(pid_file), 'the copier was not started')
        # The stop button has the focus on the log page.
        program.keys(main, 'space')
        start = time.monotonic()
        wait_until(lambda: any('Отменено пользователем' in l for l in inst.log_lines()),
                   'the operation did not end after the cancellation', timeout=60)
        program.keys(main, 'Escape')
        program.wait_end('the window did not close after the cancelled operation', timeout=30)
        print('cancelled operation ended and window closed in %.1f s' % (time.monotonic() - start))
    finally:
        if os.path.exists(pid_file):
            for line in open(pid_file):
                try:
                    os.kill(int(line), 9)
                except (ValueError, ProcessLookupError):
                    pass


def main():
    if len(sys.argv) != 7:
        fail('usage: uninstaller_test.py CHECK ZPXDELETE COPIER ELEVATED_COPIER RECORDS_WRITER MAIN_PROGRAM')
    if shutil.which('xdotool') is None or 'DISPLAY' not in os.environ:
        skip('no X server or no xdotool')
    checks = {'full': check_full, 'failed': check_failed, 'cancel': check_cancel, 'hostile': check_hostile,
              'settings': check_settings, 'records': check_records, 'tmpdir': check_tmpdir,
              'incomplete': check_incomplete, 'language-place': check_language_place,
              'tmpdir-not-utf8': check_tmpdir_not_utf8,
              'main-place': check_main_place, 'merge': check_merge, 'unread': check_unread,
              'window-font': check_window_font,
              'focus-back': lambda args, root: check_focus_back(args, root, sys.argv[6]),
              'no-rights': check_no_rights, 'running-notice': check_running_notice,
              'dead-copier': check_dead_copier,
              'not-utf8': lambda args, root: check_full(args, root, os.fsdecode(b'inst\xe9'),
                                                        empty_folders=[os.fsdecode(b'Models/old\xe9')])}
    if not bind_letters(['Cyrillic_de', 'Cyrillic_en']):
        fail('the keyboard map of the X server could not take the letters "д" and "н"')
    root = tempfile.mkdtemp(prefix='zpx-uninstall-')
    try:
        check = checks[sys.argv[1]]
        check(sys.argv[2:] if check is check_running_notice else sys.argv[2:6], root)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print('OK')


if __name__ == '__main__':
    main()
