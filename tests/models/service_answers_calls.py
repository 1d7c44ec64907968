#!/usr/bin/env python3
"""Writes the call table of the ServiceAnswers probe model: one
ZPX_PROBE_CALL(name, "parameter", ...) line for every service function that
the model API headers declare, with the names of its parameters, so that
the probe calls every function a model can bind.

  service_answers_calls.py OUTPUT HEADER...
"""
import re
import sys


def declarations(text):
    text = re.sub(r'//[^\n]*', '', text)
    for match in re.finditer(r'\bZPX_CALL\s+(zpx\w+)\s*\(', text):
        depth, at = 1, match.end()
        while depth:
            depth += {'(': 1, ')': -1}.get(text[at], 0)
            at += 1
        parameters = text[match.end():at - 1]
        names = []
        depth, start = 0, 0
        pieces = []
        for i, c in enumerate(parameters):
            depth += {'(': 1, ')': -1}.get(c, 0)
            if c == ',' and depth == 0:
                pieces.append(parameters[start:i])
                start = i + 1
        pieces.append(parameters[start:])
        for piece in pieces:
            piece = ' '.join(piece.split())
            if not piece or piece == 'void':
                continue
            # A function pointer parameter names itself inside its parentheses.
            inner = re.search(r'\(\s*ZPX_CALL\s*\*\s*(\w+)\s*\)', piece)
            found = inner.group(1) if inner else re.findall(r'\w+', piece)[-1]
            names.append(found)
        yield match.group(1), names


def main():
    output, headers = sys.argv[1], sys.argv[2:]
    text = ''
    for header in headers:
        with open(header, encoding='utf-8') as f:
            text += f.read() + '\n'
    lines = ['// Generated from the model API headers by service_answers_calls.py.']
    seen = set()
    for name, parameters in declarations(text):
        if name in seen:
            continue
        seen.add(name)
        quoted = ', '.join('"%s"' % p for p in parameters)
        lines.append('ZPX_PROBE_CALL(%s%s)' % (name, ', ' + quoted if quoted else ''))
    with open(output, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
