#!/usr/bin/env python3
"""Peers cannot make a network server hold memory they announce.

  net_server_memory_test.py EXE NET_PEER_LIBRARY

A program runs without windows with a block that serves the channel
"Values" on a free loopback port (NetPeerServer, see net_peers_test.py).
Once a real client has had its answers, the server's resident size is the
baseline. Then:

- sixty clients each send a block-data packet of 256 KiB on a channel they
  only send on and leave once it is answered: once they left, the server's
  resident size is back within SMALL_KEPT_KIB of its size before them (the
  small buffers they held are given back to the system as a large one is);
- eight peers connect, never greet, and each announces a block-data packet
  of 48 MiB and streams it: before its greeting a peer may send only a
  greeting, so each is closed at the packet's header;
- a thousand connections come at once and stay: the server takes as many
  as it has places for connections still to greet (64) and refuses the
  rest, which it closes at once.

- eight peers greet, and each announces a block-data packet of 60 MiB and
  sends all of it but its last byte: the server holds what arrives, not
  what is announced, and all its clients' packets together hold no more
  than its MaxClientsMemoryMB setting (128 by default); a peer whose bytes
  would pass that is closed. Meanwhile a real client's values are answered
  within the answer watch's time each, and once the peers leave the server
  gives their memory back.

The resident size (read from /proc) stays within a bound of the baseline
meanwhile and after, and a real client is still served. Every step waits
for its condition with a generous bound, never for a fixed time.
"""
import os
import resource
import socket
import struct
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_exchange_example_test import listening  # noqa: E402
from net_peers_test import Peer, end_peers, free_loopback_port, peers_main, report_peers  # noqa: E402
from net_raw_peer import Honest, packet  # noqa: E402
from program_window_test import fail, resident_kib  # noqa: E402

ANNOUNCED = 48 << 20
SILENT_PEERS = 8
FLOOD = 1000
MAX_CLIENTS = 64
# Far below what the peers would cost if the server took what they
# announce (8 x 48 MiB) or kept what a thousand connections cost.
BOUND_KIB = 40 * 1024
BOUND_S = 180
GREEDY_PEERS = 8
GREEDY_ANNOUNCED = 60 << 20
CLIENTS_MEMORY_KIB = 128 * 1024
# Under a sanitizer the resident size holds its quarantine of freed memory
# and its shadow, and the server runs several times slower than the answer
# watch's time assumes: every step runs, but the sizes and the waits are
# only reported.
LIMITS_JUDGED = not os.environ.get('ZPX_SANITIZED')
# The answer watch's time (MaxReplyDelay) for each of a client's values.
ANSWER_S = 2
SMALL_PEERS = 60
SMALL_SIZE = 256 << 10
# Far below the 20 MB the sixty small packets left behind before.
SMALL_KEPT_KIB = 8 * 1024


def wait_until(condition, what):
    end = time.monotonic() + BOUND_S
    while not condition():
        if time.monotonic() > end:
            fail('%s: not within %d s' % (what, BOUND_S))
        time.sleep(0.05)


def stream_unannounced(port, outcome, index):
    """Announces a 48 MiB block-data packet without a greeting and streams
    it until the server closes the connection."""
    header = b'\x55\xaa\x04' + struct.pack('<II', ANNOUNCED, ANNOUNCED)
    chunk = bytes(64 * 1024)
    sent = 0
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=BOUND_S) as s:
            s.sendall(header)
            while sent < ANNOUNCED:
                s.sendall(chunk)
                sent += len(chunk)
            # Everything went: the server took the packet in.
            outcome[index] = 'streamed %d bytes' % sent
    except OSError:
        outcome[index] = 'closed'


def stream_greeted(port, outcome, index, done):
    """Greets, announces a 60 MiB block-data packet and sends all but its
    last byte; then holds the connection until `done` is set."""
    greeting = b'ZPX client waiting'
    header = b'\x55\xaa\x04' + struct.pack('<II', GREEDY_ANNOUNCED, GREEDY_ANNOUNCED)
    chunk = bytes(64 * 1024)
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=BOUND_S) as s:
            s.sendall(b'\x55\xaa\x07' + struct.pack('<II', len(greeting), len(greeting)) + greeting)
            received = b''
            while b'ZPX server ready' not in received:
                more = s.recv(4096)
                if not more:
                    outcome[index] = 'closed'
                    return
                received += more
            s.sendall(header)
            left = GREEDY_ANNOUNCED - 1
            while left > 0:
                part = chunk[:min(left, len(chunk))]
                s.sendall(part)
                left -= len(part)
            outcome[index] = 'holding'
            done.wait(BOUND_S)
    except OSError:
        outcome[index] = 'closed'


def small_packets_left(port, server):
    """SMALL_PEERS clients (net_raw_peer.py) each send a block-data packet of
    SMALL_SIZE bytes on the channel "Values" and leave once the server side
    answered it; the server's resident size before them, with them and after."""
    before = resident_kib(server.process.pid)
    clients = []
    try:
        for _ in range(SMALL_PEERS):
            c = Honest(port, BOUND_S)
            clients.append(c)
            if not c.connect():
                fail('a client of the small packets was not taken')
            # It only sends on the channel, so the others' packets do not
            # wait for it.
            name = b'_Values'
            c.s.sendall(packet(3, struct.pack('<iii', c.channel, len(name), len(name)) + b'\x00' +
                               name))
            end = time.monotonic() + BOUND_S
            while not any(kind == 3 for kind, _ in c.take(0.05)):
                if c.closed or time.monotonic() > end:
                    fail('a client of the small packets was not granted its channel')
            c.s.sendall(packet(4, bytes(8) + struct.pack('<Q', 1) + b'\x00' +
                               struct.pack('<ii', c.channel, 0) + b'\x02' +
                               struct.pack('<i', SMALL_SIZE) + bytes(SMALL_SIZE)))
        for c in clients:
            if not c.wait(lambda: c.answered >= 1, BOUND_S):
                fail('a small packet was not answered within %d s (%s)\n%s'
                     % (BOUND_S, 'closed' if c.closed else 'open', report_peers()))
        with_them = resident_kib(server.process.pid)
    finally:
        for c in clients:
            c.close()
    if LIMITS_JUDGED:
        wait_until(lambda: resident_kib(server.process.pid) - before <= SMALL_KEPT_KIB,
                   'the server gives the small packets\' memory back')
    return before, with_them, resident_kib(server.process.pid)


def closed_by_server(s):
    try:
        return s.recv(4096) == b''
    except BlockingIOError:
        return False
    except OSError:
        return True


def check(exe, library, folder):
    limit = FLOOD + 256
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft < limit:
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(limit, hard), hard))
    port = free_loopback_port()
    server = Peer(exe, folder, 'server', 'NetPeerServer', library, port, 0, headless=True)
    peers = [server]
    flood = []
    try:
        wait_until(lambda: listening(port) or server.process.poll() is not None, 'the server listens')
        first = Peer(exe, folder, 'client1', 'NetPeerClient', library, port, 20, headless=True)
        peers.append(first)
        first.wait_received(20, BOUND_S)
        first.kill()
        baseline = resident_kib(server.process.pid)
        peak = baseline
        print('resident size with %d small packets: %d KiB before, %d KiB with them, %d KiB after'
              % ((SMALL_PEERS,) + small_packets_left(port, server)))

        outcome = [None] * SILENT_PEERS
        threads = [threading.Thread(target=stream_unannounced, args=(port, outcome, i))
                   for i in range(SILENT_PEERS)]
        for t in threads:
            t.start()
        while any(t.is_alive() for t in threads):
            peak = max(peak, resident_kib(server.process.pid))
            time.sleep(0.01)
        for t in threads:
            t.join()
        if outcome != ['closed'] * SILENT_PEERS:
            fail('the silent peers: %r' % outcome)

        for _ in range(FLOOD):
            s = socket.create_connection(('127.0.0.1', port), timeout=BOUND_S)
            s.setblocking(False)
            flood.append(s)
            if len(flood) % 100 == 0:
                peak = max(peak, resident_kib(server.process.pid))
        # The server greets those it takes and closes the others (a client
        # whose departure it has not yet seen may take one place more).
        refused = []

        def sorted_out():
            refused[:] = [s for s in flood if closed_by_server(s)]
            return len(refused) >= FLOOD - MAX_CLIENTS
        wait_until(sorted_out, 'the server refuses the connections beyond its clients')
        peak = max(peak, resident_kib(server.process.pid))
        for s in flood:
            s.close()
        flood = []

        # Greeted peers that send large packets, while a real client's
        # values go back and forth.
        honest = Peer(exe, folder, 'client3', 'NetPeerClient', library, port, 1000000,
                      headless=True)
        peers.append(honest)
        honest.wait_received(1, BOUND_S)
        done = threading.Event()
        greedy = [None] * GREEDY_PEERS
        threads = [threading.Thread(target=stream_greeted, args=(port, greedy, i, done))
                   for i in range(GREEDY_PEERS)]
        for t in threads:
            t.start()
        greedy_peak = 0
        # The longest the client waits for its next answer while they send.
        answers, last, longest = len(honest.values('R')), time.monotonic(), 0.0
        while any(o is None for o in greedy):
            greedy_peak = max(greedy_peak, resident_kib(server.process.pid))
            now_answers, now = len(honest.values('R')), time.monotonic()
            longest = max(longest, now - last)
            if now_answers > answers:
                answers, last = now_answers, now
            time.sleep(0.01)
        print('the client waited %.2f s at most for an answer while the greedy peers sent' % longest)
        if LIMITS_JUDGED and longest > ANSWER_S:
            fail('the client waited %.2f s for an answer while the greedy peers sent' % longest)
        greedy_peak = max(greedy_peak, resident_kib(server.process.pid))
        # While the peers hold what they sent, the client's values are
        # answered in their time.
        count = 20
        start = len(honest.values('R'))
        began = time.monotonic()
        honest.wait_received(start + count, count * ANSWER_S)
        print('%d values answered in %.2f s while the greedy peers held their packets'
              % (count, time.monotonic() - began))
        greedy_peak = max(greedy_peak, resident_kib(server.process.pid))
        done.set()
        for t in threads:
            t.join()
        if 'holding' not in greedy or 'closed' not in greedy:
            fail('the greedy peers: %r' % greedy)
        honest.kill()
        print('resident size with the greedy peers: %d KiB (%s)' % (greedy_peak, greedy))
        if LIMITS_JUDGED and greedy_peak - baseline > CLIENTS_MEMORY_KIB + BOUND_KIB:
            fail('the server grew from %d KiB to %d KiB with the greedy peers' % (baseline, greedy_peak))
        # Their memory comes back once they left.
        if LIMITS_JUDGED:
            wait_until(lambda: resident_kib(server.process.pid) - baseline <= BOUND_KIB,
                       'the server gives the greedy peers\' memory back')

        second = Peer(exe, folder, 'client2', 'NetPeerClient', library, port, 5, headless=True)
        peers.append(second)
        second.wait_received(5, BOUND_S)
        after = resident_kib(server.process.pid)
        print('resident size: %d KiB at the start, at most %d KiB with the peers, %d KiB after'
              % (baseline, peak, after))
        for size, when in ((peak, 'with the peers'), (after, 'after them')):
            if LIMITS_JUDGED and size - baseline > BOUND_KIB:
                fail('the server grew from %d KiB to %d KiB %s' % (baseline, size, when))
    finally:
        for s in flood:
            s.close()
        end_peers(peers, server)


if __name__ == '__main__':
    sys.exit(peers_main(check, __doc__, display=False))
