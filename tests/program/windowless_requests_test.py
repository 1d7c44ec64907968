#!/usr/bin/env python3
"""What a model asks of the program during a run without windows is done
as the windowed program does it, through the real program with the model
library WindowlessRun, one scheme a case:
  - a connection watcher made during the run leaves the asked number of
    cycles in force: the run ends after them;
  - a reset of the scheme asked for during the run resets the blocks and
    starts the run again;
  - a block's setup asked for during the run stops it and calls the setup;
    one asked for after the load is called before the run starts;
  - the picture file of the subsystem asked for during the run is written,
    the block's red rectangle in it where the block stands.

  windowless_requests_test.py EXE MODEL_LIBRARY
"""
import os
import struct
import subprocess
import sys
import tempfile

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  layers
   begin
    layer id 1 name "L"
    config name "C" current layers =1 end
   end
  content
   begin
    dllblock name "Probe" id 3
     begin
      pos 10 20
      layer id 1
      picture
       begin
        rect from 0 0 size 60 40 solid color 0 fill 255
       end
      dll file64 "%(library)s" func64 "%(function)s" cycle%(words)s
     end
   end
 end
'''

PREFIX = 'windowless run: '

# function, extra words of the dll line, cycles, the exit code (3: the run
# stopped before its cycles), the lines expected (key, value), the "ZPX: N
# cycles" lines expected, what is wrong otherwise
CASES = [
    ('WlrWatcher', '', 5, 0, [('watcher', 'made')], ['ZPX: 5 cycles'],
     'a watcher made during the run kept it from ending after its cycles'),
    # reset in the second cycle, started again for the other four
    ('WlrReset', '', 6, 0, [('reset', '1'), ('start', '2')], ['ZPX: 6 cycles'],
     'the reset asked for during the run did not reset and start it again'),
    # the setup stops the run, as with windows
    ('WlrSetup', ' setup ""', 6, 3, [('setup', '1')], ['ZPX: 2 cycles'],
     'the setup asked for during the run never came'),
    ('WlrSetupAtLoad', ' setup ""', 3, 0, [('setup', '1')], ['ZPX: 3 cycles'],
     'the setup asked for after the load never came'),
    # the area 0 0 100 80 into picture.bmp, checked below
    ('WlrBitmap', '', 3, 0, [('bitmap', '1')], [],
     'the picture file asked for during the run was not written'),
]

RED, WHITE = (255, 0, 0), (255, 255, 255)


def bitmap_pixels(path):
    """Width, height and a pixel reader (x, y from the top) of an
    uncompressed 24- or 32-bit bitmap file, or None."""
    try:
        with open(path, 'rb') as f:
            data = f.read()
    except OSError:
        return None
    if data[:2] != b'BM':
        return None
    offset, = struct.unpack_from('<I', data, 10)
    width, height = struct.unpack_from('<ii', data, 18)
    bits, = struct.unpack_from('<H', data, 28)
    step = bits // 8
    row = (width * step + 3) // 4 * 4

    def pixel(x, y):
        line = abs(height) - 1 - y if height > 0 else y
        at = offset + line * row + x * step
        b, g, r = data[at:at + 3]
        return (r, g, b)
    return width, abs(height), pixel


def picture_problems(folder):
    found = bitmap_pixels(os.path.join(folder, 'picture.bmp'))
    if not found:
        return ['no bitmap picture.bmp was written']
    width, height, pixel = found
    if (width, height) != (100, 80):
        return ['the picture is %d x %d, not 100 x 80' % (width, height)]
    # the block's rectangle stands at 10 20 with size 60 40
    spots = [((40, 40), RED), ((12, 22), RED), ((90, 10), WHITE), ((5, 5), WHITE)]
    return ['pixel %s is %s, not %s' % (at, pixel(*at), want) for at, want in spots
            if pixel(*at) != want]


def run_case(exe, stored, top, function, words, cycles):
    folder = os.path.join(top, function)
    os.makedirs(os.path.join(folder, 'settings'))
    scheme = os.path.join(folder, 'scheme.txt')
    with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(SCHEME % {'library': stored, 'function': function, 'words': words})
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(name, None)
    env.update(ZPX_CYCLES=str(cycles), WLR_BITMAP=os.path.join(folder, 'picture.bmp'))
    try:
        done = subprocess.run([exe, '/ini', os.path.join(folder, 'settings'), scheme], env=env,
                              capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired as expired:
        err = expired.stderr or b''
        return None, err.decode('utf-8', 'replace') if isinstance(err, bytes) else err
    return done.returncode, done.stderr


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    failures = []
    with tempfile.TemporaryDirectory() as top:
        for function, words, cycles, exit_code, lines, totals, problem in CASES:
            code, err = run_case(exe, stored, top, function, words, cycles)
            heard = {}
            for line in err.splitlines():
                if line.startswith(PREFIX):
                    key, _, value = line[len(PREFIX):].partition(': ')
                    heard[key] = value  # the last one
            wrong = []
            if code is None:
                wrong.append('the run did not end within 60 s')
            elif code != exit_code:
                wrong.append('the run ended with %d, not %d' % (code, exit_code))
            wrong += ['%s: %r, not %r' % (key, heard.get(key), want) for key, want in lines
                      if heard.get(key) != want]
            wrong += ['no line %r' % total for total in totals
                      if not any(l.startswith(total + ' in ') for l in err.splitlines())]
            lines_seen = err.splitlines()
            if function == 'WlrSetupAtLoad' and 'windowless run: setup: 1' in lines_seen:
                first = [i for i, l in enumerate(lines_seen) if 'first cycle calculated' in l]
                if first and first[0] < lines_seen.index('windowless run: setup: 1'):
                    wrong.append('the setup came after the run started')
            if function == 'WlrBitmap' and code is not None:
                wrong += picture_problems(os.path.join(top, function))
            if wrong:
                failures.append('%s: %s (%s)\nstandard error:\n%s'
                                % (function, problem, '; '.join(wrong), err[-2000:]))
    for message in failures:
        print('FAIL: ' + message, file=sys.stderr)
    if failures:
        return 1
    print('PASS')
    return 0


if __name__ == '__main__':
    sys.exit(main())
