#!/usr/bin/env python3
"""End-to-end check of the table editor Lexigrid under an X server.

  lexigrid_test.py EXE

The real program is installed into a temporary folder (root/Bin/Linux64/)
and started from another folder, which stays empty. It imports a CSV file
through its menu and file dialog, generates the table, saves it (a bare name
typed: it goes beside the imported file, with the table file's extension),
is closed (a termination signal closes the window as its close box would)
and reopened on the saved file, where it shows the same table. The saved
file, the file dialogs' titles (in the interface language) and pixels at
chosen spots of the window are checked. Then a new document with unsaved
changes is closed, the question answered Yes and the save dialog
cancelled: the program must stay open with nothing written. Last, letters
typed over a value must store 0 in the saved file, and records with equal
arguments, once marked, must show the mark ">>" whole and centred in the
fixed column. The saved table copied under names the system takes that are
out of the ordinary (NAMES: bytes that are not UTF-8, a leading dash) and
given on the command line opens: the caption names it, the bytes that are
not UTF-8 shown escaped, the grid shows the table, and Ctrl+S writes it
anew under the very same bytes and makes no other file.

  lexigrid_test.py EXE CASE

runs one case on its own:
  place       under a window manager (openbox), three starts and closes
              leave the window where the first start put it, and the
              settings file names the same place each time;
  menu-font   a window font replacement (Zpx.ini) changes the window's
              texts but leaves the menu bar as it is without one;
  escape      an error nobody handles (the settings file is far larger than
              the memory the program may take) is shown in a box captioned
              with the program's title; the program ends with 0 once the
              box is answered;
  dialog-place under a window manager, with the main window moved to the
              screen's corner, the table creation options ("Файл" ->
              "Создать интерполяционную таблицу" after an import) open
              centred on the screen, not over the main window.
The exit code 77 marks a check that cannot run (CTest shows it as skipped).
"""
import os
import re
import resource
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window_test import Picture, WindowGone, fail, skip, viewable_windows  # noqa: E402

TITLE = 'Таблица интерполяции'
# Qt's file dialogs in the interface language (Russian by default).
OPEN_TITLE = 'Открыть'
SAVE_TITLE = 'Сохранить как'


# Table file names given on the command line, each (what, bytes).
NAMES = (
    ('Latin-1', b'caf\xe9'),
    ('bytes 0x80-0xFF', bytes(range(0x80, 0x100))),
    ('a leading dash', b'-dash'),
)


def shown(name):
    """A name as the caption shows it: each byte that is not UTF-8 as \\xNN."""
    out = []
    for c in name.decode('utf-8', 'surrogateescape'):
        out.append('\\x%02x' % (ord(c) - 0xdc00) if 0xdc80 <= ord(c) <= 0xdcff else c)
    return ''.join(out)


class Editor:
    def __init__(self, exe, args, cwd, preexec_fn=None):
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        self.process = subprocess.Popen([exe, *args], env=env, cwd=cwd, preexec_fn=preexec_fn,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def windows(self):
        return viewable_windows()

    def wait_for(self, accept, what, timeout=60):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.process.poll() is not None:
                fail('%s: the program ended (%s)' % (what, self.process.stderr.read().decode(errors='replace')))
            for window in self.windows():
                if accept(window):
                    return window
            time.sleep(0.05)
        fail(what)

    def wait_gone(self, window_id, what, timeout=60):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if all(w[0] != window_id for w in self.windows()):
                return
            time.sleep(0.05)
        fail(what)

    def keys(self, window, *keys):
        for _ in range(40):
            if subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                              capture_output=True).returncode == 0:
                break
            time.sleep(0.1)
        for key in keys:
            subprocess.run(['xdotool', 'key', '--clearmodifiers', key], check=True)

    def type_text(self, text):
        subprocess.run(['xdotool', 'type', '--delay', '20', text], check=True)

    def main_window(self, suffix=None):
        def accept(w):
            if suffix is None:
                return w[1] == TITLE and w[2] >= 300
            return w[1] == TITLE + ' - ' + suffix and w[2] >= 300
        return accept

    def dialog(self, main):
        """The first other top-level window of the program."""
        return self.wait_for(lambda w: w[0] != main[0] and w[2] >= 100, 'no dialog on screen')

    def close(self, timeout=60):
        self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def grab(editor, accept, problem, what, timeout=60):
    end = time.monotonic() + timeout
    message = what
    while time.monotonic() < end:
        time.sleep(0.3)
        window = editor.wait_for(accept, what)
        try:
            picture = Picture(window[0])
        except WindowGone:
            continue
        message = problem(picture)
        if message is None:
            return picture
    fail('%s: %s' % (what, message))


def check_dialog_title(dialog, expected):
    """The window title the X server knows, as `xdotool getwindowname` reads
    it (the dialog's texts inside are Qt's own and not visible outside)."""
    shown = subprocess.run(['xdotool', 'getwindowname', str(int(dialog[0], 16))],
                           capture_output=True, text=True).stdout.strip()
    if shown != expected:
        fail('the file dialog is titled %r, not %r' % (shown, expected))


def white(picture, x, y):
    return picture.rgb(x, y) == (255, 255, 255)


# The spot below the grid's rows and above the information panel (which a
# created table opens): the grid's white background once records are shown,
# the window's grey panel "(нет)" while there are none.
def spot(picture):
    return picture.width * 3 // 4, picture.height // 2


def row_signature(picture):
    """Dark pixels per line of the upper part of the window (menu, column
    headers and the first records): equal for windows showing one table."""
    lines = []
    for y in range(0, min(picture.height, 140)):
        lines.append(sum(1 for x in range(picture.width) if picture.dark(x, y)))
    return lines


def check_saved_file(path):
    with open(path, 'rb') as f:
        data = f.read()
    if not data.startswith(b'MultiTableFileLibrary'):
        fail('the saved file is no table file library: %r' % data[:24])
    for section in (b'MultiTableSource', b'MultiTableData'):
        if section not in data:
            fail('the saved file holds no %s section' % section.decode())
    for name in (b'argument', b'value'):
        if name not in data:
            fail('the saved file lacks the column name %s' % name.decode())


def ink(after, before, x, y):
    """Drawn at (x, y) since `before`: clearly darker than it was."""
    return sum(before.rgb(x, y)) - sum(after.rgb(x, y)) > 150


def mark_rows(after, before, band_right):
    """The groups of adjacent lines with something drawn since `before` in
    the fixed column (x below band_right): the record marks."""
    groups = []
    for y in range(after.height):
        if any(ink(after, before, x, y) for x in range(band_right)):
            if groups and groups[-1][-1] == y - 1:
                groups[-1].append(y)
            else:
                groups.append([y])
    return groups


def mark_problem(after, before, band_right):
    """None when two records show the mark ">>" whole and centred in the
    fixed column: two glyphs of one width, as far from its left edge as from
    its right edge."""
    rows = mark_rows(after, before, band_right)
    if len(rows) != 2:
        return '%d marked rows are drawn, not 2' % len(rows)
    for g in rows:
        runs = []
        for x in range(band_right):
            if any(ink(after, before, x, y) for y in g):
                if runs and runs[-1][1] == x - 1:
                    runs[-1][1] = x
                else:
                    runs.append([x, x])
        widths = [b - a + 1 for a, b in runs]
        if len(runs) != 2 or abs(widths[0] - widths[1]) > 1:
            return 'the mark at line %d is drawn as glyphs %s pixels wide, not two alike' % (g[0], widths)
        left, right = runs[0][0], band_right - 1 - runs[1][1]
        if abs(left - right) > 2:
            return 'the mark at line %d is not centred: %d pixels left of it, %d right' % (g[0], left, right)
    return None


def edit_and_mark(program, work, started):
    """Letters typed over a value store 0; records with equal arguments,
    once marked, show the mark ">>" whole in the fixed column."""
    csv = os.path.join(work, 'equal.csv')
    with open(csv, 'w') as f:
        f.write('x,y\n1,5\n2,3\n1,7\n')
    saved = os.path.join(work, 'equal.mit')
    editor = Editor(program, [], started)
    try:
        main = editor.wait_for(editor.main_window(), 'the fourth window is not on screen')
        editor.keys(main, 'ctrl+i')
        dialog = editor.dialog(main)
        editor.keys(dialog)
        editor.type_text(csv)
        editor.keys(dialog, 'Return')
        editor.wait_gone(dialog[0], 'the open dialog stayed')
        grab(editor, editor.main_window(),
             lambda p: None if white(p, *spot(p)) else 'no grid after the import', 'records to edit')
        # The value 5 of the first record, typed over with letters.
        editor.keys(main, 'ctrl+Home', 'Right', 'F2', 'ctrl+a')
        editor.type_text('abc')
        editor.keys(main, 'Return', 'ctrl+s')
        save = editor.dialog(main)
        editor.keys(save, 'ctrl+a')
        editor.type_text('equal')
        editor.keys(save, 'Return')
        editor.wait_gone(save[0], 'the save dialog stayed')
        end = time.monotonic() + 30
        while not os.path.exists(saved) and time.monotonic() < end:
            time.sleep(0.1)
        with open(saved, 'rb') as f:
            data = f.read()
        if struct.pack('<d', 7.0) not in data:
            fail('the saved file does not hold the value 7 of the third record')
        if struct.pack('<d', 5.0) in data:
            fail('letters typed over the value 5 left it 5, they store 0')

        editor.keys(main)
        info = subprocess.run(['xwininfo', '-id', main[0]], capture_output=True, text=True).stdout
        left = int(info.split('Absolute upper-left X:')[1].split()[0])
        top = int(info.split('Absolute upper-left Y:')[1].split()[0])
        width = int(info.split('Width:')[1].split()[0])
        height = int(info.split('Height:')[1].split()[0])
        # The mouse rests at the window's far corner, where it lights nothing.
        away = [str(left + width - 5), str(top + height - 5)]
        subprocess.run(['xdotool', 'mousemove', '--sync', *away], check=True)
        before = grab(editor, editor.main_window(),
                      lambda p: None if white(p, *spot(p)) else 'no grid', 'saved records')
        # The fixed column ends where the grid's white background starts.
        x, y = spot(before)
        band = next(i for i in range(x) if white(before, i, y))
        # "Проверка" is the fifth menu: from "Файл" four to the right, its
        # first command "Пометить одинаковые аргументы".
        subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(main[0], 16))], check=True)
        subprocess.run(['xdotool', 'mousemove', '--sync', str(left + 15), str(top + 10), 'click', '1'], check=True)
        menu = editor.wait_for(lambda w: w[0] != main[0] and w[3] >= 60, 'the file menu did not open')
        for key in ('Right', 'Right', 'Right', 'Right', 'Return'):
            subprocess.run(['xdotool', 'key', key], check=True)
        editor.wait_gone(menu[0], 'the menu stayed')
        subprocess.run(['xdotool', 'mousemove', '--sync', *away], check=True)
        grab(editor, editor.main_window(), lambda p: mark_problem(p, before, band), 'marked records')
    finally:
        editor.kill()


def install(work, exe):
    """The program copied into WORK/root/Bin/Linux64/; its path."""
    program_dir = os.path.join(work, 'root', 'Bin', 'Linux64')
    os.makedirs(program_dir)
    program = os.path.join(program_dir, 'Lexigrid')
    shutil.copy(exe, program)
    os.makedirs(os.path.join(work, 'root', 'UserData', 'Bin'))
    return program


def settings_file(work):
    return os.path.join(work, 'root', 'UserData', 'Bin', 'Lexigrid.ini')


def client_corner(window_id):
    info = subprocess.run(['xwininfo', '-id', window_id], capture_output=True, text=True).stdout
    return (int(info.split('Absolute upper-left X:')[1].split()[0]),
            int(info.split('Absolute upper-left Y:')[1].split()[0]))


def managed_window(editor, what):
    """The main window once the window manager has framed it (it then
    carries the frame's extents); the client's place no longer changes."""
    end = time.monotonic() + 60
    while time.monotonic() < end:
        if editor.process.poll() is not None:
            fail('%s: the program ended' % what)
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % TITLE],
                               capture_output=True, text=True).stdout.split()
        for window in found:
            extents = subprocess.run(['xprop', '-id', window, '_NET_FRAME_EXTENTS'],
                                     capture_output=True, text=True).stdout
            if '=' in extents:
                return hex(int(window))
        time.sleep(0.05)
    fail(what)


def written_place(work):
    with open(settings_file(work), encoding='utf-8-sig', errors='replace') as f:
        keys = dict(re.findall(r'^(\w+)=(.*?)\s*$', f.read(), re.MULTILINE))
    return keys.get('Left'), keys.get('Top')


def check_place(exe):
    from window_placement_test import window_manager
    if not shutil.which('openbox') or not shutil.which('xprop'):
        skip('openbox or xprop is not installed')
    manager = window_manager()
    try:
        with tempfile.TemporaryDirectory() as work:
            program = install(work, exe)
            places = []
            written = []
            for start in range(4):
                editor = Editor(program, [], work)
                try:
                    window = managed_window(editor, 'start %d: the main window is not on screen' % (start + 1))
                    places.append(client_corner(window))
                    if start == 3:
                        break
                    if editor.close() != 0:
                        fail('start %d: the editor did not end on its close' % (start + 1))
                finally:
                    editor.kill()
                written.append(written_place(work))
            if len(set(places)) != 1:
                fail('the window moved from start to start: client corners %r' % places)
            if len(set(written)) != 1:
                fail('the settings file names other places at each close: %r' % written)
    finally:
        manager.terminate()
        manager.wait()
    print('passed: lexigrid place')


# The menu bar's strip at the top of the client area: its captions, above
# the first line of the window's own controls.
MENU_STRIP = 16


def menu_and_rest(editor):
    main = editor.wait_for(editor.main_window(), 'the main window is not on screen')
    editor.keys(main)

    def drawn(p):
        # Captions in the menu strip and texts below it: the window is drawn.
        if not any(p.dark(x, y) for y in range(MENU_STRIP) for x in range(p.width // 2)):
            return 'no menu captions in the top strip of the window'
        if not any(p.dark(x, y) for y in range(MENU_STRIP + 4, p.height) for x in range(0, p.width, 2)):
            return 'no texts below the menu bar'
        return None
    picture = grab(editor, editor.main_window(), drawn, 'the main window')
    menu = [tuple(picture.rgb(x, y) for x in range(picture.width)) for y in range(MENU_STRIP)]
    rest = [tuple(picture.rgb(x, y) for x in range(picture.width)) for y in range(MENU_STRIP, picture.height)]
    return menu, rest


def check_menu_font(exe):
    with tempfile.TemporaryDirectory() as work:
        program = install(work, exe)
        pictures = []
        for replaced in (False, True):
            if replaced:
                with open(os.path.join(work, 'root', 'UserData', 'Zpx.ini'), 'w', encoding='utf-8') as f:
                    f.write('[UIWindowFontReplacement]\r\nAllow=1\r\nFontName=DejaVu Serif\r\n')
            editor = Editor(program, [], work)
            try:
                pictures.append(menu_and_rest(editor))
                if editor.close() != 0:
                    fail('the editor did not end on its close')
            finally:
                editor.kill()
            os.remove(settings_file(work))
        (plain_menu, plain_rest), (serif_menu, serif_rest) = pictures
        if plain_rest == serif_rest:
            fail('the window font replacement changed nothing in the window')
        if plain_menu != serif_menu:
            fail('the window font replacement changed the menu bar')
    print('passed: lexigrid menu-font')


# The most memory the program may take, and a settings file far larger.
MEMORY_LIMIT = 4 << 30
SETTINGS_SIZE = 64 << 30


def check_escape(exe):
    if os.environ.get('ZPX_SANITIZED'):
        # A sanitizer reserves terabytes of address space for its shadow: the
        # limit that stands in for a small machine leaves it none.
        print('skipped: the address-space limit cannot hold under a sanitizer')
        sys.exit(77)
    with tempfile.TemporaryDirectory() as work:
        program = install(work, exe)
        with open(settings_file(work), 'wb') as f:
            f.truncate(SETTINGS_SIZE)

        def limit_memory():
            resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))
        editor = Editor(program, [], work, preexec_fn=limit_memory)
        try:
            box = editor.wait_for(lambda w: w[1] == TITLE and 60 <= w[3] < 300, 'no box told of the error')
            editor.keys(box, 'Return')
            try:
                code = editor.process.wait(60)
            except subprocess.TimeoutExpired:
                fail('the program did not end after the box was answered')
            if code != 0:
                fail('the program ended with %r after the error' % code)
        finally:
            editor.kill()
    print('passed: lexigrid escape')


def framed_window(editor, title, what):
    """The program's window of this title once the window manager has framed
    it: its id."""
    end = time.monotonic() + 60
    while time.monotonic() < end:
        if editor.process.poll() is not None:
            fail('%s: the program ended' % what)
        found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^%s$' % title],
                               capture_output=True, text=True).stdout.split()
        for window in found:
            extents = subprocess.run(['xprop', '-id', window, '_NET_FRAME_EXTENTS'],
                                     capture_output=True, text=True).stdout
            if '=' in extents:
                return hex(int(window))
        time.sleep(0.05)
    fail(what)


def until(check, what, timeout=30):
    """Calls check() until it answers None or the time is up; then fails
    with its last answer."""
    end = time.monotonic() + timeout
    while True:
        problem = check()
        if problem is None:
            return
        if time.monotonic() > end:
            fail('%s: %s' % (what, problem))
        time.sleep(0.1)


def check_dialog_place(exe):
    from window_placement_test import rectangles, window_manager
    if not shutil.which('openbox') or not shutil.which('xprop'):
        skip('openbox or xprop is not installed')
    manager = window_manager()
    try:
        with tempfile.TemporaryDirectory() as work:
            program = install(work, exe)
            csv = os.path.join(work, 'points.csv')
            with open(csv, 'w') as f:
                f.write('argument,value\n0,1\n1,3\n2,5\n3,9\n')
            editor = Editor(program, [], work)
            try:
                main = managed_window(editor, 'the main window is not on screen')
                subprocess.run(['xdotool', 'windowmove', '--sync', main, '0', '0'], check=True)
                until(lambda: None if rectangles(main) and rectangles(main)[1][:2] == (0, 0)
                      else 'its frame stands at %r' % (rectangles(main),),
                      'the main window did not move to the screen\'s corner')
                shown_main = (main, TITLE)
                editor.keys(shown_main, 'ctrl+i')
                opened = framed_window(editor, OPEN_TITLE, 'the open dialog did not come')
                editor.keys((opened,))
                editor.type_text(csv)
                editor.keys((opened,), 'Return')
                editor.wait_gone(opened, 'the open dialog stayed')
                # The open dialog's window goes before the program has left
                # it and read the file: a click meanwhile is refused to the
                # blocked main window. The imported records shown say the
                # program is back in it.
                def imported():
                    try:
                        picture = Picture(main)
                    except WindowGone:
                        return 'the main window went away'
                    return None if white(picture, *spot(picture)) else 'no grid shown'
                until(imported, 'the imported records did not come')
                # "Файл" -> its sixth command, "Создать интерполяционную
                # таблицу". The window manager gives the main window back
                # its activation after the open dialog on its own time; a
                # menu opened before that closes again when it comes. So
                # the main window is activated through the manager, and
                # the click waits until the manager says it is active.
                subprocess.run(['xdotool', 'windowactivate', '--sync', str(int(main, 16))],
                               capture_output=True, timeout=30)

                def active():
                    shown = subprocess.run(['xdotool', 'getactivewindow'], capture_output=True,
                                           text=True).stdout.strip()
                    return None if shown == str(int(main, 16)) else 'active: %r' % shown
                until(active, 'the main window did not become active after the open dialog')

                def visible():
                    return set(subprocess.run(
                        ['xdotool', 'search', '--onlyvisible', '--pid', str(editor.process.pid),
                         '--name', '.*'], capture_output=True, text=True).stdout.split())
                before = visible()
                x, y = client_corner(main)
                subprocess.run(['xdotool', 'mousemove', '--sync', str(x + 15), str(y + 10),
                                'click', '1'], check=True)
                # The menu is a window of its own.
                until(lambda: None if visible() - before else 'no new window',
                      'the file menu did not open')
                for _ in range(6):
                    subprocess.run(['xdotool', 'key', 'Down'], check=True)
                subprocess.run(['xdotool', 'key', 'Return'], check=True)
                options = framed_window(editor, 'Создание таблицы',
                                        'the table creation options did not come')
                area = subprocess.run(['xprop', '-root', '_NET_WORKAREA'], capture_output=True,
                                      text=True).stdout
                m = re.search(r'=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)', area)
                ax, ay, aw, ah = map(int, m.groups())

                def centred():
                    place = rectangles(options)
                    if place is None:
                        return 'the dialog went away'
                    d = place[1]
                    left = ax + (aw - (d[2] - d[0])) // 2
                    top = ay + (ah - (d[3] - d[1])) // 2
                    if abs(d[0] - left) > 2 or abs(d[1] - top) > 2:
                        return 'its frame %r belongs at %d, %d' % (d, left, top)
                    return None
                until(centred, 'the table creation options are not centred on the screen')
                editor.keys((options,), 'Escape')
                editor.wait_gone(options, 'the table creation options stayed after Escape')
            finally:
                editor.kill()
    finally:
        manager.terminate()
        manager.wait()
    print('passed: lexigrid dialog place')


def main():
    if len(sys.argv) not in (2, 3):
        fail(__doc__)
    exe = sys.argv[1]
    if not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if len(sys.argv) == 3:
        cases = {'place': check_place, 'menu-font': check_menu_font, 'escape': check_escape,
                 'dialog-place': check_dialog_place}
        if sys.argv[2] not in cases:
            fail(__doc__)
        cases[sys.argv[2]](exe)
        return
    with tempfile.TemporaryDirectory() as work:
        program_dir = os.path.join(work, 'root', 'Bin', 'Linux64')
        os.makedirs(program_dir)
        program = os.path.join(program_dir, 'Lexigrid')
        shutil.copy(exe, program)
        csv = os.path.join(work, 'points.csv')
        with open(csv, 'w') as f:
            f.write('argument,value\n0,1\n1,3\n2,5\n3,9\n')
        saved = os.path.join(work, 'points.mit')
        # The program is started from another folder, which stays empty.
        started = os.path.join(work, 'started-here')
        os.mkdir(started)

        # Import, generate, save.
        editor = Editor(program, [], started)
        try:
            main = editor.wait_for(editor.main_window(), 'the main window is not on screen')
            grab(editor, editor.main_window(),
                 lambda p: 'the empty document shows a grid' if white(p, *spot(p)) else None,
                 'empty document')
            editor.keys(main, 'ctrl+i')
            dialog = editor.dialog(main)
            check_dialog_title(dialog, OPEN_TITLE)
            editor.keys(dialog)
            editor.type_text(csv)
            editor.keys(dialog, 'Return')
            editor.wait_gone(dialog[0], 'the open dialog stayed')
            grab(editor, editor.main_window(),
                 lambda p: None if white(p, *spot(p)) else 'no grid after the import', 'imported records')
            # "Файл" → the sixth command, "Создать интерполяционную таблицу"
            # (after "Новый", "Загрузить...", "Сохранить", "Сохранить как..."
            # and "Импорт CSV...").
            subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(main[0], 16))], check=True)
            info = subprocess.run(['xwininfo', '-id', main[0]], capture_output=True, text=True).stdout
            left = int(info.split('Absolute upper-left X:')[1].split()[0])
            top = int(info.split('Absolute upper-left Y:')[1].split()[0])
            subprocess.run(['xdotool', 'mousemove', '--sync', str(left + 15), str(top + 10), 'click', '1'], check=True)
            menu = editor.wait_for(lambda w: w[0] != main[0] and w[3] >= 60, 'the file menu did not open')
            for _ in range(6):
                subprocess.run(['xdotool', 'key', 'Down'], check=True)
            subprocess.run(['xdotool', 'key', 'Return'], check=True)
            editor.wait_gone(menu[0], 'the menu stayed')
            options = editor.dialog(main)
            editor.keys(options, 'Return')
            editor.wait_gone(options[0], 'the generation options stayed')
            # The progress dialog closes itself when the table is made; the
            # save key reaches the main window only after that.
            progress = 'Идет создание таблицы...'
            save = None
            end = time.monotonic() + 60
            while save is None and time.monotonic() < end:
                if not any(w[1] == progress for w in editor.windows()):
                    editor.keys(main, 'ctrl+s')
                    until = time.monotonic() + 3
                    while save is None and time.monotonic() < until:
                        for w in editor.windows():
                            if w[0] != main[0] and w[2] >= 100 and w[1] != progress:
                                save = w
                        time.sleep(0.05)
                else:
                    time.sleep(0.05)
            if save is None:
                fail('the save dialog did not come')
            check_dialog_title(save, SAVE_TITLE)
            # Typed without a folder and without its extension: the dialog
            # starts in the folder of the imported file, and the table
            # file's extension is added.
            editor.keys(save, 'ctrl+a')
            editor.type_text('points')
            editor.keys(save, 'Return')
            editor.wait_gone(save[0], 'the save dialog stayed')
            end = time.monotonic() + 30
            while not os.path.exists(saved) and time.monotonic() < end:
                time.sleep(0.1)
            if not os.path.exists(saved):
                fail('no file was saved')
            check_saved_file(saved)
            editor.keys(main)
            first = grab(editor, editor.main_window(),
                         lambda p: None if white(p, *spot(p)) else 'no grid before closing', 'saved table')
            code = editor.close()
            if code != 0:
                fail('the editor did not end on its close (%r)' % code)
        finally:
            editor.kill()
        if os.listdir(started):
            fail('files were written into the folder the program was started from: %r'
                 % os.listdir(started))
        settings = os.path.join(work, 'root', 'UserData', 'Bin', 'Lexigrid.ini')
        if not os.path.exists(settings):
            fail('closing wrote no settings file')

        # Reopen on the saved file: the same table in the same place.
        editor = Editor(program, [saved], started)
        try:
            again_window = editor.wait_for(editor.main_window('points.mit'), 'the reopened window is not on screen')
            editor.keys(again_window)
            expected = row_signature(first)

            def same_table(p):
                if (p.width, p.height) != (first.width, first.height):
                    return 'the window is %dx%d, it was %dx%d' % (p.width, p.height, first.width, first.height)
                if not white(p, *spot(p)):
                    return 'no grid'
                if row_signature(p) != expected:
                    return 'the table is drawn differently'
                return None
            grab(editor, editor.main_window('points.mit'), same_table, 'reopened table')
            if editor.close() != 0:
                fail('the reopened editor did not end on its close')
        finally:
            editor.kill()

        # Unsaved changes, "Save? Yes", the save dialog cancelled: still open.
        editor = Editor(program, [], started)
        try:
            main = editor.wait_for(editor.main_window(), 'the third window is not on screen')
            editor.keys(main, 'Insert')
            grab(editor, editor.main_window(),
                 lambda p: None if white(p, *spot(p)) else 'no record added', 'added record')
            before = set(os.listdir(work))
            editor.process.send_signal(signal.SIGTERM)
            box = editor.wait_for(lambda w: w[1] == 'Предупреждение', 'the save question did not come')
            editor.keys(box, 'Return')
            editor.wait_gone(box[0], 'the question stayed')
            save = editor.dialog(main)
            editor.keys(save, 'Escape')
            editor.wait_gone(save[0], 'the save dialog stayed')
            time.sleep(1.0)
            if editor.process.poll() is not None:
                fail('the editor ended although the save was cancelled')
            editor.wait_for(editor.main_window(), 'the main window went away after the cancelled save')
            if set(os.listdir(work)) != before:
                fail('files were written although the save was cancelled')
        finally:
            editor.kill()

        edit_and_mark(program, work, started)
        check_names(program, saved, started, work)
    print('passed: lexigrid')


def check_names(program, saved, started, work):
    with open(saved, 'rb') as f:
        table = f.read()
    for number, (what, name) in enumerate(NAMES):
        folder = os.path.join(os.fsencode(work), b'names-%d' % number)
        os.mkdir(folder)
        path = os.path.join(folder, name + b'.mit')
        with open(path, 'wb') as f:
            f.write(table)
        before = os.stat(path).st_ino
        editor = Editor(program, [path], started)
        try:
            caption = shown(name + b'.mit')
            window = editor.wait_for(editor.main_window(caption),
                                     '%s: no window captioned "%s - %s"' % (what, TITLE, caption))
            grab(editor, editor.main_window(caption),
                 lambda p: None if white(p, *spot(p)) else 'no grid', '%s: the opened table' % what)
            end = time.monotonic() + 30
            while os.stat(path).st_ino == before and time.monotonic() < end:
                editor.keys(window, 'ctrl+s')
                time.sleep(0.5)
            if os.stat(path).st_ino == before:
                fail('%s: Ctrl+S did not write the table anew' % what)
            check_saved_file(path)
            if os.listdir(folder) != [name + b'.mit']:
                fail('%s: the folder holds %r after the save' % (what, os.listdir(folder)))
            if editor.close() != 0:
                fail('%s: the editor did not end on its close' % what)
        finally:
            editor.kill()
        print('passed: the name %s' % what)


if __name__ == '__main__':
    main()
