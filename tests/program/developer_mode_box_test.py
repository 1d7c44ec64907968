#!/usr/bin/env python3
"""The developer start-up mode's box on a small screen (xvfb-run at
1024 x 768, xdotool, xwininfo, under a window manager: openbox).

  developer_mode_box_test.py EXE

The settings ask for the developer mode ("GenerateStruct", "SourceDir") on
a source folder whose definition is older than its one record file: the
program checks the records' offsets, finds the offsets file missing, writes
it and tells so in a box that lists every record ("Created:"), some fifty
lines. The box lies wholly on the screen, frame and buttons included; Enter
(its OK) closes it and the program ends, the offsets file written, its
last line ended by its CR LF and one more, as every saved ini holder.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from window_placement_test import (SCREEN, program_windows, rectangles,  # noqa: E402
                                   window_manager)

fail = common.fail


def write(path, text, when=None):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    if when is not None:
        os.utime(path, (when, when))


def the_box(process):
    """The box's id once it is shown and has kept its place for a while."""
    end = time.monotonic() + common.WINDOW_WAIT
    last, since = None, None
    while time.monotonic() < end:
        if process.poll() is not None:
            fail('the program ended before its box came: ' + common.ended(process))
        boxes = [w for w, t in program_windows(process.pid).items() if t == 'ZPX']
        now = (boxes[0], rectangles(boxes[0])) if len(boxes) == 1 else None
        if now != last:
            last, since = now, time.monotonic()
        elif now and now[1] and time.monotonic() - since > 2:
            return now[0]
        time.sleep(0.2)
    fail('no box came to stay: %r' % (program_windows(process.pid),))


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    exe = sys.argv[1]
    for tool in ('xwininfo', 'xdotool', 'xprop', 'openbox'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    manager = window_manager()
    try:
        with tempfile.TemporaryDirectory() as folder:
            settings, source = os.path.join(folder, 'cfg'), os.path.join(folder, 'src')
            os.mkdir(settings)
            os.mkdir(source)
            write(os.path.join(settings, 'Language.ini'), '[Language]\nSelected=1\n')
            write(os.path.join(settings, 'Zpx.ini'),
                  '[MainWindow]\nGenerateStruct=1\nSourceDir=%s\n' % source)
            # The definition older than the record file: nothing to
            # regenerate, the offsets are checked.
            write(os.path.join(source, 'StructDef.txt'),
                  'action define "// @NAME@ begin" "// @NAME@ end"\n'
                  'file recs.h define\nstruct A\nfield int x\n', time.time() - 86400)
            write(os.path.join(source, 'recs.h'), 'struct A\n// A begin\n// A end\n};\n')
            env = dict(os.environ)
            env.pop('QT_QPA_PLATFORM', None)
            process = subprocess.Popen([exe, '/ini', settings], env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            try:
                box = the_box(process)
                outer = rectangles(box)[1]
                if outer[0] < 0 or outer[1] < 0 or outer[2] > SCREEN[0] or outer[3] > SCREEN[1]:
                    fail('the box %r lies off the %dx%d screen: its OK cannot be reached'
                         % (outer, SCREEN[0], SCREEN[1]))
                subprocess.run(['xdotool', 'windowactivate', '--sync', box], capture_output=True,
                               timeout=30)
                time.sleep(0.3)
                subprocess.run(['xdotool', 'key', 'Return'], check=True, timeout=30)
                try:
                    process.wait(common.WINDOW_WAIT)
                except subprocess.TimeoutExpired:
                    fail('Enter on the box did not end the program')
                written = [n for n in os.listdir(source) if n.startswith('Offsets.')]
                if not written:
                    fail('no offsets file was written: %r' % sorted(os.listdir(source)))
                with open(os.path.join(source, written[0]), 'rb') as f:
                    offsets = f.read()
                # As every saved ini holder: its last line's CR LF and one more.
                if not offsets.endswith(b'\r\n\r\n') or offsets.endswith(b'\r\n\r\n\r\n'):
                    fail('the offsets file does not end with its last line\'s CR LF and one '
                         'more: ...%r' % offsets[-24:])
            finally:
                common.stop_program(process)
    finally:
        manager.terminate()
        manager.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: the developer mode\'s box on the screen')


if __name__ == '__main__':
    main()
