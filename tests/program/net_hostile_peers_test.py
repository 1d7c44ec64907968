#!/usr/bin/env python3
"""Peers that never read or go quiet cannot bloat a network server or keep
others out.

  net_hostile_peers_test.py EXE NET_PEER_LIBRARY

A program runs without windows with a block that serves the channel
"Values" on a free loopback port (NetPeerServer, see net_peers_test.py),
with MaxQueueMB=4 and IdleTimeout=8 in its settings. Then:

- a greeted peer sends delay requests on and on and never reads: the server
  closes it once more of its replies would wait than MaxQueueMB, and its
  resident size stays within a bound of its start. Meanwhile an honest
  client (net_raw_peer.py) sends 200 values, each once the model answered
  the one before: the model sees and answers at least 199 of them.
- 64 greeted peers (MaxClients) stay silent and never read: an honest client
  is refused while they hold the places within their first seconds, and is
  taken once they have been quiet long enough to give way to it; once they
  have been quiet for IdleTimeout the server closes them all.
- On a second server whose model keeps only the latest value it received
  (ZPX_TEST_NET_LATEST=1, a step logs a value it finds new as seen), 16
  greeted peers stream packets larger than MaxClientsMemoryMB lets the port
  hold, while an honest client sends 200 values, each as soon as the server
  side answered the one before (not the model): the model sees every one,
  since the answer leaves only once a cycle has run after the delivery.

Every step waits for its condition with a generous bound, never for a
fixed time.
"""
import os
import socket
import struct
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_exchange_example_test import listening  # noqa: E402
from net_peers_test import Peer, end_peers, free_loopback_port, peers_main  # noqa: E402
from net_raw_peer import Honest, closed_by_peer, delay_requests, greet  # noqa: E402
from program_window_test import fail, resident_kib  # noqa: E402

BOUND_S = 180
# The answer of the model to one value, however slow the machine.
VALUE_BOUND_S = 60
VALUES = 200
MAX_CLIENTS = 64
QUEUE_MB = 4
IDLE_S = 8
# Far below the 484 MB one such peer took before its replies were bounded.
BOUND_KIB = 96 * 1024
LIMITS_JUDGED = not os.environ.get('ZPX_SANITIZED')


def wait_until(condition, what, bound=BOUND_S):
    end = time.monotonic() + bound
    while not condition():
        if time.monotonic() > end:
            fail('%s: not within %d s' % (what, bound))
        time.sleep(0.05)


def flood(port, outcome):
    """Greets, then sends delay requests without reading until the server
    closes the connection (at most 3,000,000 of them)."""
    chunk = delay_requests(4096)
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=BOUND_S) as s:
            if not greet(s, BOUND_S):
                outcome.append('not greeted')
                return
            sent = 0
            while sent < 3000000 and not closed_by_peer(s):
                s.sendall(chunk)
                sent += 4096
            end = time.monotonic() + BOUND_S
            while not closed_by_peer(s) and time.monotonic() < end:
                time.sleep(0.05)
            outcome.append('closed' if closed_by_peer(s) else 'open after %d requests' % sent)
    except socket.timeout:
        outcome.append('not read for %d s' % BOUND_S)
    except OSError:
        outcome.append('closed')


def peak_kib(pid):
    """The process's peak resident size (VmHWM) in KiB."""
    with open('/proc/%d/status' % pid) as status:
        for line in status:
            if line.startswith('VmHWM:'):
                return int(line.split()[1])
    return 0


def honest_values(port, first):
    """How many of the VALUES values from `first` on the model answered, sent
    one after the other."""
    honest = Honest(port, BOUND_S)
    if not honest.connect():
        fail('the honest client was not taken')
    answered = 0
    for v in range(first, first + VALUES):
        if not honest.send(v):
            break
        answered += honest.wait(lambda: 1000 + v in honest.answers, VALUE_BOUND_S)
    honest.close()
    if honest.closed:
        fail('the server closed the honest client after %d values' % answered)
    return answered


def big_peer(port, size, outcome):
    """Greets, announces a block-data packet of `size` bytes and sends all of
    it but the last byte, unless the server closes the connection first."""
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=BOUND_S) as s:
            if not greet(s, BOUND_S):
                outcome.append('not greeted')
                return
            s.sendall(b'\x55\xaa\x04' + struct.pack('<II', size, size))
            block = bytes(65536)
            left = size - 1
            while left > 0:
                s.sendall(block[:min(left, len(block))])
                left -= min(left, len(block))
            outcome.append('holding')
    except OSError:
        outcome.append('closed')


def values_seen_beside_big_peers(exe, library, folder):
    port = free_loopback_port()
    os.environ['ZPX_TEST_NET_LATEST'] = '1'
    try:
        server = Peer(exe, folder, 'latest', 'NetPeerServer', library, port, 0, headless=True,
                      network='MaxClientsMemoryMB=32\r\n')
    finally:
        del os.environ['ZPX_TEST_NET_LATEST']
    try:
        wait_until(lambda: listening(port) or server.process.poll() is not None, 'the server listens')
        honest = Honest(port, BOUND_S)
        if not honest.connect():
            fail('the honest client was not taken beside the big peers')
        outcome = []
        peers = [threading.Thread(target=big_peer, args=(port, 16 << 20, outcome))
                 for _ in range(16)]
        for t in peers:
            t.start()
        answered = 0
        for v in range(1, VALUES + 1):
            if not honest.send(v):
                break
            answered += honest.wait(lambda: honest.answered >= v, VALUE_BOUND_S)
        honest.close()
        for t in peers:
            t.join()
        seen = sum(1 for v in server.values('V') if 1 <= v <= VALUES)
        print('beside 16 big greeted peers (%s) the server side answered %d and the model saw '
              '%d of %d values' % (', '.join(sorted(set(outcome))), answered, seen, VALUES))
        if answered != VALUES or seen != VALUES:
            fail('beside the big peers the model saw %d of %d values (%d answered)'
                 % (seen, VALUES, answered))
    finally:
        end_peers([server], server)


def check(exe, library, folder):
    values_seen_beside_big_peers(exe, library, folder)
    port = free_loopback_port()
    server = Peer(exe, folder, 'server', 'NetPeerServer', library, port, 0, headless=True,
                  network='MaxQueueMB=%d\r\nIdleTimeout=%d\r\n' % (QUEUE_MB, IDLE_S))
    peers = [server]
    idle = []
    try:
        wait_until(lambda: listening(port) or server.process.poll() is not None, 'the server listens')
        if honest_values(port, 1) != VALUES:
            fail('the model did not answer every value of a quiet run')
        baseline = resident_kib(server.process.pid)

        outcome = []
        flooder = threading.Thread(target=flood, args=(port, outcome))
        flooder.start()
        first = 10001
        answered = honest_values(port, first)
        flooder.join()
        seen = sum(1 for v in server.values('R') if first <= v < first + VALUES)
        peak = peak_kib(server.process.pid)
        print('beside the flooding peer the model saw %d and answered %d of %d values; '
              'the peer: %s; resident size %d KiB at the start, %d KiB at the peak'
              % (seen, answered, VALUES, outcome, baseline, peak))
        if outcome != ['closed']:
            fail('the peer that never reads: %r' % outcome)
        if answered < VALUES - 1:
            fail('the model answered %d of %d values beside the flooding peer' % (answered, VALUES))
        if LIMITS_JUDGED and peak - baseline > BOUND_KIB:
            fail('the server grew from %d KiB to %d KiB beside the flooding peer' % (baseline, peak))

        for _ in range(MAX_CLIENTS):
            s = socket.create_connection(('127.0.0.1', port), timeout=BOUND_S)
            idle.append(s)
            if not greet(s, BOUND_S):
                fail('an idle peer was not greeted')
        refused = Honest(port, BOUND_S)
        # On a slow machine the first idle peers may already have been
        # closed: then the client is taken, and that is no fault.
        if refused.connect() and not any(closed_by_peer(s) for s in idle):
            fail('a client was taken beside %d greeted peers' % MAX_CLIENTS)
        refused.close()
        began = time.monotonic()

        def taken():
            honest = Honest(port, BOUND_S)
            try:
                return honest.connect()
            except OSError:
                return False
            finally:
                honest.close()
        wait_until(taken, 'a client taken beside the idle peers')
        print('a client was taken %.1f s after %d idle peers held every place'
              % (time.monotonic() - began, MAX_CLIENTS))
        wait_until(lambda: all(closed_by_peer(s) for s in idle), 'the idle peers closed')
    finally:
        for s in idle:
            s.close()
        end_peers(peers, server)


if __name__ == '__main__':
    sys.exit(peers_main(check, __doc__, display=False))
