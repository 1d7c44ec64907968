#!/usr/bin/env python3
"""The class-filter panel's shown state and width are kept by a save of a
subsystem that has no filter states of its own, in the real program under
an X server (xvfb-run, xdotool).

  filter_panel_save_test.py EXE

The scheme is class_filter_marks.txt (beside this test) without its root's
filter states: the scheme has classes and class filters, and the root's
window line shows the panel 220 points wide. Ctrl+S in the main window
saves the scheme; the saved window line still carries "classfilters 1 220",
so the panel is shown at its width when the file is opened again.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = 'class_filter_marks.txt'
MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
WINDOW_LINE = re.compile(r'^\s*window .*$', re.M)


def fixture_text():
    """The scheme with its root's filter states taken out and an older
    date, so that a save shows in the file."""
    with open(os.path.join(HERE, SOURCE), encoding='utf-8-sig') as f:
        text = f.read()
    text, count = re.subn(r'\n  classfilters data [^\n]*\n   begin\n(?:    [^\n]*\n)*?   end\n',
                          '\n', text)
    if count != 1:
        common.fail('%s has no filter states of its root to take out' % SOURCE)
    return text.replace('2026.12.31.12.0.0', '2024.1.1.0.0.0')


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ('xdotool', 'xwininfo', 'xprop'):
        if shutil.which(tool) is None:
            common.skip('%s is not installed' % tool)
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as settings:
        work = os.path.join(settings, 'no_states.txt')
        with open(work, 'w', encoding='utf-8-sig') as f:
            f.write(fixture_text())
        process = common.start_program(exe, work, settings)
        try:
            if common.wait_for_window(process, MAIN, common.WINDOW_WAIT) is None:
                common.fail('the main window did not appear')
            if common.wait_for_window(process, common.scheme_window, common.WINDOW_WAIT) is None:
                common.fail('no scheme window')
            text = common.save_with_keys(process, MAIN, work,
                                         lambda t: t and 'version 1 rev 0 2024' not in t, set())
            if text is None:
                common.fail('the program saved nothing')
        finally:
            common.stop_program(process)
    line = WINDOW_LINE.search(text)
    if line is None:
        common.fail('the saved scheme has no window line')
    if not re.search(r'\bclassfilters 1 220\b', line.group(0)):
        common.fail('the saved window line lost the filter panel: %r' % line.group(0).strip())
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
