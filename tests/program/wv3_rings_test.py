#!/usr/bin/env python3
"""The ring reports of the Wv3 function blocks in the real program.

  wv3_rings_test.py EXE SCHEME

SCHEME (wv3_rings.txt beside this test): the function source Start feeds
the function source Source and the variable indexer Indexer, each joined
both ways with a derivative block, so that the function Start passes on
leaving the editing mode comes back round to each of them.

headless  at the switch to calculation Source and Indexer each report the
          ring once, in a box whose first line names the block ("Блок:
          :Source", "Блок: :Indexer") above "Ошибка приема функции по связи:
          блоки замкнуты в кольцо";
windowed  (under an X server, xvfb-run) the program started with /run: the
          indexer's box has the caption "Функция", the source's (which
          gives none) the main window's ("ZPX - wv3_rings.txt"), and both
          come up.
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

RING = 'Ошибка приема функции по связи: блоки замкнуты в кольцо'


def check_headless(exe, scheme, settings):
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    env['ZPX_CYCLES'] = '2'
    done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                          text=True, timeout=240)
    if done.returncode != 0:
        common.fail('the run ended with %d: %s' % (done.returncode, done.stderr[-2000:]))
    messages = [part.rstrip('\n') for part in done.stderr.split('ZPX: message: ')[1:]]
    messages = [m[:m.find('\nZPX: ')] if '\nZPX: ' in m else m for m in messages]
    for block in ('Source', 'Indexer'):
        wanted = 'Блок: :%s\n  %s' % (block, RING)
        if messages.count(wanted) != 1:
            common.fail('%s did not report its ring once naming itself: %r' % (block, messages))


def check_windowed(exe, scheme, settings):
    for tool in ('xwininfo', 'xwd', 'xprop', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    process = common.start_program(exe, scheme, settings, ['/run'])
    try:
        main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 600
        shown = common.wait_for_window(process, main_window, common.WINDOW_WAIT)
        if shown is None:
            common.fail('the main window did not appear: ' + common.ended(process))
        main_id = shown[0]
        # The two boxes come up one after the other: each seen is closed,
        # and the next looked for once it is gone.
        seen = []
        end = time.monotonic() + common.WINDOW_WAIT
        while len(seen) < 2 and time.monotonic() < end:
            if process.poll() is not None:
                common.fail('the program ended: ' + common.ended(process))
            box = next((w for w in common.viewable_windows()
                        if w[0] != main_id and w[2] < 600
                        and (w[1] == 'Функция' or w[1].startswith('ZPX - '))), None)
            if box is None:
                time.sleep(0.1)
                continue
            # The main window's caption, read when the box came: the program's
            # name and the scheme's.
            seen.append('Функция' if box[1] == 'Функция' else 'main window\'s')
            if box[1] != 'Функция':
                now = next((w[1] for w in common.viewable_windows() if w[0] == main_id), None)
                if box[1] != now:
                    common.fail('the source\'s box had the caption "%s", the main window '
                                '"%s"' % (box[1], now))
            common.press_in_window(box[0], 'Return')
            while any(w[0] == box[0] for w in common.viewable_windows()):
                if time.monotonic() > end:
                    common.fail('the box "%s" did not close on Return' % box[1])
                time.sleep(0.1)
    finally:
        common.stop_program(process)
    if sorted(seen) != sorted(['main window\'s', 'Функция']):
        common.fail('the ring boxes had the captions %r' % seen)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, source = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'scheme.txt')
        shutil.copyfile(source, scheme)
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        check_headless(exe, scheme, settings)
        check_windowed(exe, scheme, settings)
    print('passed: each ring block reports its ring once, naming itself')


if __name__ == '__main__':
    main()
