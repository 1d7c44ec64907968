#!/usr/bin/env python3
"""The Service menu's tool modules under an interface language chosen at the
first start, under an X server (xvfb-run, xdotool).

  tool_module_captions_test.py EXE SCHEME

The settings folder holds one installed language (Interface/Language/English)
and no Language.ini; the language dialog is answered with Down, Enter (the
installed language). The descriptions beside the program (Wv3's tool modules
among them) give their titles only for the built-in texts, so under English
each module is named by its function and library file. The program lists
its menus as the command walk (ZPX_WALK_COMMANDS) sees them; the items of the
Service menu are read from that list: every tool module described beside the
program is there under its function's name, and no item is a bare "@" (the
name of a description whose 32-bit function and library are empty).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window_test import (fail, is_splash, prepare_window_check, press_in_window,  # noqa: E402
                                 skip, stop_program, wait_for_window)

LANGUAGE_DIALOG = lambda w: w[1] == 'ZPX' and w[2] < 600 and not is_splash(w[0])  # noqa: E731
MAIN = lambda w: w[1].startswith('ZPX') and w[2] >= 600 and not is_splash(w[0])  # noqa: E731
SERVICE_ITEMS = re.compile(r'^walk: items menu M_Service: ?(.*)$')
FUNCTION = re.compile(r'^func64\s+"?([^"\s]+)', re.MULTILINE)
WAIT = 90


def described_functions(exe):
    """The 64-bit functions of the tool-module descriptions beside the
    program."""
    found = set()
    for description in glob.glob(os.path.join(os.path.dirname(exe), 'Extensions', '*.ext')):
        with open(description, encoding='utf-8-sig') as f:
            found |= set(FUNCTION.findall(f.read()))
    return found


def read_lines(stream, lines):
    for line in iter(stream.readline, ''):
        lines.append(line.rstrip('\n'))


def service_items(exe, scheme, settings):
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    # The walk lists the menus before it runs any command; the program is
    # stopped once the Service menu is listed.
    env['ZPX_WALK_COMMANDS'] = '2000'
    process = subprocess.Popen([exe, '/ini', settings, scheme], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, encoding='utf-8',
                               errors='replace')
    lines = []
    reader = threading.Thread(target=read_lines, args=(process.stdout, lines), daemon=True)
    reader.start()
    try:
        dialog = wait_for_window(process, lambda w: LANGUAGE_DIALOG(w) or MAIN(w), WAIT)
        if not dialog or not LANGUAGE_DIALOG(dialog):
            fail('no language dialog before the main window (%r)' % (dialog,))
        for key in ('Down', 'Return'):
            press_in_window(dialog[0], key)
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            for line in list(lines):
                found = SERVICE_ITEMS.match(line)
                if found:
                    return found.group(1)
            if process.poll() is not None:
                break
            time.sleep(0.2)
        fail('the program listed no Service menu (exit %r); its output:\n%s'
             % (process.poll(), '\n'.join(lines[-10:])))
    finally:
        stop_program(process)


def main():
    prepare_window_check(sys.argv, __doc__)
    exe, scheme = sys.argv[1:]
    functions = described_functions(exe)
    if not functions:
        skip('no tool-module descriptions beside the program')
    settings = tempfile.mkdtemp(prefix='zpx-tool-captions-')
    try:
        os.makedirs(os.path.join(settings, 'Interface', 'Language', 'English'))
        items = service_items(exe, scheme, settings)
    finally:
        shutil.rmtree(settings, ignore_errors=True)
    # Items are "name", "submenu/item" or object names, blank-separated.
    quoted = re.findall(r'"((?:[^"\\]|\\.)*)"', items)
    bare = [item for item in quoted if item.strip() in ('@', '')]
    if bare:
        fail('the Service menu holds items without a name: %r in\n%s' % (bare, items))
    missing = sorted(f for f in functions if not any(f + '@' in item for item in quoted))
    if missing:
        fail('tool modules not named by their functions under English: %s\n%s'
             % (', '.join(missing), items))
    print('tool module captions: %d modules named' % len(functions))


if __name__ == '__main__':
    main()
