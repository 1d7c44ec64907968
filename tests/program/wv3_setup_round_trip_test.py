#!/usr/bin/env python3
"""Values set in the setup window of the derivative block of the maximiser
example survive a save and a reopening of the scheme in the real program,
and the window shows them again (under an X server, xvfb-run).

  wv3_setup_round_trip_test.py EXE WV3_MAXIMUM

A copy of the example opens in the program. A double click on the
derivative block opens its setup window; real key presses give the output
function the title "Slope" and the argument step 0.002 and confirm them;
the program's save key writes the scheme, which must then hold both. A
second program opens the saved file; in the same window only the step is
set again (0.003) and confirmed, and the scheme saved: the title that the
window showed and wrote back unchanged is still "Slope" (had the window not
shown it, its OK would have written what it showed instead).

Every step waits for its condition with a generous bound, never for a fixed
time.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402

fail = common.fail
xdotool = windows.xdotool


def derivative_state(text):
    """The saved state of the derivative block "Deriv"."""
    block = text[text.find('dllblock name "Deriv"'):]
    return block[:block.find('enddlldata')]


def read(path):
    """The file's text; a save puts the new file in place of the old one,
    so for a moment there may be none."""
    try:
        with open(path, encoding='utf-8-sig', errors='replace') as f:
            return f.read()
    except FileNotFoundError:
        return ''


def dismiss_boxes(known):
    """Closes with Enter any small window that is neither of the program's
    large windows (a message the confirmed setup may show)."""
    for window in common.viewable_windows():
        if window[0] in known or window[2] > 600:
            continue
        subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                       capture_output=True)
        subprocess.run(['xdotool', 'key', 'Return'], capture_output=True)


def set_in_window(process, keys_and_texts):
    """Opens the derivative block's window with a double click, types into
    it (each text after its number of Tab presses), and confirms with Enter
    (OK is the default button)."""
    origin = windows.scheme_origin(process)
    known = {w[0] for w in common.viewable_windows()}
    windows.click(process, origin, windows.DERIVATIVE, 'double')
    wanted = lambda w: w[1] == windows.DERIVATIVE_SETUP
    if common.wait_for_window(process, wanted, common.WINDOW_WAIT) is None:
        fail('the derivative block\'s window did not open')
    windows.focus(process, wanted)
    for tabs, text in keys_and_texts:
        xdotool('key', '--delay', '100', *(['Tab'] * tabs), 'ctrl+a')
        xdotool('type', '--delay', '60', text)
    xdotool('key', '--delay', '100', 'Return')
    end = time.monotonic() + common.WINDOW_WAIT
    while common.wait_for_window(process, wanted, 0.5) is not None:
        if time.monotonic() > end:
            fail('the derivative block\'s window did not close on OK')
    return known


def save(process, path, accept, known):
    """Ctrl+S in the main window until the file holds what `accept` wants
    of the derivative block's state; that state."""
    end = time.monotonic() + 90
    while time.monotonic() < end:
        if process.poll() is not None:
            fail('the program ended (code %d)' % process.returncode)
        dismiss_boxes(known)
        window = common.wait_for_window(process, windows.main_window, 10)
        if window is not None:
            subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                           capture_output=True)
            subprocess.run(['xdotool', 'key', 'ctrl+s'], capture_output=True)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            state = derivative_state(read(path))
            if accept(state):
                return state
            time.sleep(0.1)
    fail('the saved derivative block holds %r' % derivative_state(read(path)))


def session(exe, path, folder, keys_and_texts, accept):
    process = common.start_program(exe, path, folder)
    try:
        if common.wait_for_window(process, windows.main_window, common.WINDOW_WAIT) is None:
            fail('the main window did not appear: %r' % (process.stderr.read1(4000)
                                                         if process.poll() is not None else b''))
        known = set_in_window(process, keys_and_texts)
        return save(process, path, accept, known)
    finally:
        common.stop_program(process)


def check(exe, example, folder):
    path = os.path.join(folder, 'wv3_maximum.txt')
    shutil.copyfile(example, path)
    # The window's fields in their Tab order, from the page that has the
    # focus when it opens: the argument, "add the index", the output title,
    # the step.
    title = re.compile(r'title "Slope"')
    step = lambda value: re.compile(r'step "%s"' % re.escape(value))
    session(exe, path, folder, [(3, 'Slope'), (1, '0.002')],
            lambda s: title.search(s) and step('0.002').search(s))
    state = session(exe, path, folder, [(4, '0.003')], lambda s: step('0.003').search(s))
    if not title.search(state):
        fail('the window did not show the saved title again: the block holds %r' % state)


def main():
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    if len(sys.argv) != 3:
        fail(__doc__)
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder)
    print('passed: the derivative window\'s values survive a save and show again')


if __name__ == '__main__':
    main()
