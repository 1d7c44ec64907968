#!/usr/bin/env python3
"""The two network examples exchange values between two running programs,
headless, on the loopback address.

  net_exchange_example_test.py EXE SENDER_EXAMPLE RECEIVER_EXAMPLE [stray-peer|udp|server-restart]

The receiver (examples/net_receiver.txt) serves the channel "Values"; the
sender (examples/net_sender.txt) is a client of it and passes on
v = 10 * n, n its cycle count (the gain takes it a cycle late), whenever
v changes. The examples name
port 47651: the test runs copies that name a free port instead, with
settings that serve the loopback address only, and a receiver that ends
its run by itself once it took 1,000 values, not five (its counter also
counts the output's first value, 0), and prints the last one: values
cross while both programs calculate, each served between cycles. The
sender runs until it is interrupted, then prints where it got to. The value
received must be one the sender computed: 10 * n for a whole n between 1
and the sender's last count.

With "stray-peer", before the sender starts a peer greets the receiver,
sends one block-data packet of 300 zero bytes (on a channel it never asked
for) and leaves: the receiver still takes the sender's values.

With "udp", the sender prefers UDP for its values (UDP=1) and the receiver
takes UDP_TAKEN of them, most by UDP; both have datagrams of UDP_SIZE bytes
(UDPSize), less than a value's packet, so each value goes in several. The
sender makes a value every cycle, far more than one link carries: it must
keep up all the same (the newest value waits in place of the unsent older
ones), its memory must not grow with what it made, and it must still end
when it is interrupted. The rate
and the memory are loose sanity bounds here; the benchmark has the figures.
The rate bound only tells a link that keeps up from one that does not: a
loaded machine (one core for several tests) makes the link some tens of
times slower, a link that does not keep up thousands of times.

With "server-restart" (under xvfb-run), the receiver ends after
RESTART_TAKEN values and a new one is started on the same port, RESTARTS
times: the sender, shown and running, which makes a value every cycle, connects to each new receiver again, and none of
them finds an error in the data it is sent (data the sender made for the
connection before go by their channel's name, not by its old number).
ZPX_WINDOW_PLATFORM, when set, is the Qt platform the sender's window is
shown on in place of the X server's (the thread checker's build names
offscreen, see tests/program/CMakeLists.txt).

Every step waits for its condition with a generous bound, never for a
fixed time.
"""
import os
import re
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

EXAMPLE_PORT = 47651
GAIN = 10
TAKEN = 1000
UDP_TAKEN = 5000
UDP_SIZE = 60
RESTART_TAKEN = 20
RESTARTS = 4
BAD_DATA_EVENT = 'Ошибка в принятых данных блока'
# Values a second the receiver takes at least by UDP: thousands when the
# link keeps up on a quiet machine, 40-60 with one loaded core for several
# programs, and one a second when the link does not keep up.
UDP_MIN_RATE = 20
# How much more the sender may hold at its peak than the receiver does.
UDP_MEMORY_SLACK_KIB = 32 * 1024
# A bound on the cycles, not a time: the receiver ends its run itself and
# the sender is interrupted.
CYCLES = 2000000000
BOUND_S = 180


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def free_loopback_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


def listening(port):
    try:
        with socket.create_connection(('127.0.0.1', port), timeout=1):
            return True
    except OSError:
        return False


def stray_peer(port):
    """Greets the server, sends 300 zero bytes as block data and leaves."""
    greeting = b'ZPX client waiting'
    with socket.create_connection(('127.0.0.1', port), timeout=BOUND_S) as s:
        s.sendall(b'\x55\xaa\x07' + struct.pack('<II', len(greeting), len(greeting)) + greeting)
        received = b''
        while b'ZPX server ready' not in received:
            more = s.recv(4096)
            if not more:
                fail('the receiver closed the stray peer before it greeted it')
            received += more
        s.sendall(b'\x55\xaa\x04' + struct.pack('<II', 300, 300) + bytes(300))


def value(output, name):
    match = re.search('^' + re.escape(name) + r' = (\S+)$', output, re.MULTILINE)
    if not match:
        fail('%s not printed in\n%s' % (name, output))
    return float(match.group(1))


class Program:
    def __init__(self, exe, folder, name, example, port, shown, taken=TAKEN, udp=False,
                 role=None, windowed=False):
        settings = os.path.join(folder, 'settings-' + name)
        os.mkdir(settings)
        with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as ini:
            ini.write('[Network]\r\nServerAddress=127.0.0.1\r\nConnRetry=1\r\n')
            if udp:
                # Datagrams smaller than a value's packet: each goes in several.
                ini.write('UDPSize=%d\r\n' % UDP_SIZE)
        with open(example, encoding='utf-8-sig') as f:
            text = f.read()
        if 'Port=%d' % EXAMPLE_PORT not in text:
            fail('%s does not name port %d' % (example, EXAMPLE_PORT))
        if (role or name) == 'receiver':
            count = 'double name "n" in default "6"'
            if count not in text:
                fail('%s does not count to 6' % example)
            text = text.replace(count, 'double name "n" in default "%d"' % (taken + 1))
        elif udp:
            if 'UDP=0' not in text:
                fail('%s does not name its UDP setting' % example)
            text = text.replace('UDP=0', 'UDP=1')
        scheme = os.path.join(folder, os.path.basename(example))
        with open(scheme, 'w', encoding='utf-8') as f:
            f.write('\ufeff' + text.replace('Port=%d' % EXAMPLE_PORT, 'Port=%d' % port))
        env = dict(os.environ)
        for variable in ('QT_QPA_PLATFORM', 'ZPX_SAVE_AS') if windowed else (
                'DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
            env.pop(variable, None)
        if windowed and os.environ.get('ZPX_WINDOW_PLATFORM'):
            env['QT_QPA_PLATFORM'] = os.environ['ZPX_WINDOW_PLATFORM']
        env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime-' + name)
        os.mkdir(env['XDG_RUNTIME_DIR'], 0o700)
        env['ZPX_CYCLES'] = str(CYCLES)
        # Its network events go to standard error.
        env['ZPX_NET_EVENTS'] = '1'
        # Shown, the run calculates in a thread of its own beside the window's.
        command = [exe, '/ini', settings] + (['/run'] if windowed else []) + [scheme]
        for item in shown:
            command += ['/select', item]
        self.name = name
        self.out = open(os.path.join(folder, name + '.out'), 'w+')
        self.err = open(os.path.join(folder, name + '.err'), 'w+')
        self.process = subprocess.Popen(command, env=env, stdout=self.out, stderr=self.err)

    def ended(self):
        return self.process.poll() is not None

    def wait(self, bound):
        try:
            self.process.wait(bound)
        except subprocess.TimeoutExpired:
            fail('the %s did not end within %d s' % (self.name, bound))
        self.out.seek(0)
        self.err.seek(0)
        return self.process.returncode, self.out.read(), self.err.read()

    def peak_kib(self):
        """The process's peak resident size (VmHWM) in KiB."""
        with open('/proc/%d/status' % self.process.pid) as status:
            for line in status:
                if line.startswith('VmHWM:'):
                    return int(line.split()[1])
        return 0

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def serve(exe, folder, name, receiver_example, port):
    """A receiver on `port` that ends by itself after RESTART_TAKEN values,
    started once the port is free."""
    receiver = Program(exe, folder, name, receiver_example, port, ['Taken.y'],
                       taken=RESTART_TAKEN, role='receiver')
    end = time.monotonic() + BOUND_S
    while not listening(port):
        if receiver.ended():
            code, out, err = receiver.wait(0)
            fail('%s ended (code %d) before it served: %s%s' % (name, code, out, err))
        if time.monotonic() > end:
            fail('nothing listens on port %d' % port)
        time.sleep(0.05)
    return receiver


def check_server_restart(exe, sender_example, receiver_example):
    if not os.environ.get('DISPLAY') and not os.environ.get('ZPX_WINDOW_PLATFORM'):
        print('SKIPPED: no X server (run under xvfb-run)', file=sys.stderr)
        return 77
    port = free_loopback_port()
    programs = []
    with tempfile.TemporaryDirectory() as folder:
        try:
            receiver = serve(exe, folder, 'receiver-0', receiver_example, port)
            programs.append(receiver)
            sender = Program(exe, folder, 'sender', sender_example, port, [], windowed=True)
            programs.append(sender)
            for round in range(RESTARTS + 1):
                # A sender that ended meanwhile is the fault, not the
                # receiver that then waits for its values.
                end = time.monotonic() + BOUND_S
                while not receiver.ended() and not sender.ended() and time.monotonic() < end:
                    time.sleep(0.05)
                if sender.ended() and not receiver.ended():
                    code, out, err = sender.wait(0)
                    fail('the sender ended (code %d) while %s waited for its values: %s%s' %
                         (code, receiver.name, out, err))
                if not receiver.ended():
                    fail('the %s did not end within %d s' % (receiver.name, BOUND_S))
                code, out, err = receiver.wait(0)
                if code != 3 or value(out, 'Taken.y') != RESTART_TAKEN + 1:
                    fail('%s ended with code %d: %s%s' % (receiver.name, code, out, err))
                if BAD_DATA_EVENT in err:
                    fail('%s found an error in the sender\'s data:\n%s' % (receiver.name, err))
                if sender.ended():
                    code, out, err = sender.wait(0)
                    fail('the sender ended (code %d): %s' % (code, err))
                print('%s took %d values' % (receiver.name, RESTART_TAKEN))
                if round < RESTARTS:
                    receiver = serve(exe, folder, 'receiver-%d' % (round + 1), receiver_example,
                                     port)
                    programs.append(receiver)
        finally:
            for program in reversed(programs):
                program.stop()
    print('ok')
    return 0


def main():
    if sys.argv[4:] == ['server-restart'] and len(sys.argv) == 5:
        return check_server_restart(sys.argv[1], sys.argv[2], sys.argv[3])
    if len(sys.argv) not in (4, 5) or sys.argv[4:] not in ([], ['stray-peer'], ['udp']):
        fail(__doc__)
    udp = sys.argv[4:] == ['udp']
    taken = UDP_TAKEN if udp else TAKEN
    exe = sys.argv[1]
    port = free_loopback_port()
    programs = []
    with tempfile.TemporaryDirectory() as folder:
        try:
            receiver = Program(exe, folder, 'receiver', sys.argv[3], port, ['Out.v', 'Taken.y'],
                               taken=taken, udp=udp)
            programs.append(receiver)
            end = time.monotonic() + BOUND_S
            while not listening(port):
                if receiver.ended():
                    code, out, err = receiver.wait(0)
                    fail('the receiver ended (code %d) before it served: %s%s' % (code, out, err))
                if time.monotonic() > end:
                    fail('nothing listens on port %d' % port)
                time.sleep(0.05)
            if sys.argv[4:] == ['stray-peer']:
                stray_peer(port)
            sender = Program(exe, folder, 'sender', sys.argv[2], port, ['Counter.y', 'Scale.y'],
                             udp=udp)
            programs.append(sender)
            started = time.monotonic()

            # The receiver ends its run once it took its values: exit code
            # 3, a run a model stopped.
            sender_peak = receiver_peak = 0
            if udp:
                # The peaks are read while both run (a process that ended
                # has none to read).
                # Long enough for its values at the lowest rate allowed.
                end = started + max(BOUND_S, taken / UDP_MIN_RATE)
                while not receiver.ended() and time.monotonic() < end and not sender.ended():
                    sender_peak = max(sender_peak, sender.peak_kib())
                    receiver_peak = max(receiver_peak, receiver.peak_kib())
                    time.sleep(0.05)
            code, out, err = receiver.wait(BOUND_S)
            elapsed = time.monotonic() - started
            print(out)
            if code != 3 or 'the run stopped' not in err or 'ZPX: message' in err:
                fail('the receiver ended with code %d: %s' % (code, err))
            # Taken counted Out's initial value and the values received.
            if value(out, 'Taken.y') != taken + 1:
                fail('the receiver passed %r values on, not 1 + %d' % (value(out, 'Taken.y'), taken))
            received = value(out, 'Out.v')
            if udp:
                match = re.search(r'^ZPX: network: (\d+) block data packets received by TCP, '
                                  r'(\d+) by UDP$', out + err, re.MULTILINE)
                if not match or int(match.group(2)) < taken // 2:
                    fail('the receiver took its values not by UDP: %s' % (match and match.group(0)))
                rate = taken / elapsed
                print('%d values by UDP in %.2f s (%.0f a second); peak resident size: '
                      'sender %d KiB, receiver %d KiB' % (taken, elapsed, rate, sender_peak,
                                                          receiver_peak))
                # A build with sanitizers runs several times slower and keeps
                # memory of its own: its rate and size say nothing here.
                if not os.environ.get('ZPX_SANITIZED'):
                    if rate < UDP_MIN_RATE:
                        fail('the receiver took %.1f values a second by UDP' % rate)
                    if receiver_peak and sender_peak > receiver_peak + UDP_MEMORY_SLACK_KIB:
                        fail('the sender grew to %d KiB, the receiver %d KiB' %
                             (sender_peak, receiver_peak))

            # Interrupted, the sender still prints what it computed.
            if sender.ended():
                code, out, err = sender.wait(0)
                fail('the sender ended by itself (code %d): %s' % (code, err))
            sender.process.send_signal(signal.SIGINT)
            code, out, err = sender.wait(BOUND_S)
            print(out)
            if code != 130 or 'the run was interrupted' not in err:
                fail('the interrupted sender ended with code %d: %s' % (code, err))
            # The gain takes the counter's value of the cycle before.
            count = value(out, 'Counter.y') - 1
            if value(out, 'Scale.y') != GAIN * count:
                fail('the sender printed Scale.y %r for Counter.y %r' % (value(out, 'Scale.y'), count + 1))

            # What arrived is a value the sender computed.
            n = received / GAIN
            if n != int(n) or not 1 <= n <= count:
                fail('received %r, not %d * n for a whole n in [1, %r]' % (received, GAIN, count))
            print('received %r = %d * %d; the sender got to %d * %d' % (received, GAIN, n, GAIN, count))
        finally:
            for program in reversed(programs):
                program.stop()
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
