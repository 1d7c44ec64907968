#!/usr/bin/env python3
"""A paste in a run without windows keeps the scheme's structure types as
the windowed program does, checked through the real program (no display)
with the model library StructPaste:
  - a fragment is copied from a scheme whose blocks use a type Pt {q};
  - a scheme whose block uses another Pt {x, y} pastes it twice
    (zpxPasteFromMem): each paste gives the incoming Pt a new name (Pt1,
    then Pt2, the first free names, since no one can be asked), every
    pasted block of one paste takes that same name, and the scheme's own
    block keeps Pt {x, y};
  - the saved scheme read again and saved once more keeps each block's
    layout.

  struct_paste_test.py EXE MODEL_LIBRARY
"""
import os
import re
import subprocess
import sys
import tempfile

HEAD = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

types
 begin
  struct type "Pt"
   begin
%(fields)s
   end
 end

system
 begin
  layers
   begin
    layer id 1 name "Base"
    config name "Main" current layers =1 end
   end
  content
   begin
    dllblock name "Actor" id 1
     begin
      pos 10 20
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
       end
      dll file64 "%(model)s" func64 "StructPaste" cycle
     end
%(blocks)s
   end
 end
'''

USER = '''    dllblock name "%(name)s" id %(id)d
     begin
      pos %(x)d 20
      layer id 1
      vars
       begin
        struct type "Pt" name "%(var)s"
       end
     end
'''

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def scheme_text(model, fields, users):
    blocks = ''.join(USER % dict(name=name, id=i + 2, x=100 + 80 * i, var=var)
                     for i, (name, var) in enumerate(users))
    return HEAD % dict(fields=fields, model=model, blocks=blocks)


def run(exe, folder, scheme, env_extra):
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS',
                 'ZPX_PASTE_COPY_TO', 'ZPX_PASTE_FROM'):
        env.pop(name, None)
    env.update(ZPX_CYCLES='1', ZPX_PASTE_REPORT=os.path.join(folder, 'report.txt'))
    env.update(env_extra)
    settings = os.path.join(folder, 'settings')
    os.makedirs(settings, exist_ok=True)
    done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                          text=True, timeout=120)
    if done.returncode != 0:
        failures.append('the run of %s ended with %d: %s' % (os.path.basename(scheme),
                                                            done.returncode, done.stderr[-2000:]))
    return done.returncode == 0


def types_section(text):
    """{type name: [field lines]} of the text's types section."""
    types = {}
    section = re.search(r'^types\n(.*?)^ end\n', text, re.S | re.M)
    if not section:
        return types
    current = None
    for line in section.group(1).splitlines():
        head = re.match(r'\s*struct type "([^"]*)"', line)
        if head:
            current = types.setdefault(head.group(1), [])
        elif current is not None and line.strip() not in ('begin', 'end', ''):
            current.append(re.sub(r'\s+', ' ', line.strip()))
    return types


def variable_types(text):
    """{variable name: sorted type names} of the blocks' structure variables."""
    found = {}
    body = text[text.find('\nsystem'):]
    for type_name, var in re.findall(r'struct type "([^"]*)" name "([^"]*)"', body):
        found.setdefault(var, []).append(type_name)
    return {var: sorted(names) for var, names in found.items()}


def main():
    exe, model = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        fragment_scheme = os.path.join(folder, 'fragment.txt')
        with open(fragment_scheme, 'w', encoding='utf-8') as f:
            f.write(scheme_text(model, '    int name "q" default 0',
                                [('P1', 'pp'), ('P2', 'pp')]))
        fragment = os.path.join(folder, 'fragment.bin')
        if run(exe, folder, fragment_scheme, {'ZPX_PASTE_COPY_TO': fragment}):
            check(os.path.isfile(fragment) and os.path.getsize(fragment) > 0,
                  'the fragment was not copied')

        target = os.path.join(folder, 'target.txt')
        with open(target, 'w', encoding='utf-8') as f:
            f.write(scheme_text(model, '    double name "x" default "0"\n'
                                       '    double name "y" default "0"', [('Own', 'pa')]))
        saved = os.path.join(folder, 'saved.txt')
        if run(exe, folder, target, {'ZPX_PASTE_FROM': fragment, 'ZPX_SAVE_AS': saved}):
            with open(os.path.join(folder, 'report.txt'), encoding='utf-8') as f:
                check('paste: 1 1' in f.read(), 'the two pastes did not both succeed')
            with open(saved, encoding='utf-8-sig') as f:
                text = f.read()
            types = types_section(text)
            xy = ['double name "x" default "0"', 'double name "y" default "0"']
            q = ['int name "q" default 0']
            check(types.get('Pt') == xy, 'the scheme\'s Pt is not kept as {x, y}: %r' % types)
            check(types.get('Pt1') == q and types.get('Pt2') == q,
                  'the pasted Pt did not come as Pt1 and Pt2 {q}: %r' % types)
            users = variable_types(text)
            check(users.get('pa') == ['Pt'], 'the scheme\'s block does not keep Pt: %r' % users)
            check(users.get('pp') == ['Pt1', 'Pt1', 'Pt2', 'Pt2'],
                  'the pasted blocks do not each take their paste\'s name: %r' % users)

            resaved = os.path.join(folder, 'resaved.txt')
            if run(exe, folder, saved, {'ZPX_SAVE_AS': resaved}):
                with open(resaved, encoding='utf-8-sig') as f:
                    again = f.read()
                check(types_section(again) == types and variable_types(again) == users,
                      'the saved scheme read again changes its types: %r %r' %
                      (types_section(again), variable_types(again)))
    for failure in failures:
        print('FAIL:', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
