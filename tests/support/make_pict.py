#!/usr/bin/env python3
"""Writes a PICT file (version 2, 64 x 48, after the file's 512-byte
header) that draws with colour patterns, a blended copy of direct pixels,
a highlight and text:

    make_pict.py OUT FONT_NUMBER [FONT_NAME]

  0,0-32,24    filled with a 4 x 4 pattern of 2-bit pixels: pixel (x, y)
               has colour (x + y) % 4 of red, green, blue, yellow
  32,0-64,12   painted with the RGB pattern #336699
  32,12-64,24  painted #102030
  40,16-56,20  pixels #806040 copied over it in blend mode (#484038)
  0,24-16,48   highlighted with #00C000 (HiliteMode, then invertRect)
  from 18,44   the text "Wm" at 14 pixels in the font number, named
               FONT_NAME by a FontName opcode when one is given
"""
import struct
import sys

out, number = sys.argv[1], int(sys.argv[2])
name = sys.argv[3] if len(sys.argv) > 3 else None
b = bytearray()


def u8(v): b.extend(struct.pack(">B", v & 0xFF))
def u16(v): b.extend(struct.pack(">H", v & 0xFFFF))
def u32(v): b.extend(struct.pack(">I", v & 0xFFFFFFFF))
def rect(l, t, r, bt): u16(t), u16(l), u16(bt), u16(r)
def rgb48(c): u16(((c >> 16) & 0xFF) * 257), u16(((c >> 8) & 0xFF) * 257), u16((c & 0xFF) * 257)


def op(code):
    if len(b) & 1:
        u8(0)
    u16(code)


def pixmap_fields(pack_type, pixel_size, cmp_count, cmp_size):
    u16(0), u16(pack_type), u32(0), u32(0x480000), u32(0x480000)
    u16(16 if pixel_size > 8 else 0), u16(pixel_size), u16(cmp_count), u16(cmp_size), u32(0), u32(0), u32(0)


u16(0), rect(0, 0, 64, 48)
u16(0x0011), u16(0x02FF), op(0x0C00), b.extend(bytes(24))
# The colour fill pattern.
op(0x0014), u16(1), b.extend(b"\xAA" * 8)
u16(0x8000 | 2), rect(0, 0, 4, 4), pixmap_fields(0, 2, 1, 2)
u32(0), u16(0), u16(3)
for i, c in enumerate([0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00]):
    u16(i), rgb48(c)
for y in range(4):
    bits = 0
    for x in range(4):
        bits = bits << 2 | (x + y) % 4
    u8(bits), u8(0)
op(0x34), rect(0, 0, 32, 24)
# The RGB pen pattern.
op(0x0013), u16(2), b.extend(b"\x55" * 8), rgb48(0x336699)
op(0x31), rect(32, 0, 64, 12)
# The blended copy, over a rectangle painted with a black pen pattern in
# the foreground colour.
op(0x0009), b.extend(b"\xFF" * 8)
op(0x001A), rgb48(0x102030)
op(0x31), rect(32, 12, 64, 24)
op(0x001A), rgb48(0x000000)
op(0x009A), u32(0xFF), u16(0x8000 | 64), rect(0, 0, 16, 4), pixmap_fields(1, 32, 3, 8)
rect(0, 0, 16, 4), rect(40, 16, 56, 20), u16(32)
b.extend(b"\x00\x80\x60\x40" * 64)
# The highlight.
op(0x001D), rgb48(0x00C000)
op(0x001C)
op(0x33), rect(0, 24, 16, 48)
# The text.
if name is not None:
    data = name.encode("mac_roman")
    op(0x002C), u16(3 + len(data)), u16(number), u8(len(data)), b.extend(data)
op(0x0003), u16(number)
op(0x000D), u16(14)
op(0x0028), u16(44), u16(18), u8(2), b.extend(b"Wm")
op(0x00FF)
with open(out, "wb") as f:
    f.write(bytes(512) + bytes(b))
