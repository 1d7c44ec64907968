#!/usr/bin/env python3
"""The Service menu's "Язык интерфейса..." with an installed language, under
an X server (xvfb-run, xdotool).

  language_menu_test.py EXE

The settings folder holds the language English with its translation file
(Interface/Language/English/zpx.bin) and a Language.ini whose choice was
made (the built-in texts), so the start asks nothing. The program starts
without a scheme; Alt and the menu's letter open "Сервис" on its first
entry, four times Down reach its fifth, "Язык интерфейса..." (after
"Настройки ZPX...", "Автокомпиляция...", "Расширения..." and "Конфигурации
библиотек блоков"; the tool modules follow it), and Enter opens the
language dialog "ZPX"
(its list and its Cancel button: the menu's form of the dialog). Down and
Enter choose English: the program tells that the language comes at the
next start, stores English in Language.ini and, having no scheme, ends.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import configparser
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from translation_file import write_translation_file  # noqa: E402

fail = common.fail
WAIT = common.WINDOW_WAIT
MAIN = lambda w: w[1].startswith('ZPX') and w[2] >= 600 and not common.is_splash(w[0])  # noqa: E731
# The dialog is 260 x 250; a message box is wider and lower.
LANGUAGE_DIALOG = lambda w: w[1] == 'ZPX' and 200 <= w[2] < 400 and w[3] >= 200  # noqa: E731
NOTICE = 'Выбранный язык будет установлен при следующем запуске ZPX'


def language_ini(settings):
    ini = configparser.ConfigParser()
    with open(os.path.join(settings, 'Language.ini'), encoding='utf-8-sig') as f:
        ini.read_string(f.read())
    return dict(ini['Language']) if ini.has_section('Language') else {}


def prepared_settings():
    settings = tempfile.mkdtemp(prefix='zpx-language-menu-')
    with open(os.path.join(settings, 'Language.ini'), 'w', encoding='utf-8') as f:
        f.write('[Language]\r\nLanguage=\r\nSelected=1\r\n')
    write_translation_file(
        os.path.join(settings, 'Interface', 'Language', 'English', 'zpx.bin'),
        {'TInitialLanguageSelectForm': {'CancelButton': [(1, 'Cancel')]}})
    return settings


def wait_for(process, accept, what):
    window = common.wait_for_window(process, accept, WAIT)
    if window is None:
        fail('%s did not appear (exit %r); the windows shown: %r'
             % (what, process.poll(), [w[1:] for w in common.viewable_windows()]))
    return window


def focus(window):
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                   capture_output=True)


def key(name):
    subprocess.run(['xdotool', 'key', name], check=True)


def read_lines(stream, lines):
    for raw in iter(stream.readline, b''):
        lines.put(raw.decode('utf-8', 'replace').rstrip('\n'))


def wait_for_message(process, lines):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        try:
            line = lines.get(timeout=0.3)
        except queue.Empty:
            if process.poll() is not None and lines.empty():
                break
            continue
        if line.startswith('message: '):
            return line
    fail('no message after the language was chosen (exit %r)' % process.poll())


def check(exe, settings):
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    env['ZPX_MESSAGE_REPORT'] = '1'
    process = subprocess.Popen([exe, '/ini', settings], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    lines = queue.Queue()
    threading.Thread(target=read_lines, args=(process.stdout, lines), daemon=True).start()
    try:
        main = wait_for(process, MAIN, 'the main window')
        focus(main)
        before = {w[0] for w in common.viewable_windows()}
        key('alt+Cyrillic_ie')
        wait_for(process, lambda w: w[0] not in before and w[2] > 50 and w[3] > 50,
                 'the menu "Сервис" (Alt and its letter)')
        for _ in range(4):
            key('Down')
        key('Return')
        dialog = wait_for(process, LANGUAGE_DIALOG,
                          'the language dialog of the fifth entry of "Сервис"')
        focus(dialog)
        # The menu's window may still be listed while the box comes up.
        shown = {w[0] for w in common.viewable_windows()}
        key('Down')
        key('Return')
        message = wait_for_message(process, lines)
        if NOTICE not in message:
            fail('the language change told %r' % message)
        # The box takes the dialog's caption.
        box = wait_for(process, lambda w: w[1] == 'ZPX' and w[2] < 600 and w[0] not in shown
                       and not common.is_splash(w[0]), 'the box telling of the change')
        focus(box)
        key('Return')
        end = time.monotonic() + WAIT
        while process.poll() is None and time.monotonic() < end:
            time.sleep(0.2)
        if process.poll() is None:
            fail('the program without a scheme did not end after the language change (Enter '
                 'in %r); the windows shown: %r' % (box, common.viewable_windows()))
        stored = language_ini(settings)
        if stored.get('language', '').lower() != 'english' or stored.get('selected') != '1':
            fail('Language.ini holds %r after English was chosen' % stored)
    finally:
        common.stop_program(process)


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    common.prepare_window_check(sys.argv + ['-'], __doc__)
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    if not bind_letters(['Cyrillic_ie']):
        common.skip('no free key code for the menu letter')
    settings = prepared_settings()
    try:
        check(sys.argv[1], settings)
    finally:
        shutil.rmtree(settings, ignore_errors=True)
    print('language menu: the entry opens the language choice')


if __name__ == '__main__':
    main()
