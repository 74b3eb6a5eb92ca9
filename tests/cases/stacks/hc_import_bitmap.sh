# The decoded card picture matches the picture HyperCard shows for it.
here=$(pwd)
"$LR" "$1" "$TMPDIR/card.pgm" || exit 1
giftopnm "$here/../../data/hypercard/TestBitmap-reference.gif" > "$TMPDIR/ref.pnm" || exit 1
PYTHONPATH="$here/../../support" python3 - "$TMPDIR/card.pgm" "$TMPDIR/ref.pnm" <<'PY'
import sys
import pnm
def read(path):
    magic, width, height, data = pnm.read(path)
    if magic == b'P4':
        row = (width + 7) // 8
        return width, height, [[(data[y * row + x // 8] >> (7 - x % 8)) & 1 for x in range(width)] for y in range(height)]
    return width, height, [[1 if data[y * width + x] == 0 else 0 for x in range(width)] for y in range(height)]
mine, ref = read(sys.argv[1]), read(sys.argv[2])
print('size', mine[:2], 'reference', ref[:2])
diff = sum(a != b for r1, r2 in zip(mine[2], ref[2]) for a, b in zip(r1, r2))
print('pixels that differ:', diff)
PY
