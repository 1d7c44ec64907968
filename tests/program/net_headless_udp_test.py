#!/usr/bin/env python3
"""Two programs run without windows exchange values by UDP, both ways.

  net_headless_udp_test.py EXE NET_PEER_LIBRARY

As in net_peers_test.py, one program serves the channel "Values" on a free
loopback port (NetPeerServer) and another connects to it (NetPeerClient),
sends 1, 2, 3 … and gets 1000 + v back for each; both take UDP and prefer
it for the values. Here neither has a display. Once the client has had
COUNT answers both are interrupted, and each says in its report how the
values it received came: by UDP once the link of the connection was
confirmed (the first may go by TCP while the probes are out). The datagrams reach the exchanges only when the main thread serves
the UDP receive thread's hand-overs, which a run without windows must do
as one with windows does.

Every step waits for its condition with a generous bound, never for a
fixed time.
"""
import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from net_peers_test import Peer, end_peers, free_loopback_port, peers_main  # noqa: E402
from program_window_test import fail  # noqa: E402

COUNT = 200
BOUND_S = 180


def finish(peer):
    """Interrupts a headless peer; its report (the values on standard output,
    the network's figures on standard error)."""
    peer.process.send_signal(signal.SIGINT)
    try:
        peer.process.wait(BOUND_S)
    except Exception:
        peer.kill()
        fail('%s did not end within %d s of its interrupt' % (peer.name, BOUND_S))
    report = ''
    for path in (peer.output, peer.errors):
        with open(path, encoding='utf-8', errors='replace') as f:
            report += f.read()
    return report


def received_by(report, name):
    match = re.search(r'^ZPX: network: (\d+) block data packets received by TCP, (\d+) by UDP$',
                      report, re.MULTILINE)
    if not match:
        fail('%s reported no network figures:\n%s' % (name, report))
    return int(match.group(1)), int(match.group(2))


def check(exe, library, folder):
    port = free_loopback_port()
    server = Peer(exe, folder, 'server', 'NetPeerServer', library, port, 0, headless=True)
    peers = [server]
    try:
        client = Peer(exe, folder, 'client', 'NetPeerClient', library, port, 1000000, headless=True)
        peers.append(client)
        client.wait_received(COUNT, BOUND_S)
        client_report = finish(client)
        server_report = finish(server)
    finally:
        end_peers(peers, server)
    # The client may have sent one value more than it got answered before
    # it was interrupted; the server may or may not have received it.
    sent, answers = client.values('S'), client.values('R')
    received = server.values('R')
    if (answers != [1000 + v for v in sent[:len(answers)]] or len(sent) - len(answers) > 1
            or received != sent[:len(received)] or len(received) < len(answers)):
        fail('the client sent %r and got %r; the server received %r' % (sent, answers, received))
    for name, report, values in (('the server', server_report, received),
                                 ('the client', client_report, answers)):
        # Asked by the environment (ZPX_NET_EVENTS), each wrote its network
        # events to standard error, the confirmed UDP link among them.
        if not re.search(r'^ZPX: network event: .*Канал UDP проверен$', report, re.MULTILINE):
            fail('%s wrote no network event of its checked UDP link:\n%s' % (name, report))
        by_tcp, by_udp = received_by(report, name)
        print('%s: %d values received by TCP, %d by UDP' % (name, by_tcp, by_udp))
        # Each side has at most one value in flight to it (the client sends
        # the next only once it has the answer): when the interrupt comes
        # after its packet was counted and before a step of the block took
        # it, the count is one ahead of the log.
        if not 0 <= by_tcp + by_udp - len(values) <= 1:
            fail('%s counted %d + %d packets for %d values' % (name, by_tcp, by_udp, len(values)))
        # Without the main thread serving the hand-overs no probe is
        # answered, the link never confirmed, and every value goes by TCP.
        if by_udp == 0:
            fail('%s received none of its %d values by UDP' % (name, len(values)))


if __name__ == '__main__':
    sys.exit(peers_main(check, __doc__, display=False))
