#!/usr/bin/env python3
"""A network server with a running calculation reads every large packet a
client streams to it.

  net_large_packets_test.py EXE NET_PEER_LIBRARY

A program runs without windows with a block that serves the channel
"Values" on a free loopback port (NetPeerServer, see net_peers_test.py).
A client (net_raw_peer.py) greets, asks for the channel and streams
PACKETS block-data packets of SIZE bytes each back to back, each asking for
an answer, while it reads what the server sends. Every packet must be read
and answered within PACKET_S of the one before (the first of the start):
a server that stops reading the socket in the middle of the stream leaves
the client's send blocked and its answers missing. The client holds one
packet; the server at most about twice one while it arrives.

Every step waits for its condition with a generous bound, never for a fixed
time.
"""
import os
import socket
import struct
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_exchange_example_test import listening  # noqa: E402
from net_peers_test import Peer, end_peers, free_loopback_port, peers_main, report_peers  # noqa: E402
from net_raw_peer import Honest, packet  # noqa: E402
from program_window_test import fail  # noqa: E402

BOUND_S = 60
PACKETS = 8
SIZE = 16 << 20
# Far above the tens of milliseconds a packet takes on the loopback address.
PACKET_S = 20


def wait_until(condition, what):
    end = time.monotonic() + BOUND_S
    while not condition():
        if time.monotonic() > end:
            fail('%s: not within %d s\n%s' % (what, BOUND_S, report_peers()))
        time.sleep(0.05)


def large_packet(channel):
    """Block data on `channel` carrying SIZE bytes; an answer is asked for."""
    return packet(4, bytes(8) + struct.pack('<Q', 1) + b'\x00' + struct.pack('<ii', channel, 0) +
                  b'\x02' + struct.pack('<i', SIZE) + bytes(SIZE))


def check(exe, library, folder):
    port = free_loopback_port()
    server = Peer(exe, folder, 'server', 'NetPeerServer', library, port, 0, headless=True)
    client = None
    try:
        wait_until(lambda: listening(port) or server.process.poll() is not None, 'the server listens')
        client = Honest(port, BOUND_S)
        if not client.connect():
            fail('the client was not taken\n%s' % report_peers())
        # Its own descriptor, so that its sends keep their time-out while
        # the reads set theirs.
        sender = socket.socket(fileno=os.dup(client.s.fileno()))
        sender.settimeout(BOUND_S)
        data = large_packet(client.channel)
        sent = []
        failure = []

        def stream():
            try:
                for _ in range(PACKETS):
                    sender.sendall(data)
                    sent.append(time.monotonic())
            except OSError as error:
                failure.append(repr(error))

        began = time.monotonic()
        streamer = threading.Thread(target=stream)
        streamer.start()
        answered = [began]
        try:
            while len(answered) <= PACKETS:
                before = client.answered
                client.take(0.05)
                now = time.monotonic()
                answered.extend([now] * (client.answered - before))
                if client.closed or failure:
                    fail('the server closed the client or stopped its stream after %d of %d '
                         'packets (%s)\n%s' % (len(answered) - 1, PACKETS, failure, report_peers()))
                if now - answered[-1] > PACKET_S:
                    fail('the server read %d of %d packets of %d MiB; none more within %d s\n%s'
                         % (len(answered) - 1, PACKETS, SIZE >> 20, PACKET_S, report_peers()))
        finally:
            if streamer.is_alive():
                # A send the server does not take ends with the connection.
                sender.shutdown(socket.SHUT_RDWR)
            streamer.join(BOUND_S)
            sender.close()
        gaps = [b - a for a, b in zip(answered, answered[1:])]
        print('%d packets of %d MiB read and answered in %.2f s (the longest wait for one %.2f s)'
              % (PACKETS, SIZE >> 20, answered[-1] - began, max(gaps)))
        if server.process.poll() is not None:
            fail('the server ended\n%s' % report_peers())
    finally:
        if client:
            client.close()
        end_peers([server], server)


if __name__ == '__main__':
    sys.exit(peers_main(check, __doc__, display=False))
