# Pictures that declare more pixels than the engine's space holds, decoded
# with the address space limited (under the sanitizer, whose shadow memory
# needs the space, by its allocation limit instead).
d=$TMPDIR/pictures && mkdir "$d"
python3 - "$d" <<'PY'
import struct, sys, zlib
d = sys.argv[1]
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
def png(w, h, rows):
    head = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))
# 8000 x 8000 pixels of which only the first row's data is there.
open(d + "/huge.png", "wb").write(png(8000, 8000, b"\0" + b"\x80" * 24000))
whole = png(2, 2, b"\0" + b"\xff" * 6 + b"\0" + b"\x00" * 6)
open(d + "/cut.png", "wb").write(whole[:40])
def gif(w, h):
    # A screen of w x h and one 1 x 1 picture on it.
    return (b"GIF87a" + struct.pack("<HHBBB", w, h, 0x80, 0, 0) + b"\0\0\0\xff\xff\xff" +
            b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0) + b"\x02\x02\x44\x01\x00;")
open(d + "/huge.gif", "wb").write(gif(8000, 8000))
open(d + "/small.gif", "wb").write(gif(3, 2))
PY
# A small JPEG whose frame header is made to declare 8000 x 8000 pixels.
printf 'P6\n8 8\n255\n' > "$d/s.ppm"
head -c 192 /dev/zero | tr '\0' '\200' >> "$d/s.ppm"
cjpeg "$d/s.ppm" > "$d/s.jpg"
python3 - "$d" <<'PY'
import sys
d = sys.argv[1]
j = bytearray(open(d + "/s.jpg", "rb").read())
at = j.index(b"\xff\xc0")
j[at + 5:at + 9] = (8000).to_bytes(2, "big") * 2
open(d + "/huge.jpg", "wb").write(j)
PY
if grep -q __asan_init "$LR"; then
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1:max_allocation_size_mb=60" \
    "$LR" "$1" "$d" 2> "$d/err"
else
  (ulimit -v 204800; exec "$LR" "$1" "$d" 2> "$d/err")
fi
echo "exit $?"
# The sanitizer warns of each allocation it refuses.
grep -v 'AddressSanitizer failed to allocate' "$d/err" | sed "s/^/stderr: /"
