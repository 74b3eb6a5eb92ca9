# Exports and imports pictures, then has the system's tools read them.
d=$TMPDIR/pictures && mkdir "$d"
"$LR" "$1" "$d"
pngcheck -q "$d/p.png" && echo "pngcheck p.png ok"
pngcheck -q "$d/q.png" && echo "pngcheck q.png ok"
djpeg "$d/p.jpg" | head -c 2; echo " djpeg p.jpg"
cjpeg -quality 100 "$d/p.ppm" | cmp - "$d/p.jpg" && echo "cjpeg p.ppm = p.jpg"
djpeg "$d/p.jpg" | cmp - "$d/jpeg.ppm" && echo "djpeg p.jpg = the engine's decoding"
giftopnm "$d/p.gif" | cmp - "$d/p.ppm" && echo "giftopnm p.gif = p.ppm"
python3 - "$d" <<'PY'
import struct, sys
d = sys.argv[1]
ppm = open(d + "/p.ppm", "rb").read()
head = ppm.split(b"\n", 3)
print("ppm header", head[0].decode(), head[1].decode(), head[2].decode(), "bytes", len(ppm))
print("ppm first pixel", struct.unpack("3B", head[3][:3]))
pbm = open(d + "/m.pbm", "rb").read()
print("pbm", pbm[:7], pbm[7:].hex())
q = open(d + "/q.pbm", "rb").read()
print("masked pbm", q[7:].hex())
png = open(d + "/p.png", "rb").read()
w, h, depth, colour = struct.unpack(">IIBB", png[16:26])
print("png", w, h, depth, colour)
PY
pnmfile "$d/q.pbm" | sed "s/.*:\t//"
