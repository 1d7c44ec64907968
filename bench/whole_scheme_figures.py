#!/usr/bin/env python3
"""Growth of the whole-scheme operations from 40,000 (or 10,000) to 100,000
blocks, for one build or several side by side (say one of main and one of a
branch, in the same minutes).

  python3 bench/whole_scheme_figures.py [--rounds N] [--from 40000|10000] BUILD [BUILD...]

Each build folder holds bench/zpx_bench. A round runs, for each build in
turn, the benchmarks of the open of the chain through the main window until
its first paint (BM_SchemeOpenFromMainWindow, the text file), select all and
copy (BM_SchemeWindowCopyAll), the paste of the whole chain until the paint
(BM_SchemeWindowPasteChain), select all and delete until the paint
(BM_SchemeWindowDeleteAll) and the close (BM_SchemeWindowClose) at both
sizes in one process of the bench (the larger size's "Large" cases), so
that both sizes meet the same state of the process. The builds take turns
within a round, so a busy machine weighs on all of them alike. The table
gives each build's median times and the exponent of the growth,
log(t(100,000) / t(n)) / log(100,000 / n): 1 for an operation linear in the
scheme. --rounds is 3 by default, --from 40000.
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
LARGEST = 100000


def case_name(pattern, n):
    return pattern.format(n=n, large='Large' if n >= 40000 else '')


def run_sizes(binary, sizes):
    """Milliseconds of each operation at each size, by one run of the bench."""
    names = {case_name(pattern, n): (op, n) for op, pattern in OPERATIONS for n in sizes}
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
    missing = [f'{op} at {n}' for op, n in names.values() if (op, n) not in times]
    if missing:
        sys.exit(f'{binary}: no figure for {", ".join(missing)}')
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('builds', nargs='+')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--from', dest='smallest', type=int, choices=(10000, 40000),
                        default=40000)
    args = parser.parse_args()
    sizes = (args.smallest, LARGEST)
    binaries = [os.path.join(b, 'bench', 'zpx_bench') for b in args.builds]
    for binary in binaries:
        if not os.access(binary, os.X_OK):
            sys.exit(f'no {binary}')
    figures = {b: {(op, n): [] for op, _ in OPERATIONS for n in sizes} for b in binaries}
    for round_ in range(args.rounds):
        for binary in binaries:
            for key, ms in run_sizes(binary, sizes).items():
                figures[binary][key].append(ms)
        print(f'round {round_ + 1} of {args.rounds} done', file=sys.stderr, flush=True)
    header = f"{'':8}" + ''.join(f' | {b[:27]:>27}' for b in args.builds)
    print(header)
    small_label = f'{sizes[0] // 1000}k ms'
    print(f"{'':8}" + ''.join(f" | {small_label:>8} {'100k ms':>8} {'exp':>9}" for _ in binaries))
    for op, _ in OPERATIONS:
        row = f'{op:8}'
        for binary in binaries:
            small = statistics.median(figures[binary][(op, sizes[0])])
            large = statistics.median(figures[binary][(op, sizes[1])])
            exponent = math.log(large / small) / math.log(sizes[1] / sizes[0])
            row += f' | {small:8.1f} {large:8.0f} {exponent:9.3f}'
        print(row)


if __name__ == '__main__':
    main()
