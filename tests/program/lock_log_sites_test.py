#!/usr/bin/env python3
"""The scheme lock's debug log (level above 100) names the place that took
the lock by its number; the numbers tell the area: 29 and 30 are the search,
32-52, 87 and 88 the network. A run without windows of the example scheme,
which searches nothing, must show no search number, and every number it
shows must be one of the areas' (or one of the program's own numbers
among those the areas leave free, 89 the block records refreshed at the
run's start and stop, 101 the scheme's global parameters), within 0 to
103, and none of the subsystem windows' (a run without windows draws no
window; 63, not 12, is the run of delayed calls). The level 101 given on
the command line is told as no setting out of range.

  lock_log_sites_test.py EXE SCHEME
"""
import os
import re
import subprocess
import sys
import tempfile

AREAS = set(range(0, 9)) | {64, 9, 10, 86, 11, 63, 78, 92, 103, 85, 102} \
    | set(range(12, 26)) | {79, 80, 83, 84, 26, 27, 28, 29, 30, 31} \
    | set(range(32, 53)) | {87, 88} | set(range(55, 60)) | {65, 61, 62} \
    | set(range(66, 77)) | {77, 82} | set(range(93, 99)) | {100} | {89, 101}
SEARCH = {29, 30}
WINDOWS = set(range(12, 26)) | {79, 80, 83, 84}


def main():
    exe, scheme = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as top:
        settings = os.path.join(top, 'settings')
        os.mkdir(settings)
        log = os.path.join(top, 'log.txt')
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
            env.pop(name, None)
        env['ZPX_CYCLES'] = '3'
        done = subprocess.run([exe, '/ini', settings, '/log', '101', '/logfile', log, scheme],
                              env=env, capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            sys.exit('FAIL: the run ended with %d: %s' % (done.returncode, done.stderr[-2000:]))
        # The level given on the command line is no value of the settings
        # file (which holds none): nothing is out of range.
        if 'LogLevel' in done.stderr:
            sys.exit('FAIL: the command line\'s log level was told as a setting out of range: %s'
                     % done.stderr[-2000:])
        with open(log, encoding='utf-8', errors='replace') as f:
            text = f.read()
    sites = {int(n) for n in re.findall(r'SB_Acquire\((\d+)\)', text)}
    if not sites:
        sys.exit('FAIL: the log holds no SB_Acquire line: %r' % text[-2000:])
    if sites & SEARCH:
        sys.exit('FAIL: a run that searches nothing took the lock at the search\'s numbers %s'
                 % sorted(sites & SEARCH))
    if sites & WINDOWS:
        sys.exit('FAIL: a run without windows took the lock at the subsystem windows\' numbers %s'
                 % sorted(sites & WINDOWS))
    if sites - AREAS:
        sys.exit('FAIL: numbers of no area: %s' % sorted(sites - AREAS))
    print('passed: lock sites %s' % sorted(sites))


if __name__ == '__main__':
    main()
