"""Interface translation files (".bin") for the program's tests: groups of
objects of texts, written in the program's binary translation format
(version 1, with the group and object directories), as a language folder
holds them.

    write_translation_file(path, {'Group': {'Object': [(1, 'Caption')]}})

Each text is (kind, text); integers little-endian, strings an int32 byte
count and UTF-8 bytes, offsets absolute.
"""
import os
import struct

MAGIC = b'ZPXINTERFACEBINARY'
VERSION = 1


def _text(value):
    data = value.encode('utf-8')
    return struct.pack('<i', len(data)) + data


def _object(name, texts):
    out = _text(name) + struct.pack('<i', len(texts))
    for kind, text in texts:
        out += struct.pack('<i', kind) + b'S' + _text(text)
    return out


def _group(start, objects):
    """A group's objects as they stand from `start` (the position of the
    object count, after the group's name)."""
    if not objects:
        return struct.pack('<i', 0)
    records = [_object(name, texts) for name, texts in objects.items()]
    directory_end = start + 8 + sum(8 + len(name.encode('utf-8')) for name in objects)
    out = struct.pack('<ii', len(objects), directory_end)
    offset = directory_end
    for name, record in zip(objects, records):
        out += _text(name) + struct.pack('<i', offset)
        offset += len(record)
    return out + b''.join(records)


def translation_bytes(groups):
    head = MAGIC + struct.pack('<ii', VERSION, len(groups))
    if not groups:
        return head
    directory_end = len(head) + 4 + sum(8 + len(name.encode('utf-8')) for name in groups)
    bodies = []
    offset = directory_end
    for name, objects in groups.items():
        record = _text(name)
        record += _group(offset + len(record), objects)
        bodies.append(record)
        offset += len(record)
    out = head + struct.pack('<i', directory_end)
    offset = directory_end
    for name, record in zip(groups, bodies):
        out += _text(name) + struct.pack('<i', offset)
        offset += len(record)
    return out + b''.join(bodies)


def write_translation_file(path, groups):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(translation_bytes(groups))
