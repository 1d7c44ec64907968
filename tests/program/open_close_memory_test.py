#!/usr/bin/env python3
"""Opening and closing a large scheme leaks nothing (xvfb-run).

  open_close_memory_test.py EXE GENERATOR [BLOCKS] [CYCLES]

GENERATOR (examples/generate_examples.py) writes a chain of BLOCKS blocks
(default 10,000). The program, started under an X server with
ZPX_OPEN_CLOSE_FILE and ZPX_OPEN_CLOSE_CYCLES, opens and closes it CYCLES
times (default 10) in one process and says when each step is done; between
steps the check reads the program's resident size from /proc. After the
last close it must lie within 10% of its value after the first close.
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window_test import fail, resident_kib, skip, stop_program  # noqa: E402


def main():
    if len(sys.argv) < 3:
        fail(__doc__)
    exe, generator = sys.argv[1], sys.argv[2]
    blocks = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    cycles = int(sys.argv[4]) if len(sys.argv) > 4 else 10
    if not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'chain.txt')
        subprocess.run([sys.executable, generator, '--chain', str(blocks), scheme], check=True)
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env['ZPX_OPEN_CLOSE_FILE'] = scheme
        env['ZPX_OPEN_CLOSE_CYCLES'] = str(cycles)
        process = subprocess.Popen([exe, '/ini', os.path.join(folder, 'settings')], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        errors = []
        threading.Thread(target=lambda: errors.extend(process.stderr), daemon=True).start()
        opened, closed = [], []
        try:
            deadline = time.monotonic() + 60 * cycles
            for raw in process.stdout:
                line = raw.decode('utf-8', 'replace').strip()
                if line.startswith('soak: failed'):
                    fail('the scheme did not open: ' + line)
                if line.startswith('soak: opened'):
                    opened.append(resident_kib(process.pid))
                elif line.startswith('soak: closed'):
                    closed.append(resident_kib(process.pid))
                elif line.startswith('soak: done'):
                    break
                if time.monotonic() > deadline:
                    fail('the cycles did not end in time')
        finally:
            stop_program(process)
        if len(closed) != cycles:
            fail('%d of %d cycles ended; stderr:\n%s'
                 % (len(closed), cycles, b''.join(errors[-20:]).decode('utf-8', 'replace')))
        print('resident KiB with the scheme open: %s' % opened)
        print('resident KiB after each close:     %s' % closed)
        first, last = closed[0], closed[-1]
        if last > first * 1.10:
            fail('after %d cycles %d KiB, after the first %d KiB: more than 10%% grown'
                 % (cycles, last, first))
    print('passed: open and close %d times, %d -> %d KiB' % (cycles, first, last))


if __name__ == '__main__':
    main()
