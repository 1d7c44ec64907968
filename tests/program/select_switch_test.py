#!/usr/bin/env python3
"""The /select switch opens the named block's window with the block selected
alone, with real key events under an X server (xvfb-run, xdotool).

  select_switch_test.py EXE SCHEME

SCHEME is examples/nested_subsystem.txt: a counter, the subsystem
"Amplifier" (In, Gain10, Out) and a gain. The program starts on a copy of it
with /select "name=:Amplifier:Gain10" (the form the launcher's project
settings write, the full name with its leading ":"). The subsystem's window
must come up; Delete pressed there and Ctrl+S in the main window then save
the scheme without Gain10 and with every other block, which holds only when
Gain10, and nothing else, was selected.
A second start, on far_block.txt (one block, "Far", near the end of a
3000 x 3000 field) with /select "name=:Far": the window scrolls to it, so
its picture and the marks of its selection stand in the window's field (dark
pixels there, where the field at its start shows only the grey grid).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

WAIT = 120
OTHERS = ('Counter', 'Amplifier', 'In', 'Out', 'Half')


def block_names(text):
    return set(re.findall(r'^\s*\w+ name "([^"]*)" id \d+', text, re.M))


def check(process, work):
    def subsystem_window(w):
        return w[1].startswith('Amplifier') and w[2] > 200

    def main_window(w):
        return w[1].startswith('ZPX - ')

    window = common.wait_for_window(process, subsystem_window, WAIT)
    if window is None:
        common.fail('the subsystem window did not come up; windows: %r'
                    % common.viewable_windows())
    common.show_painted(window[0])
    common.press_in_window(window[0], 'Delete')
    text = common.save_with_keys(process, main_window, work,
                                 lambda t: 'Gain10' not in block_names(t) and 'Counter' in t,
                                 {window[0]}, timeout=30)
    if text is None:
        with open(work, encoding='utf-8-sig', errors='replace') as f:
            names = sorted(block_names(f.read()))
        common.fail('Delete after /select did not remove Gain10: the saved blocks are %r' % names)
    missing = [name for name in OTHERS if name not in block_names(text)]
    if missing:
        common.fail('blocks other than Gain10 were removed too: %r' % missing)


FAR_BLOCK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'far_block.txt')
# The scheme window's field below its tool bars and above its scroll bar.
FIELD = (10, 90, 860, 460)


def check_scrolled(process):
    if common.wait_for_window(process, common.scheme_window, WAIT) is None:
        common.fail('no scheme window appeared; windows: %r' % common.viewable_windows())
    left, top, width, height = FIELD

    def shown(picture):
        dark = sum(1 for y in range(top, top + height, 2) for x in range(left, left + width, 2)
                   if picture.dark(x, y))
        if dark >= 20:
            return None
        return '/select did not scroll to the block "Far": %d dark points in the field' % dark

    common.wait_for_picture(process, common.scheme_window, shown, 20)


def run(exe, scheme, select, checking):
    with tempfile.TemporaryDirectory() as folder:
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        work = os.path.join(folder, 'work', 'work.txt')
        os.makedirs(os.path.dirname(work))
        shutil.copyfile(scheme, work)
        process = common.start_program(exe, work, settings, ('/noreuse', '/select', select))
        try:
            checking(process, work)
        finally:
            common.stop_program(process)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        run(exe, scheme, 'name=:Amplifier:Gain10', check)
        run(exe, FAR_BLOCK, 'name=:Far', lambda process, work: check_scrolled(process))
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: /select scrolls to the block and selects it')


if __name__ == '__main__':
    main()
