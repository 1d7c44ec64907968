#!/usr/bin/env python3
"""A function passes between two running programs over the network (under xvfb-run).

  network_func_test.py EXE WV3_LIBRARY TRANSFER_BLOCKS_LIBRARY

One program runs a scheme whose NetworkFunc block serves the channel "F" on
a free loopback port and passes what it receives on to a sink block that
logs every function it takes. The other runs a scheme whose InputFunc block
holds a function and feeds a NetworkFunc block that is a client of that
channel at 127.0.0.1. When the second program starts its run, the source
passes its function on; the client sends it over the channel; the server
block takes it during the first program's run, which leaves calculation for
edit mode, passes the function on and runs again. The sink's log then holds
the function exactly as the source sent it.

Every step waits for its condition with a generous bound, never for a fixed
time.
"""
import os
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..',
                                'program'))
from program_window_test import fail, skip, stop_program  # noqa: E402

FUNCTION = 'F\nTsent over the network\nX\n|return 42.0;\n}'

FIXED_VARS = '''\
        signal name "_Start" in run default 1
        signal name "_Ready" out default 0
        char name "Func_in" in menu default 0
        char name "Func_out" out menu default 0
        short name "Aux_in" in hide default 0
        short name "Aux_out" out hide default 0
'''
ENABLED_VAR = '        logical name "Enabled_in" in hide default 1\n'


def quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n').replace(
        '\r', '\\r') + '"'


def block(name, number, x, library, model, variables, data):
    lines = ['    dllblock name "%s" id %d' % (name, number), '     begin',
             '      pos %d 100' % x, '      layer id 1', '      vars', '       begin']
    lines.append(variables.rstrip('\n'))
    lines += ['       end', '      dll file64 %s func64 "%s" cycle' % (quoted(library), model)]
    if data:
        lines.append('      dlldata text')
        lines += ['        ' + line for line in data]
        lines.append('      enddlldata')
    lines.append('     end')
    return '\n'.join(lines)


def link(number, source, source_var, target, target_var):
    return '\n'.join([
        '    conn id %d' % number, '     begin', '      points', '       begin',
        '        id 0 block "%s" var "%s" out pos 30 15 cname right down' % (source, source_var),
        '        id 1 block "%s" var "%s" in pos 0 15 cname right down' % (target, target_var),
        '       end', '      lines', '       begin', '        line 0 1', '       end',
        '     end'])


def scheme(blocks, links):
    return '\n'.join(['\ufeffEXPSYSUT8', 'version 1 rev 0 2026.12.15.12.0.0', '',
                      'system name "root"', ' begin', '  layers', '   begin',
                      '    layer id 1 name "Слой 1"',
                      '    config name "Основная" current layers =1 end', '   end',
                      '  content', '   begin'] + blocks + links + ['   end', ' end', ''])


def network_state(settings):
    return ['network ' + quoted(settings), 'version 1', 'localversion 1']


def source_state(function):
    lines = []
    pieces = function.split('\n')
    for i, piece in enumerate(pieces):
        lines.append('line ' + quoted(piece + ('\n' if i < len(pieces) - 1 else '')))
    return lines + ['version 1']


def free_loopback_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def listening(port):
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=1):
            return True
    except OSError:
        return False


def start(exe, folder, name, text, log):
    settings = os.path.join(folder, 'settings-' + name)
    os.mkdir(settings)
    with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as ini:
        ini.write('[Network]\r\nServerAddress=127.0.0.1\r\nConnRetry=1\r\n')
    path = os.path.join(folder, name + '.txt')
    with open(path, 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(text)
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime')
    env['ZPX_TEST_FUNC_LOG'] = log
    errors = open(os.path.join(folder, name + '.err'), 'wb')
    return subprocess.Popen([exe, '/ini', settings, '/run', path], env=env,
                            stdout=subprocess.DEVNULL, stderr=errors)


def logged(log):
    try:
        with open(log, encoding='utf-8') as f:
            return [line.rstrip('\n') for line in f if line.endswith('\n')]
    except FileNotFoundError:
        return []


def check(exe, wv3, transfer, folder):
    os.mkdir(os.path.join(folder, 'runtime'), 0o700)
    port = free_loopback_port()
    log = os.path.join(folder, 'received.log')
    receiver_scheme = scheme(
        [block('Net', 1, 60, wv3, 'NetworkFunc', FIXED_VARS + ENABLED_VAR,
               network_state('Server=1\r\nPort=%d\r\nChannel=F\r\nDelay=-1\r\nUDP=0\r\n'
                             'NameConst=0\r\n' % port)),
         block('Sink', 2, 220, transfer, 'TransferLogSink',
               '        double name "fin" in menu default "0"\n', None)],
        [link(3, 'Net', 'Func_out', 'Sink', 'fin')])
    sender_scheme = scheme(
        [block('Src', 1, 60, wv3, 'InputFunc', FIXED_VARS, source_state(FUNCTION)),
         block('Net', 2, 220, wv3, 'NetworkFunc', FIXED_VARS + ENABLED_VAR,
               network_state('Server=0\r\nHost=127.0.0.1\r\nPort=%d\r\nChannel=F\r\n'
                             'Delay=-1\r\nUDP=0\r\nNameConst=0\r\n' % port))],
        [link(3, 'Src', 'Func_out', 'Net', 'Func_in')])

    programs = []
    try:
        receiver = start(exe, folder, 'receiver', receiver_scheme, log)
        programs.append(receiver)
        end = time.monotonic() + 120
        while not listening(port):
            if receiver.poll() is not None:
                fail('the receiving program ended (code %d)' % receiver.returncode)
            if time.monotonic() > end:
                fail('nothing listens on port %d' % port)
            time.sleep(0.05)
        sender = start(exe, folder, 'sender', sender_scheme, os.path.join(folder, 'sender.log'))
        programs.append(sender)
        end = time.monotonic() + 120
        while not logged(log):
            for p in programs:
                if p.poll() is not None:
                    fail('a program ended (code %d)' % p.returncode)
            if time.monotonic() > end:
                fail('the function did not arrive')
            time.sleep(0.05)
        received = logged(log)[0].replace('\\n', '\n')
        # The source rewrites its function once in the form the library
        # writes (the declaration order after "#ORDER#").
        if received.split('\n#ORDER#')[0] != FUNCTION:
            fail('received %r, sent %r' % (received, FUNCTION))
        print('received %r' % received)
        for p in programs:
            if p.poll() is not None:
                fail('a program ended (code %d)' % p.returncode)
    finally:
        for p in reversed(programs):
            stop_program(p)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    if not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]), folder)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
