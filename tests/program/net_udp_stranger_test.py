#!/usr/bin/env python3
"""Only the peer of a connection puts data into its UDP link.

  net_udp_stranger_test.py EXE RECEIVER_EXAMPLE

The receiver (examples/net_receiver.txt) runs without windows on a free
loopback port. This script is its one client: it greets over TCP, tells
the receiver its UDP port and exchange, and answers the receiver's probes
from its UDP socket, so that the receiver's link to it is confirmed. Then
a second UDP socket, a stranger that never connected, sends reliable
block-data datagrams naming the exchanges 1 to 64 (what a counter would
have given) and the client's own exchange, which it learnt somehow; then
the client sends one datagram of its own from its socket and waits for its
acknowledgement. The datagrams of one loopback path are handled in order,
so by then the receiver has seen the stranger's: none may have been
acknowledged, and the receiver's report counts one block-data packet come
by UDP, the client's.

Every step waits for its condition with a generous bound, never for a
fixed time.
"""
import os
import re
import signal
import socket
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_exchange_example_test import Program, fail, free_loopback_port, listening  # noqa: E402

BOUND_S = 120
CLIENT_EXCHANGE = 0x5A5A1234
GUESSED = range(1, 65)


def packet(kind, payload):
    return b'\x55\xaa' + bytes([kind]) + struct.pack('<II', len(payload), len(payload)) + payload


def datagram(kind, reference, number, payload=b'', reliable=False):
    head = bytes([kind | (0x10 if reliable else 0)]) + struct.pack('<IIB', reference, 0, 0)
    return head + bytes(7) + struct.pack('<i', number) + payload


class Tcp:
    def __init__(self, port):
        self.socket = socket.create_connection(('127.0.0.1', port), timeout=BOUND_S)
        self.received = b''

    def next_packet(self):
        while True:
            if len(self.received) >= 11:
                length = struct.unpack('<I', self.received[3:7])[0]
                if len(self.received) >= 11 + length:
                    kind, payload = self.received[2], self.received[11:11 + length]
                    self.received = self.received[11 + length:]
                    return kind, payload
            more = self.socket.recv(65536)
            if not more:
                fail('the receiver closed the connection')
            self.received += more


def check(exe, example, folder):
    port = free_loopback_port()
    receiver = Program(exe, folder, 'receiver', example, port, ['Out.v', 'Taken.y'])
    try:
        end = time.monotonic() + BOUND_S
        while not listening(port):
            if receiver.ended() or time.monotonic() > end:
                fail('the receiver did not serve port %d' % port)
            time.sleep(0.05)
        udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        udp.bind(('127.0.0.1', 0))
        udp.settimeout(BOUND_S)
        stranger = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        stranger.bind(('127.0.0.1', 0))

        tcp = Tcp(port)
        tcp.socket.sendall(packet(7, b'ZPX client waiting'))
        server_udp = None
        while server_udp is None:
            kind, payload = tcp.next_packet()
            if kind == 8 and len(payload) == 21:
                receives, server_port, server_exchange = struct.unpack('<BiI', payload[:9])
                if not receives:
                    fail('the receiver takes no UDP')
                server_udp = ('127.0.0.1', server_port)
        tcp.socket.sendall(packet(8, struct.pack('<BiIIB', 1, udp.getsockname()[1],
                                                 CLIENT_EXCHANGE, 0, 0) + bytes(7)))
        # The receiver probes the path: ten probes, each answered.
        answered = 0
        while answered < 10:
            data, _ = udp.recvfrom(65536)
            if data[0] & 0x0F == 5:
                number = struct.unpack('<i', data[17:21])[0]
                udp.sendto(datagram(6, server_exchange, number), server_udp)
                answered += 1

        # Block data of 26 zero bytes (a packet that names no channel).
        payload = bytes(26)
        for reference in list(GUESSED) + [server_exchange]:
            stranger.sendto(datagram(1, reference, 100 + (reference & 0xFFFF), payload, True),
                            server_udp)
        own_id = 7
        udp.sendto(datagram(1, server_exchange, own_id, payload, True), server_udp)
        acknowledged = []
        while own_id not in acknowledged:
            data, _ = udp.recvfrom(65536)
            if data[0] & 0x0F == 4:
                acknowledged.append(struct.unpack('<i', data[17:21])[0])
        if acknowledged != [own_id]:
            fail('the receiver acknowledged %r, not only the client\'s %d' % (acknowledged, own_id))

        receiver.process.send_signal(signal.SIGINT)
        code, out, err = receiver.wait(BOUND_S)
        print(out)
        match = re.search(r'^ZPX: network: (\d+) block data packets received by TCP, (\d+) by UDP$',
                          out + err, re.MULTILINE)
        if code != 130 or not match:
            fail('the receiver ended with code %d without its figures: %s%s' % (code, out, err))
        if int(match.group(2)) != 1:
            fail('the receiver took %s packets by UDP, not the client\'s one' % match.group(2))
        tcp.socket.close()
    finally:
        receiver.stop()


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
