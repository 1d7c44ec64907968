#!/usr/bin/env python3
"""A run without windows on names and files the system allows but that are
out of the ordinary, each through the real program:

  headless_file_names_test.py EXE SCHEME MODELS CHECK...

  long-names  file names of 236 to 255 bytes (the longest a folder takes)
              are read and saved over, a save the system refuses leaves the
              old file whole and no temporary file behind
  bytes       names whose bytes are not UTF-8 (a file, a folder) are found,
              run and saved under the very bytes given, and shown escaped
  program-folder the program installed in a folder whose name is not
              UTF-8 finds its model libraries there
  deep-folder a relative name given from a folder nested past the path
              limit is found, run and saved
  not-utf8    a scheme text with bytes that are not UTF-8 runs after a
              warning on standard error
  name-table  a table of file and folder names (ASCII, Cyrillic, Latin-1
              bytes, every byte from 0x80 to 0xFF, 255 bytes, spaces, a
              leading dash), each as a scheme file and as the folder of a
              scheme with a picture file and a bitmap beside it, given
              relative to a working folder of that name too: opened, run,
              saved under the same bytes and shown escaped; a batch over a
              folder holding them all takes each one, a batch over a folder
              of each name finds it, and an entry a batch cannot read is
              told
  settings    a settings file that is a named pipe, a device or a link to
              itself is reported with its name and the reason; one with
              ordinary lines (no "=") is taken and keeps them
  settings-folder a fresh settings folder whose name is not UTF-8 is
              filled with the default settings beside the program, each file
              under its own name and with its own bytes
  hung-model  a model step that never returns ends the run with exit code 7,
              the block and the cycles named
  own-files   a save under a name that differs from the read one only in a
              byte that is not UTF-8 is a save under a new name: the files
              the model registered during the run and no save took go

MODELS is the folder of the test model libraries (Fault.so among them).
"""
import fcntl
import os
import shutil
import stat
import subprocess
import sys
import tempfile


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def text(data):
    return data.decode('utf-8', 'replace')


class Program:
    def __init__(self, exe, work):
        self.exe = exe
        self.settings = os.path.join(work, 'settings')
        os.makedirs(self.settings, exist_ok=True)

    def run(self, name, cycles=3, save_as=None, settings=None, cwd=None, extra=None,
            timeout=120, extra_bytes=None):
        """Runs the program on `name` (bytes or str) without a display."""
        env = {k.encode(): v.encode() for k, v in os.environ.items()
               if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS',
                            'ZPX_CYCLES', 'ZPX_MODEL_WAIT_MS', 'ZPX_RERUN_AFTER_RESET')}
        env[b'ZPX_CYCLES'] = str(cycles).encode()
        if save_as is not None:
            env[b'ZPX_SAVE_AS'] = os.fsencode(save_as)
        for key, value in (extra or {}).items():
            env[key.encode()] = value.encode()
        env.update(extra_bytes or {})
        args = [os.fsencode(self.exe), b'/ini', os.fsencode(settings or self.settings),
                os.fsencode(name)]
        try:
            return subprocess.run(args, env=env, capture_output=True, timeout=timeout, cwd=cwd)
        except subprocess.TimeoutExpired:
            fail('the program on %r did not end within %d s' % (name, timeout))


def expect_run(done, what, code=0):
    if done.returncode != code:
        fail('%s: exit %d, not %d\n%s\n%s' % (what, done.returncode, code, text(done.stdout),
                                            text(done.stderr)))
    if code == 0 and b'ZPX: 3 cycles in' not in done.stderr:
        fail('%s: the run did not go through\n%s' % (what, text(done.stderr)))


def saved_scheme_runs(program, path, what):
    """The saved file is a scheme that loads and runs again."""
    with open(path, 'rb') as f:
        if not f.read().startswith(b'\xef\xbb\xbfEXPSYSUT8'):
            fail('%s: the saved file is no scheme text' % what)
    expect_run(program.run(path), what + ', read back')


def check_long_names(program, scheme, work):
    folder = os.path.join(work, 'long')
    os.mkdir(folder)
    with open(scheme, 'rb') as f:
        original = f.read()
    names = [b'a' * (n - 4) + b'.txt' for n in (236, 237, 240, 250, 254, 255)]
    # The longest name in two-byte characters: a cut of a temporary name
    # must not fall inside one of them.
    names.append(('\u0436' * 125).encode() + b'.txt')
    names.append(b'b' + ('\u0436' * 125).encode() + b'.txt')
    for name in names:
        assert len(name) <= 255
        path = os.path.join(folder.encode(), name)
        with open(path, 'wb') as f:
            f.write(original)
        what = 'a name of %d bytes' % len(name)
        done = program.run(path, save_as=path)
        expect_run(done, what)
        if b'ZPX: saved as ' not in done.stderr:
            fail('%s: not saved\n%s' % (what, text(done.stderr)))
        saved_scheme_runs(program, path, what)
        # A save as another name that long, beside it.
        other = os.path.join(folder.encode(), b'c' + name[1:])
        expect_run(program.run(path, save_as=other), what + ', saved as another')
        saved_scheme_runs(program, other, what + ', saved as another')
    left = sorted(n for n in os.listdir(folder.encode()) if n.startswith(b'.'))
    if left:
        fail('temporary files were left: %r' % left)

    # A save the system refuses (another program holds the file) leaves the
    # old file as it was, and nothing beside it.
    held = os.path.join(folder.encode(), b'h' * 251 + b'.txt')
    with open(held, 'wb') as f:
        f.write(b'held\n')
    with open(held, 'rb') as lock:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        done = program.run(scheme, save_as=held)
    expect_run(done, 'a save over a held file', code=2)
    with open(held, 'rb') as f:
        if f.read() != b'held\n':
            fail('a refused save changed the held file')
    # A name one byte past the limit cannot be saved, and says why.
    done = program.run(scheme, save_as=os.path.join(folder.encode(), b'd' * 256))
    expect_run(done, 'a name of 256 bytes', code=2)
    if b'could not be saved' not in done.stderr:
        fail('a name of 256 bytes: no reason\n%s' % text(done.stderr))
    left = sorted(n for n in os.listdir(folder.encode()) if n.startswith(b'.'))
    if left:
        fail('temporary files were left after refused saves: %r' % left)


def check_bytes(program, scheme, work):
    folder = os.path.join(work, 'bytes').encode()
    os.mkdir(folder)
    os.mkdir(os.path.join(folder, b'dir\x80'))
    for name in (b'caf\xe9.txt', b'\xff\xfe.txt', b'dir\x80/s.txt', b'\xed\xb2\x80.txt'):
        path = os.path.join(folder, name)
        shutil.copy(scheme, path)
        done = program.run(path)
        expect_run(done, 'the name %r' % name)
        # The name is shown with the bytes that are not UTF-8 escaped.
        shown = name.replace(b'\xe9', b'\\xe9').replace(b'\xff', b'\\xff').replace(
            b'\xfe', b'\\xfe').replace(b'\x80', b'\\x80').replace(b'\xed\xb2', b'\\xed\\xb2')
        if shown not in done.stderr:
            fail('the name %r is not shown as %r\n%s' % (name, shown, text(done.stderr)))
        # Saved over itself: under the same bytes.
        done = program.run(path, save_as=path)
        expect_run(done, 'the name %r saved over itself' % name)
        saved_scheme_runs(program, path, 'the name %r' % name)
    # Saved under a new name that is not UTF-8: that name and no other.
    before = set(os.listdir(folder))
    target = os.path.join(folder, b'out\xff.txt')
    done = program.run(os.path.join(folder, b'caf\xe9.txt'), save_as=target)
    expect_run(done, 'a save as out\\xff.txt')
    if b'saved as ' + target.replace(b'\xff', b'\\xff') not in done.stderr:
        fail('the saved name is not shown escaped\n%s' % text(done.stderr))
    made = set(os.listdir(folder)) - before
    if made != {b'out\xff.txt'}:
        fail('a save as out\\xff.txt made %r' % sorted(made))
    saved_scheme_runs(program, target, 'out\\xff.txt')
    # A name that differs only in those bytes is another file.
    done = program.run(os.path.join(folder, b'caf\xef\xbf\xbd.txt'))
    expect_run(done, 'a name with U+FFFD for the byte', code=1)
    if b'no scheme file' not in done.stderr:
        fail('a missing name is not told\n%s' % text(done.stderr))


# Names of files and folders the system takes, each (what, bytes). The
# longest is the most a folder entry holds once ".txt" is added to it.
NAME_TABLE = (
    ('ASCII', b'plain'),
    ('Cyrillic', '\u0441\u0445\u0435\u043c\u0430'.encode('utf-8')),
    ('Latin-1', b'caf\xe9'),
    ('bytes 0x80-0xFF', bytes(range(0x80, 0x100))),
    ('255 bytes', b'n' * 251),
    ('spaces', b'two  words '),
    ('a leading dash', b'-dash'),
)

# A block picture made of a picture file and a bitmap beside the scheme.
PICTURE_TEXT = (b'\xef\xbb\xbfEXPPICUT8\r\ncontent\r\n begin\r\n'
                b'  rect from 0 0 size 90 64 solid color 0 fill 15794175\r\n end\r\n')


def png_bytes(width, height):
    import struct
    import zlib
    raw = b''.join(b'\x00' + b'\xff\x00\x00' * width for _ in range(height))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def shown(name):
    """A name as the program shows it: each byte that is not UTF-8 as \\xNN."""
    out = []
    for c in name.decode('utf-8', 'surrogateescape'):
        out.append('\\x%02x' % (ord(c) - 0xdc00) if 0xdc80 <= ord(c) <= 0xdcff else c)
    return ''.join(out).encode('utf-8')


def scheme_with_pictures(scheme):
    with open(scheme, 'rb') as f:
        text = f.read()
    nl = b'\r\n' if b'\r\n' in text else b'\n'
    first = b'        rect from 0 0 size 90 64 solid color 0 fill 15794175' + nl
    if first not in text:
        fail('the scheme has no picture to replace')
    return text.replace(first, b'        file "pic.txt"' + nl +
                        b'        bmp pos 0 0 file "pic.png" size 4 4' + nl, 1)


BATCH_OPTIONS = {
    b'all.sel': (b'\xef\xbb\xbfEXPGROUPSEL\r\ncontent SelectForm\r\nbegin\r\nctrl RBSelect on\r\n'
                 b'ctrl CBBlocks on\r\nctrl CBBlockMask on\r\nctrl EBlockMask text "Counter"\r\nend\r\n'),
    b'remark.egs': (b'\xef\xbb\xbfEXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\n'
                    b'ctrl RemarkCheckBox on\r\nctrl RemarkMemo text "set by a batch"\r\nend\r\n'),
    b'run.set': (b'\xef\xbb\xbfEXPBATCH\r\ncontent BatchProcessForm\r\nbegin\r\n'
                 b'ctrl RB_InAllSystems on\r\nctrl CB_RootBlock off\r\nend\r\n'
                 b'actions\r\nbegin\r\nsel ".\\\\all.sel"\r\napply ".\\\\remark.egs"\r\nend\r\n'),
}


def run_batch(program, options, folder):
    env = {k.encode(): v.encode() for k, v in os.environ.items()
           if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
    return subprocess.run([os.fsencode(program.exe), b'/ini', os.fsencode(program.settings), b'/batch',
                           os.path.join(options, b'run.set'), folder],
                          env=env, capture_output=True, timeout=120)


def check_name_table(program, scheme, work):
    base = os.fsencode(work)
    with open(scheme, 'rb') as f:
        original = f.read()
    pictured = scheme_with_pictures(scheme)
    files = os.path.join(base, b'files')
    os.mkdir(files)
    for what, name in NAME_TABLE:
        # The scheme file of that name, given relative to its folder.
        file_name = name + b'.txt'
        path = os.path.join(files, file_name)
        with open(path, 'wb') as f:
            f.write(original)
        before = sorted(os.listdir(files))
        done = program.run(file_name, save_as=file_name, cwd=files)
        expect_run(done, '%s: the file' % what)
        if b'saved as ' + os.path.join(shown(files), shown(file_name)) not in done.stderr:
            fail('%s: the file is not saved under its name, shown %r\n%s' %
                 (what, shown(file_name), text(done.stderr)))
        if sorted(os.listdir(files)) != before:
            fail('%s: the save made or lost files: %r' % (what, sorted(set(os.listdir(files)) ^ set(before))))
        saved_scheme_runs(program, path, '%s: the file' % what)

        # The folder of that name, the scheme's pictures beside it: given
        # relative to it as the working folder, and by its whole path.
        folder = os.path.join(base, b'in-' + name[:251])
        os.mkdir(folder)
        for entry, data in ((b's.txt', pictured), (b'pic.txt', PICTURE_TEXT), (b'pic.png', png_bytes(4, 4))):
            with open(os.path.join(folder, entry), 'wb') as f:
                f.write(data)
        done = program.run(b's.txt', save_as=b's.txt', cwd=folder)
        expect_run(done, '%s: the folder, from within' % what)
        if b'error' in done.stderr or b'saved as ' + shown(os.path.join(folder, b's.txt')) not in done.stderr:
            fail('%s: the scheme in the folder did not load whole or was not saved there\n%s' %
                 (what, text(done.stderr)))
        if sorted(os.listdir(folder)) != [b'pic.png', b'pic.txt', b's.txt']:
            fail('%s: the folder holds %r after the save' % (what, sorted(os.listdir(folder))))
        done = program.run(os.path.join(folder, b's.txt'))
        expect_run(done, '%s: the folder, by its whole path' % what)
        if b'error' in done.stderr:
            fail('%s: the pictures beside the scheme did not load\n%s' % (what, text(done.stderr)))

        # A batch over the folder of that name finds its scheme.
        options = os.path.join(base, b'options')
        if not os.path.isdir(options):
            os.mkdir(options)
            for entry, data in BATCH_OPTIONS.items():
                with open(os.path.join(options, entry), 'wb') as f:
                    f.write(data)
        done = run_batch(program, options, folder)
        if done.returncode != 0 or b'ZPX: batch: 1 schemes, 1 saved, 0 errors' not in done.stdout:
            fail('%s: a batch over the folder: exit %d\n%s\n%s' %
                 (what, done.returncode, text(done.stdout), text(done.stderr)))
        with open(os.path.join(folder, b's.txt'), 'rb') as f:
            if b'set by a batch' not in f.read():
                fail('%s: the batch did not save the scheme in the folder' % what)

    # One batch over a folder holding every name: each is taken, none is
    # passed over, each is shown as it is named.
    done = run_batch(program, os.path.join(base, b'options'), files)
    out = done.stdout
    if done.returncode != 0:
        fail('a batch over every name: exit %d\n%s\n%s' % (done.returncode, text(out), text(done.stderr)))
    count = len(NAME_TABLE)
    if ('ZPX: batch: %d schemes, %d saved, 0 errors' % (count, count)).encode() not in out:
        fail('a batch over every name did not take each\n%s' % text(out))
    for what, name in NAME_TABLE:
        if b'ZPX: batch: ' + shown(name + b'.txt') + b': saved\n' not in out:
            fail('%s: not in the batch as saved\n%s' % (what, text(out)))
        with open(os.path.join(files, name + b'.txt'), 'rb') as f:
            if b'set by a batch' not in f.read():
                fail('%s: the batch did not save it' % what)
    if sorted(os.listdir(files)) != sorted(name + b'.txt' for _, name in NAME_TABLE):
        fail('the batch made or lost files: %r' % sorted(os.listdir(files)))

    # A picture missing beside the scheme is told under its own name, and
    # the scheme runs without it, as the window opens it.
    folder = os.path.join(base, b'in-caf\xe9')
    os.remove(os.path.join(folder, b'pic.png'))
    done = program.run(os.path.join(folder, b's.txt'))
    expect_run(done, 'a missing picture')
    missing = ('\u0424\u0430\u0439\u043b "%s/pic.png" \u043d\u0435 \u0441\u0443\u0449\u0435\u0441\u0442\u0432\u0443\u0435\u0442'
               % shown(folder).decode('utf-8')).encode('utf-8')
    if missing not in done.stderr:
        fail('the missing picture is not told by its name\n%s' % text(done.stderr))

    # An entry the batch cannot read is told with its reason, not passed
    # over: a link that leads nowhere, one whose name is not UTF-8 too.
    told = os.path.join(base, b'told')
    os.mkdir(told)
    with open(os.path.join(told, b'plain.txt'), 'wb') as f:
        f.write(original)
    os.symlink(b'nowhere', os.path.join(told, b'gone\xff.txt'))
    done = run_batch(program, os.path.join(base, b'options'), told)
    if done.returncode != 4 or b'ZPX: batch: plain.txt: saved' not in done.stdout:
        fail('a batch beside a link to nowhere: exit %d\n%s\n%s' %
             (done.returncode, text(done.stdout), text(done.stderr)))
    if b'  gone\\xff.txt: no such file\n' not in done.stderr:
        fail('the link to nowhere is not told\n%s' % text(done.stderr))


def check_program_folder(program, scheme, work):
    """The program installed in a folder whose name is not UTF-8 finds its
    model libraries there ("$DLL$"), with a folder for temporary files
    named so too."""
    base = os.fsencode(work)
    installed = os.path.join(base, b'prog\xe9 \x80')
    os.mkdir(installed)
    source = os.path.dirname(os.fsencode(program.exe))
    shutil.copy(os.fsencode(program.exe), os.path.join(installed, b'zpxdemo'))
    for entry in os.listdir(source):
        if os.path.isdir(os.path.join(source, entry)) and entry != b'CMakeFiles':
            os.symlink(os.path.join(source, entry), os.path.join(installed, entry))
    temp = os.path.join(base, b'tmp\xff')
    os.mkdir(temp)
    copy = Program(os.fsdecode(os.path.join(installed, b'zpxdemo')), work)
    copy.exe = os.path.join(installed, b'zpxdemo')
    done = copy.run(scheme, extra_bytes={b'TMPDIR': temp})
    expect_run(done, 'the program in prog\\xe9 \\x80')
    if b'3 blocks, 3 with models' not in done.stderr:
        fail('the models were not found beside the program\n%s' % text(done.stderr))


def check_deep_folder(program, scheme, work):
    """The working folder lies deeper than PATH_MAX: only a relative name
    reaches the file."""
    start = os.getcwd()
    os.chdir(work)
    depth = 0
    try:
        os.mkdir('deep')
        os.chdir('deep')
        while len(os.path.join(work, 'deep')) + depth * 201 < 4096 + 300:
            os.mkdir('d' * 200)
            os.chdir('d' * 200)
            depth += 1
        shutil.copy(scheme, 's.txt')
        done = program.run('s.txt', save_as='saved.txt')
        expect_run(done, 'a relative name from a deep folder')
        if not os.path.isfile('saved.txt'):
            fail('the scheme was not saved in the deep folder\n%s' % text(done.stderr))
        expect_run(program.run('saved.txt'), 'the scheme saved in the deep folder')
        done = program.run('missing.txt')
        expect_run(done, 'a missing name from a deep folder', code=1)
    finally:
        os.chdir(start)


def check_not_utf8(program, scheme, work):
    with open(scheme, 'rb') as f:
        original = f.read()
    marker = b'A step counter'
    if marker not in original:
        fail('the scheme has no comment to spoil')
    path = os.path.join(work, 'latin1.txt')
    with open(path, 'wb') as f:
        f.write(original.replace(marker, b'A st\xe9p counter', 1))
    done = program.run(path)
    expect_run(done, 'a text that is not UTF-8')
    if 'ZPX: warning: '.encode() not in done.stderr or \
            'не в кодировке UTF-8'.encode() not in done.stderr:
        fail('no warning on standard error\n%s' % text(done.stderr))
    # A line that does not read besides is a load error: the scheme opens
    # with it, as the window opens it after its error list.
    broken = os.path.join(work, 'broken.txt')
    with open(broken, 'wb') as f:
        f.write(original.replace(b'content', b'c\xe9ntent', 1))
    done = program.run(broken)
    expect_run(done, 'a text that is not UTF-8 and does not read')
    if 'was loaded with errors'.encode() not in done.stderr or \
            'ZPX: load error: Ошибка синтаксиса: "c\ufffdntent"'.encode() not in done.stderr:
        fail('the load error is not printed\n%s' % text(done.stderr))


def check_settings(program, scheme, work):
    base = os.path.join(work, 'ini')
    os.mkdir(base)
    cases = []
    pipe = os.path.join(base, 'pipe')
    os.mkdir(pipe)
    os.mkfifo(os.path.join(pipe, 'Zpx.ini'))
    cases.append((pipe, 'именованный канал'))
    device = os.path.join(base, 'device')
    os.mkdir(device)
    os.symlink('/dev/zero', os.path.join(device, 'Zpx.ini'))
    cases.append((device, 'устройство'))
    loop = os.path.join(base, 'loop')
    os.mkdir(loop)
    os.symlink('Zpx.ini', os.path.join(loop, 'Zpx.ini'))
    cases.append((loop, 'файл не открывается для чтения'))
    for folder, reason in cases:
        done = program.run(scheme, settings=folder)
        expect_run(done, 'settings in %s' % folder)
        err = text(done.stderr)
        head = 'ZPX: message: Ошибка чтения/записи INI-файла\n  '
        named = os.path.join(folder, 'Zpx.ini') + ': '
        if head + named not in err or reason not in err.split(head + named, 1)[1].split('\n')[0]:
            fail('settings in %s: the message does not name %s and "%s"\n%s' %
                 (folder, named, reason, err))
    # Lines without "=", an unclosed "[" and keys before the first section
    # make no damaged file: the settings are taken and the lines kept.
    plain = os.path.join(base, 'plain')
    os.mkdir(plain)
    with open(os.path.join(plain, 'Zpx.ini'), 'w', encoding='utf-8') as f:
        f.write('Left=1\n[MainWindow]\nplain words\n[Other\nMaxHistorySize=3\n')
    done = program.run(scheme, settings=plain)
    expect_run(done, 'settings with ordinary lines')
    err = text(done.stderr)
    if 'повреждён' in err or os.path.exists(os.path.join(plain, 'Zpx.ini.damaged')):
        fail('a settings file with ordinary lines was taken as damaged\n' + err)
    with open(os.path.join(plain, 'Zpx.ini'), encoding='utf-8') as f:
        kept = f.read()
    if 'plain words' not in kept or 'MaxHistorySize=3' not in kept:
        fail('the settings file lost its lines:\n' + kept)
    # None of them was written over.
    if not stat.S_ISFIFO(os.lstat(os.path.join(pipe, 'Zpx.ini')).st_mode):
        fail('the named pipe was replaced')
    for folder, target in ((device, '/dev/zero'), (loop, 'Zpx.ini')):
        if os.readlink(os.path.join(folder, 'Zpx.ini')) != target:
            fail('the link in %s was replaced' % folder)


def tree_files(root):
    """The files under `root` (bytes), relative, with their contents."""
    found = {}
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, 'rb') as f:
                found[os.path.relpath(path, root)] = f.read()
    return found


def check_settings_folder(program, scheme, work):
    defaults = os.path.join(os.path.dirname(os.fsencode(program.exe)), b'DefSettings')
    wanted = tree_files(defaults)
    if not any(b'/' in name for name in wanted):
        fail('no default settings in folders beside the program')
    base = os.path.join(os.fsencode(work), b'ini')
    os.mkdir(base)
    # One the program makes, and one made before, empty, by the user.
    for name in (b'S\xe9', b'made \xff\x80'):
        folder = os.path.join(base, name)
        if name.startswith(b'made'):
            os.mkdir(folder)
        done = program.run(scheme, settings=folder)
        expect_run(done, 'settings in %r' % name)
        if 'Ошибка копирования папки'.encode() in done.stderr:
            fail('settings in %r: the defaults were not copied\n%s' % (name, text(done.stderr)))
        got = tree_files(folder)
        missing = sorted(n for n in wanted if got.get(n) != wanted[n])
        if missing:
            fail('settings in %r lack or differ in %s\n%s' % (name, missing[:5], text(done.stderr)))
    if sorted(os.listdir(base)) != sorted([b'S\xe9', b'made \xff\x80']):
        fail('the copies went elsewhere: %s' % sorted(os.listdir(base)))


def hang_scheme(models, function, n):
    return ('\ufeffEXPSYSUT8\r\nsystem name "root"\r\n begin\r\n'
            '  layers\r\n   begin\r\n    layer id 1 name "L"\r\n'
            '    config name "Main" current layers =1 end\r\n   end\r\n'
            '  content\r\n   begin\r\n    dllblock name "Stuck" id 1\r\n     begin\r\n'
            '      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n'
            '        signal name "Start" in menu run default 0\r\n'
            '        signal name "Ready" out menu default 0\r\n'
            '        double name "n" in default "%d"\r\n'
            '        double name "y" out default "0"\r\n       end\r\n'
            '      dll file64 "%s/Fault.dll" func64 "%s" cycle\r\n'
            '     end\r\n   end\r\n end\r\n' % (n, models, function)).encode('utf-8')


def check_hung_model(program, work, models):
    """Wherever the model hangs, the run ends: in its first step, in a
    later one, as the scheme is read (the model's start) and as it goes
    (the model's cleanup, after the asked cycles ran)."""
    cases = (('FaultHang', 1, 0), ('FaultHang', 3, 2), ('FaultHangAtStart', 0, 0),
             ('FaultHangAtCleanup', 0, 5))
    for function, n, ran in cases:
        path = os.path.join(work, '%s%d.txt' % (function, n))
        with open(path, 'wb') as f:
            f.write(hang_scheme(models, function, n))
        what = '%s (n = %d)' % (function, n)
        done = program.run(path, cycles=5 if ran == 5 else 1000,
                           extra={'ZPX_MODEL_WAIT_MS': '500'}, timeout=90)
        expect_run(done, what, code=7)
        line = ('ZPX: the model of the block Stuck has not returned for 500 ms, after %d cycles;'
                ' the run is given up' % ran)
        if line not in text(done.stderr):
            fail('%s: not told "%s"\n%s' % (what, line, text(done.stderr)))
    # A model that returns is not taken for a hung one.
    path = os.path.join(work, 'fine.txt')
    with open(path, 'wb') as f:
        f.write(hang_scheme(models, 'FaultHang', 1000000))
    done = program.run(path, cycles=3, extra={'ZPX_MODEL_WAIT_MS': '2000'})
    expect_run(done, 'a model that returns')


def check_own_files(program, work, models):
    """The model WindowlessEffects registers files as the scheme's own: one
    as it loads, one in its first step, one before a save. A save under a
    new name lets the step's file go; a save under the read name keeps it."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from windowless_effects_test import SCHEME  # noqa: E402
    library = os.path.join(os.fsencode(models), b'WindowlessEffects.dll')
    base = os.fsencode(work)
    cases = (
        ('Latin-1, another byte', b'caf\xe9.txt', b'caf\xe8.txt', True),
        ('bytes 0x80-0xFF, another byte', bytes(range(0x80, 0x100)) + b'.txt',
         bytes(range(0x80, 0xff)) + b'\x80.txt', True),
        ('Latin-1, the same name', b'caf\xe9.txt', b'caf\xe9.txt', False),
    )
    for number, (what, read, saved, new_name) in enumerate(cases):
        folder = os.path.join(base, b'own-%d' % number)
        files = os.path.join(folder, b'files')
        os.makedirs(files)
        for name in (b'loaded.dat', b'run.dat', b'saved.dat'):
            with open(os.path.join(files, name), 'wb') as f:
                f.write(b'x')
        with open(os.path.join(folder, read), 'wb') as f:
            f.write((SCHEME % os.fsdecode(library)).replace('\n', '\r\n').encode('utf-8'))
        report = os.path.join(folder, b'report.txt')
        done = program.run(os.path.join(folder, read), cycles=2, save_as=os.path.join(folder, saved),
                           extra_bytes={b'ZPX_EFFECTS_REPORT': report, b'ZPX_EFFECTS_FILES': files})
        if done.returncode != 0 or b'saved as ' not in done.stderr:
            fail('%s: exit %d\n%s' % (what, done.returncode, text(done.stderr)))
        with open(report, 'rb') as f:
            answers = dict(line.partition(b': ')[::2] for line in f.read().splitlines())
        wanted = b'0' if new_name else b'1'
        if answers.get(b'run file at cleanup') != wanted:
            fail('%s: the file registered in the run %s at the save (run file at cleanup: %r)' %
                 (what, 'stayed' if new_name else 'went', answers.get(b'run file at cleanup')))
        left = set(os.listdir(files))
        expected = {b'loaded.dat', b'saved.dat'} | (set() if new_name else {b'run.dat'})
        if left != expected:
            fail('%s: the files left are %r, not %r' % (what, sorted(left), sorted(expected)))


def main():
    if len(sys.argv) < 5:
        fail(__doc__)
    exe, scheme, models = (os.path.abspath(a) for a in sys.argv[1:4])
    checks = {
        'long-names': lambda p, w: check_long_names(p, scheme, w),
        'bytes': lambda p, w: check_bytes(p, scheme, w),
        'deep-folder': lambda p, w: check_deep_folder(p, scheme, w),
        'not-utf8': lambda p, w: check_not_utf8(p, scheme, w),
        'name-table': lambda p, w: check_name_table(p, scheme, w),
        'program-folder': lambda p, w: check_program_folder(p, scheme, w),
        'settings': lambda p, w: check_settings(p, scheme, w),
        'settings-folder': lambda p, w: check_settings_folder(p, scheme, w),
        'hung-model': lambda p, w: check_hung_model(p, w, models),
        'own-files': lambda p, w: check_own_files(p, w, models),
    }
    for name in sys.argv[4:]:
        if name not in checks:
            fail('no check %s' % name)
        with tempfile.TemporaryDirectory() as work:
            checks[name](Program(exe, work), os.path.realpath(work))
        print('passed: %s' % name)


if __name__ == '__main__':
    main()
