#!/usr/bin/env python3
"""Writes small HyperCard stacks for the import cases, from the block layout
HyperCard 2 uses: a plain data fork, the same stack in MacBinary with a
resource fork (an icon, a cursor, a sound and a string) and in BinHex 4.0,
and damaged copies.

    hc_fixtures.py FOLDER
"""
import binascii
import os
import struct
import sys


def block(kind, body, block_id=0, size=None):
    data = struct.pack('>I4sI', 0, kind, block_id) + body
    data += b'\0' * (-len(data) % 32)
    if size is not None:
        data += b'\0' * (size - len(data))
    return struct.pack('>I', len(data)) + data[4:]


def part(part_id, kind, rect, flags, style, name, script=b'', icon=0, align=0,
         font=0, size=12, text_style=0, line_height=16, title_width=0):
    top, left, bottom, right = rect
    body = struct.pack('>HBBhhhhBBHHBBHHHH', part_id, kind, flags >> 8, top, left,
                       bottom, right, flags & 0xFF, style, title_width, icon, 0,
                       align, font, size, text_style, line_height)
    body += name + b'\0' + b'\0' + script + b'\0'
    if len(body) % 2:
        body += b'\0'
    return struct.pack('>H', len(body) + 2) + body


def contents(part_id, text, runs=None):
    if runs:
        table = struct.pack('>H', 0x8000 | (2 + 4 * len(runs)))
        table += b''.join(struct.pack('>HH', o, s) for o, s in runs)
        body = table + text
    else:
        body = b'\0' + text
    data = struct.pack('>HH', part_id & 0xFFFF, len(body)) + body
    if len(data) % 2:
        data += b'\0'
    return data


def card(card_id, bitmap, flags, background, parts, items, name, script):
    head = bytearray(42)  # from offset 12: bitmap id at 16, flags at 20, background at 36
    struct.pack_into('>I', head, 4, bitmap)
    head[8] = flags
    struct.pack_into('>I', head, 24, background)
    struct.pack_into('>H', head, 28, len(parts))
    struct.pack_into('>H', head, 36, len(items))
    body = bytes(head) + b''.join(parts) + b''.join(items) + name + b'\0' + script + b'\0'
    return block(b'CARD', body, card_id)


def background(bg_id, bitmap, flags, parts, items, name, script):
    head = bytearray(38)  # part count at 36, contents count at 44, parts at 50
    struct.pack_into('>I', head, 4, bitmap)
    head[8] = flags
    struct.pack_into('>H', head, 24, len(parts))
    struct.pack_into('>H', head, 32, len(items))
    body = bytes(head) + b''.join(parts) + b''.join(items) + name + b'\0' + script + b'\0'
    return block(b'BKGD', body, bg_id)


def stack(width=300, height=200, script=b'on openStack\r  put 1 \xb2 2\rend openStack'):
    body = bytearray(2048 - 12)
    body[108 - 12] = 2
    struct.pack_into('>HH', body, 440 - 12, height, width)
    body[1536 - 12:1536 - 12 + len(script)] = script
    return block(b'STAK', bytes(body), 0, 2048)


def picture(bitmap_id):
    # A 32 x 3 picture: a black row, a white row, a row of 0xF0 bytes.
    code = bytes([0x82, 0x81, 0x40, 0xF0, 0xF0, 0xF0, 0xF0])
    body = b'\0' * 20 + struct.pack('>hhhh', 0, 0, 0, 0) + struct.pack('>hhhh', 10, 32, 13, 64)
    body += b'\0' * 8 + struct.pack('>I', 0) + b'\0' * 4 + code
    return block(b'BMAP', body, bitmap_id)


def big_picture(bitmap_id):
    # A 2752 x 16384 picture whose code draws one black row: large when
    # decoded, a few bytes in the file.
    code = bytes([0x82])
    body = b'\0' * 20 + struct.pack('>hhhh', 0, 0, 0, 0) + struct.pack('>hhhh', 0, 0, 16384, 2752)
    body += b'\0' * 8 + struct.pack('>I', 0) + b'\0' * 4 + code
    return block(b'BMAP', body, bitmap_id)


def data_fork(bg_extra=(), size_flags=0, long_part=False, picture_block=picture, extra=()):
    bg_parts = [
        part(1, 2, (10, 10, 40, 110), 0x0800, 1, b'Shared'),
        part(2, 2, (50, 10, 80, 110), 0x0000, 7, b'Notes'),
        part(3, 1, (90, 10, 110, 90), 0x0010 | 0x0080, 5, b'Check'),
    ] + list(bg_extra)
    bg_items = [contents(1, b'shared\rtext')]
    cd_parts = [
        part(1, 1, (120, 20, 140, 100), 0x0080, 8, b'Go', b'on mouseUp\r  go next\rend mouseUp',
             icon=1),
        part(2, 7, (0, 0, 1, 1), 0, 0, b'Odd'),
    ]
    cd_items = [
        contents(3, b'1'),
        contents(2, b'plain\rbold', runs=[(0, 1), (6, 2)]),
    ]
    second_items = [contents(2, b'second card')]
    second_parts = []
    if long_part:
        # The card's last part says it is longer than what is left of the
        # card's block.
        cut = bytearray(part(1, 1, (20, 20, 40, 80), 0, 1, b'Cut'))
        struct.pack_into('>H', cut, 0, 0x7000)
        second_parts, second_items = [bytes(cut)], []
    page = b'\0' * 12 + struct.pack('>IB3x', 201, 0x10) + struct.pack('>IB3x', 200, 0) + b'\0' * 4
    styles = bytearray(14 + 2 * 24)  # count at 18, entries from 26
    struct.pack_into('>H', styles, 6, 2)
    struct.pack_into('>H8xHHH', styles, 14, 1, 0xFFFF, 0x0000, 18)
    struct.pack_into('>H8xHHH', styles, 38, 2, 3, 0x0100, 0xFFFF)
    fonts = bytearray(12)  # count at 18, entries from 24
    struct.pack_into('>H', fonts, 6, 1)
    fonts += struct.pack('>H', 3) + b'Geneva\0' + b'\0'
    blocks = [
        stack(),
        flagged(block(b'MAST', b'', 0, 512), size_flags),
        block(b'LIST', b'\0' * 16 + struct.pack('>H', 8), 0, 128),
        block(b'PAGE', page, 0),
        block(b'STBL', bytes(styles), 0),
        block(b'FTBL', bytes(fonts), 0),
        background(100, 0, 0x00, bg_parts, bg_items, b'Main', b'on openBackground\rend openBackground'),
        card(200, 300, 0x00, 100, cd_parts, cd_items, b'First', b''),
        card(201, 0, 0x40, 100, second_parts, second_items, b'Second', b''),
        card(202, 0, 0x00, 100, [], [], b'Unlisted', b''),
        picture_block(300),
    ] + list(extra) + [
        block(b'TAIL', b'', 0),
    ]
    return b''.join(blocks)


def flagged(data, size_flags):
    """The block with flag bits over its size word."""
    size = struct.unpack('>I', data[:4])[0]
    return struct.pack('>I', size | size_flags) + data[4:]


def resource_fork():
    icon = bytes((0xFF if r % 2 == 0 else 0x00) for r in range(32) for _ in range(4))
    cursor = b'\xAA' * 32 + b'\xFF' * 32 + struct.pack('>hh', 3, 5)
    samples = bytes(range(0x80, 0x8A))
    sound = struct.pack('>HHHIHHHI', 1, 1, 5, 0, 1, 0x8051, 0, 20)
    sound += struct.pack('>IIIIIBB', 0, len(samples), 22050 << 16, 0, 0, 0, 72) + samples
    resources = [(b'ICON', [(128, b'Smile', icon)]), (b'CURS', [(129, b'Hand', cursor)]),
                 (b'snd ', [(130, b'Beep', sound)]), (b'STR ', [(1, b'hello', b'\5hello')])]
    data = b''
    names = b''
    refs = []
    for kind, items in resources:
        entries = []
        for rid, name, payload in items:
            entries.append((rid, len(names), len(data)))
            names += bytes([len(name)]) + name
            data += struct.pack('>I', len(payload)) + payload
        refs.append((kind, entries))
    type_list = struct.pack('>H', len(refs) - 1)
    ref_lists = b''
    offset = 2 + 8 * len(refs)
    for kind, entries in refs:
        type_list += struct.pack('>4sHH', kind, len(entries) - 1, offset + len(ref_lists))
        for rid, name_at, data_at in entries:
            ref_lists += struct.pack('>hHI4x', rid, name_at, data_at & 0xFFFFFF)
    map_body = type_list + ref_lists
    map_len = 28 + len(map_body) + len(names)
    header = struct.pack('>IIII', 256, 256 + len(data), len(data), map_len)
    fork_map = header + b'\0' * 6 + struct.pack('>HHH', 0, 28, 28 + len(map_body)) + map_body + names
    return header + b'\0' * 240 + data + fork_map


def macbinary(name, data, fork):
    head = bytearray(128)
    head[1] = len(name)
    head[2:2 + len(name)] = name
    head[65:73] = b'STAKWILD'
    struct.pack_into('>II', head, 83, len(data), len(fork))
    pad = lambda b: b + b'\0' * (-len(b) % 128)
    return bytes(head) + pad(data) + pad(fork)


def binhex(name, data, fork):
    crc = lambda b: struct.pack('>H', binascii.crc_hqx(b + b'\0\0', 0))
    header = bytes([len(name)]) + name + b'\0' + b'STAKWILD' + b'\0\0'
    header += struct.pack('>II', len(data), len(fork))
    raw = header + crc(header) + data + crc(data) + fork + crc(fork)
    packed = raw.replace(b'\x90', b'\x90\x00')
    alphabet = b'!"#$%&\'()*+,-012345689@ABCDEFGHIJKLMNPQRSTUVXYZ[`abcdefhijklmpqr'
    packed += b'\0' * (-len(packed) % 3)
    text = bytearray()
    for i in range(0, len(packed), 3):
        n = int.from_bytes(packed[i:i + 3], 'big')
        text += bytes(alphabet[(n >> s) & 63] for s in (18, 12, 6, 0))
    lines = b'\r'.join(bytes(text[i:i + 64]) for i in range(0, len(text), 64))
    return b'(This file must be converted with BinHex 4.0)\r\r:' + lines + b':\r'


def main():
    folder = sys.argv[1]
    data = data_fork()
    fork = resource_fork()
    files = {
        'plain.stack': data,
        'macbinary.bin': macbinary(b'Binary Stack', data, fork),
        'binhex.hqx': binhex(b'Hex Stack', data, fork),
        'no_tail.stack': data[:-32] + b'\0' * 32,
        'cut.stack': data[:2048],
        'huge_block.stack': data[:2048] + struct.pack('>I4s', 0x7FFFFF00, b'MAST') + data[2056:],
        'short_fork.bin': macbinary(b'Short', data, fork)[:-200],
        'list_field.stack': data_fork(bg_extra=[part(4, 2, (120, 120, 180, 200), 0x2490, 0, b'List')]),
        'flagged_sizes.stack': data_fork(size_flags=0x40000000),
        'long_part.stack': data_fork(long_part=True),
        'big_picture.stack': data_fork(picture_block=big_picture),
        'many_pictures.stack': data_fork(picture_block=big_picture,
                                         extra=[big_picture(400 + i) for i in range(24)]),
    }
    for file_name, content in files.items():
        with open(os.path.join(folder, file_name), 'wb') as out:
            out.write(content)


if __name__ == '__main__':
    main()
