# Exports palettes and true colour, then has the system's tools read them.
d=$TMPDIR/pictures && mkdir "$d"
"$LR" "$1" "$d"
for f in four masked many many-masked; do
  pngcheck -v "$d/$f.png" | sed -n 's/^ *\([0-9]* x [0-9]* image, .*\), non-interlaced/'"$f"'.png: \1/p'
done
giftopnm "$d/four.gif" | cmp - "$d/four-out.ppm" && echo "giftopnm four.gif = four-out.ppm"
python3 - "$d" <<'PY'
import struct, sys
d = sys.argv[1]
def gif_map(name):
    g = open(d + "/" + name, "rb").read()
    packed = g[10]
    n = 2 << (packed & 7)
    entries = [tuple(g[13 + 3 * i:16 + 3 * i]) for i in range(n)]
    return g[:6].decode(), entries
def png_chunk(name, kind):
    p = open(d + "/" + name, "rb").read()
    at = 8
    while at < len(p):
        length, = struct.unpack(">I", p[at:at + 4])
        if p[at + 4:at + 8] == kind:
            return p[at + 8:at + 8 + length]
        at += 12 + length
    return b""
for name in ("four.gif", "masked.gif"):
    sig, entries = gif_map(name)
    print(name, sig, entries)
for name in ("four.png", "masked.png"):
    plte = png_chunk(name, b"PLTE")
    print(name, [tuple(plte[i:i + 3]) for i in range(0, len(plte), 3)], "tRNS", list(png_chunk(name, b"tRNS")))
PY
