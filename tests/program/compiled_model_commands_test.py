#!/usr/bin/env python3
"""The commands of the compiled models through the real program, with real
keys under an X server (xvfb-run, xdotool), and the test compiler module of
the library CompNames (it reports into a log file).

  compiled_model_commands_test.py EXE MODULE_LIBRARY [BINARY_WRITER]

The scheme holds one block whose model the module compiles (into the test
library Gain beside it); the module counts every model valid once it has
prepared it.
- rebuild: "Система" -> "Перекомпилировать все модели" compiles the model
  again: the module is asked to compile one model, with the rebuild flag.
- save: Ctrl+S in the main window tells the module of the block being
  written (mode 18), and the names the module asks for then are the ones
  the scheme file keeps.
With BINARY_WRITER (zpx_binary_scheme_writer) the scheme is opened in the
binary form, and Ctrl+S, which keeps that form, tells the module of the
block too and keeps the names it gives in the binary file.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from newcomer_editing_test import MAIN, WAIT, case_fail, run_cases  # noqa: E402
from window_placement_test import menu_command  # noqa: E402

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system name "root"
 begin
  layers
   begin
    layer id 1 name "Слой 1"
    config name "Основная" current layers =1 end
   end
  content
   begin
    dllblock name "Built" id 3
     begin
      pos 60 100
      layer id 1
      picture
       begin
        rect from 0 0 size 90 64 solid color 0 fill 15794175
       end
      dll file64 "%(gain)s" func64 "Gain" cycle
      autocomp file64 "%(library)s" func64 "CompNamesModule" model "M1"
     end
   end
 end
'''
LOG = 'ZPX_COMP_NAMES_LOG'
# "Система", the second menu; "Перекомпилировать все модели" the third of
# its items from the end (below it "Перевод" and "Пакетная обработка...").
REBUILD_ITEM = ('Right', 'Up', 'Up', 'Up', 'Return')


def log_lines():
    try:
        with open(os.environ[LOG], encoding='utf-8') as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def wait_for_line(line, what, after=0):
    """Until the module has heard `line` (a pattern) since line `after`."""
    end = time.monotonic() + WAIT
    while True:
        lines = log_lines()
        if any(re.fullmatch(line, heard) for heard in lines[after:]):
            return
        if time.monotonic() > end:
            case_fail('%s: the module heard %s' % (what, lines[after:]))
        time.sleep(0.2)


def check_rebuild(s):
    # The scheme's model was compiled once as the scheme was loaded.
    wait_for_line('comp names: compile count 1 rebuild 0', 'the load')
    heard = len(log_lines())
    main = s.window(MAIN, 'the main window')
    menu_command(s.process, main[0], REBUILD_ITEM)
    wait_for_line('comp names: compile count 1 rebuild 1',
                  '"Перекомпилировать все модели" compiles no model again', heard)


def check_save(s):
    heard = len(log_lines())
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+s')
    # The block written into the scheme file, not a file of its own.
    wait_for_line(r'comp names: save block action \d+ single 1',
                  'Ctrl+S does not tell the module of the block', heard)
    end = time.monotonic() + WAIT
    while True:
        with open(s.work, encoding='utf-8-sig') as f:
            saved = f.read()
        if 'model "Stored" alt "storedAlt"' in saved:
            return
        if time.monotonic() > end:
            case_fail('the saved scheme does not keep the names the module gave: %s'
                      % [line for line in saved.splitlines() if 'autocomp' in line])
        time.sleep(0.2)


def check_binary_save(s):
    heard = len(log_lines())
    s.focus(MAIN, 'the main window')
    s.keys('ctrl+s')
    wait_for_line(r'comp names: save block action \d+ single 1',
                  'Ctrl+S of a binary scheme does not tell the module of the block', heard)
    end = time.monotonic() + WAIT
    while True:
        with open(s.work, 'rb') as f:
            saved = f.read()
        if saved.startswith(b'EXPSYSBN') and b'Stored' in saved and b'storedAlt' in saved:
            return
        if time.monotonic() > end:
            case_fail('the saved binary scheme does not keep the names the module gave '
                      '(starts %r, "Stored" %s, model "M1" %s)'
                      % (saved[:9], b'Stored' in saved, b'M1' in saved))
        time.sleep(0.2)


CASES = [
    ('rebuild', check_rebuild),
    ('save', check_save),
]
BINARY_CASES = [
    ('binary save', check_binary_save),
]


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__, file=sys.stderr)
        sys.exit(1)
    exe, library = sys.argv[1:3]
    writer = sys.argv[3] if len(sys.argv) == 4 else None
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'compiled.txt')
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % {'library': stored,
                              'gain': os.path.join(os.path.dirname(stored), 'Gain.dll')})
        cases = CASES
        if writer:
            binary = os.path.join(folder, 'compiled.zpx')
            done = subprocess.run([writer, scheme, binary], capture_output=True, text=True,
                                  timeout=120)
            if done.returncode != 0:
                print('the binary scheme was not written: ' + done.stderr, file=sys.stderr)
                sys.exit(1)
            scheme, cases = binary, BINARY_CASES
        # The module logs what the program asks of it from here on.
        os.environ[LOG] = os.path.join(folder, 'module.log')
        sys.argv = [sys.argv[0], exe, scheme]
        run_cases(__doc__, cases, 'compiled model commands')


if __name__ == '__main__':
    main()
