#!/usr/bin/env bash
# The peak memory of importing large pictures: an 8192 x 8192 GIF of 35
# bytes, PNG of 8192 x 8192 (a flat picture, about 200 KB) and 24-bit bitmap
# of 8192 x 8192 (201 MB, 256 colours), each imported by "import paint" in
# a process of its own; the picture's pixels alone take 256 MB.
#
#   bench/decode_memory.sh [ENGINE]     ENGINE defaults to build/lr
#
# Prints the maximum resident size of each import (GNU time's figure).
set -eu
engine=${1:-build/lr}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys, zlib
d, w = sys.argv[1], 8192
gif = b'GIF89a' + struct.pack('<HHBBB', w, w, 0x80, 0, 0) + b'\0\0\0\xff\xff\xff'
gif += b',' + struct.pack('<HHHHB', 0, 0, w, w, 0) + b'\x02\x02\x4c\x01\x00;'
open(d + '/big.gif', 'wb').write(gif)
z = zlib.compressobj(9)
row = b'\0' + bytes(w * 3)
data = b''.join(z.compress(row) for _ in range(w)) + z.flush()
def chunk(t, b):
    return struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b) & 0xffffffff)
open(d + '/big.png', 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, w, 8, 2, 0, 0, 0))
                                  + chunk(b'IDAT', data) + chunk(b'IEND', b''))
stride = (w * 3 + 3) // 4 * 4
with open(d + '/big.bmp', 'wb') as f:
    f.write(b'BM' + struct.pack('<IHHI', 54 + stride * w, 0, 0, 54)
            + struct.pack('<IiiHHIIiiII', 40, w, w, 1, 24, 0, stride * w, 0, 0, 0, 0))
    r = (bytes(range(256)) * (stride // 256 + 1))[:stride]
    for _ in range(w):
        f.write(r)
PY
cat > "$work/import.lrs" <<'LRS'
on startUp
  import paint from file $1
  put the result & "|" & the width of last image && the height of last image
end startUp
LRS
for kind in gif png bmp; do
  out=$( { /usr/bin/time -v "$engine" "$work/import.lrs" "$work/big.$kind" > "$work/out"; } 2>&1 )
  [ "$(cat "$work/out")" = "|8192 8192" ] || { echo "$kind: import failed: $(cat "$work/out")"; exit 1; }
  kb=$(printf '%s\n' "$out" | sed -n 's/.*Maximum resident set size (kbytes): //p')
  echo "$kind 8192x8192: peak $((kb / 1024)) MB"
done
