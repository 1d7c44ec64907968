#!/usr/bin/env python3
"""A block renamed by a loaded scheme translation tells its model of the
rename, as a rename in the block's properties does: the real program under
an X server (xvfb-run, xdotool), with the model library MendProbe.

The scheme has the languages "Русский" (current) and "English", and beside
it its translation file work.csv, which gives the block "Проба" (its name
translated; model MendRename, which prints every rename it is told of) the
English name "Probe". In the main window Alt+С opens "Система"; the keys
walk to "Перевод" and on to "Загрузить перевод...". The file dialog opens
on the scheme's translation file (Enter takes it), the load form offers
English, a click on its button "Загрузить" loads it, and the box
"Перевод загружен без ошибок" follows (Enter closes it). The model has been
told of one rename, from "Проба", with the block named "Probe" by then (the
program once renamed the block and told its model nothing), and the scheme
saved with Ctrl+S names the block "Probe", English its current language.

  translation_rename_test.py EXE MODEL_LIBRARY
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

transid 0102

languages
 begin
  lang "Русский" current
  lang "English"
  csvdelim ";"
  file "work.csv"
 end

system transid 0101
 begin
  layers
   begin
    transid 2
    layer id 1 name "Слой 1" transid 1
    config name "Основная" current layers =1 end transid 2
   end
  editor
   begin
    window pos 40 120 size 500 300 buttons status
    field size 1000 700
   end
  content
   begin
    dllblock name "Проба" id 3 transid 0102
     begin
      pos 40 40
      layer id 1
      name translate
      picture
       begin
        rect from 0 0 size 60 40 solid color 0 fill 15794175
       end
      dll file64 "%(library)s" func64 "MendRename" cycle
     end
   end
 end
'''

# The rows of a translation file: the kind (0 a one-line text), the owner
# (the root 0101 with its layer 1 and its configuration 2, the block 0102
# with its name), the text in the current language and in the other. Every
# text of the scheme has its row, so that the load finds no errors.
TRANSLATION = ('\ufeff"ZPXTRANSLATESERV";"CODING\\АБВГД";"Русский";"English"\r\n'
               '"0";"0101qj4q1w";"Слой 1";"Layer 1"\r\n'
               '"0";"0101qj5q2w";"Основная";"Main"\r\n'
               '"0";"0102qj1qw";"Проба";"Probe"\r\n')

OLD_NAME, NEW_NAME = 'Проба', 'Probe'
WAIT = common.WINDOW_WAIT
PREFIX = 'mend probe: '
MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
SCHEME_WINDOW = lambda w: w[1] == 'Система - work.txt' and w[2] > 200  # noqa: E731
# The toolkit's pop-up menu: a small window named after the program.
MENU = lambda w: w[1] == 'ZPX' and w[2] < 500 and w[3] < 600  # noqa: E731
FILE_DIALOG = lambda w: w[1] == 'Загрузка файла перевода' and w[2] > 200  # noqa: E731
LOAD_FORM = lambda w: w[1] == 'Загрузка перевода' and w[2] > 200  # noqa: E731
# The box that tells the load went without errors: the program's caption,
# a small window, with no menu open.
DONE_BOX = lambda w: w[1] == 'ZPX' and w[2] > 150 and w[3] < 300  # noqa: E731
# Alt+С opens "Система" on its first item; Up goes round to its last
# ones, past the divider at its end: "Пакетная обработка...", then
# "Перевод". Right opens "Перевод" on "Языки схемы..."; Down goes on to
# "Сохранить файл перевода..." and, past the divider, to "Загрузить
# перевод...".
SYSTEM_TO_TRANSLATION = ('Up', 'Up')
TRANSLATION_TO_LOAD = ('Down', 'Down')


def fail(message, process, errors):
    common.stop_program(process)
    with open(errors, encoding='utf-8', errors='replace') as f:
        message += '\nstandard error:\n' + f.read()[-3000:]
    common.fail(message)


def renames(errors):
    """What the model printed of the renames it was told of, in order."""
    found = []
    with open(errors, encoding='utf-8', errors='replace') as f:
        for line in f:
            if line.startswith(PREFIX + 'rename: '):
                found.append(line[len(PREFIX + 'rename: '):].rstrip('\n'))
    return found


def window(accept, what, process, errors):
    found = common.wait_for_window(process, accept, WAIT)
    if found is None:
        fail('%s did not appear; the windows shown: %r'
             % (what, [w[1:] for w in common.viewable_windows()]), process, errors)
    return found


def gone(accept, what, process, errors):
    end = time.monotonic() + WAIT
    while any(accept(w) for w in common.viewable_windows()):
        if process.poll() is not None:
            fail('the program ended (%d) with %s open' % (process.returncode, what),
                 process, errors)
        if time.monotonic() > end:
            fail(what + ' stayed open', process, errors)
        time.sleep(0.1)


def focus(shown):
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(shown[0], 16))],
                   capture_output=True)
    time.sleep(0.2)


def keys(*names):
    for name in names:
        xdo('key', name)
        time.sleep(0.2)


def open_load_command(process, errors):
    """"Система" -> "Перевод" -> "Загрузить перевод..." by keys from the
    main window."""
    focus(window(MAIN, 'the main window', process, errors))
    keys('alt+Cyrillic_es')
    window(MENU, 'the menu "Система"', process, errors)
    keys(*SYSTEM_TO_TRANSLATION)
    keys('Right')
    end = time.monotonic() + WAIT
    while sum(1 for w in common.viewable_windows() if MENU(w)) < 2:
        if time.monotonic() > end:
            fail('the menu "Перевод" did not open beside "Система"; the windows shown: %r'
                 % [w[1:] for w in common.viewable_windows()], process, errors)
        time.sleep(0.1)
    keys(*TRANSLATION_TO_LOAD)
    keys('Return')


def button_columns(picture):
    """The push buttons of the window's bottom row as (left, right, top,
    bottom), from the right: the runs of columns that cross a button in
    the lower 60 rows."""
    columns = []
    for x in range(20, picture.width - 20, 2):
        spans = [s for s in common.button_spans(picture, x) if s[0] > picture.height - 60]
        if spans:
            columns.append((x, spans[-1]))
    runs = []
    for x, span in columns:
        if runs and x - runs[-1][1] <= 4:
            runs[-1][1] = x
        else:
            runs.append([x, x, span])
    return [(left, right, span[0], span[1]) for left, right, span in reversed(runs)]


def click_load(process, errors):
    """A click on "Загрузить", the button left of "Отмена" in the load
    form's bottom row."""
    shown = window(LOAD_FORM, 'the load form', process, errors)
    end = time.monotonic() + WAIT
    while True:
        picture = common.show_painted(shown[0])
        buttons = button_columns(picture)
        if len(buttons) >= 2:
            break
        if time.monotonic() > end:
            fail('the load form (%dx%d) shows %d buttons in its bottom row, wanted "Загрузить" '
                 'and "Отмена": %r' % (picture.width, picture.height, len(buttons), buttons),
                 process, errors)
        time.sleep(0.3)
    left, right, top, bottom = buttons[1]
    x, y, _, _ = geometry(shown[0])
    xdo('mousemove', x + (left + right) // 2, y + (top + bottom) // 2)
    xdo('click', 1)


def load_translation(process, errors):
    open_load_command(process, errors)
    dialog = window(FILE_DIALOG, 'the file dialog "Загрузка файла перевода"', process, errors)
    focus(dialog)
    # The dialog proposes the scheme's translation file.
    keys('Return')
    click_load(process, errors)
    box = window(DONE_BOX, 'the box "Перевод загружен без ошибок"', process, errors)
    gone(LOAD_FORM, 'the load form', process, errors)
    focus(box)
    keys('Return')
    gone(DONE_BOX, 'the box "Перевод загружен без ошибок"', process, errors)


def save(process, errors, path):
    """Ctrl+S in the main window; the text saved."""
    before = os.stat(path).st_mtime_ns
    focus(window(MAIN, 'the main window', process, errors))
    keys('ctrl+s')
    end = time.monotonic() + WAIT
    text = None
    while time.monotonic() < end:
        time.sleep(0.3)
        try:
            if os.stat(path).st_mtime_ns == before:
                continue
            with open(path, encoding='utf-8-sig') as f:
                now = f.read()
        except FileNotFoundError:
            continue
        if now == text:
            return text
        text = now
    fail('Ctrl+S in the main window did not save the scheme', process, errors)


def check_saved(text, process, errors):
    names = re.findall(r'^\s*dllblock name "([^"]*)"', text, re.M)
    if names != [NEW_NAME]:
        fail('the saved scheme names its blocks %r, wanted [%r]:\n%s' % (names, NEW_NAME, text),
             process, errors)
    current = re.findall(r'^\s*lang "([^"]*)" current', text, re.M)
    if current != ['English']:
        fail('the saved scheme\'s current language is %r, wanted English:\n%s' % (current, text),
             process, errors)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, library = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    # The menu's letter on a key of its own before the program starts.
    if not bind_letters(['Cyrillic_es']):
        common.fail('the keyboard map of the X server could not take the letter "с"')
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, 'runtime')
        os.mkdir(runtime, 0o700)
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        work = os.path.join(folder, 'work')
        os.mkdir(work)
        scheme = os.path.join(work, 'work.txt')
        stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % {'library': stored})
        with open(os.path.join(work, 'work.csv'), 'w', encoding='utf-8', newline='') as f:
            f.write(TRANSLATION)
        errors = os.path.join(folder, 'stderr.txt')
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env.update(XDG_RUNTIME_DIR=runtime)
        with open(errors, 'w') as error_file:
            process = subprocess.Popen([exe, '/ini', settings, scheme], env=env,
                                       stdout=subprocess.DEVNULL, stderr=error_file)
        try:
            window(MAIN, 'the main window', process, errors)
            window(SCHEME_WINDOW, 'the scheme window', process, errors)
            if renames(errors):
                fail('the model was told of renames before the load: %r' % renames(errors),
                     process, errors)
            load_translation(process, errors)
            told = renames(errors)
            wanted = ['%s -> %s' % (OLD_NAME, NEW_NAME)]
            if told != wanted:
                fail('the block renamed by the translation told its model of %r, wanted %r '
                     '(the previous name, then the name the block has)' % (told, wanted),
                     process, errors)
            print('the model was told: rename %s' % told[0])
            check_saved(save(process, errors, scheme), process, errors)
            told = renames(errors)
            if told != wanted:
                fail('the save told the model of more renames: %r' % told, process, errors)
            print('the saved scheme names the block %s' % NEW_NAME)
        finally:
            common.stop_program(process)
    print('PASS')


if __name__ == '__main__':
    main()
