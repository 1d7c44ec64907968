#!/usr/bin/env python3
"""The maximiser of the Wv3 library, left to choose its criterion wait
itself, pairs every maximum it reports with the arguments it was found at,
when its two parameters reach the criterion through the function transfer.

  wv3_two_parameter_maximum_test.py EXE

The scheme is made here with the example generator: DovIra varies p and q;
each passes a chain of gains and enters an argument input of the function source
Src, travels with its function through the derivative block Deriv to the
parameters output block Out, and a gain behind Out computes the criterion
p*q from Out's p and q. The criterion block answers every cycle, also while
the new point is still on its way, so a wait that ends too soon takes the
value of an earlier point for the present one. The program runs the scheme
headless and prints Dov.Max; every row must hold the criterion of its own
arguments, and the best of them the largest value over the range.
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'examples'))
import generate_examples as g  # noqa: E402

CYCLES = 60000
P_RANGE, Q_RANGE = (-1.3, 2.0), (-1.5, 1.0)
STEP, END_STEP = 0.25, 0.01
HOPS = 6
FUNCTION = 'V p V 0\nV q V 0\nF\nTf\nX\n|return 1.26*p-p*p-0.8*q-q*q;\n}'


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def criterion(p, q):
    return p * q


def numbers(text):
    return [float(x) for x in re.findall(r'[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?', text)]


def value(output, name):
    match = re.search('^' + re.escape(name) + r' = (.*)$', output, re.MULTILINE)
    if not match:
        fail('%s not printed in\n%s' % (name, output))
    return match.group(1)


def write_scheme(folder):
    s = g.Scheme()
    params = []
    for i, (low, high) in enumerate((P_RANGE, Q_RANGE)):
        params += [f'[Param{i}]', f'min={low}', f'max={high}', f'startstep={STEP}',
                   f'endtstep={END_STEP}', 'arg=0']
    s.model('Dov', 30, 80, 'Wv3', 'DovIra', g.DOVIRA_VARS, controls=g.DOVIRA_CONTROLS, data=[
        '[Main]', 'DeepSearch=1', 'EndStepsOn=1', 'CritReadyCycles1=3', 'CritReadyAuto=1',
        'ByCommandOnly=0', 'Params=2'] + params)
    p_vars, p_controls = g.wv3_argument('p')
    q_vars, q_controls = g.wv3_argument('q')
    s.model('Src', 362, 80, 'Wv3', 'InputFunc',
            g.WV3_FIXED + ['signal name "_allinval_dchg" default 1'] + p_vars + q_vars,
            controls=p_controls + q_controls, data=g.wv3_function_lines(FUNCTION) + ['version 1'])
    s.model('Deriv', 542, 80, 'Wv3', 'FuncOpDerivative', g.WV3_OPERATION,
            data=['version 1 var "p" step "0.001"'])
    s.model('Out', 728, 80, 'Wv3', 'FuncParamsOut', g.WV3_PARAMS_OUT, data=['version 1'], main='p')
    # Each parameter passes a chain of gains of 1 on its way to the source;
    # every gain stands before the one that feeds it, so that each link
    # takes a cycle.
    for row, (element, argument) in enumerate((('P[0]', 'p'), ('P[1]', 'q'))):
        names = [f'Hop{argument.upper()}{i}' for i in range(HOPS)]
        for i, name in enumerate(names):
            g.gain(s, name, 222 + 40 * i, 80 + 100 * row, 1)
        s.link('Dov', element, (names[-1], 'u'))
        for later, earlier in zip(names[1:], names):
            s.link(later, 'y', (earlier, 'u'))
        s.link(names[0], 'y', ('Src', argument))
    g.gain(s, 'Criterion', 552, 280, 0)
    s.link('Src', 'Func_out', ('Deriv', 'Func_in'))
    s.link('Deriv', 'Func_out', ('Out', 'Func_in'))
    s.link('Out', 'p', ('Criterion', 'u'))
    s.link('Out', 'q', ('Criterion', 'k'))
    s.link('Criterion', 'y', ('Dov', 'Crit'))
    s.link('Criterion', 'Ready', ('Dov', 'CritReady'))
    g.HERE = folder
    s.write('two_parameters.txt', 'DovIra maximises p*q over two parameters sent through the transfer.')
    return os.path.join(folder, 'two_parameters.txt')


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        scheme = write_scheme(folder)
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
            env.pop(name, None)
        env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime')
        os.mkdir(env['XDG_RUNTIME_DIR'], 0o700)
        env['ZPX_CYCLES'] = str(CYCLES)
        command = [exe, '/ini', os.path.join(folder, 'settings'), scheme]
        for name in ('Dov.Max', 'Dov.Complete', 'Dov.Error', 'Out.p', 'Out.q'):
            command += ['/select', name]
        run = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300)
        print(run.stdout)
        if run.returncode != 0:
            fail('exit code %d: %s' % (run.returncode, run.stderr))
        if value(run.stdout, 'Dov.Complete') != '1' or value(run.stdout, 'Dov.Error') != '0':
            fail('the search did not complete')
        found = numbers(value(run.stdout, 'Dov.Max'))
        if not found or len(found) % 3:
            fail('Dov.Max is not rows of three: %r' % found)
        rows = [found[i:i + 3] for i in range(0, len(found), 3)]
        for p, q, at in rows:
            if abs(at - criterion(p, q)) > 1e-9:
                fail('the row (%r, %r, %r) pairs a value with other arguments: f there is %r'
                     % (p, q, at, criterion(p, q)))
        # p*q is largest at the corner (2, 1) of the range.
        best = max(rows, key=lambda row: row[2])
        if abs(best[0] - P_RANGE[1]) > END_STEP or abs(best[1] - Q_RANGE[1]) > END_STEP:
            fail('the best row %r is not at (%r, %r)' % (best, P_RANGE[1], Q_RANGE[1]))
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
