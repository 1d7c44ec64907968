#!/usr/bin/env python3
"""Peers cannot make a network server hold memory they announce.

  net_server_memory_test.py EXE NET_PEER_LIBRARY

A program runs without windows with a block that serves the channel
"Values" on a free loopback port (NetPeerServer, see net_peers_test.py).
Once a real client has had its answers, the server's resident size is the
baseline. Then:

- eight peers connect, never greet, and each announces a block-data packet
  of 48 MiB and streams it: before its greeting a peer may send only a
  greeting, so each is closed at the packet's header;
- a thousand connections come at once and stay: the server takes as many
  as its MaxClients setting allows (64 by default) and refuses the rest,
  which it closes at once.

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
from net_peers_test import Peer, end_peers, free_loopback_port, peers_main  # noqa: E402
from program_window_test import fail, resident_kib  # noqa: E402

ANNOUNCED = 48 << 20
SILENT_PEERS = 8
FLOOD = 1000
MAX_CLIENTS = 64
# Far below what the peers would cost if the server took what they
# announce (8 x 48 MiB) or kept what a thousand connections cost.
BOUND_KIB = 40 * 1024
BOUND_S = 180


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

        second = Peer(exe, folder, 'client2', 'NetPeerClient', library, port, 5, headless=True)
        peers.append(second)
        second.wait_received(5, BOUND_S)
        after = resident_kib(server.process.pid)
        print('resident size: %d KiB at the start, at most %d KiB with the peers, %d KiB after'
              % (baseline, peak, after))
        for size, when in ((peak, 'with the peers'), (after, 'after them')):
            if size - baseline > BOUND_KIB:
                fail('the server grew from %d KiB to %d KiB %s' % (baseline, size, when))
    finally:
        for s in flood:
            s.close()
        end_peers(peers, server)


if __name__ == '__main__':
    sys.exit(peers_main(check, __doc__, display=False))
