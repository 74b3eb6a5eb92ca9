#!/usr/bin/env python3
"""Writes the AU, AIFF and WAVE files of the audio clip cases, byte by
byte, and damaged copies, into the folder given."""
import math
import os
import struct
import sys


def extended(value):
    """An 80-bit IEEE 754 extended number, big-endian."""
    exponent = int(math.floor(math.log2(value)))
    mantissa = int(value / 2 ** exponent * (1 << 63))
    return struct.pack(">HQ", exponent + 16383, mantissa)


def au(encoding, rate, channels, data, offset=24):
    header = struct.pack(">4sIIIII", b".snd", offset, len(data), encoding, rate, channels)
    return header + b"\0" * (offset - 24) + data


def aiff(channels, bits, rate, data, extra=b"", ssnd_length=None):
    comm = struct.pack(">hIh", channels, len(data) // (channels * bits // 8), bits) + extended(rate)
    length = len(data) + 8 if ssnd_length is None else ssnd_length
    chunks = extra + b"COMM" + struct.pack(">I", len(comm)) + comm
    chunks += b"SSND" + struct.pack(">III", length, 0, 0) + data
    return b"FORM" + struct.pack(">I", 4 + len(chunks)) + b"AIFF" + chunks


def wave(channels, bits, rate, data, with_data=True, extra=b""):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra
    if with_data:
        chunks += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def tone(count, width, little=False, unsigned=False):
    out = bytearray()
    for i in range(count):
        v = int(math.sin(i / 8.0) * (2 ** (8 * width - 1) - 1))
        if unsigned:
            v += 128
        out += v.to_bytes(width, "little" if little else "big", signed=not unsigned)
    return bytes(out)


files = {
    "eight.au": au(2, 8000, 1, tone(976, 1)),
    "mulaw.au": au(1, 8000, 1, bytes(range(256)) * 2),
    "wide.au": au(4, 8000, 2, tone(120, 3), offset=32),
    "mono16.aiff": aiff(1, 16, 8000.0, tone(800, 2)),
    "stereo8.aiff": aiff(2, 8, 11025.0, tone(400, 1), extra=b"NAME\0\0\0\x03abc\0"),
    "stereo16.wav": wave(2, 16, 22050, tone(400, 2, little=True), extra=b"LIST\x01\0\0\0x\0"),
    "deep.wav": wave(1, 24, 8000, tone(300, 3, little=True)),
    "second.wav": wave(1, 8, 8000, tone(8000, 1, unsigned=True)),
    "raw.bin": bytes((i * 37) & 0xFF for i in range(5000)),
    # Damaged files.
    "offset_past_end.au": au(2, 8000, 1, b"\0" * 76)[:4] + struct.pack(">I", 5000) + au(2, 8000, 1, b"\0" * 76)[8:],
    "short_header.au": b".snd\0\0\0\x18",
    "ssnd_past_end.aiff": aiff(1, 8, 8000.0, tone(100, 1), ssnd_length=100000),
    "chunk_past_end.aiff": b"FORM\0\0\0\x20AIFFCOMM\xff\xff\xff\xf0" + b"\0" * 18,
    "no_ssnd.aiff": aiff(1, 8, 8000.0, b"")[:-16],
    "no_data.wav": wave(1, 8, 8000, b"", with_data=False),
    "data_past_end.wav": wave(1, 8, 8000, tone(100, 1))[:-50],
    "zero_bits.wav": wave(1, 4, 8000, tone(100, 1)),
}

folder = sys.argv[1]
for name, data in files.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
