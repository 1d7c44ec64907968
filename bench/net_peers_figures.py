#!/usr/bin/env python3
"""Figures of the network server and client against hostile peers on the
loopback address, for one build or two side by side (say one of main and
one of a branch, in the same run).

  python3 bench/net_peers_figures.py [BEFORE_BUILD] AFTER_BUILD [--loop-seconds N]
                                     [--steps WORD,WORD...] [--pace-ms N]

Each build folder holds shell/zpxdemo and tests/models/lib/NetPeer.so. A
program runs without windows with the NetPeerServer block of that library
(tests/models/net_peer_model.cpp), which serves the channel "Values" and
keeps the latest value it received, as a model variable does: each step
that finds a new one logs it as seen and answers v with 1000 + v. Its
settings serve 127.0.0.1 only, receive UDP at a port of their own and close
quiet clients after IDLE_TIMEOUT seconds (a build without that setting
ignores it). An honest client written here greets, asks for the channel and
sends 200 values, each PACE_S after the server side's answer to the one
before (or PER_VALUE_S without one); "seen" counts the values the model saw
at its steps (a value that another follows before the next step is not
seen), "answered" the server side's answers, "model" the model's answers.
Next to it, each step sets hostile peers on a new server:

- delay flood: one greeted peer sends 3,000,000 delay requests (15 bytes
  each) and never reads; then four peers with 400,000 each. The server's
  resident size before (after the honest client's first value), at its peak
  (VmHWM) and after; whether the server closed the peers.
- big peers: 16, then 60 greeted peers each announce a block-data packet of
  60 MiB and send all of it but the last byte.
- UDP flood: datagrams of 512 zero bytes to the server's UDP port, as fast
  as two threads send them.
- idle peers: 64 greeted peers stay silent and never read; an honest client
  tries every half second: how long until it is taken (bounded).
- connect/close loop: connections made and closed one after the other for
  --loop-seconds (60 by default), and the longest single connect.
- client side: the program runs NetPeerClient against a server written here
  that greets and sends 3,000,000 delay requests without reading: the
  client's peak resident size and whether it left that server.

Every wait has a generous bound; the figures are printed per step, the two
builds beside each other. --steps takes only the steps whose names hold one
of the words (say --steps big,UDP,client); --pace-ms sets PACE_S (0: each
value as soon as the one before is answered).
"""
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'program'))
import net_raw_peer  # noqa: E402
from net_peers_test import SCHEME, free_loopback_port  # noqa: E402
from net_raw_peer import closed_by_peer, delay_requests, packet, SERVER_GREETING  # noqa: E402

HONEST_VALUES = 200
PER_VALUE_S = 2.0
PACE_S = 0.02
IDLE_TIMEOUT = 10
BOUND_S = 120
def resident_kib(pid, key='VmRSS'):
    try:
        with open('/proc/%d/status' % pid) as status:
            for line in status:
                if line.startswith(key + ':'):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class Honest(net_raw_peer.Honest):
    def __init__(self, port):
        super().__init__(port, BOUND_S)

    def send_values(self, first, count):
        """Sends count values from first on, each PACE_S after the server
        side's answer to the one before (or PER_VALUE_S); the answers of the
        server side and of the model, and the time."""
        began = time.monotonic()
        answered = 0
        for v in range(first, first + count):
            wanted = self.answered + 1
            if not self.send(v):
                break
            answered += self.wait(lambda: self.answered >= wanted, PER_VALUE_S)
            self.answered = min(self.answered, wanted)
            end = time.monotonic() + PACE_S
            while time.monotonic() < end and not self.closed:
                self.take(max(end - time.monotonic(), 0.001))
        # The model's answer to the last value.
        self.wait(lambda: 1000 + first + count - 1 in self.answers, PER_VALUE_S)
        model = len(self.answers & set(range(1000 + first, 1000 + first + count)))
        return answered, model, time.monotonic() - began


def greet(s):
    return net_raw_peer.greet(s, BOUND_S)


def start_peer(build, folder, name, model, port, network, extra_env=None):
    """The program on a scheme of one NetPeer block running `model`,
    headless, with its own settings ([Network] holding `network`) and
    run-time folder; (process, its output file)."""
    settings = os.path.join(folder, 'settings-' + name)
    os.mkdir(settings)
    with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as ini:
        ini.write('[Network]\r\n' + network)
    scheme = os.path.join(folder, name + '.txt')
    library = os.path.join(build, 'tests', 'models', 'lib', 'NetPeer.so')
    with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(SCHEME.format(library=library, model=model))
    env = dict(os.environ)
    for variable in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(variable, None)
    env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime-' + name)
    os.mkdir(env['XDG_RUNTIME_DIR'], 0o700)
    env['ZPX_CYCLES'] = '2000000000'
    env['ZPX_TEST_NET_PORT'] = str(port)
    env['ZPX_TEST_NET_LOG'] = os.path.join(folder, name + '.log')
    env.update(extra_env or {})
    out = open(os.path.join(folder, name + '.out'), 'wb')
    process = subprocess.Popen([os.path.join(build, 'shell', 'zpxdemo'), '/ini', settings, scheme],
                               env=env, stdout=out, stderr=out)
    return process, out


class Server:
    """The program serving "Values" with NetPeerServer, headless."""

    def __init__(self, build, folder, name):
        self.port = free_loopback_port()
        self.udp_port = free_loopback_port()
        self.log = os.path.join(folder, name + '.log')
        self.process, self.out = start_peer(
            build, folder, name, 'NetPeerServer', self.port,
            'ServerAddress=127.0.0.1\r\nConnRetry=1\r\nAllowUDP=1\r\n'
            'UDPPort=%d\r\nIdleTimeout=%d\r\n' % (self.udp_port, IDLE_TIMEOUT),
            {'ZPX_TEST_NET_LATEST': '1'})
        end = time.monotonic() + BOUND_S
        while time.monotonic() < end:
            try:
                socket.create_connection(('127.0.0.1', self.port), timeout=1).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError('the server did not listen')

    def seen(self, first, count):
        try:
            with open(self.log, encoding='utf-8') as f:
                got = {int(line[2:]) for line in f.read().splitlines()
                       if line.startswith('V ') and len(line) > 2}
        except FileNotFoundError:
            return 0
        return len(got & set(range(first, first + count)))

    def rss(self):
        return resident_kib(self.process.pid)

    def peak(self):
        return resident_kib(self.process.pid, 'VmHWM')

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.out.close()


def honest_run(server, first):
    """The honest client's 200 values."""
    honest = Honest(server.port)
    if not honest.connect():
        return 'the honest client was not taken'
    answered, model, took = honest.send_values(first, HONEST_VALUES)
    seen = server.seen(first, HONEST_VALUES)
    honest.close()
    return 'seen %d/%d, answered %d, model %d, %.1f s%s' % (
        seen, HONEST_VALUES, answered, model, took,
        ', the honest client was closed' if honest.closed else '')


def delay_flood(server, peers, requests):
    """Greeted peers send delay requests without reading, beside the honest
    client's values; the memory and what became of the peers."""
    chunk = delay_requests(4096)
    outcome = [None] * peers
    sockets = []
    ready = threading.Barrier(peers + 1)

    def flood(index):
        s = socket.create_connection(('127.0.0.1', server.port), timeout=BOUND_S)
        sockets.append(s)
        wire = greet(s)
        ready.wait()
        if not wire:
            outcome[index] = 'not greeted'
            return
        s.settimeout(BOUND_S)
        sent = 0
        try:
            while sent < requests:
                s.sendall(chunk)
                sent += 4096
        except socket.timeout:
            outcome[index] = 'no more taken after %d for %d s' % (sent, BOUND_S)
            return
        except OSError:
            outcome[index] = 'closed after %d' % sent
            return
        end = time.monotonic() + 30
        while time.monotonic() < end and not closed_by_peer(s):
            time.sleep(0.1)
        outcome[index] = 'closed after all' if closed_by_peer(s) else 'still open 30 s after all'

    first = Honest(server.port)
    first.connect()
    first.send_values(100001, 1)
    first.close()
    before = server.rss()
    threads = [threading.Thread(target=flood, args=(i,)) for i in range(peers)]
    for t in threads:
        t.start()
    ready.wait()
    values = honest_run(server, 1)
    for t in threads:
        t.join()
    peak = server.peak()
    for s in sockets:
        s.close()
    time.sleep(2)
    return ('RSS %.0f MB before, %.0f MB at the peak, %.0f MB after; peers: %s; %s'
            % (before / 1024, peak / 1024, server.rss() / 1024, ', '.join(sorted(set(outcome))), values))


def big_peers(server, peers):
    announced = 60 << 20
    outcome = [None] * peers
    done = threading.Event()
    sockets = []

    def stream(index):
        try:
            s = socket.create_connection(('127.0.0.1', server.port), timeout=BOUND_S)
            sockets.append(s)
            if not greet(s):
                outcome[index] = 'not greeted'
                return
            s.settimeout(BOUND_S)
            s.sendall(b'\x55\xaa\x04' + struct.pack('<II', announced, announced))
            left = announced - 1
            block = bytes(65536)
            while left > 0:
                s.sendall(block[:min(left, len(block))])
                left -= min(left, len(block))
            outcome[index] = 'holding'
            done.wait(BOUND_S)
        except OSError:
            outcome[index] = 'closed'

    threads = [threading.Thread(target=stream, args=(i,)) for i in range(peers)]
    for t in threads:
        t.start()
    values = honest_run(server, 1)
    done.set()
    for t in threads:
        t.join()
    for s in sockets:
        s.close()
    held = sum(o == 'holding' for o in outcome)
    return 'peak RSS %.0f MB; %d peers held their packet, %d closed; %s' % (
        server.peak() / 1024, held, peers - held, values)


def udp_flood(server):
    stop = threading.Event()
    sent = [0, 0]

    def flood(index):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        datagram = bytes(512)
        while not stop.is_set():
            try:
                s.sendto(datagram, ('127.0.0.1', server.udp_port))
                sent[index] += 1
            except OSError:
                pass
        s.close()

    threads = [threading.Thread(target=flood, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    values = honest_run(server, 1)
    stop.set()
    for t in threads:
        t.join()
    return '%d datagrams; %s' % (sum(sent), values)


def idle_peers(server, peers=64):
    idle = []
    for _ in range(peers):
        s = socket.create_connection(('127.0.0.1', server.port), timeout=BOUND_S)
        if greet(s):
            idle.append(s)
    began = time.monotonic()
    refused = 0
    taken = None
    while time.monotonic() - began < 3 * IDLE_TIMEOUT + 10:
        honest = Honest(server.port)
        try:
            if honest.connect():
                taken = time.monotonic() - began
                honest.close()
                break
        except OSError:
            pass
        honest.close()
        refused += 1
        time.sleep(0.5)
    for s in idle:
        s.close()
    if taken is None:
        return '%d idle peers greeted; the honest client refused %d times, not taken within %d s' % (
            len(idle), refused, 3 * IDLE_TIMEOUT + 10)
    return '%d idle peers greeted; the honest client refused %d times, taken after %.1f s' % (
        len(idle), refused, taken)


def connect_loop(server, seconds):
    cycles = 0
    longest = 0.0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        began = time.monotonic()
        try:
            s = socket.create_connection(('127.0.0.1', server.port), timeout=BOUND_S)
        except OSError:
            continue
        longest = max(longest, time.monotonic() - began)
        s.close()
        cycles += 1
    return '%d cycles in %d s, the longest connect %.3f s' % (cycles, seconds, longest)


def client_side(build, folder, name, requests=3000000):
    """NetPeerClient against a server here that floods it and never reads."""
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(('127.0.0.1', 0))
    listener.listen(4)
    port = listener.getsockname()[1]
    process, out = start_peer(build, folder, name, 'NetPeerClient', port,
                              'ConnRetry=1\r\nAllowUDP=0\r\n')
    listener.settimeout(BOUND_S)
    try:
        s, _ = listener.accept()
        before = resident_kib(process.pid)
        s.sendall(packet(7, SERVER_GREETING))
        chunk = delay_requests(4096)
        sent = 0
        outcome = 'all %d sent' % requests
        try:
            while sent < requests:
                s.sendall(chunk)
                sent += 4096
        except OSError:
            outcome = 'left after %d' % sent
        if sent >= requests:
            end = time.monotonic() + 30
            while time.monotonic() < end and not closed_by_peer(s):
                time.sleep(0.1)
            outcome += ', then left' if closed_by_peer(s) else ', still there 30 s later'
        peak = resident_kib(process.pid, 'VmHWM')
        s.close()
        listener.settimeout(10)
        try:
            listener.accept()[0].close()
            again = 'connected again'
        except socket.timeout:
            again = 'did not connect again within 10 s'
        return 'RSS %.0f MB before, %.0f MB at the peak; %s; %s' % (before / 1024, peak / 1024,
                                                                  outcome, again)
    finally:
        process.kill()
        process.wait()
        out.close()
        listener.close()


def figures(build, folder, tag, loop_seconds, words):
    steps = [
        ('delay flood 1 x 3,000,000', lambda s: delay_flood(s, 1, 3000000)),
        ('delay flood 4 x 400,000', lambda s: delay_flood(s, 4, 400000)),
        ('16 big greeted peers', lambda s: big_peers(s, 16)),
        ('60 big greeted peers', lambda s: big_peers(s, 60)),
        ('UDP flood', udp_flood),
        ('64 idle greeted peers', idle_peers),
        ('connect/close loop', lambda s: connect_loop(s, loop_seconds)),
    ]
    steps.append(('client side 3,000,000', None))
    steps = [(name, step) for name, step in steps
             if not words or any(w.lower() in name.lower() for w in words)]
    results = []
    for index, (name, step) in enumerate(steps):
        if step is None:
            results.append((name, client_side(build, folder, tag + '-client')))
            print('  %s: %s: %s' % (tag, name, results[-1][1]), flush=True)
            continue
        server = Server(build, folder, '%s-%d' % (tag, index))
        try:
            results.append((name, step(server)))
        except Exception as error:  # a figure that could not be had is printed, not hidden
            results.append((name, 'failed: %r' % error))
        finally:
            server.stop()
        print('  %s: %s: %s' % (tag, name, results[-1][1]), flush=True)
    return results


def main():
    args = sys.argv[1:]
    loop_seconds = 60
    if '--loop-seconds' in args:
        at = args.index('--loop-seconds')
        loop_seconds = int(args[at + 1])
        del args[at:at + 2]
    global PACE_S
    if '--pace-ms' in args:
        at = args.index('--pace-ms')
        PACE_S = int(args[at + 1]) / 1000.0
        del args[at:at + 2]
    words = []
    if '--steps' in args:
        at = args.index('--steps')
        words = [w for w in args[at + 1].split(',') if w]
        del args[at:at + 2]
    if len(args) not in (1, 2):
        print(__doc__)
        return 2
    import resource
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(4096, hard), hard))
    builds = [os.path.abspath(a) for a in args]
    tags = ['before', 'after'] if len(builds) == 2 else ['build']
    table = []
    with tempfile.TemporaryDirectory() as folder:
        for tag, build in zip(tags, builds):
            print('%s: %s' % (tag, build), flush=True)
            table.append(figures(build, folder, tag, loop_seconds, words))
    print()
    for row in range(len(table[0])):
        print(table[0][row][0])
        for tag, results in zip(tags, table):
            print('  %-6s %s' % (tag, results[row][1]))
    return 0


if __name__ == '__main__':
    sys.exit(main())
