#!/usr/bin/env python3
"""Peers that only hold places cannot keep an honest client out of a
network server, whatever they do meanwhile.

  net_lockout_test.py EXE NET_PEER_LIBRARY

A program runs without windows with a block that serves the channel
"Values" on a free loopback port (NetPeerServer, see net_peers_test.py),
with room for 64 greeted clients (MaxClients, the default). Sixteen honest
clients (net_raw_peer.py) from one address are all taken at once. Then, on a
new server each time, 64 peers hold the places and go on doing so, each
connecting again at once whenever the server closes it:

- tricklers greet and send a delay request (15 bytes) a byte a second, a
  complete packet every 15 s, within IdleTimeout=20;
- answerers greet and answer every delay request the server sends them,
  with IdleTimeout=4 (the server asks them every 2 s);
- silent peers from the addresses 127.0.0.2 to 127.0.0.9 never greet.

Under each, an honest client from 127.0.0.1 tries every 0.2 s: it must be
taken within ADMIT_S of its first try, and the model answers its values
while the peers go on. Every step waits for its condition with a generous
bound, never for a fixed time.
"""
import os
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_exchange_example_test import listening  # noqa: E402
from net_peers_test import Peer, end_peers, free_loopback_port, peers_main, report_peers  # noqa: E402
from net_raw_peer import Honest, closed_by_peer, delay_requests, greet, packet  # noqa: E402
from program_window_test import fail  # noqa: E402

BOUND_S = 120
PEERS = 64
# An honest client is taken within this of its first try (the server lets
# quiet peers keep their places for 2 s at most against a newcomer).
ADMIT_S = 6
RETRY_S = 0.2
VALUES = 5
VALUE_BOUND_S = 60
HONEST_AT_ONCE = 16


def wait_until(condition, what, bound=BOUND_S):
    end = time.monotonic() + bound
    while not condition():
        if time.monotonic() > end:
            fail('%s: not within %d s\n%s' % (what, bound, report_peers()))
        time.sleep(0.05)


class Attack:
    """PEERS threads that each hold a connection in the manner `kind` and
    connect again whenever it is closed, until stopped."""

    def __init__(self, port, kind, sources):
        self.port = port
        self.kind = getattr(self, kind)
        self.stop = threading.Event()
        self.lock = threading.Lock()
        self.connections = 0
        self.greeted = 0
        self.threads = [threading.Thread(target=self.run, args=(sources[i % len(sources)],))
                        for i in range(PEERS)]
        for t in self.threads:
            t.start()

    def count(self, what):
        with self.lock:
            setattr(self, what, getattr(self, what) + 1)

    def run(self, source):
        while not self.stop.is_set():
            try:
                s = socket.create_connection(('127.0.0.1', self.port), timeout=BOUND_S,
                                             source_address=(source, 0))
            except OSError:
                self.stop.wait(0.05)
                continue
            self.count('connections')
            try:
                self.kind(s)
            except OSError:
                pass
            finally:
                s.close()

    def trickle(self, s):
        if not greet(s, BOUND_S):
            return
        self.count('greeted')
        request = delay_requests(1)
        sent = 0
        while not self.stop.is_set():
            s.sendall(request[sent % len(request):][:1])
            sent += 1
            end = time.monotonic() + 1
            while time.monotonic() < end and not self.stop.is_set():
                if closed_by_peer(s):
                    return
                self.stop.wait(0.05)

    def answer(self, s):
        wire = greet(s, BOUND_S)
        if not wire:
            return
        self.count('greeted')
        while not self.stop.is_set() and not wire.closed:
            for kind, payload in wire.packets(0.1):
                if kind == 1:
                    s.sendall(packet(2, payload))

    def silent(self, s):
        while not self.stop.is_set() and not closed_by_peer(s):
            self.stop.wait(0.02)

    def end(self):
        self.stop.set()
        for t in self.threads:
            t.join()


def admitted(port):
    """Tries an honest client every RETRY_S until it is taken (or ADMIT_S
    passed): the client and the seconds it took, or None and the tries."""
    began = time.monotonic()
    tries = 0
    while time.monotonic() - began < ADMIT_S:
        tries += 1
        honest = Honest(port, BOUND_S)
        try:
            if honest.connect():
                return honest, time.monotonic() - began
        except OSError:
            pass
        honest.close()
        time.sleep(RETRY_S)
    return None, tries


def served(honest, first):
    """Whether the model answered VALUES values of `honest`, each sent once the
    one before was answered."""
    for v in range(first, first + VALUES):
        if not honest.send(v) or not honest.wait(lambda: 1000 + v in honest.answers, VALUE_BOUND_S):
            return False
    return not honest.closed


def honest_at_once(port):
    """HONEST_AT_ONCE honest clients from 127.0.0.1 connect together: all are taken."""
    clients = [Honest(port, BOUND_S) for _ in range(HONEST_AT_ONCE)]
    taken = [False] * len(clients)

    def connect(i):
        try:
            taken[i] = clients[i].connect()
        except OSError:
            pass
    threads = [threading.Thread(target=connect, args=(i,)) for i in range(len(clients))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for c in clients:
        c.close()
    if not all(taken):
        fail('%d of %d honest clients from one address were taken at once\n%s'
             % (sum(taken), len(taken), report_peers()))


def check(exe, library, folder):
    variants = [
        ('tricklers', 'trickle', ['127.0.0.1'], 20, 'greeted'),
        ('answerers', 'answer', ['127.0.0.1'], 4, 'greeted'),
        ('silent peers', 'silent', ['127.0.0.%d' % i for i in range(2, 10)], 20, 'connections'),
    ]
    for index, (name, kind, sources, idle, held) in enumerate(variants):
        port = free_loopback_port()
        server = Peer(exe, folder, 'server%d' % index, 'NetPeerServer', library, port, 0,
                      headless=True, network='IdleTimeout=%d\r\n' % idle)
        attack = None
        try:
            wait_until(lambda: listening(port) or server.process.poll() is not None,
                       'the server listens')
            if index == 0:
                honest_at_once(port)
            attack = Attack(port, kind, sources)
            wait_until(lambda: getattr(attack, held) >= PEERS, '%d %s in place' % (PEERS, name))
            honest, took = admitted(port)
            if honest is None:
                fail('beside %d %s an honest client was refused %d times in %d s\n%s'
                     % (PEERS, name, took, ADMIT_S, report_peers()))
            ok = served(honest, 1 + 100 * index)
            honest.close()
            print('beside %d %s (%d connections, %d greetings) an honest client was taken '
                  'after %.2f s%s' % (PEERS, name, attack.connections, attack.greeted, took,
                                      '' if ok else ', but not served'))
            if not ok:
                fail('the honest client taken beside the %s was not served\n%s'
                     % (name, report_peers()))
        finally:
            if attack:
                attack.end()
            end_peers([server], server)


if __name__ == '__main__':
    sys.exit(peers_main(check, __doc__, display=False))
