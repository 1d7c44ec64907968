#!/usr/bin/env python3
"""What the real program answers a model that describes objects into
records of a given size, and which documents it would open, checked with
the model library RecordRules in a run without windows and in the windowed
program (under the X server of xvfb-run; without one that half is left
out):
  - zpxPANGetDescr refuses a record below 148 bytes; from 148 it fills the
    record up to CaptionBar; the 8-byte CaptionA only when the record holds
    it (152), CaptionW from 160; never a byte past the declared size;
  - a record that holds the four bytes of a 32-bit field gets it, without
    the rest of its slot: the variable description's Rank (84), the text
    rectangle's Fill (92) and the connection description's NumLines (100);
  - zpxShowHelpFileA in test mode finds a viewer for a file whose
    extension begins an entry of the document list (".h" of ".htm", ".P"
    of ".pdf") and for a file without extension, but not for ".exe" (5).
The viewer is the desktop's opener, here a stand-in "xdg-open" on PATH.

  panel_documents_test.py EXE MODEL_LIBRARY
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  layers
   begin
    layer id 1 name "Base"
    config name "Main" current layers =1 end
   end
  content
   begin
    dllblock name "Probe" id 3
     begin
      pos 10 20
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
       end
      dll file64 "%s" func64 "RecordRules" cycle
     end
    conn id 10
     begin
      layer id 1
      style solid scalewidth color 0 arrow 10 2 dotsize 5
      points
       begin
        id 0 pos 10 10
        id 1 pos 90 10
       end
      lines
       begin
        line 0 1
       end
     end
   end
 end
'''

SIZES = (144, 147, 148, 151, 152, 159, 160)
CAPTION_W = '0428,043a,0430,043b,0430'  # "Шкала"
EXPECTED_PANELS = {
    144: '0 A=untouched W=untouched beyond=untouched',
    147: '0 A=untouched W=untouched beyond=untouched',
    148: '1 A=untouched W=untouched beyond=untouched',
    151: '1 A=untouched W=untouched beyond=untouched',
    152: '1 A=Шкала W=untouched beyond=untouched',
    159: '1 A=Шкала W=untouched beyond=untouched',
    160: '1 A=Шкала W=%s beyond=untouched' % CAPTION_W,
}
EXPECTED_FIELDS = {
    'var 83': 'Rank=untouched',
    'var 84': 'Rank=0',
    'rect 91': '0 Fill=untouched',
    'rect 92': '0 Fill=16777215',  # no text rectangle: the default white
    'conn 99': '0 NumLines=untouched',
    'conn 100': '1 NumLines=1',
}
# The documents by name and the code of a check: 0 a viewer is found, 5
# none is.
DOCUMENTS = {'notes.h': 0, 'README': 0, 'plan.P': 0, 'guide.pdf': 0, 'tool.exe': 5,
             'page.htmlx': 5}

failures = []


def prepare(folder, stored):
    os.makedirs(os.path.join(folder, 'settings'))
    docs = os.path.join(folder, 'docs')
    os.makedirs(docs)
    for name in DOCUMENTS:
        with open(os.path.join(docs, name), 'w') as f:
            f.write('x')
    bin_folder = os.path.join(folder, 'bin')
    os.makedirs(bin_folder)
    opener = os.path.join(bin_folder, 'xdg-open')
    with open(opener, 'w') as f:
        f.write('#!/bin/sh\nexit 0\n')
    os.chmod(opener, 0o755)
    with open(os.path.join(folder, 'scheme.txt'), 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(SCHEME % stored)
    env = dict(os.environ)
    env.update(PATH=bin_folder + os.pathsep + env.get('PATH', ''),
               ZPX_RULES_REPORT=os.path.join(folder, 'report.txt'),
               ZPX_RULES_PAN_SIZES=' '.join(str(s) for s in SIZES),
               ZPX_RULES_VAR_SIZES='83 84', ZPX_RULES_RECT_SIZES='91 92',
               ZPX_RULES_CONN_SIZES='99 100',
               ZPX_RULES_DOCS=' '.join(os.path.join(docs, n) for n in DOCUMENTS))
    return env


def read_report(folder):
    try:
        with open(os.path.join(folder, 'report.txt'), encoding='utf-8', errors='replace') as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    if 'end' not in lines:
        return None
    return dict(line.partition(': ')[::2] for line in lines if ': ' in line)


def check(mode, answers):
    if answers.get('pan made') != '1':
        failures.append('%s: no panel was made: %r' % (mode, answers))
        return
    for size, expected in EXPECTED_PANELS.items():
        got = answers.get('pan %d' % size)
        if got != expected:
            failures.append('%s: a record of %d bytes: %r, expected %r' % (mode, size, got,
                                                                          expected))
    for key, expected in EXPECTED_FIELDS.items():
        got = answers.get(key)
        if got != expected:
            failures.append('%s: %s: %r, expected %r' % (mode, key, got, expected))
    for name, code in DOCUMENTS.items():
        got = answers.get('doc ' + name)
        if got != str(code):
            failures.append('%s: the check of %s gave %r, expected %d' % (mode, name, got, code))


def run_without_windows(exe, folder, stored):
    env = prepare(folder, stored)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(name, None)
    env['ZPX_CYCLES'] = '1'
    done = subprocess.run([exe, '/ini', os.path.join(folder, 'settings'),
                           os.path.join(folder, 'scheme.txt')],
                          env=env, capture_output=True, text=True, timeout=120, cwd=folder)
    answers = read_report(folder)
    if done.returncode != 0 or answers is None:
        failures.append('without windows: the run ended with %d and left %s: %s'
                        % (done.returncode, 'its report' if answers else 'no whole report',
                           done.stderr[-2000:]))
        return
    check('without windows', answers)


def run_windowed(exe, folder, stored):
    env = prepare(folder, stored)
    env.pop('QT_QPA_PLATFORM', None)
    process = subprocess.Popen([exe, '/ini', os.path.join(folder, 'settings'),
                                os.path.join(folder, 'scheme.txt')],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               cwd=folder)
    try:
        end = time.monotonic() + 120
        answers = read_report(folder)
        while answers is None and process.poll() is None and time.monotonic() < end:
            time.sleep(0.2)
            answers = read_report(folder)
        if answers is None:
            failures.append('windowed: the model reported nothing whole in time (%s)'
                            % ('still running' if process.poll() is None
                               else 'ended with %d' % process.returncode))
            return
        check('windowed', answers)
    finally:
        common.stop_program(process)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe = os.path.abspath(sys.argv[1])
    stored = os.path.splitext(os.path.abspath(sys.argv[2]))[0] + '.dll'
    with tempfile.TemporaryDirectory() as top:
        run_without_windows(exe, os.path.join(top, 'windowless'), stored)
        if os.environ.get('DISPLAY'):
            run_windowed(exe, os.path.join(top, 'windowed'), stored)
        else:
            print('no X server: the windowed half is left out', file=sys.stderr)
    if failures:
        common.fail('\n  '.join(failures))


if __name__ == '__main__':
    main()
