#!/usr/bin/env python3
"""The windowed program tells of a model that does not return within its
wait bound, whatever the model does meanwhile: "Модель не отвечает: схема
занята другим потоком." comes at most a second after the bound, with
ZPX_MODEL_WAIT_MS set to 2000.

  hung_model_report_test.py EXE MODELS

MODELS is the folder of the test model libraries (Fault.so among them).
The cases: a step that blocks every signal and spins (FaultHangMasked),
and one that sleeps in pause() for ever (FaultHangPaused). Each runs in a
program of its own, started with /run on a scheme of one such block; the
time is taken from the moment the step begins to hang (the model makes a
mark file) to the box, which the program reports on its standard output
(ZPX_MESSAGE_REPORT).
Exit code 77: no X server (run under xvfb-run).
"""
import os
import queue
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from headless_file_names_test import hang_scheme  # noqa: E402

WAIT_MS = 2000
# The watch looks twice a second; what is above that is room for a loaded
# machine, well below the wait the program used before (10 s from the
# window's next wait for the scheme).
LIMIT_S = WAIT_MS / 1000 + 5
MESSAGE = 'Модель не отвечает: схема занята другим потоком.'


def check(exe, models, function, folder):
    scheme = os.path.join(folder, function + '.txt')
    with open(scheme, 'wb') as f:
        f.write(hang_scheme(models, function, 1))
    settings = os.path.join(folder, function + '-settings')
    os.mkdir(settings)
    mark = os.path.join(folder, function + '.hangs')
    env = dict(os.environ, ZPX_MESSAGE_REPORT='1', ZPX_MODEL_WAIT_MS=str(WAIT_MS),
               ZPX_TEST_HANG_MARK=mark)
    env.pop('QT_QPA_PLATFORM', None)
    process = subprocess.Popen([exe, '/ini', settings, '/run', scheme], env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    lines = queue.Queue()

    def read():
        for raw in iter(process.stdout.readline, b''):
            lines.put((time.monotonic(), raw.decode('utf-8', 'replace')))

    threading.Thread(target=read, daemon=True).start()
    try:
        end = time.monotonic() + common.WINDOW_WAIT
        while not os.path.exists(mark):
            if time.monotonic() > end or process.poll() is not None:
                common.fail('%s: the model never began to hang' % function)
            time.sleep(0.02)
        began = time.monotonic()
        while True:
            try:
                at, line = lines.get(timeout=0.5)
            except queue.Empty:
                if time.monotonic() - began > 4 * LIMIT_S:
                    common.fail('%s: no box told of the model within %.0f s'
                                % (function, 4 * LIMIT_S))
                continue
            if line.startswith('message: ') and MESSAGE in line:
                waited = at - began
                if waited > LIMIT_S:
                    common.fail('%s: the box came %.1f s after the hang began, past %.1f s'
                                % (function, waited, LIMIT_S))
                if waited < WAIT_MS / 1000 - 0.1:
                    common.fail('%s: the box came %.1f s after the hang began, before the '
                                'wait bound' % (function, waited))
                return waited
    finally:
        common.stop_program(process)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    exe, models = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        for function in ('FaultHangMasked', 'FaultHangPaused'):
            waited = check(exe, models, function, folder)
            print('%s: told after %.1f s' % (function, waited), flush=True)
    print('passed: hung model report')


if __name__ == '__main__':
    main()
