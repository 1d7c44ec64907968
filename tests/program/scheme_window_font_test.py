#!/usr/bin/env python3
"""The window-font replacement reaches the scheme window, under an X server
(xvfb-run) with the real program:

  scheme_window_font_test.py EXE SCHEME

The program starts on SCHEME twice, on settings without a font replacement
and on settings whose [UIWindowFontReplacement] gives "DejaVu Serif". The
scheme window's menu bar and tool bar (its top strip, where the menu
captions and the combo boxes' texts stand) look different in the two runs.
Exit code 77: a tool is missing.
"""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail
# The menu bar and the tool bar: the captions and the combo boxes' texts.
TOP_STRIP = 56


def strips(picture):
    return [tuple(picture.rgb(x, y) for x in range(picture.width)) for y in range(TOP_STRIP)]


def scheme_window_picture(exe, scheme, settings):
    process = common.start_program(exe, scheme, settings)
    try:
        window = common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT)
        if window is None:
            fail('no scheme window appeared: ' + (common.ended(process)
                                                   if process.poll() is not None else 'none'))

        def incomplete(picture):
            if picture.height <= TOP_STRIP + 40:
                return 'the scheme window is only %dx%d' % (picture.width, picture.height)
            if not any(picture.dark(x, y) for y in range(TOP_STRIP) for x in range(picture.width)):
                return 'no texts in the top strip of the scheme window'
            if picture.longest_dark_run(True) < 100:
                return 'no connection line in the scheme window'
            return None
        # The same picture twice in a row: the window is drawn whole.
        end = time.monotonic() + common.WINDOW_WAIT
        last = None
        while True:
            picture = common.wait_for_picture(process, common.scheme_window, incomplete)
            shown = strips(picture)
            if shown == last:
                return shown
            last = shown
            if time.monotonic() > end:
                fail('the scheme window did not settle')
            time.sleep(0.5)
    finally:
        common.stop_program(process)


def main():
    common.prepare_window_check(sys.argv, 'usage: scheme_window_font_test.py EXE SCHEME')
    exe, scheme = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shown = []
    with tempfile.TemporaryDirectory() as top:
        for replaced in (False, True):
            settings = os.path.join(top, 'replaced' if replaced else 'plain')
            os.makedirs(settings)
            if replaced:
                with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as f:
                    f.write('[UIWindowFontReplacement]\r\nAllow=1\r\nFontName=DejaVu Serif\r\n')
            shown.append(scheme_window_picture(exe, scheme, settings))
    if shown[0] == shown[1]:
        fail('the window font replacement changed nothing in the scheme window\'s menu and tool bars')
    print('passed: scheme window font')
    return 0


if __name__ == '__main__':
    sys.exit(main())
