#!/usr/bin/env python3
"""Links that another user plants where the program writes, without windows:

- "/getversion FILE" in a shared folder with the sticky bit, where FILE is
  a link to a file of this user's: the file it leads to stays as it was.
- A settings folder whose "Panel" and "Library" are links into folders of
  this user's: the start that fills the settings folder from the defaults
  copies nothing there, keeps an older block there as it was, and says why
  on standard error.

  other_users_links_test.py EXE SCHEME

With root the links are another user's (uid 12345); without it they are
this user's own, which the program treats the same way here.
"""
import os
import subprocess
import sys
import tempfile

OTHER_USER = 12345
SECRET = b'the user\'s own 0600 file\n'
OLD_BLOCK = b'an older block of the user\'s\n'


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def plant_link(target, link):
    os.symlink(target, link)
    if os.geteuid() == 0:
        os.lchown(link, OTHER_USER, OTHER_USER)


def write(path, data, mode=None):
    with open(path, 'wb') as f:
        f.write(data)
    if mode is not None:
        os.chmod(path, mode)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def headless_env():
    env = dict(os.environ)
    env.pop('DISPLAY', None)
    env.pop('QT_QPA_PLATFORM', None)
    env['ZPX_CYCLES'] = '1'
    return env


def check_version_file(exe, work):
    shared = os.path.join(work, 'shared')
    os.mkdir(shared)
    os.chmod(shared, 0o1777)
    secret = os.path.join(work, 'secret.txt')
    write(secret, SECRET, 0o600)
    version = os.path.join(shared, 'version.txt')
    plant_link(secret, version)
    subprocess.run([exe, '/getversion', version], env=headless_env(), capture_output=True, timeout=60)
    if read(secret) != SECRET:
        fail('/getversion wrote through a link into %s: %r' % (secret, read(secret)))
    # Replaced by a file of its own, or left as the link it was.
    if os.path.islink(version):
        if os.readlink(version) != secret:
            fail('the link at the version file was changed')
    elif not read(version).startswith(b'\xef\xbb\xbf'):
        fail('the version file holds %r' % read(version))


def check_settings_fill(exe, scheme, work):
    program = os.path.dirname(os.path.abspath(exe))
    if not os.path.isdir(os.path.join(program, 'DefSettings', 'Panel', 'Wv3')):
        fail('no default panel with Wv3 beside the program')
    settings = os.path.join(work, 'Ini')
    os.mkdir(settings)
    victims = {}
    for name in ('Panel', 'Library'):
        mine = os.path.join(work, 'my' + name)
        os.makedirs(os.path.join(mine, 'Wv3'))
        block = os.path.join(mine, 'Wv3', 'DovIra.blk')
        write(block, OLD_BLOCK)
        os.utime(block, (1000000000, 1000000000))  # older than any default
        victims[name] = mine
        plant_link(mine, os.path.join(settings, name))
    result = subprocess.run([exe, '/ini', settings, scheme], env=headless_env(), capture_output=True,
                            timeout=120)
    err = result.stderr.decode('utf-8', 'replace')
    for name, mine in victims.items():
        found = sorted(os.path.relpath(os.path.join(top, f), mine)
                       for top, _, files in os.walk(mine) for f in files)
        if found != ['Wv3/DovIra.blk']:
            fail('the defaults were copied into %s through the link %s: %s' % (mine, name, found))
        if read(os.path.join(mine, 'Wv3', 'DovIra.blk')) != OLD_BLOCK:
            fail('the older DovIra.blk of %s was replaced' % mine)
        want = 'ZPX: nothing is copied into %s: it is a symbolic link' % os.path.join(settings, name)
        if want not in err:
            fail('standard error does not say %r:\n%s' % (want, err))


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, scheme = sys.argv[1], os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        os.chmod(work, 0o755)
        check_version_file(exe, work)
        check_settings_fill(exe, scheme, work)
    print('PASS')


if __name__ == '__main__':
    main()
