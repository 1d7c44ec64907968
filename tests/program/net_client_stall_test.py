#!/usr/bin/env python3
"""A network client holds no more of its server's half-sent packet than its
bound, and leaves a server whose packet stops arriving.

  net_client_stall_test.py EXE NET_PEER_LIBRARY

A program runs without windows with the NetPeerClient block (see
net_peers_test.py), IdleTimeout=3 and MaxClientsMemoryMB=16 in its
settings, against a server written here on a free loopback port. The
server greets it, then:

- announces a block-data packet of 60 MiB and streams it: the client leaves
  once the packet would hold more than 16 MiB, its peak resident size stays
  within a bound of its size before, and it connects again;
- on that connection announces a packet of 8 MiB, sends all of it but its
  last byte and stalls: within IdleTimeout (and a bound) the client leaves,
  gives the packet's memory back and connects again.

Every step waits for its condition with a generous bound, never for a fixed
time.
"""
import os
import socket
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_peers_test import Peer, end_peers, peers_main, report_peers  # noqa: E402
from net_raw_peer import SERVER_GREETING, closed_by_peer, packet  # noqa: E402
from program_window_test import fail, resident_kib  # noqa: E402

BOUND_S = 120
IDLE_S = 3
MEMORY_MB = 16
BIG = 60 << 20
STALLED = 8 << 20
# The peak beyond the size before: the bound and what a step reads ahead,
# far below the 60 MiB the client took before it was bounded.
PEAK_KIB = (MEMORY_MB + 16) * 1024
# What may stay of the stalled packet once the client left.
KEPT_KIB = 4 * 1024
LIMITS_JUDGED = not os.environ.get('ZPX_SANITIZED')


def peak_kib(pid):
    with open('/proc/%d/status' % pid) as status:
        for line in status:
            if line.startswith('VmHWM:'):
                return int(line.split()[1])
    return 0


def accepted(listener, client):
    """The client's next connection, greeted by the server."""
    listener.settimeout(BOUND_S)
    try:
        s, _ = listener.accept()
    except socket.timeout:
        fail('the client did not connect within %d s\n%s' % (BOUND_S, client.report()))
    s.settimeout(BOUND_S)
    s.sendall(packet(7, SERVER_GREETING))
    return s


def header(size):
    return b'\x55\xaa\x04' + struct.pack('<II', size, size)


def stream(s, size, stop_before):
    """Sends `size` bytes of zeros after the header, less `stop_before`;
    the bytes the client took before it closed the connection."""
    s.sendall(header(size))
    block = bytes(1 << 16)
    left = size - stop_before
    sent = 0
    try:
        while left > 0:
            part = block[:min(left, len(block))]
            s.sendall(part)
            sent += len(part)
            left -= len(part)
    except OSError:
        pass
    return sent


def wait_closed(s, what, bound):
    end = time.monotonic() + bound
    while not closed_by_peer(s):
        if time.monotonic() > end:
            fail('%s: the client did not leave within %d s\n%s' % (what, bound, report_peers()))
        time.sleep(0.05)
    return time.monotonic() - (end - bound)


def check(exe, library, folder):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(('127.0.0.1', 0))
    listener.listen(4)
    port = listener.getsockname()[1]
    client = Peer(exe, folder, 'client', 'NetPeerClient', library, port, 1000000, headless=True,
                  network='IdleTimeout=%d\r\nMaxClientsMemoryMB=%d\r\n' % (IDLE_S, MEMORY_MB))
    try:
        s = accepted(listener, client)
        before = resident_kib(client.process.pid)
        sent = stream(s, BIG, 1)
        wait_closed(s, 'a packet past the bound', BOUND_S)
        peak = peak_kib(client.process.pid)
        s.close()
        print('a 60 MiB packet: the client left after %d MiB were sent; resident size %d KiB '
              'before, %d KiB at the peak' % (sent >> 20, before, peak))
        if sent >= BIG - 1:
            fail('the client took all of the 60 MiB packet')
        if LIMITS_JUDGED and peak - before > PEAK_KIB:
            fail('the client grew from %d KiB to %d KiB with a packet past its bound'
                 % (before, peak))

        s = accepted(listener, client)
        before = resident_kib(client.process.pid)
        sent = stream(s, STALLED, 1)
        held = resident_kib(client.process.pid)
        took = wait_closed(s, 'a stalled packet', IDLE_S + 60)
        end = time.monotonic() + BOUND_S
        after = resident_kib(client.process.pid)
        while after - before > KEPT_KIB and time.monotonic() < end:
            time.sleep(0.05)
            after = resident_kib(client.process.pid)
        s.close()
        print('an 8 MiB packet stalled a byte before its end: the client left %.1f s later; '
              'resident size %d KiB before, %d KiB while it was held, %d KiB after'
              % (took, before, held, after))
        if LIMITS_JUDGED and after - before > KEPT_KIB:
            fail('the client kept %d KiB of the stalled packet' % (after - before))
        accepted(listener, client).close()
    finally:
        listener.close()
        end_peers([client], None)


if __name__ == '__main__':
    sys.exit(peers_main(check, __doc__, display=False))
