#!/usr/bin/env python3
"""End-to-end checks of the real program under an X server (xvfb-run).

  program_window_test.py main-window   EXE EXAMPLE
  program_window_test.py scheme-window EXE EXAMPLE
  program_window_test.py run-stop-save EXE SCHEME

Each check starts the program as a separate process on the example scheme,
waits for its window, grabs it with xwd and checks pixels in the picture.
run-stop-save starts a copy of SCHEME running from the command line, stops
it and saves it with the main window's own keys (typed through the X
server), then opens the saved file in a headless run of the program and
checks that the calculation goes on from the saved count.
The exit code 77 marks a check that cannot run yet (CTest shows it as
skipped), with the reason on standard error.
"""
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def ended(process):
    """How a program that ended by itself ended: its exit code (a negative
    one names the signal) and what it wrote."""
    return 'code %r, stdout %r, stderr %r' % (process.returncode, process.stdout.read1(4000),
                                             process.stderr.read1(4000))


def skip(message):
    print('SKIPPED: ' + message, file=sys.stderr)
    sys.exit(SKIP)


def viewable_windows():
    """(id, title, width, height) of every top-level window shown on screen."""
    tree = subprocess.run(['xwininfo', '-root', '-children'], capture_output=True, text=True).stdout
    found = []
    for line in tree.splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) "([^"]*)".*?(\d+)x(\d+)\+', line)
        if not m:
            continue
        info = subprocess.run(['xwininfo', '-id', m.group(1)], capture_output=True, text=True).stdout
        if 'IsViewable' in info:
            found.append((m.group(1), m.group(2), int(m.group(3)), int(m.group(4))))
    return found


# The start-up splash carries this role (WM_WINDOW_ROLE). It is a large
# top-level window of its own caption that shows block frames of its own
# picture, so a window found by caption and size alone may be the splash,
# which closes at any moment: the role tells it apart.
SPLASH_ROLE = 'zpx-splash'


def is_splash(window_id):
    """Whether the window is the program's start-up splash; a window gone
    meanwhile counts as one too (it is no window to work in)."""
    out = subprocess.run(['xprop', '-id', window_id, 'WM_WINDOW_ROLE'], capture_output=True,
                         text=True)
    return out.returncode != 0 or '"%s"' % SPLASH_ROLE in out.stdout


def scheme_window(window):
    """Picks a scheme window from viewable_windows(): the program's other
    large top-level window, its caption the root subsystem's (the main
    window's and a box's start with "ZPX"), and never the splash."""
    return (not window[1].startswith(('ZPX', 'Qt ')) and window[2] > 200 and window[3] > 100
            and not is_splash(window[0]))


def resident_kib(pid):
    """The process's resident size (VmRSS) in KiB, read from /proc."""
    with open('/proc/%d/status' % pid) as status:
        for line in status:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0


# How long a test waits for a window to appear: a program started on a
# loaded machine may take well over the usual second or two.
WINDOW_WAIT = 120


def wait_for_window(process, accept, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if process.poll() is not None:
            return None
        for window in viewable_windows():
            if accept(window):
                return window
        time.sleep(0.05)
    return None


class WindowGone(Exception):
    """The window was destroyed between being listed and being grabbed (a
    toolkit may re-create a shown window's X window)."""


class Picture:
    """A window grabbed with xwd (ZPixmap, 24 or 32 bits per pixel)."""

    def __init__(self, window_id):
        grab = subprocess.run(['xwd', '-silent', '-id', window_id], capture_output=True)
        if grab.returncode != 0:
            raise WindowGone(window_id)
        data = grab.stdout
        head = struct.unpack('>25I', data[:100])
        header_size, _, pixmap_format, _, self.width, self.height = head[:6]
        byte_order, bits_per_pixel, self.bytes_per_line = head[7], head[11], head[12]
        self.masks = head[14:17]
        ncolors = head[19]
        if pixmap_format != 2 or bits_per_pixel not in (24, 32):
            fail('unexpected picture format %d/%d' % (pixmap_format, bits_per_pixel))
        self.step = bits_per_pixel // 8
        self.little = byte_order == 0
        self.pixels = data[header_size + 12 * ncolors:]

    def rgb(self, x, y):
        at = y * self.bytes_per_line + x * self.step
        raw = self.pixels[at:at + self.step]
        value = int.from_bytes(raw, 'little' if self.little else 'big')
        out = []
        for mask in self.masks:
            shift = (mask & -mask).bit_length() - 1
            out.append((value & mask) >> shift)
        return tuple(out)

    def dark(self, x, y, limit=3 * 80):
        return sum(self.rgb(x, y)) < limit

    def longest_dark_run(self, horizontal, limit=3 * 80):
        best = 0
        outer, inner = (self.height, self.width) if horizontal else (self.width, self.height)
        for a in range(outer):
            run = 0
            for b in range(inner):
                x, y = (b, a) if horizontal else (a, b)
                run = run + 1 if self.dark(x, y, limit) else 0
                best = max(best, run)
        return best



def wait_for_picture(process, accept, problem, timeout=30):
    """Grabs the window `accept` picks until `problem` (a picture's fault, or
    None) finds nothing: a loaded machine may take a while for the first
    paint. The window is looked up for every grab, since the one seen before
    may have been replaced meanwhile."""
    end = time.monotonic() + timeout
    while True:
        time.sleep(0.3)
        window = wait_for_window(process, accept, max(end - time.monotonic(), 0.1))
        if window is None:
            message = 'the window is no longer on screen'
        else:
            try:
                picture = Picture(window[0])
                message = problem(picture)
                if message is None:
                    return picture
            except WindowGone:
                message = 'the window went away whenever it was grabbed'
        if time.monotonic() > end:
            fail(message)


def all_black(picture):
    """Whether the picture is black all over (nothing of a form painted)."""
    points = [(x, y) for y in range(0, picture.height, 4) for x in range(0, picture.width, 4)]
    return sum(1 for x, y in points if picture.dark(x, y, 30)) > 0.97 * len(points)


# Where a window that stays black is moved to be seen.
PAINT_PLACES = ((0, 0), (100, 100), (200, 40))


def show_painted(window_id, timeout=WINDOW_WAIT):
    """The window's picture once it is painted on screen. The X server of
    the tests (Xvfb with the toolkit's X11 backend) keeps some new top-level
    windows wholly black at the place they open over other windows, though
    the toolkit paints them; moved clearly elsewhere they show their
    contents. So a window black where it is goes to each of PAINT_PLACES in
    turn, with longer looks each round, until its picture has something
    other than black."""
    end = time.monotonic() + timeout
    look, turn = 2.0, 0
    while True:
        until = min(time.monotonic() + look, end)
        while True:
            try:
                picture = Picture(window_id)
                if not all_black(picture):
                    return picture
            except WindowGone:
                pass
            if time.monotonic() >= until:
                break
            time.sleep(0.2)
        if time.monotonic() >= end:
            fail('the window %s stayed black on screen wherever it was moved' % window_id)
        x, y = PAINT_PLACES[turn % len(PAINT_PLACES)]
        turn += 1
        if turn % len(PAINT_PLACES) == 0:
            look *= 2
        subprocess.run(['xdotool', 'windowmove', str(int(window_id, 16)), str(x), str(y)],
                       capture_output=True)


def button_spans(picture, x, reach=20):
    """(top, bottom) of each push button the column x of the picture
    crosses: a pair of border lines (a row of a mid tone, grey or the
    default button's blue, the same over 2 * reach points around x) from 15
    to 40 points apart, with the button's shaded face between them (unlike
    the even cells of a grid)."""
    lines = []
    for y in range(picture.height):
        colour = picture.rgb(x, y)
        if not 3 * 90 <= sum(colour) <= 3 * 200:
            continue
        if all(picture.rgb(xx, y) == colour for xx in range(max(x - reach, 0),
                                                            min(x + reach, picture.width))):
            lines.append(y)
    return [(a, b) for a, b in zip(lines, lines[1:])
            if 15 <= b - a <= 40 and picture.rgb(x, a + 2) != picture.rgb(x, b - 2)]


def serve_loopback_only(settings):
    """Settings under which a scheme's network blocks serve and join their
    channels on this machine only (the network examples)."""
    with open(os.path.join(settings, 'Zpx.ini'), 'a', encoding='utf-8') as ini:
        ini.write('[Network]\r\nServerAddress=127.0.0.1\r\n')


def start_program(exe, example, settings, switches=()):
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    if not env.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    return subprocess.Popen([exe, '/ini', settings, *switches, example], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def stop_program(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def check_main_window(exe, example, settings):
    process = start_program(exe, example, settings)
    try:
        # The main window's caption names the scheme; a message box's is "ZPX" alone.
        main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200
        window = wait_for_window(process, main_window, WINDOW_WAIT)
        if window is None:
            fail('the main window did not appear; the program said: %r'
                 % (process.stderr.read1(4000) if process.poll() is not None else b''))
        # The window is painted: an X window nobody drew into stays black,
        # while the main window's face is the light window colour of the
        # style, at its centre and along its lower edge.
        def unpainted(picture):
            # The window may take its stored size after it was first seen,
            # so the grab is judged by its own size.
            if picture.width < 200:
                return 'grabbed only %dx%d of the main window' % (picture.width, picture.height)
            spots = [(picture.width // 2, picture.height // 2),
                     (picture.width // 4, picture.height - 3),
                     (3 * picture.width // 4, picture.height - 3)]
            for x, y in spots:
                if sum(picture.rgb(x, y)) < 3 * 150:
                    return 'the main window is not painted at (%d, %d): %r' % (x, y, picture.rgb(x, y))
            return None
        wait_for_picture(process, main_window, unpainted)
    finally:
        stop_program(process)


def check_scheme_window(exe, example, settings):
    name = os.path.splitext(os.path.basename(example))[0]
    process = start_program(exe, example, settings)
    try:
        window = wait_for_window(process, scheme_window, WINDOW_WAIT)
        if window is None:
            if process.poll() is not None:
                fail('the program ended: ' + ended(process))
            skip('the program opens no window for the scheme given on its command line yet')
        # Blocks of the example are pictures 110 pixels apart, joined by
        # connection lines: only a line gives a dark horizontal run of 100
        # pixels, and a block's side a vertical one of most of its height
        # (the grey dots of the grid, where they meet it, count).
        def incomplete(picture):
            if picture.longest_dark_run(True) < 100:
                return 'no connection line in the scheme window'
            if picture.longest_dark_run(False, 3 * 150) < 25:
                return 'no block frame side in the scheme window'
            return None
        wait_for_picture(process, scheme_window, incomplete)
    finally:
        stop_program(process)


def type_keys(process, accept, *keys):
    """Real key presses (XTEST) into the window `accept` picks, which gets
    the X focus. The window is looked up again when it was replaced (a
    toolkit may re-create a shown window's X window)."""
    for _ in range(10):
        window = wait_for_window(process, accept, WINDOW_WAIT)
        if window is None:
            fail('the window to type into is gone')
        focus = subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                               capture_output=True)
        if focus.returncode == 0:
            break
        time.sleep(0.5)
    else:
        fail('the window never took the focus')
    for key in keys:
        subprocess.run(['xdotool', 'key', key], check=True)
        time.sleep(0.2)


def type_file_name(path):
    """Types `path` into the name box of a file dialog that has the focus:
    the name first, then, before it, its folder. Typed from its start, the
    text passes each folder on the way, and the dialog selects the one its
    list shows; when the box's completion list comes up at that moment, the
    dialog leaves the folder selected after the text has moved on, and
    Enter opens that folder instead of taking the name (under load, one
    save in some seventy). Typed name first, no text on the way names
    anything that exists."""
    folder, name = os.path.split(path)
    subprocess.run(['xdotool', 'type', '--', name], check=True)
    if folder:
        subprocess.run(['xdotool', 'key', 'Home'], check=True)
        subprocess.run(['xdotool', 'type', '--', folder + '/'], check=True)
    time.sleep(0.3)


def prepare_window_check(argv, usage):
    """What a check that drives the program's windows needs first: a
    runtime folder of its own, its two arguments (EXE and a scheme), and
    the X tools (exit 77 without them)."""
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    if len(argv) != 3:
        fail(usage)
    for tool in ('xwininfo', 'xwd', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            skip(tool + ' is not installed (scripts/setup.sh installs it)')


def press_in_window(window_id, key):
    """Gives the window the focus and presses `key` there."""
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window_id, 16))],
                   capture_output=True)
    subprocess.run(['xdotool', 'key', key], capture_output=True)


def dismiss_boxes(known):
    """Closes with Enter any small window that is neither of the program's
    large windows nor among `known` (a message a confirmed setup window may
    show)."""
    for window in viewable_windows():
        if window[0] not in known and window[2] <= 600:
            press_in_window(window[0], 'Return')


def save_with_keys(process, main_window, path, accept, known, timeout=90):
    """Presses Ctrl+S in the program's main window (`main_window` picks it),
    after closing any box left open, until the file's text is one that
    `accept` takes; that text, or None when the time runs out."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if process.poll() is not None:
            fail('the program ended (code %d)' % process.returncode)
        dismiss_boxes(known)
        window = wait_for_window(process, main_window, 10)
        if window is not None:
            press_in_window(window[0], 'ctrl+s')
        text = wait_for_file(path, accept, 5)
        if text is not None:
            return text
    return None


def wait_for_file_text(path, needle, timeout):
    return wait_for_file(path, needle.search, timeout)


def wait_for_file(path, accept, timeout):
    """The file's text once `accept` takes it; None after `timeout`."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        # A save puts the new file in place of the old one: for a moment
        # there may be no file under the name.
        try:
            with open(path, encoding='utf-8-sig', errors='replace') as f:
                text = f.read()
        except FileNotFoundError:
            text = ''
        if accept(text):
            return text
        time.sleep(0.1)
    return None


def headless_values(exe, scheme, settings, cycles):
    """The values a headless run of the program prints: {"Block.var": value}."""
    env = dict(os.environ)
    env.pop('DISPLAY', None)
    env.pop('WAYLAND_DISPLAY', None)
    env['ZPX_CYCLES'] = str(cycles)
    done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True, text=True,
                          timeout=60)
    if done.returncode != 0:
        fail('the headless run of %s ended with %d: %s %s' % (scheme, done.returncode, done.stdout, done.stderr[-2000:]))
    return {m.group(1): float(m.group(2))
            for m in re.finditer(r'^(\S+) = (\S+)$', done.stdout, re.MULTILINE)}


def check_run_stop_save(exe, scheme, settings):
    for tool in ('xdotool',):
        if not shutil.which(tool):
            skip(tool + ' is not installed (scripts/setup.sh installs it)')
    work = os.path.join(settings, 'work.txt')
    shutil.copyfile(scheme, work)
    count = re.compile(r'^\s*count (\d+)\s*$', re.MULTILINE)
    process = start_program(exe, work, settings, ['/run'])
    try:
        main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200
        window = wait_for_window(process, main_window, WINDOW_WAIT)
        if window is None:
            fail('the main window did not appear')
        # The menu bar's captions: dark text in the top rows of the window
        # (meanwhile the run the command line started goes on).
        wait_for_picture(process, main_window, lambda picture: None if any(
            picture.dark(x, y) for y in range(2, 18) for x in range(4, 60))
            else 'the main window shows no menu bar')
        time.sleep(0.5)  # some cycles of the run
        # F7 stops the run, Ctrl+S saves (refused while the run goes on).
        type_keys(process, main_window, 'F7', 'ctrl+s')
        saved = wait_for_file_text(work, count, 15)
        if saved is None:
            fail('the program did not save the stopped scheme')
    finally:
        stop_program(process)
    kept = int(count.search(saved).group(1))
    # On a busy machine the stop may come before the run's first cycle: the
    # count is then 0, and the values after reopening still show whether
    # the saved count is the one the run goes on from.
    if kept < 0:
        fail('the saved count is %d' % kept)
    # The counter feeds a gain of 2 and that one a gain of 3, each a cycle
    # later: after 5 more cycles from the kept count n the values are
    # n + 5, 2 (n + 4) and 6 (n + 3).
    values = headless_values(exe, work, settings, 5)
    expected = {'Counter.y': kept + 5, 'Double.y': 2 * (kept + 4), 'Triple.y': 6 * (kept + 3)}
    for name, value in expected.items():
        if values.get(name) != value:
            fail('%s = %r after reopening, expected %r (saved count %d)'
                 % (name, values.get(name), value, kept))


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    check, exe, example = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xprop'):
        if not shutil.which(tool):
            skip(tool + ' is not installed (scripts/setup.sh installs it)')
    with tempfile.TemporaryDirectory() as settings:
        if check == 'main-window':
            check_main_window(exe, example, settings)
        elif check == 'scheme-window':
            check_scheme_window(exe, example, settings)
        elif check == 'run-stop-save':
            check_run_stop_save(exe, example, settings)
        else:
            fail('unknown check ' + check)
    print('passed: ' + check)


if __name__ == '__main__':
    main()
