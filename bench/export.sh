#!/usr/bin/env bash
# Times the export command writing a 4000 x 3000 photograph-like image as
# PNG and as JPEG against pnmtopng and cjpeg on the same pixels (a PPM
# file; pnmtopng is given an opaque alpha channel, since the engine writes
# a picture of more colours than a palette holds as RGBA). Both sides are
# timed as whole processes that read the PPM and write the file: the
# engine imports it and exports it, the tools convert it. Ratios are
# engine over tool (lower is better); every time is the best of three runs.
#
#   bench/export.sh [ENGINE]      (default: build/lr)
set -u
here=$(cd "$(dirname "$0")" && pwd)
engine=${1:-$here/../build/lr}
. "$here/timing.sh"
need "$engine" python3 pnmtopng cjpeg

python3 - "$scratch/big.ppm" <<'PY'
import sys
w, h = 4000, 3000
rows = []
seed = 12345
out = bytearray(b"P6\n%d %d\n255\n" % (w, h))
for y in range(h):
    row = bytearray(w * 3)
    g = y * 255 // h
    for x in range(w):
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        noise = (seed >> 16) & 7
        row[3 * x] = (x * 255 // w + noise) & 0xFF
        row[3 * x + 1] = g
        row[3 * x + 2] = ((x ^ y) + noise) & 0xFF
    out += row
open(sys.argv[1], "wb").write(out)
open(sys.argv[1][:-4] + "-alpha.pgm", "wb").write(b"P5\n%d %d\n255\n" % (w, h) + b"\xff" * (w * h))
PY

for f in png jpeg; do
  cat > "$scratch/export-$f.lrs" <<EOF2
on startUp
  import paint from file "$scratch/big.ppm"
  set the jpegQuality to 90
  export last image to file "$scratch/out.$f" as $f
end startUp
EOF2
done
"$engine" "$scratch/export-png.lrs" || { echo "the engine failed" >&2; exit 1; }
png=$(best "$engine" "$scratch/export-png.lrs")
jpeg=$(best "$engine" "$scratch/export-jpeg.lrs")
tpng=$(best sh -c "pnmtopng -alpha '$scratch/big-alpha.pgm' '$scratch/big.ppm' > '$scratch/tool.png'")
tjpeg=$(best sh -c "cjpeg -quality 90 '$scratch/big.ppm' > '$scratch/tool.jpg'")
printf '%-26s %8s %9s %8s\n' "export 4000 x 3000" engine tool ratio
awk -v a="$png" -v b="$tpng" 'BEGIN { printf "%-26s %8.3f %9.3f %8.2f  (pnmtopng -alpha)\n", "PNG", a, b, a / b }'
awk -v a="$jpeg" -v b="$tjpeg" 'BEGIN { printf "%-26s %8.3f %9.3f %8.2f  (cjpeg -quality 90)\n", "JPEG", a, b, a / b }'
ls -l "$scratch"/out.png "$scratch"/tool.png "$scratch"/out.jpeg "$scratch"/tool.jpg | awk '{ print $5, $9 }' | sed "s|$scratch/||"
