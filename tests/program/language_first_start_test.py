#!/usr/bin/env python3
"""The interface language asked at the first start, under an X server
(xvfb-run, xdotool).

  language_first_start_test.py EXE

The settings folder holds one installed language (Interface/Language/English)
and no Language.ini. For each case the program starts without a scheme: the
language dialog "ZPX" comes before the main window, the case's keys answer
it, the choice is stored in Language.ini (the language, "Selected" and the
moment of the change) and the main window follows; a second start with the
same settings does not ask again.
  english   Down, Enter: the installed language;
  built-in  Enter: the first entry, the built-in texts.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window_test import (fail, is_splash, prepare_window_check, press_in_window,  # noqa: E402
                                 skip, stop_program, wait_for_window)

CASES = [
    ('english', ('Down', 'Return'), 'english'),
    ('built-in', ('Return',), ''),
]
# Without a scheme the main window is the wide strip of menus and tool bars
# captioned "ZPX"; the language dialog is a small window of that caption.
MAIN = lambda w: w[1].startswith('ZPX') and w[2] >= 600 and not is_splash(w[0])  # noqa: E731
LANGUAGE_DIALOG = lambda w: w[1] == 'ZPX' and w[2] < 600 and not is_splash(w[0])  # noqa: E731


def language_ini(settings):
    path = os.path.join(settings, 'Language.ini')
    if not os.path.exists(path):
        return None
    ini = configparser.ConfigParser()
    with open(path, encoding='utf-8-sig') as f:
        ini.read_string(f.read())
    return ini['Language'] if ini.has_section('Language') else None


def start_program(exe, settings):
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    if not env.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    return subprocess.Popen([exe, '/ini', settings], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def first_start(exe, settings, name, keys, expected):
    process = start_program(exe, settings)
    try:
        dialog = wait_for_window(process, lambda w: LANGUAGE_DIALOG(w) or MAIN(w), 60)
        if not dialog or not LANGUAGE_DIALOG(dialog):
            fail('%s: no language dialog before the main window (%r)' % (name, dialog))
        for key in keys:
            press_in_window(dialog[0], key)
        if not wait_for_window(process, MAIN, 60):
            fail('%s: no main window after the language was chosen' % name)
        stored = language_ini(settings)
        if stored is None:
            fail('%s: the choice is not stored in Language.ini' % name)
        language = stored.get('Language', '').lower()
        if language == 'default':
            language = ''
        if language != expected or stored.get('Selected') != '1':
            fail('%s: Language.ini holds %r' % (name, dict(stored)))
        if not re.fullmatch(r'[0-9A-F]{16}', stored.get('ChangeTime', '')):
            fail('%s: the moment of the change is %r' % (name, stored.get('ChangeTime')))
    finally:
        stop_program(process)


def second_start(exe, settings, name):
    process = start_program(exe, settings)
    try:
        window = wait_for_window(process, lambda w: LANGUAGE_DIALOG(w) or MAIN(w), 60)
        if not window or not MAIN(window):
            fail('%s: the second start asks again or shows no main window (%r)' % (name, window))
    finally:
        stop_program(process)


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    # The check takes no scheme: the program starts with none.
    prepare_window_check(sys.argv + ['-'], __doc__)
    exe = sys.argv[1]
    for name, keys, expected in CASES:
        settings = tempfile.mkdtemp(prefix='zpx-language-')
        try:
            os.makedirs(os.path.join(settings, 'Interface', 'Language', 'English'))
            first_start(exe, settings, name, keys, expected)
            second_start(exe, settings, name)
        finally:
            shutil.rmtree(settings, ignore_errors=True)
    print('language first start: %d cases passed' % len(CASES))


if __name__ == '__main__':
    main()
