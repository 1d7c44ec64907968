#!/usr/bin/env python3
"""Two running programs exchange values over the network (under xvfb-run).

  net_peers_test.py EXE NET_PEER_LIBRARY

One program runs a scheme whose block (NetPeerServer of the test model
library) serves the channel "Values" on a free loopback port; another runs a
scheme whose block (NetPeerClient) connects to it and sends 1, 2, 3 …, each
once the answer to the one before came; the server answers v with 1000 + v.
Both write what they send and receive to a log file. After N values each
side received exactly what the other sent, in order. Then a client that is
killed mid-run leaves the server running, and a new client is served the
same way. Both programs listen and receive UDP on the loopback address only
(ServerAddress=127.0.0.1) and prefer UDP for the values, so they go by
datagrams once the link of their connection is confirmed.

Every step waits for its condition with a generous bound, never for a
fixed time.
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window_test import fail, skip, stop_program  # noqa: E402

COUNT = 20

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2026.12.15.12.0.0

system name "root"
 begin
  layers
   begin
    layer id 1 name "Слой 1"
    config name "Основная" current layers =1 end
   end
  content
   begin
    dllblock name "Peer" id 1
     begin
      pos 60 100
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
       end
      dll file64 "{library}" func64 "{model}" cycle
     end
   end
 end
'''


def free_loopback_port():
    """A port nobody listens on at 127.0.0.1 now (the system's choice)."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


# Every peer started, for the report of a failed wait.
STARTED = []


def report_peers():
    return ''.join(peer.report() for peer in STARTED)


class Peer:
    """One program running a peer scheme, with its log of values. A headless
    peer runs without a display (its cycles bounded only by a huge count)
    and writes its report to a file. `network` holds more lines of its
    settings' section [Network]."""

    def __init__(self, exe, folder, name, model, library, port, count, headless=False,
                 network=''):
        self.name = name
        self.log = os.path.join(folder, name + '.log')
        settings = os.path.join(folder, 'settings-' + name)
        os.mkdir(settings)
        with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as ini:
            ini.write('[Network]\r\nServerAddress=127.0.0.1\r\nConnRetry=1\r\nAllowUDP=1\r\n' +
                      network)
        scheme = os.path.join(folder, name + '.txt')
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME.format(library=library, model=model))
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime')
        env['ZPX_TEST_NET_PORT'] = str(port)
        env['ZPX_TEST_NET_LOG'] = self.log
        env['ZPX_TEST_NET_COUNT'] = str(count)
        # Its network events go to standard error, for the report of a failed wait.
        env['ZPX_NET_EVENTS'] = '1'
        command = [exe, '/ini', settings, '/run', scheme]
        if headless:
            for variable in ('DISPLAY', 'WAYLAND_DISPLAY'):
                env.pop(variable, None)
            env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime-' + name)
            os.mkdir(env['XDG_RUNTIME_DIR'], 0o700)
            env['ZPX_CYCLES'] = '2000000000'
            command = [exe, '/ini', settings, scheme]
        self.errors = os.path.join(folder, name + '.err')
        self.output = os.path.join(folder, name + '.out')
        with open(self.errors, 'wb') as errors, open(self.output, 'wb') as output:
            self.process = subprocess.Popen(command, env=env, stdout=output, stderr=errors)
        STARTED.append(self)

    def values(self, kind):
        """The values the log names with `kind` ('S' sent, 'R' received), in order."""
        try:
            with open(self.log, encoding='utf-8') as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        # A line still being written is left for the next look.
        return [int(line[2:]) for line in lines if line.startswith(kind + ' ') and len(line) > 2]

    def wait_received(self, count, timeout=120):
        end = time.monotonic() + timeout
        while len(self.values('R')) < count:
            if self.process.poll() is not None:
                with open(self.errors, encoding='utf-8', errors='replace') as errors:
                    fail('%s ended (code %d): %s' % (self.name, self.process.returncode, errors.read()))
            if time.monotonic() > end:
                fail('%s received %d of %d values in %d s: sent %r, received %r\n%s'
                     % (self.name, len(self.values('R')), count, timeout, self.values('S'),
                        self.values('R'), report_peers()))
            time.sleep(0.05)

    def report(self):
        """The end of its log and of its standard error, for a failure."""
        text = ''
        for title, path in (('log', self.log), ('standard error', self.errors)):
            try:
                with open(path, encoding='utf-8', errors='replace') as f:
                    lines = f.read().splitlines()
            except FileNotFoundError:
                lines = ['(none)']
            text += '--- %s, %s (%d lines, the last 80):\n%s\n' % (
                self.name, title, len(lines), '\n'.join(lines[-80:]))
        state = 'running' if self.process.poll() is None else 'ended (%d)' % self.process.returncode
        return text + '--- %s is %s\n' % (self.name, state)

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()


def check(exe, library, folder):
    os.mkdir(os.path.join(folder, 'runtime'), 0o700)
    port = free_loopback_port()
    server = Peer(exe, folder, 'server', 'NetPeerServer', library, port, 0)
    peers = [server]
    try:
        # The first client sends on and on; it is killed once it has had COUNT answers.
        first = Peer(exe, folder, 'client1', 'NetPeerClient', library, port, 1000000)
        peers.append(first)
        first.wait_received(COUNT)
        first.kill()
        sent1, got1 = first.values('S'), first.values('R')
        if got1 != [1000 + v for v in sent1[:len(got1)]] or len(sent1) - len(got1) > 1:
            fail('client1 sent %r and received %r' % (sent1, got1))
        if server.process.poll() is not None:
            fail('the server ended with its client')

        second = Peer(exe, folder, 'client2', 'NetPeerClient', library, port, COUNT)
        peers.append(second)
        second.wait_received(COUNT)
        sent2, got2 = second.values('S'), second.values('R')
        if sent2 != list(range(1, COUNT + 1)) or got2 != [1000 + v for v in sent2]:
            fail('client2 sent %r and received %r' % (sent2, got2))

        # The server received what the clients sent, in order, and answered
        # each value once.
        received, answered = server.values('R'), server.values('S')
        if received[:len(got1)] != sent1[:len(got1)] or received[-COUNT:] != sent2:
            fail('the server received %r; client1 sent %r, client2 %r' % (received, sent1, sent2))
        if len(received) > len(sent1) + len(sent2) or answered != [1000 + v for v in received[:len(answered)]]:
            fail('the server received %r and answered %r' % (received, answered))
        if server.process.poll() is not None:
            fail('the server ended')
    finally:
        end_peers(peers, server)


def end_peers(peers, server):
    """Stops the server as a user would (a termination signal) and kills the
    other peers."""
    for peer in reversed(peers):
        if peer is server:
            stop_program(peer.process)
        else:
            peer.kill()


def peers_main(check, doc, display):
    """Runs `check(exe, library, folder)` for the command line EXE
    NET_PEER_LIBRARY in a temporary folder."""
    if len(sys.argv) != 3:
        print(doc)
        return 2
    if display and not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], os.path.abspath(sys.argv[2]), folder)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(peers_main(check, __doc__, display=True))
