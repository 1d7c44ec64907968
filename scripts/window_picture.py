#!/usr/bin/env python3
"""Takes a picture of the program's windows for the documents: the program
starts on a scheme with a fresh settings folder under an X server, its main
window and the scheme's window are waited for until painted, and the whole
screen is written as a PNG file.

  xvfb-run -a -s "-screen 0 1024x768x24" \\
      python3 scripts/window_picture.py build/shell/zpxdemo examples/counter_gains.txt docs/zpx_window.png

A window manager (openbox) is started first when one is installed, so that
the windows carry their frames and captions. The scheme runs (`/run`), so
that its value boxes show counted values. Exit code 77: no X server or a
tool is missing."""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'tests', 'program'))
import program_window_test as common  # noqa: E402


def png_bytes(width, height, rows):
    """A PNG file of 8-bit RGB rows (bytes of 3 * width each)."""
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    raw = b''.join(b'\0' + row for row in rows)
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def screen_rows(picture):
    """The grabbed screen as RGB rows."""
    rows = []
    for y in range(picture.height):
        row = bytearray()
        for x in range(picture.width):
            row.extend(picture.rgb(x, y))
        rows.append(bytes(row))
    return rows


def root_window():
    info = subprocess.run(['xwininfo', '-root'], capture_output=True, text=True).stdout
    return re.search(r'Window id: (0x[0-9a-f]+)', info).group(1)


def program_windows(pid):
    """{id: title} of the program's own visible X windows (not a window
    manager's frames)."""
    found = {}
    listed = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(pid)],
                            capture_output=True, text=True).stdout.split()
    for window in listed:
        title = subprocess.run(['xdotool', 'getwindowname', window], capture_output=True,
                               text=True).stdout.strip()
        found[hex(int(window))] = title
    return found


def painted(window_id):
    """Whether the window shows more than the black of an X window nobody
    drew into, at its centre."""
    try:
        picture = common.Picture(window_id)
    except common.WindowGone:
        return False
    if picture.width < 100 or picture.height < 50:
        return False
    return sum(picture.rgb(picture.width // 2, picture.height // 2)) >= 3 * 150


def start_window_manager():
    if not shutil.which('openbox'):
        return None
    manager = subprocess.Popen(['openbox', '--sm-disable'], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(1)
    return manager


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    exe, scheme, target = sys.argv[1:]
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    for tool in ('xwininfo', 'xwd', 'xprop', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed')
    manager = start_window_manager()
    settings = tempfile.mkdtemp(prefix='zpx-picture-')
    process = common.start_program(exe, scheme, settings, ('/run',))
    try:
        end = time.monotonic() + common.WINDOW_WAIT
        while True:
            if process.poll() is not None:
                common.fail('the program ended with %d: %r'
                            % (process.returncode, process.stderr.read(4000)))
            windows = program_windows(process.pid)
            main = [w for w, t in windows.items() if t.startswith('ZPX - ')]
            scheme = [w for w, t in windows.items() if t and not t.startswith(('ZPX', 'Qt '))
                      and not common.is_splash(w)]
            if main and scheme and all(painted(w) for w in (main[0], scheme[0])):
                break
            if time.monotonic() > end:
                common.fail('the main window and the scheme window did not both come, '
                            'painted: %r' % (windows,))
            time.sleep(0.3)
        # A few cycles' worth of counting in the value boxes.
        time.sleep(2)
        screen = common.Picture(root_window())
        rows = screen_rows(screen)
        if len(set(rows)) < 10:
            common.fail('the screen is nearly uniform: nothing was drawn')
        with open(target, 'wb') as out:
            out.write(png_bytes(screen.width, screen.height, rows))
        print('%s: %dx%d' % (target, screen.width, screen.height))
        return 0
    finally:
        common.stop_program(process)
        if manager is not None:
            manager.terminate()
            manager.wait()
        shutil.rmtree(settings, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
