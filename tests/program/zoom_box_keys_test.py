#!/usr/bin/env python3
"""Up and Down in a scheme window's zoom box go on from the zoom the box
shows, with real mouse and key events under an X server (xvfb-run).

  zoom_box_keys_test.py EXE SCHEME

The scheme window opens at 100 %; a click into its zoom box and Down take
the next smaller zoom of the list, 75 %; Up twice then 100 % and 150 %. The
zoom each key gave is read from the scheme saved with Ctrl+S (the root
subsystem's "zoom" line, left out at 100 %).
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from block_library_test import geometry, xdo  # noqa: E402
from newcomer_editing_test import case_fail, run_cases, scheme_window  # noqa: E402

# The zoom box on the scheme window's tool bar.
ZOOM_BOX = (555, 34)


def saved_zoom(s):
    """The root subsystem's zoom in percent in the saved scheme: its "zoom"
    line, which is left out at 100 %."""
    found = re.search(r'^\s*zoom (\S+)\s*$', s.save(), re.M)
    return float(found.group(1)) if found else 100.0


def zoom_key(s, key):
    window = s.focus(scheme_window(s.scheme_name), 'the scheme window')
    left, top, _, _ = geometry(window[0])
    xdo('mousemove', left + ZOOM_BOX[0], top + ZOOM_BOX[1])
    xdo('click', 1)
    time.sleep(0.2)
    s.keys(key)


def zoom_after(s, key, wanted, what):
    zoom_key(s, key)
    # The box takes the key at once; the save after it waits for the file.
    end = time.monotonic() + 30
    got = saved_zoom(s)
    while abs(got - wanted) > 1e-6 and time.monotonic() < end:
        time.sleep(0.3)
        got = saved_zoom(s)
    if abs(got - wanted) > 1e-6:
        case_fail('%s gave the zoom %g %%, not %g %%' % (what, got, wanted))


def check_steps(s):
    first = saved_zoom(s)
    if abs(first - 100) > 1e-6:
        case_fail('the scheme window did not open at 100 %% (zoom %g %%)' % first)
    zoom_after(s, 'Down', 75, 'Down from 100 %')
    zoom_after(s, 'Up', 100, 'Up from 75 %')
    zoom_after(s, 'Up', 150, 'Up from 100 %')


def main():
    run_cases(__doc__, [('steps', check_steps)], 'zoom box keys')


if __name__ == '__main__':
    main()
