#!/usr/bin/env python3
"""Growth of the whole-scheme operations from 10,000 to 100,000 blocks, for
one build or several side by side (say one of main and one of a branch, in
the same minutes).

  python3 bench/whole_scheme_figures.py [--rounds N] BUILD [BUILD...]

Each build folder holds bench/zpx_bench. A round runs, for each build in
turn, the benchmarks of the open of the chain through the main window until
its first paint (BM_SchemeOpenFromMainWindow, the text file), select all and
copy (BM_SchemeWindowCopyAll), the paste of the whole chain until the paint
(BM_SchemeWindowPasteChain), select all and delete until the paint
(BM_SchemeWindowDeleteAll) and the close (BM_SchemeWindowClose), once at
10,000 blocks and once at 100,000 (the "Large" cases). The builds take
turns within a round, so a busy machine weighs on all of them alike. The
table gives each build's median times and the exponent of the growth,
log(t(100,000) / t(10,000)) / log(10): 1 for an operation linear in the
scheme. --rounds is 3 by default.
"""
import argparse
import json
import math
import os
import statistics
import subprocess
import sys

OPERATIONS = [
    ('open', 'BM_SchemeOpenFromMainWindow/0/{n}/'),
    ('copy', 'BM_SchemeWindowCopyAll{large}/{n}/'),
    ('paste', 'BM_SchemeWindowPasteChain{large}/{n}/'),
    ('delete', 'BM_SchemeWindowDeleteAll{large}/{n}/'),
    ('close', 'BM_SchemeWindowClose{large}/{n}/'),
]
SIZES = (10000, 100000)


def case_name(pattern, n):
    return pattern.format(n=n, large='Large' if n >= 100000 else '')


def run_size(binary, n):
    """Milliseconds of each operation at n blocks, by one run of the bench."""
    names = {case_name(pattern, n): op for op, pattern in OPERATIONS}
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
    done = subprocess.run([binary, '--benchmark_format=json',
                           '--benchmark_filter=' + '|'.join(names)],
                          env=env, capture_output=True, text=True, check=False)
    times = {}
    try:
        report = json.loads(done.stdout)
    except ValueError:
        sys.exit(f'{binary}: no report (exit {done.returncode})\n{done.stderr[-2000:]}')
    for case in report.get('benchmarks', []):
        if case.get('error_occurred'):
            sys.exit(f"{binary}: {case['name']}: {case.get('error_message')}")
        for name, op in names.items():
            if (case['name'] + '/').startswith(name):
                unit = {'ms': 1.0, 'us': 1e-3, 'ns': 1e-6, 's': 1e3}[case.get('time_unit', 'ms')]
                times[op] = case['real_time'] * unit
    missing = [op for op in names.values() if op not in times]
    if missing:
        sys.exit(f'{binary}: no figure for {", ".join(missing)} at {n}')
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('builds', nargs='+')
    parser.add_argument('--rounds', type=int, default=3)
    args = parser.parse_args()
    binaries = [os.path.join(b, 'bench', 'zpx_bench') for b in args.builds]
    for binary in binaries:
        if not os.access(binary, os.X_OK):
            sys.exit(f'no {binary}')
    figures = {b: {(op, n): [] for op, _ in OPERATIONS for n in SIZES} for b in binaries}
    for round_ in range(args.rounds):
        for binary in binaries:
            for n in SIZES:
                for op, ms in run_size(binary, n).items():
                    figures[binary][(op, n)].append(ms)
        print(f'round {round_ + 1} of {args.rounds} done', file=sys.stderr, flush=True)
    header = f"{'':8}" + ''.join(f' | {b[:27]:>27}' for b in args.builds)
    print(header)
    print(f"{'':8}" + ''.join(f" | {'10^4 ms':>8} {'10^5 ms':>8} {'exp':>9}" for _ in binaries))
    for op, _ in OPERATIONS:
        row = f'{op:8}'
        for binary in binaries:
            small = statistics.median(figures[binary][(op, SIZES[0])])
            large = statistics.median(figures[binary][(op, SIZES[1])])
            exponent = math.log(large / small) / math.log(SIZES[1] / SIZES[0])
            row += f' | {small:8.1f} {large:8.0f} {exponent:9.3f}'
        print(row)


if __name__ == '__main__':
    main()
