#!/usr/bin/env python3
"""A run without windows gives the models the notices of a windowed run,
in the same order: the real program runs a scheme of one block of the
model library ModeLog, which writes the name of every notice it gets to a
file, once without a display and once under an X server (xvfb-run), there
started with F9 and ended by closing the main window during the run.

  mode_notices_test.py EXE MODE_LOG_LIBRARY

Both files must read: loaded, editing, leaving editing, calculation, start,
stop, unload, cleanup. Without windows the program had told the block
neither of the editing mode after the load nor of the unload at its end.
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

fail = common.fail
EXPECTED = ['AFTERLOAD', 'EDITMODE', 'LEAVINGEDITMODE', 'CALCMODE', 'STARTCALC', 'STOPCALC',
            'UNLOADSYSTEM', 'CLEANUP']

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2026.12.15.15.31.1

system name "root"
 begin
  layers
   begin
    layer id 1 name "Слой 1"
    config name "Основная" current layers =1 end
   end
  content
   begin
    dllblock name "Log" id 1
     begin
      pos 40 40
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
       end
      picture
       begin
        rect from 0 0 size 90 40 solid color 0 fill 15794175
       end
      dll file64 "%s" func64 "ModeLog" cycle
     end
   end
 end
'''
main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200


def read_log(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding='ascii') as f:
        return f.read().split()


def headless(exe, scheme, folder):
    log = os.path.join(folder, 'headless.log')
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    env.update(ZPX_CYCLES='3', ZPX_MODE_LOG=log)
    done = subprocess.run([exe, '/ini', os.path.join(folder, 'headless'), scheme], env=env,
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        fail('the run without windows ended with %d: %s' % (done.returncode, done.stderr[-1500:]))
    return read_log(log)


def windowed(exe, scheme, folder):
    log = os.path.join(folder, 'windowed.log')
    os.environ['ZPX_MODE_LOG'] = log
    settings = os.path.join(folder, 'windowed')
    os.makedirs(settings)
    process = common.start_program(exe, scheme, settings)
    try:
        window = common.wait_for_window(process, main_window, common.WINDOW_WAIT)
        if window is None:
            fail('the main window did not appear')
        common.type_keys(process, main_window, 'F9')
        end = time.monotonic() + common.WINDOW_WAIT
        while 'STARTCALC' not in read_log(log):
            if time.monotonic() > end:
                fail('F9 started no run: %r' % read_log(log))
            time.sleep(0.1)
        if not ask_window_to_close(window[0]):
            fail('the main window could not be asked to close')
        try:
            process.wait(common.WINDOW_WAIT)
        except subprocess.TimeoutExpired:
            fail('the program did not end when its main window was closed')
    finally:
        common.stop_program(process)
    return read_log(log)


def main():
    os.environ['XDG_RUNTIME_DIR'] = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(os.environ['XDG_RUNTIME_DIR'], 0o700)
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, library = sys.argv[1], os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'modes.txt')
        with open(scheme, 'w', encoding='utf-8') as f:
            f.write(SCHEME % library.replace('\\', '\\\\'))
        os.makedirs(os.path.join(folder, 'headless'))
        without = headless(exe, scheme, folder)
        if without != EXPECTED:
            fail('without windows the block heard %r, not %r' % (without, EXPECTED))
        if not os.environ.get('DISPLAY'):
            common.skip('no X server for the windowed run (run under xvfb-run)')
        shown = windowed(exe, scheme, folder)
        if shown != EXPECTED:
            fail('with windows the block heard %r, not %r' % (shown, EXPECTED))
    print('passed: with and without windows the block heard %s' % ', '.join(EXPECTED))


if __name__ == '__main__':
    main()
