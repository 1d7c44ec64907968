"""Peers of a running program's network server written without the program:
the packets on the wire (an 11-byte header: 0x55 0xAA, the type, the payload
length twice, little-endian), a connection that reads them as they come,
the greeting, and an honest client that keeps to the exchange on the
channel "Values" (it answers delay requests and the data it is sent).
Used by the program tests and bench/net_peers_figures.py.
"""
import socket
import struct
import time

GREETING = b'ZPX client waiting'
SERVER_GREETING = b'ZPX server ready'
# TCP states in the kernel's TCP_INFO: the other side closed the connection.
TCP_CLOSE, TCP_CLOSE_WAIT = 7, 8


def packet(kind, payload=b''):
    return b'\x55\xaa' + bytes([kind]) + struct.pack('<II', len(payload), len(payload)) + payload


def delay_requests(count):
    """`count` delay requests (15 bytes each) back to back."""
    return b''.join(packet(1, struct.pack('<i', i)) for i in range(count))


def value_packet(channel, value):
    """Block data on `channel` carrying the double `value`; an answer is asked for."""
    return packet(4, bytes(8) + struct.pack('<Q', 1) + b'\x00' + struct.pack('<ii', channel, 0) +
                  b'\x02' + struct.pack('<i', 8) + struct.pack('<d', value))


def block_value(payload):
    """(the double a block-data payload carries or None, whether it asks for an answer)."""
    flags = payload[16]
    at = 25
    if flags & 1:
        at += 4 + struct.unpack_from('<i', payload, at)[0]
    if flags & 2:
        at += 16
    extra = payload[at]
    at += 1
    if extra & 1:
        at += 4 + struct.unpack_from('<i', payload, at)[0]
    value = None
    if extra & 2 and struct.unpack_from('<i', payload, at)[0] == 8:
        value = struct.unpack_from('<d', payload, at + 4)[0]
    return value, not (flags & 4)


def closed_by_peer(s):
    """Whether the other side closed the connection, told without reading
    (a peer that never reads must not start to here)."""
    try:
        state = s.getsockopt(socket.IPPROTO_TCP, socket.TCP_INFO, 8)[0]
    except OSError:
        return True
    return state in (TCP_CLOSE, TCP_CLOSE_WAIT)


class Wire:
    """A connection whose packets are read as they come."""

    def __init__(self, s):
        self.s = s
        self.buffer = b''
        self.closed = False

    def packets(self, timeout):
        """The packets complete after one read of at most `timeout` seconds."""
        self.s.settimeout(timeout)
        try:
            more = self.s.recv(65536)
            if not more:
                self.closed = True
            self.buffer += more
        except socket.timeout:
            pass
        except OSError:
            self.closed = True
        found = []
        while len(self.buffer) >= 11:
            length = struct.unpack_from('<I', self.buffer, 3)[0]
            if len(self.buffer) < 11 + length:
                break
            found.append((self.buffer[2], self.buffer[11:11 + length]))
            self.buffer = self.buffer[11 + length:]
        return found


def greet(s, bound):
    """Greets as a client; the wire once the server greeted back, else None
    (the server closed the connection or did not greet within `bound` s).
    The socket keeps its time-out."""
    timeout = s.gettimeout()
    try:
        s.sendall(packet(7, GREETING))
        wire = Wire(s)
        end = time.monotonic() + bound
        while time.monotonic() < end and not wire.closed:
            for kind, payload in wire.packets(1):
                if kind == 7 and payload == SERVER_GREETING:
                    return wire
        return None
    except OSError:
        return None
    finally:
        s.settimeout(timeout)


class Honest:
    """A client of the channel "Values" that keeps to the exchange."""

    def __init__(self, port, bound):
        self.port = port
        self.bound = bound
        self.answers = set()  # the values the server's model sent
        self.answered = 0     # the server side's answers to the values sent
        self.closed = False
        self.s = None

    def connect(self):
        """Connects, greets and asks for the channel; whether all went."""
        self.s = socket.create_connection(('127.0.0.1', self.port), timeout=self.bound)
        self.wire = greet(self.s, self.bound)
        if not self.wire:
            return False
        name = b'_Values'
        self.s.sendall(packet(3, struct.pack('<iii', -1, len(name), len(name)) + b'\x01' + name))
        end = time.monotonic() + self.bound
        while time.monotonic() < end and not self.wire.closed:
            for kind, payload in self.take(1):
                if kind == 3:
                    self.channel = struct.unpack_from('<i', payload, 0)[0]
                    return True
        return False

    def take(self, timeout):
        """Reads and answers what came; the packets."""
        found = self.wire.packets(timeout)
        for kind, payload in found:
            try:
                if kind == 1:
                    self.s.sendall(packet(2, payload))
                elif kind == 6:
                    self.answered += 1
                elif kind == 4:
                    value, answer = block_value(payload)
                    if answer:
                        self.s.sendall(packet(6))
                    if value is not None:
                        self.answers.add(int(value))
            except OSError:
                self.closed = True
        self.closed = self.closed or self.wire.closed
        return found

    def send(self, value):
        try:
            self.s.sendall(value_packet(self.channel, value))
            return True
        except OSError:
            self.closed = True
            return False

    def wait(self, condition, seconds):
        end = time.monotonic() + seconds
        while not condition() and time.monotonic() < end and not self.closed:
            self.take(min(0.05, max(end - time.monotonic(), 0.001)))
        return condition()

    def close(self):
        if self.s:
            self.s.close()
