#!/usr/bin/env python3
"""A program without windows sends its UDP datagrams at the size its
settings give.

  net_udp_size_test.py EXE SENDER_EXAMPLE

The sender (examples/net_sender.txt) runs without windows with UDP=1 and
the settings UDPSize=60. This script is its server on a free loopback
port: it greets it, grants its channel, tells it its UDP port and answers
its probes, so that the sender's link is confirmed and its values, packets
of more than 60 bytes, go by UDP. Every datagram that comes is at most 60
bytes long, and the values come in packages of several (kinds 2 and 3).

Every step waits for its condition with a generous bound, never for a
fixed time.
"""
import os
import signal
import socket
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import net_exchange_example_test as example  # noqa: E402
from net_exchange_example_test import Program, fail, free_loopback_port  # noqa: E402
from net_udp_stranger_test import Tcp, datagram, packet  # noqa: E402

BOUND_S = 120
SERVER_EXCHANGE = 0x1234ABCD
DATAGRAMS = 40


def check(exe, example_file, folder):
    port = free_loopback_port()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(('127.0.0.1', port))
    listener.listen(1)
    listener.settimeout(BOUND_S)
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.bind(('127.0.0.1', 0))
    udp.settimeout(BOUND_S)
    sender = Program(exe, folder, 'sender', example_file, port, ['Counter.y'], udp=True)
    try:
        connection, _ = listener.accept()
        tcp = Tcp.__new__(Tcp)
        tcp.socket, tcp.received = connection, b''
        connection.settimeout(BOUND_S)
        connection.sendall(packet(7, b'ZPX server ready'))
        granted = informed = False
        while not (granted and informed):
            kind, payload = tcp.next_packet()
            if kind == 3:
                length = struct.unpack('<i', payload[4:8])[0]
                name = payload[13:13 + length]
                connection.sendall(packet(3, struct.pack('<iiiB', 0, len(name), len(name), 1) + name))
                granted = True
            elif kind == 8:
                _, sender_port, sender_exchange = struct.unpack('<BiI', payload[:9])
                connection.sendall(packet(8, struct.pack('<BiIIB', 1, udp.getsockname()[1],
                                                         SERVER_EXCHANGE, 0, 0) + bytes(7)))
                informed = True
        sizes, kinds = [], set()
        while len(sizes) < DATAGRAMS:
            data, source = udp.recvfrom(65536)
            kind = data[0] & 0x0F
            if kind == 5:
                number = struct.unpack('<i', data[17:21])[0]
                udp.sendto(datagram(6, sender_exchange, number), ('127.0.0.1', sender_port))
                continue
            sizes.append(len(data))
            kinds.add(kind)
            if kind in (1, 2, 3) and data[0] & 0x10:
                # Acknowledged, so that the sender's window stays open.
                index = 0 if kind != 3 else struct.unpack('<i', data[21:25])[0]
                udp.sendto(datagram(4, sender_exchange, struct.unpack('<i', data[17:21])[0],
                                    struct.pack('<i', index)), ('127.0.0.1', sender_port))
        print('datagrams of %d to %d bytes, kinds %r' % (min(sizes), max(sizes), sorted(kinds)))
        if max(sizes) > example.UDP_SIZE:
            fail('the sender sent datagrams of up to %d bytes, not %d' % (max(sizes), example.UDP_SIZE))
        if not {2, 3} <= kinds:
            fail('the values did not come in packages of several datagrams: kinds %r' % sorted(kinds))
        sender.process.send_signal(signal.SIGINT)
        code, out, err = sender.wait(BOUND_S)
        if code != 130 or 'ZPX: message' in err:
            fail('the sender ended with code %d: %s' % (code, err))
        connection.close()
    finally:
        sender.stop()
        listener.close()


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    with tempfile.TemporaryDirectory() as folder:
        check(sys.argv[1], sys.argv[2], folder)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
